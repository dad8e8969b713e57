// A fresh folder for one test, made the working directory while the test runs.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Writes a file below the folder, creating its folders; relative to the folder.
    void WriteFile(const std::string& relative, const std::string& contents) const;
    std::string ReadFile(const std::string& relative) const;
    // Links the generated bitmaps, sounds and maps into the folder, as the client's working folder
    // holds them.
    void LinkAssets() const;
    // The same from another folder of assets (as an unzipped Windows build).
    void LinkAssetsFrom(const std::string& folder) const;

private:
    std::string path_;
    std::string previous_;
};

}  // namespace testing_support
