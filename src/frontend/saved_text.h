// The two remembered texts, the player name in "users.dat" and the server address in
// "servers.dat": 16 raw bytes each, a zero-terminated text and filler.
#pragma once

constexpr int SavedTextSize = 16;
constexpr const char* UsersFile = "users.dat";
constexpr const char* ServersFile = "servers.dat";

// Fills `buffer` (SavedTextSize bytes) from the file: bytes the file lacks count as zero and the
// last byte is always zero. A file that cannot be opened gives the empty text. Never writes.
void ReadSavedText(const char* file, char* buffer);
// Replaces the file with the SavedTextSize bytes of `buffer` (nothing when it is null). The bytes
// go to a temporary file first, which is flushed and then renamed over the old one, so a failed
// write leaves the old file whole. A file that cannot be written is skipped silently.
void WriteSavedText(const char* file, const char* buffer);
