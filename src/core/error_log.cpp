// The error log's records, appended to error.log in the working directory.
#include "core/error_log.h"

#include <cstdarg>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

// The single log that every part of the client reports into.
ErrorLog TheErrorLog;

namespace {

constexpr const char* kLogName = "error.log";
constexpr const char* kSeparator = "==========================\n";

// The local time as ctime gives it: 24 characters and a line end.
const char* TimeStamp() {
    std::time_t now = std::time(nullptr);
    const char* text = std::ctime(&now);
    // ctime returns null when it cannot format the time; the fallback text still ends with a line
    // end, as the formats that use it expect.
    return text != nullptr ? text : "(no time)\n";
}

void WriteFooter(FILE* file) {
    std::fprintf(file, "\n- END SESSION %s", TimeStamp());
    std::fputs(kSeparator, file);
}

}  // namespace

// Opens error.log for appending, writes the header and closes it at once, so logFile is null
// between calls and each later record reopens the file.
void ErrorLog::Open() {
    logFile = std::fopen(kLogName, "a");
    if (logFile != nullptr) {
        std::fprintf(logFile, "%s- NEW SESSION %s", kSeparator, TimeStamp());
        const char* banner = "- VRK standard error logging: error.log\n";
        std::fwrite(banner, 1, std::strlen(banner), logFile);
        std::fflush(logFile);
        std::fclose(logFile);
    }
    logFile = nullptr;
}

// Writes the footer to the trace stream first, if one is set, and then to error.log; returns 0
// when error.log cannot be opened, otherwise fclose's result.
int ErrorLog::Close() {
    if (traceStream != nullptr) {
        WriteFooter(traceStream);
        std::fflush(traceStream);
        std::fclose(traceStream);
        traceStream = nullptr;
    }
    logFile = std::fopen(kLogName, "a");
    if (logFile == nullptr) return 0;
    WriteFooter(logFile);
    std::fflush(logFile);
    int result = std::fclose(logFile);
    logFile = nullptr;
    return result;
}

int ErrorLog::Report(const char* sourceName, int line, const char* text) {
    logFile = std::fopen(kLogName, "a");
    if (logFile == nullptr) return -1;
    // The text is written as given, with no line end added; the time stamp supplies the line end
    // after ERROR.
    std::fprintf(logFile, "\nERROR %s<%s line %d>\n%s", TimeStamp(), sourceName, line, text);
    std::fflush(logFile);
    std::fclose(logFile);
    logFile = nullptr;
    // Shows the box only when a platform backend is installed; otherwise the message goes to
    // stderr.
    if (platform::Installed()) {
        platform::Current().Window().MessageBox(text, "ERROR LOGGED", platform::MB_ICONINFORMATION);
    } else {
        std::fprintf(stderr, "ERROR LOGGED: %s", text);
    }
    return 0;
}

int ErrorLog::Write(const char* sourceName, int line, const char* format, ...) {
    if (traceStream == nullptr) return -1;
    // Each trace line is prefixed with its source name and line and flushed at once, so the lines
    // survive a crash.
    std::fprintf(traceStream, "<%s line %d> ", sourceName, line);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(traceStream, format, arguments);
    va_end(arguments);
    std::fflush(traceStream);
    return 0;
}
