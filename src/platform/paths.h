// Asset names as the client writes them ("BITMAPS\game\health.bmp") resolved to files that exist.
#pragma once

#include <string>

namespace platform {

// Resolves a name relative to the working directory where "/" and "\" both separate folders and
// letter case does not matter. Returns the path of the existing file or folder, or the name with
// "/" separators when nothing matches (so that opening it fails as it would anyway).
std::string ResolvePath(const std::string& name);

// Forgets the cached directory listings; call after files were created or removed under the
// working directory, or after the working directory changed.
void ForgetResolvedPaths();

}  // namespace platform
