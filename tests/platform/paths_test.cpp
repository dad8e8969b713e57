// Asset names with either separator and any letter case find the files that exist.
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// One resolver input and the path it should return; the expected path keeps any leading "./" and
// takes each part's letter case from the disk, not from the name asked for.
struct PathCase {
    const char* name;
    const char* expected;
};

// Each test gets a fresh folder with these five files; the mixed-case "Menu/M_Back.bmp" and
// "VK00.map" show whether a lookup returns the case on disk or the case it was given.
class PathResolution : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.WriteFile("bitmaps/game/health.bmp", "x");
        dir_.WriteFile("bitmaps/game/star_back.bmp", "x");
        dir_.WriteFile("bitmaps/Menu/M_Back.bmp", "x");
        dir_.WriteFile("sounds/interface/int_click02.wav", "x");
        dir_.WriteFile("maps/VK00.map", "x");
    }
    testing_support::TempDir dir_;
};

// Doubled separators of either kind collapse to one, and a folder name such as "maps" resolves
// like a file.
TEST_F(PathResolution, FindsFilesWhateverTheSeparatorAndCase) {
    const PathCase cases[] = {
        {"bitmaps/game/health.bmp", "bitmaps/game/health.bmp"},
        {"BITMAPS\\game\\health.bmp", "bitmaps/game/health.bmp"},
        {"Bitmaps\\Game/HEALTH.BMP", "bitmaps/game/health.bmp"},
        {"bitmaps/menu/m_back.bmp", "bitmaps/Menu/M_Back.bmp"},
        {"bitmaps\\\\game//star_back.bmp", "bitmaps/game/star_back.bmp"},
        {"./sounds\\interface\\INT_CLICK02.wav", "./sounds/interface/int_click02.wav"},
        {"maps/vk00.MAP", "maps/VK00.map"},
        {"maps", "maps"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(platform::ResolvePath(c.name), c.expected) << c.name;
    }
}

// With no match the name comes back with forward slashes but its own case, even when a later part
// would match under another folder, as "NOPE/game/health.bmp" shows.
TEST_F(PathResolution, MissingFilesKeepTheNameWithForwardSlashes) {
    const PathCase cases[] = {
        {"bitmaps\\game\\missing.bmp", "bitmaps/game/missing.bmp"},
        {"NOPE\\game\\health.bmp", "NOPE/game/health.bmp"},
        {"", ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(platform::ResolvePath(c.name), c.expected) << c.name;
    }
}

// The first lookup misses and returns the name as given; after New.bmp is written the same name
// must find it, so a miss must not leave a folder listing that hides later files.
TEST_F(PathResolution, SeesFilesCreatedAfterTheFolderWasListed) {
    EXPECT_EQ(platform::ResolvePath("BITMAPS\\game\\new.bmp"), "BITMAPS/game/new.bmp");
    dir_.WriteFile("bitmaps/game/New.bmp", "x");
    EXPECT_EQ(platform::ResolvePath("BITMAPS\\game\\new.bmp"), "bitmaps/game/New.bmp");
}

}  // namespace
