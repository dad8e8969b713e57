// Rotation frames, drawing an agent's strips, and the item animations.
#include "world/sprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "present/display.h"
#include "world_fixture.h"

namespace {

using world_test::FrameColour;
using world_test::WorldFixture;

TEST(RotationFrames, EveryHeadingGivesAFrameOfTheStrip) {
    const struct {
        float angle;
        int frame;
    } cases[] = {
        {0.0f, 0},
        {5.0f, 0},
        {5.5f, 1},
        {5.6f, 1},
        {90.0f, 8},
        {180.0f, 16},
        {270.0f, 24},
        {345.0f, 31},
        {346.25f, 31},
        {346.3f, 0},
        {360.0f, 0},
        // Outside one turn (headings from the server): the same heading within the turn.
        {-90.0f, 24},
        {-1.0f, 0},
        {450.0f, 8},
        {-720.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RotationFrame(c.angle), c.frame) << c.angle;
    // Any finite float, including values near the float limits and near the int limits, must give
    // a frame index inside the strip.
    for (float angle : {-3.0e38f, 3.0e38f, -2147483648.0f, 2147483520.0f, -0.0001f, 359.999f}) {
        EXPECT_GE(RotationFrame(angle), 0) << angle;
        EXPECT_LT(RotationFrame(angle), RotationFrameCount) << angle;
    }
}

// Writes a body strip with 48-pixel frames and a turret strip with 24-pixel frames. FrameColour
// gives each frame its own colour, so a pixel shows which frame was drawn.
class SpriteDrawing : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        WriteStrip("bitmaps/body.bmp", 48);
        WriteStrip("bitmaps/turret.bmp", 24);
        pair_.body = AcquireSprite("bitmaps/body.bmp");
        pair_.turret = AcquireSprite("bitmaps/turret.bmp");
        ASSERT_NE(pair_.body, nullptr);
        ASSERT_NE(pair_.turret, nullptr);
    }
    SpritePair pair_;
};

TEST_F(SpriteDrawing, BodyFrameByHeadingAndTurretCentredOnIt) {
    // Frames are stacked vertically: frame 8 spans 8 times 48 = 384 to 432, and it is 48 wide.
    const RECT frame8 = RotationFrameRect(*pair_.body, RotationFrame(90.0f));
    EXPECT_EQ(frame8.top, 384);
    EXPECT_EQ(frame8.bottom, 432);
    EXPECT_EQ(frame8.right, 48);
    // The body at heading 90 fills 100 to 147. The turret at heading 180 is inset by (48 - 24) / 2
    // = 12, so it covers 112 to 135. Pixel 136 shows the body again, and 148 lies outside both.
    EXPECT_TRUE(pair_.Draw(90.0f, 180.0f, 100, 200, TheDisplay.screenRect));
    EXPECT_EQ(Pixel(100, 200), FrameColour(8));  // body corner
    EXPECT_EQ(Pixel(147, 247), FrameColour(8));
    EXPECT_EQ(Pixel(112, 212), FrameColour(16));  // turret from (100 + 12, 200 + 12)
    EXPECT_EQ(Pixel(135, 235), FrameColour(16));
    EXPECT_EQ(Pixel(136, 236), FrameColour(8));
    EXPECT_EQ(Pixel(148, 200), 0u);
}

TEST_F(SpriteDrawing, DrawsOnlyInsideTheClip) {
    // The clip starts at x = 120, so column 119 stays blank even though the body begins at 100.
    EXPECT_TRUE(pair_.Draw(0.0f, 0.0f, 100, 100, RECT{120, 0, 800, 600}));
    EXPECT_EQ(Pixel(119, 100), 0u);
    EXPECT_EQ(Pixel(120, 100), FrameColour(0));
}

// Draw still returns true for positions near the int limits. No pixel may appear on screen through
// wrapped coordinates.
TEST_F(SpriteDrawing, ExtremePositionsDrawNothingAndStayDefined) {
    EXPECT_TRUE(pair_.Draw(0.0f, 0.0f, 2147483640, 2147483640, TheDisplay.screenRect));
    EXPECT_TRUE(pair_.Draw(0.0f, 0.0f, -2147483647 - 1, 5, TheDisplay.screenRect));
    EXPECT_EQ(Pixel(0, 5), 0u);
}

struct AdvanceCase {
    const char* name;
    bool loop;
    uint8_t startFrame;
    std::vector<float> steps;
    std::vector<int> framesAfter;  // the frame after each step
    float elapsedAtEnd;
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.name;
}

class Advances : public ::testing::TestWithParam<AdvanceCase> {};

// Each step must return the strip and a source rectangle 64 high at 64 times the frame. The cases
// fit 8 frames of 0.07 s. For example, starting at 6, a 0.2 s step advances 2 frames and keeps
// 0.06 s; a loop wraps to 0, while a held animation stops at 7.
TEST_P(Advances, FrameAndCarriedTime) {
    const AdvanceCase& c = GetParam();
    const Image strip;
    SpriteAnimation animation;
    animation.image = &strip;
    animation.loop = c.loop;
    animation.frame = c.startFrame;
    animation.frameWidth = animation.frameHeight = 64;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Image* image = nullptr;
        RECT source{};
        EXPECT_TRUE(animation.Advance(c.steps[i], &image, &source));
        EXPECT_EQ(animation.frame, c.framesAfter[i]) << "step " << i;
        EXPECT_EQ(image, &strip);
        EXPECT_EQ(source.top, 64 * animation.frame);
        EXPECT_EQ(source.bottom, 64 * animation.frame + 64);
        EXPECT_EQ(source.right, 64);
    }
    EXPECT_NEAR(animation.elapsed, c.elapsedAtEnd, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    SpriteAnimations, Advances,
    ::testing::Values(
        AdvanceCase{"LoopingWrapsPastTheLast", true, 6, {0.2f}, {0}, 0.06f},
        AdvanceCase{"HoldingStopsOnTheLast", false, 6, {0.2f, 0.2f}, {7, 7}, 0.05f},
        AdvanceCase{"ShortStepsCarryTheirTime", true, 0, {0.03f, 0.03f, 0.03f}, {0, 0, 1}, 0.02f},
        AdvanceCase{"ExplosionOneFrameTimeAtATime",
                    false,
                    0,
                    {0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f},
                    {1, 2, 3, 4, 5, 6, 7, 7},
                    0.0f},
        AdvanceCase{"HealthPackKeepsCycling",
                    true,
                    0,
                    {0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f},
                    {1, 2, 3, 4, 5, 6, 7, 0, 1},
                    0.0f},
        // 256 frame times at once: only the low 8 bits of the count are kept, so a held
        // animation does not reach its end.
        AdvanceCase{"OnlyTheLow8BitsOfTheFrameCountCount", false, 0, {17.93f}, {0}, 0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an image the frame still advances, but Advance reports nothing to draw. It must also
// return false without failing when frameCount is 0.
TEST(SpriteAnimations, WithoutAnImageTheFrameMovesOnButNothingIsDrawn) {
    SpriteAnimation animation;
    const Image* image = nullptr;
    RECT source{};
    EXPECT_FALSE(animation.Advance(0.07f, &image, &source));
    EXPECT_EQ(animation.frame, 1);
    animation.frameCount = 0;
    EXPECT_FALSE(animation.Advance(0.07f, &image, &source));
}

}  // namespace
