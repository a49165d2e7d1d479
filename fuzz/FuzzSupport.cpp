/*
 * Gives the fuzz targets one temporary storage folder per process and a way to put an input on
 * disk. Failures abort, so a target never runs on without its file.
 */
#include "FuzzSupport.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace rd::fuzz {

const std::string& Setup() {
    // A static local runs the setup once, on the first call.
    static const std::string root = [] {
        Log::SetConsole(false);
        // Memory-backed when there is one: saves flush every write to disk.
        std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string text = base + "/ragdrop-fuzz-XXXXXX";
        // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
        std::vector<char> pattern(text.begin(), text.end());
        pattern.push_back('\0');
        const char* made = mkdtemp(pattern.data());
        if (!made || !Storage::SetRoot(made)) {
            std::fprintf(stderr, "fuzz: cannot make a data folder in %s\n", base.c_str());
            std::abort();
        }
        return std::string(made);
    }();
    return root;
}

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // An empty input skips the write and leaves an empty file.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace rd::fuzz
