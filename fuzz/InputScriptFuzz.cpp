// The --input pointer script.
#include "FuzzSupport.h"
#include "app/Options.h"
#include "platform/storage/Storage.h"

// Writes the input to a file and parses it as a pointer script; a rejected script is a normal
// outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rd::fuzz::Setup();
    const std::string path = rd::Storage::PathOf("input.json");
    rd::fuzz::WriteInput(path, data, size);
    std::string error;
    (void)rd::LoadPointerScript(path, error);
    return 0;
}
