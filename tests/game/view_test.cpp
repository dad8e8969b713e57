// The camera, the world view's drawing and sounds, and the chat history's aging.
#include <cstring>
#include <vector>

#include "core/frame_clock.h"
#include "game/game_screen.h"
#include "game/popup_chat.h"
#include "game/world_view.h"
#include "game_fixture.h"
#include "present/display.h"
#include "present/sound_system.h"
#include "world/agent_list.h"
#include "world/map_codes.h"
#include "world/map_items.h"
#include "world/tile_map.h"
#include "world/world_lists.h"

namespace game_test {
namespace {

// The camera alone, following a vehicle over a map of a given size.
class CameraTest : public ::testing::Test {
protected:
    // Builds a fresh camera at (x,y) that follows this fixture's vehicle_, so each case only moves
    // vehicle_ and calls CameraFollow once.
    Camera At(int32_t x, int32_t y) {
        Camera camera;
        camera.followed = &vehicle_;
        camera.x = x;
        camera.y = y;
        return camera;
    }
    Vehicle vehicle_;
    TileMap map_;
};

TEST_F(CameraTest, StaysInsideAMapOfAtLeastTheViewSize) {
    map_.loaded = true;
    map_.widthPx = 1280;
    map_.heightPx = 960;
    struct Case {
        int32_t px, py, x, y;
    } cases[] = {{100000, 100000, 680, 360}, {-100000, -100000, 0, 0}, {100000, -5, 680, 0}};
    for (const Case& c : cases) {
        vehicle_.SetPosition(c.px, c.py);
        Camera camera = At(300, 300);
        CameraFollow(camera, &map_, 10.0f);
        EXPECT_EQ(camera.x, c.x) << c.px;
        EXPECT_EQ(camera.y, c.y) << c.py;
        // Right and bottom always sit 600 pixels past the corner, clamped or not.
        EXPECT_EQ(camera.right, camera.x + 600);
        EXPECT_EQ(camera.bottom, camera.y + 600);
    }
}

TEST_F(CameraTest, StepsAreTruncatedTowardZero) {
    map_.loaded = true;
    map_.widthPx = map_.heightPx = 6400;
    // Target 10 pixels right (or left) of the camera: 0.43 of a pixel in 10 ms.
    vehicle_.SetPosition(100 + 10 + 300 - 24, 100 + 300 - 24);
    Camera camera = At(100, 100);
    CameraFollow(camera, &map_, 0.01f);
    // A rightward step of 0.43 of a pixel leaves x unchanged at 100.
    EXPECT_EQ(camera.x, 100);
    vehicle_.SetPosition(100 - 10 + 300 - 24, 100 + 300 - 24);
    camera = At(100, 100);
    CameraFollow(camera, &map_, 0.01f);
    EXPECT_EQ(camera.x, 99);
}

TEST_F(CameraTest, SmallOrMissingMapsKeepTheViewSafe) {
    vehicle_.SetPosition(5000, 5000);
    map_.loaded = true;
    map_.widthPx = map_.heightPx = 320;  // smaller than the view: pinned at 0
    Camera camera = At(0, 0);
    CameraFollow(camera, &map_, 10.0f);
    EXPECT_EQ(camera.x, 0);
    EXPECT_EQ(camera.y, 0);
    map_.loaded = false;  // no map: the view follows without bounds
    camera = At(0, 0);
    CameraFollow(camera, &map_, 0.5f);
    // With no map loaded, half a second is enough to move the camera from 0 toward the vehicle at
    // 5000.
    EXPECT_GT(camera.x, 0);
    vehicle_.SetPosition(INT32_MAX, INT32_MIN);  // far ends: no overflow
    // A null map and a huge delta with extreme positions only have to keep right at or beyond x.
    CameraFollow(camera, nullptr, 1000.0f);
    EXPECT_GE(camera.right, camera.x);
}

// The view's pixels (the right-hand 600 x 600), for comparing two frames.
std::vector<uint32_t> ViewPixels(const std::vector<uint32_t>& frame) {
    // Frames are 800 pixels wide. Columns 200 to 799 of the first 600 rows are copied, so the left
    // 200-pixel strip never takes part in a comparison.
    std::vector<uint32_t> view;
    for (int y = 0; y < 600; ++y) {
        view.insert(view.end(), frame.begin() + y * 800 + 200, frame.begin() + y * 800 + 800);
    }
    return view;
}

TEST_F(GameTest, EngineSoundFollowsTheReportedSpeed) {
    StartGame();
    struct Case {
        int32_t speed;
        const char* sound;
    } cases[] = {{214, "sounds/vehicles/veh_3a.wav"},
                 {215, "sounds/vehicles/veh_3b.wav"},
                 {3, "sounds/vehicles/veh_1.wav"},
                 {-3, "sounds/vehicles/veh_1.wav"},
                 {-300, "sounds/vehicles/veh_3a.wav"}};
    for (const Case& c : cases) {
        // Stopping every voice first means the count holds only the voices started by this case.
        TheSoundSystem.StopAll();
        wire::PlayerStatesMessage states = LocalAt(300, 300);
        states.players[0].speed = c.speed;
        Send(states);
        Passes(2);  // the limit of 1 keeps a second pass from adding a voice
        EXPECT_EQ(VoicesOf(c.sound), 1) << c.speed;
    }
}

TEST_F(GameTest, IdleEnginesCountPerPassAndDeadVehiclesAreSilent) {
    StartGame();
    wire::PlayerStatesMessage states;
    for (int i = 0; i < 4; ++i) {
        wire::PlayerStateRecord& record = states.players[i];
        record.present = 1;
        record.kind = 1;
        record.x = 100 + 60 * i;
        record.y = 300;
        // Four present vehicles sit 60 pixels apart, and slot 3 has 0 health. The three idle
        // voices expected are one per live vehicle, and three passes do not raise that number.
        record.health = i == 3 ? 0 : 500;
        std::snprintf(record.name, sizeof record.name, "Idle%d", i);
    }
    TheSoundSystem.StopAll();
    Send(states);
    Passes(3);
    EXPECT_EQ(VoicesOf("sounds/vehicles/veh_1.wav"), 3);
}

TEST_F(GameTest, DeadVehicleAndDepotsAreNotDrawnButADeadMissileIs) {
    StartGame();
    Pass();
    // The view of a pass with nothing added is the baseline the frames below are compared with.
    const std::vector<uint32_t> empty = ViewPixels(backend_.video.LastFrame());

    auto vehicle = std::make_unique<Vehicle>();
    vehicle->Setup(0, 2, 200, 200, 0);
    vehicle->health = 0;
    vehicle->id = 3;
    TheAgentList->Add(std::move(vehicle));
    // Each item code packs two characters into the low bytes. Neither item may change the view,
    // and neither may the vehicle with 0 health.
    TheMapItemList->Add(static_cast<uint32_t>('D' | ('M' << 8)), 300, 300);
    TheMapItemList->Add(static_cast<uint32_t>('R' | ('R' << 8)), 350, 300);
    Pass();
    EXPECT_EQ(ViewPixels(backend_.video.LastFrame()), empty);

    auto missile = std::make_unique<Missile>(0.0f, 0);
    missile->SetPosition(400, 400);
    // Unlike the vehicle, a missile with 0 health is still drawn, so the view differs from the
    // baseline.
    missile->health = 0;
    missile->id = 40;
    TheAgentList->Add(std::move(missile));
    Pass();
    EXPECT_NE(ViewPixels(backend_.video.LastFrame()), empty);
}

TEST_F(GameTest, ExplosionOutOfViewWaitsUntilItIsSeen) {
    StartGame();
    TheMapItemList->Add(ExplosionCode, 5000, 5000);
    MapItem* explosion = TheMapItemList->head;
    // Fifty passes with the explosion far out of view leave it in the list on frame 0, so its
    // animation does not advance unseen.
    Passes(50);
    ASSERT_EQ(TheMapItemList->head, explosion);
    EXPECT_EQ(explosion->animation.frame, 0);
    explosion->x = 300;
    explosion->y = 300;
    Passes(100);  // eight frames of 70 ms
    EXPECT_EQ(TheMapItemList->FindById(ExplosionCode), nullptr);
}

TEST_F(GameTest, TilesBeyondTheStripDrawNothing) {
    StartGame();
    ASSERT_TRUE(TheTileMap->loaded);
    // Every tile is set to 255, and the resulting view must equal the view with no map loaded, so
    // such tiles draw nothing.
    for (uint8_t& tile : TheTileMap->grid) tile = 255;
    Pass();
    const std::vector<uint32_t> beyond = ViewPixels(backend_.video.LastFrame());
    TheTileMap->loaded = false;
    Pass();
    EXPECT_EQ(ViewPixels(backend_.video.LastFrame()), beyond);
}

// The chat history with a chosen frame time.
class ChatTest : public ::testing::Test {
protected:
    void SetUp() override { ClearChatHistory(); }
    // FrameDelta is shared state that Age changes, so it is put back to 0 after each test.
    void TearDown() override { FrameDelta = 0.0f; }
    // Sets FrameDelta to step and calls AgeChatHistory once per step. The 1e-4 margin stops float
    // sums from adding a call: Age(1.0) with 0.25 runs t = 0, 0.25, 0.5, 0.75, which is four
    // calls.
    void Age(float seconds, float step = 0.25f) {
        FrameDelta = step;
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) AgeChatHistory();
    }
    int Lines() const {
        int count = 0;
        // A line counts as present when its first character is not the zero byte.
        for (const ChatLine& line : ChatHistory) count += line.text[0] != '\0';
        return count;
    }
};

TEST_F(ChatTest, LongLinesAreCutTo60) {
    AddChatLine(std::string(80, 'x').c_str());
    // An 80-character line is stored as its first 60.
    EXPECT_EQ(std::strlen(ChatHistory[0].text), 60u);
}

TEST_F(ChatTest, LinesLeaveThreeSecondsAfterArrivingOneAtATime) {
    AddChatLine("one");
    // Every line ages on each call. Once "one" reaches 3.0 it stays, and it leaves on the next
    // step at 3.25. "two" then moves to slot 0 with age 2.25, and it leaves at 3.25 after another
    // full second.
    Age(1.0f);
    AddChatLine("two");
    Age(2.0f);
    EXPECT_EQ(Lines(), 2);
    Age(0.25f);
    EXPECT_EQ(Lines(), 1);
    EXPECT_STREQ(ChatHistory[0].text, "two");
    Age(0.75f);
    EXPECT_EQ(Lines(), 1);
    Age(0.25f);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(ChatTest, FiveLinesPushTheFirstOutAndTheRestLeaveOnePerFrame) {
    // Four slots hold five lines, so "a" is pushed out at once and b to e fill slots 0 to 3.
    for (const char* text : {"a", "b", "c", "d", "e"}) AddChatLine(text);
    EXPECT_STREQ(ChatHistory[0].text, "b");
    EXPECT_STREQ(ChatHistory[3].text, "e");
    // All four lines reach exactly 3.0 together and stay. After that, each 0.25 step removes only
    // one of them, even though all are past the limit.
    Age(3.0f);
    EXPECT_EQ(Lines(), 4);
    for (int left = 3; left >= 0; --left) {
        Age(0.25f);
        EXPECT_EQ(Lines(), left);
    }
}

TEST_F(ChatTest, AnEmptyHistoryDoesNotAge) {
    // Ten seconds with an empty history leave nothing behind, so a line added afterwards starts at
    // age 0.
    Age(10.0f);
    AddChatLine("late");
    EXPECT_FLOAT_EQ(ChatHistory[0].age, 0.0f);
}

}  // namespace
}  // namespace game_test
