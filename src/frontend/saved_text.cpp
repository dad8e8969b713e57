// The saved files: read leniently, replaced only whole.
#include "frontend/saved_text.h"

#include <cstdio>
#include <cstring>
#include <string>

void ReadSavedText(const char* file, char* buffer) {
    std::memset(buffer, 0, SavedTextSize);
    std::FILE* in = std::fopen(file, "rb");
    if (in == nullptr) return;
    // A short file leaves the rest of the buffer zero; a long one is read only so far.
    size_t got = std::fread(buffer, 1, SavedTextSize, in);
    (void)got;
    std::fclose(in);
    buffer[SavedTextSize - 1] = '\0';
}

void WriteSavedText(const char* file, const char* buffer) {
    if (buffer == nullptr) return;
    const std::string temporary = std::string(file) + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) return;
    bool written = std::fwrite(buffer, 1, SavedTextSize, out) == SavedTextSize;
    written = std::fflush(out) == 0 && written;
    written = std::fclose(out) == 0 && written;
    if (!written || std::rename(temporary.c_str(), file) != 0) std::remove(temporary.c_str());
}
