// error.log, byte for byte: headers and footers appended per run, entries as the reader sees them.
#include "core/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/platform.h"
#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"

namespace {

// Matches a timestamp of a three-letter weekday and month, a day padded with a space, the time, a
// four-digit year and a line end.
const std::string kStamp = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\\n";
// The dot in error.log is escaped so the header names exactly that file.
const std::string kHeader = "==========================\\n- NEW SESSION " + kStamp +
                            "- VRK standard error logging: error\\.log\\n";
// The footer starts with a line end of its own, which ends an entry's text that has none.
const std::string kFooter = "\\n- END SESSION " + kStamp + "==========================\\n";

class ErrorLogFile : public ::testing::Test {
protected:
    void SetUp() override { platform::Install(&backend_); }
    void TearDown() override { platform::Install(nullptr); }
    // regex_match must cover the whole file, so any extra byte before, between or after the
    // records fails the test.
    bool Matches(const std::string& pattern) {
        return std::regex_match(dir_.ReadFile("error.log"), std::regex(pattern));
    }
    testing_support::TempDir dir_;
    platform::ScriptedBackend backend_;
    ErrorLog log_;
};

TEST_F(ErrorLogFile, RunWithoutErrorsAddsHeaderAndFooterOnly) {
    log_.Open();
    EXPECT_TRUE(Matches(kHeader));
    // Close returns 0 and sets logFile to null.
    EXPECT_EQ(log_.Close(), 0);
    EXPECT_TRUE(Matches(kHeader + kFooter));
    EXPECT_EQ(log_.logFile, nullptr);
}

TEST_F(ErrorLogFile, TwoRunsAppendAndKeepEarlierContent) {
    // Earlier text must survive every run, so each Open has to append rather than truncate.
    dir_.WriteFile("error.log", "older text\n");
    for (int run = 0; run < 2; ++run) {
        log_.Open();
        log_.Close();
    }
    EXPECT_TRUE(Matches("older text\\n" + kHeader + kFooter + kHeader + kFooter));
}

TEST_F(ErrorLogFile, ReportWritesTheEntryThenShowsTheBox) {
    log_.Open();
    // An entry is a blank line, ERROR with the stamp, the name and line number in angle brackets,
    // then the text exactly as given; Report returns 0 when it is written.
    EXPECT_EQ(log_.Report("VRK_display", 227, "Could not load image!\n"), 0);
    EXPECT_TRUE(Matches(kHeader + "\\nERROR " + kStamp +
                        "<VRK_display line 227>\\nCould not load image!\\n"));
    ASSERT_EQ(backend_.native.messageBoxes.size(), 1u);
    EXPECT_EQ(backend_.native.messageBoxes[0].text, "Could not load image!\n");
    EXPECT_EQ(backend_.native.messageBoxes[0].caption, "ERROR LOGGED");
    EXPECT_EQ(backend_.native.messageBoxes[0].flags, platform::MB_ICONINFORMATION);
}

TEST_F(ErrorLogFile, TextWithoutLineEndIsEndedByTheNextRecord) {
    // No Open first, so no header is expected: Report writes the entry on its own, and Close adds
    // the footer.
    log_.Report("VRK_menu", 72, "no line end");
    log_.Close();
    EXPECT_TRUE(Matches("\\nERROR " + kStamp + "<VRK_menu line 72>\\nno line end" + kFooter));
}

TEST_F(ErrorLogFile, UnwritableLogGivesMinusOneAndNoBox) {
    // A folder where the file should be: it cannot be opened for appending, even by root.
    std::filesystem::create_directory("error.log");
    log_.Open();
    // When the log cannot be opened, Report gives -1 and shows no box, while Close still gives 0.
    EXPECT_EQ(log_.Report("VRK_display", 227, "Could not load image!\n"), -1);
    EXPECT_TRUE(backend_.native.messageBoxes.empty());
    EXPECT_EQ(log_.Close(), 0);
}

TEST_F(ErrorLogFile, TraceLinesGoNowhereWithoutATraceStream) {
    log_.Open();
    // Without a trace stream Write gives -1 and error.log holds only the header.
    EXPECT_EQ(log_.Write("VeK_Agents", 1138, "Update a missile\n"), -1);
    EXPECT_TRUE(Matches(kHeader));
}

TEST_F(ErrorLogFile, TraceLinesAndFooterGoToAnOpenTraceStream) {
    // Write formats its text printf-style into traceStream, and Close writes the footer there too
    // before setting the stream to null.
    log_.traceStream = std::fopen("trace.txt", "w");
    ASSERT_NE(log_.traceStream, nullptr);
    EXPECT_EQ(log_.Write("VRK_message", 645, "Try to spawn %s\n", "a missile"), 0);
    log_.Close();
    EXPECT_EQ(log_.traceStream, nullptr);
    EXPECT_TRUE(
        std::regex_match(dir_.ReadFile("trace.txt"),
                         std::regex("<VRK_message line 645> Try to spawn a missile\\n" + kFooter)));
}

}  // namespace
