// The generator makes every listed file and nothing else, and makes the same bytes every run: a
// second run in this process matches what the build's run wrote into the run folder.
#include <gtest/gtest.h>

#include "assetgen/asset_set.h"
#include "run_folder.h"

namespace asset_tests {
namespace {

TEST(Generator, MakesExactlyTheListedFilesAndTheSameBytesAsTheBuildsRun) {
    const assetgen::AssetSet set = assetgen::MakeEverything();
    EXPECT_TRUE(assetgen::CheckAgainstManifest(set).empty());
    for (const assetgen::AssetSet::File& file : set.Files()) {
        const std::string path = ResolveInRunFolder(file.clientPath);
        ASSERT_FALSE(path.empty()) << file.clientPath;
        EXPECT_TRUE(ReadWholeFile(path) == file.bytes)
            << file.clientPath << " differs between runs";
    }
}

}  // namespace
}  // namespace asset_tests
