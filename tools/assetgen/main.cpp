// veldrun-assets: writes every bitmap, sound and map file the client loads into a run folder.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "asset_set.h"
#include "contact_sheet.h"

namespace {

// Prints the usage text and returns 2, an exit status distinct from the 1 used for failed
// generation, checks or writes.
int Usage() {
    std::fprintf(stderr,
                 "usage: veldrun-assets <run-folder> [--contact-sheet <file.png>]\n"
                 "Writes bitmaps/, sounds/ and maps/ below the run folder (the client's working\n"
                 "directory); with --contact-sheet also a PNG showing every bitmap.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder, sheet;
    for (int i = 1; i < argc; ++i) {
        // The flag takes the next argument as the sheet path; a trailing flag with no file after
        // it falls through to the next test and, since it starts with '-', yields usage.
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
            sheet = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || argv[i][0] == '-' || !folder.empty()) {
            return Usage();
        } else {
            folder = argv[i];
        }
    }
    if (folder.empty()) return Usage();

    assetgen::AssetSet set;
    try {
        // Any std::exception from generation ends the run with status 1 before anything is
        // written.
        set = assetgen::MakeEverything();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "veldrun-assets: %s\n", failure.what());
        return 1;
    }
    // Every fault is printed before exiting, so all mismatches show in one run, and nothing is
    // written when there is one.
    const std::vector<std::string> faults = assetgen::CheckAgainstManifest(set);
    for (const std::string& fault : faults)
        std::fprintf(stderr, "veldrun-assets: %s\n", fault.c_str());
    if (!faults.empty()) return 1;

    std::string error;
    if (!assetgen::WriteAll(set, folder, error)) {
        std::fprintf(stderr, "veldrun-assets: %s\n", error.c_str());
        return 1;
    }
    if (!sheet.empty()) {
        const assetgen::Bytes png = assetgen::EncodePng(assetgen::ContactSheet(set));
        std::ofstream out(sheet, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // The stream state covers both a failed open and a failed write, since writing to an
        // unopened stream sets its fail bit.
        if (!out) {
            std::fprintf(stderr, "veldrun-assets: cannot write %s\n", sheet.c_str());
            return 1;
        }
    }
    return 0;
}
