// Temporary working folders for tests.
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/paths.h"

namespace testing_support {

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so afterwards the pattern holds the path of the
    // created folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "veldrun-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
    // Called after every change of working directory, here and in the destructor.
    platform::ForgetResolvedPaths();
}

TempDir::~TempDir() {
    // Every error is ignored, so the destructor never throws, even when the folder is already
    // gone.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // Owner permissions are added back first, so that remove_all can enter and delete folders a
    // test has made unreadable or unwritable.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
    platform::ForgetResolvedPaths();
}

void TempDir::WriteFile(const std::string& relative, const std::string& contents) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << contents;
}

std::string TempDir::ReadFile(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TempDir::LinkAssets() const {
    LinkAssetsFrom(VELDRUN_RUN_DIR);
}

void TempDir::LinkAssetsFrom(const std::string& folder) const {
    for (const char* name : {"bitmaps", "sounds", "maps"}) {
        // create_directory_symlink throws when the link already exists, so linking twice into one
        // folder fails.
        std::filesystem::create_directory_symlink(folder + "/" + name, path_ + "/" + name);
    }
}

}  // namespace testing_support
