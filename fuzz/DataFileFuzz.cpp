// One data file (RAGDROP_FUZZ_FILE, relative to the data folder) replaced by the input; the
// others are the shipped ones. Loading either succeeds or stops with a DataError.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "scenes/DataFile.h"
#include "scenes/GameData.h"

namespace fs = std::filesystem;

namespace {

const std::string& DataCopy() {
    static const std::string folder = [] {
        std::string copy = rd::fuzz::Setup() + "/data";
        std::error_code ec;
        fs::create_directories(copy + "/levels", ec);
        for (const auto& e : fs::recursive_directory_iterator(RAGDROP_SOURCE_DATA_DIR)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            fs::path rel = fs::relative(e.path(), RAGDROP_SOURCE_DATA_DIR);
            fs::copy_file(e.path(), fs::path(copy) / rel, fs::copy_options::overwrite_existing, ec);
        }
        // The sound table checks its clips exist; they are read only.
        fs::create_directory_symlink(fs::path(RAGDROP_SOURCE_DATA_DIR) / "audio", fs::path(copy) / "audio",
                                     ec);
        return copy;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = DataCopy();
    const std::string file = RAGDROP_FUZZ_FILE;
    rd::fuzz::WriteInput(folder + "/" + file, data, size);
    try {
        (void)rd::GameData::Load(folder);
    } catch (const rd::DataError&) {
        // The expected way for a bad file to stop start-up.
    }
    return 0;
}
