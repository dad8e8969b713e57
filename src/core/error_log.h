// error.log: a header per run, an entry per reported error (with a message box), a footer at exit;
// and trace lines into a trace stream that the client never opens.
#pragma once

#include <cstdio>

class ErrorLog {
public:
    // Writes the NEW SESSION header. Runs once, before the client's entry point.
    void Open();
    // Writes the END SESSION footer. Runs once, as an exit action after the socket is closed.
    int Close();
    // Appends an error entry and shows it in an "ERROR LOGGED" box; -1 (and no box) when error.log
    // cannot be opened.
    int Report(const char* sourceName, int line, const char* text);
    // A trace line into the trace stream; -1 when there is none, which is always in the client.
    int Write(const char* sourceName, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    FILE* logFile = nullptr;
    FILE* traceStream = nullptr;
};

extern ErrorLog TheErrorLog;
