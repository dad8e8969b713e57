// Sound files are mapped read-only and exclusively: a second open of a mapped file fails until the
// first mapping is gone.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_map.h"
#include "support/temp_dir.h"

namespace {

TEST(MappedFile, MapsTheWholeFileAndHoldsItExclusively) {
    testing_support::TempDir dir;
    dir.WriteFile("a.wav", "RIFF and more");
    {
        auto first = platform::MappedFile::Open("a.wav");
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->Size(), 13u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->Data()), first->Size()),
                  "RIFF and more");
        EXPECT_EQ(platform::MappedFile::Open("a.wav"), nullptr);
        EXPECT_EQ(platform::MappedFile::Open(dir.Path() + "/a.wav"), nullptr);
    }
    EXPECT_NE(platform::MappedFile::Open("a.wav"), nullptr);  // released with the first mapping
}

TEST(MappedFile, RefusesWhatCannotBeMapped) {
    testing_support::TempDir dir;
    dir.WriteFile("empty.wav", "");
    dir.WriteFile("folder/inside.wav", "x");
    for (const char* name : {"missing.wav", "empty.wav", "folder"}) {
        EXPECT_EQ(platform::MappedFile::Open(name), nullptr) << name;
    }
}

}  // namespace
