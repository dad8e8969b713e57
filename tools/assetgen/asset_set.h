// The files one run of the generator makes, kept in memory until they are checked and written;
// and the producers that fill it, one per family of assets.
#pragma once

#include <string>
#include <vector>

#include "encode.h"
#include "picture.h"

namespace assetgen {

class AssetSet {
public:
    struct File {
        std::string clientPath;  // as the manifest names it
        Bytes bytes;
        Picture picture;  // bitmaps only, for the contact sheet
    };

    void AddBitmap(const std::string& clientPath, const Picture& picture,
                   BmpDepth depth = BmpDepth::True24);
    void AddSound(const std::string& clientPath, const Wave& wave, int bits);
    void AddFile(const std::string& clientPath, Bytes bytes);

    const std::vector<File>& Files() const { return files_; }
    const File* Find(const std::string& clientPath) const;

private:
    std::vector<File> files_;
};

// The producers. Each adds its files under the names of the manifest.
void MakeFont(AssetSet& set);
void MakeCursorAndStars(AssetSet& set);
void MakeScreens(AssetSet& set);
void MakeInterface(AssetSet& set);
void MakeVehicles(AssetSet& set);
void MakeItems(AssetSet& set);
void MakeHud(AssetSet& set);
void MakeMap(AssetSet& set);
void MakeLoopSounds(AssetSet& set);
void MakeEffectSounds(AssetSet& set);

// Runs every producer.
AssetSet MakeEverything();

// What is wrong with a set against the manifest (missing, extra or misfit files), one line per
// fault; empty when the set is complete and every bitmap has its size.
std::vector<std::string> CheckAgainstManifest(const AssetSet& set);

// Writes every file below folder at its OutputPath, creating the folders; false on failure.
bool WriteAll(const AssetSet& set, const std::string& folder, std::string& error);

}  // namespace assetgen
