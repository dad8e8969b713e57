// The saved files: lenient reading, whole replacement.
#include "frontend/saved_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(SavedText, ReadsSixteenBytesWhateverTheFilesLength) {
    testing_support::TempDir dir;
    // Each case pairs file contents with the text expected. At most 15 characters survive because
    // the last byte is always set to zero, and an embedded zero ends the text early.
    const struct {
        const char* label;
        std::string contents;
        std::string text;
    } cases[] = {
        {"exact", std::string("name\0filler....", 16), "name"},
        {"empty file", "", ""},
        {"short, no zero", "abc", "abc"},
        {"16 letters", "abcdefghijklmnop", "abcdefghijklmno"},
        {"longer", std::string(40, 'q'), std::string(15, 'q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dir.WriteFile("users.dat", c.contents);
        char buffer[SavedTextSize];
        // Filling the buffer with x first exposes any byte that ReadSavedText leaves untouched.
        std::memset(buffer, 'x', sizeof buffer);
        ReadSavedText("users.dat", buffer);
        EXPECT_EQ(std::string(buffer), c.text);
        EXPECT_EQ(buffer[SavedTextSize - 1], '\0');
        // Bytes the file lacks count as zero.
        for (size_t i = c.contents.size(); i < SavedTextSize; ++i) EXPECT_EQ(buffer[i], '\0');
        // Reading leaves the file's bytes as they were.
        EXPECT_EQ(dir.ReadFile("users.dat"), c.contents);
    }
    // Only the first byte is x here and the rest are zero. A missing file yields an empty text and
    // is not created.
    char buffer[SavedTextSize] = {'x'};
    ReadSavedText("missing.dat", buffer);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_FALSE(std::filesystem::exists("missing.dat"));
}

TEST(SavedText, WriteReplacesTheFileWithExactlySixteenBytes) {
    testing_support::TempDir dir;
    dir.WriteFile("servers.dat", std::string(40, 'o'));
    const char buffer[SavedTextSize] = "10.1.2.3";
    WriteSavedText("servers.dat", buffer);
    EXPECT_EQ(dir.ReadFile("servers.dat"), std::string(buffer, SavedTextSize));
    // A null text writes nothing and keeps the previous contents.
    WriteSavedText("servers.dat", nullptr);
    EXPECT_EQ(dir.ReadFile("servers.dat"), std::string(buffer, SavedTextSize));
    // Nothing is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(SavedText, AFailedWriteLeavesTheOldFileWhole) {
    testing_support::TempDir dir;
    dir.WriteFile("users.dat", std::string("old\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(dir.Path() + "/users.dat.new");
    // The literal plus its terminator is 16 bytes. users.dat.new cannot be made, so users.dat
    // still reads old.
    WriteSavedText("users.dat", "new name\0\0\0\0\0\0\0");
    EXPECT_EQ(dir.ReadFile("users.dat"), std::string("old\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    // A file that cannot be written is skipped without a trace.
    WriteSavedText("no-such-folder/users.dat", "x\0\0\0\0\0\0\0\0\0\0\0\0\0\0");
    // The attempt does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

}  // namespace
