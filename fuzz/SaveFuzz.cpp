// The save file as start-up reads it: "save.chop" holds the input, "save.chop.bak" a valid record.
#include <cstdlib>

#include "FuzzSupport.h"
#include "persistence/SaveSystem.h"
#include "platform/storage/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rd::fuzz::Setup();
    rd::fuzz::WriteInput(rd::Storage::PathOf("save.chop"), data, size);
    rd::Storage::WriteAllText(rd::Storage::PathOf("save.chop.bak"), "{\"Level\": 3, \"Gem\": 50}");
    rd::Storage::Delete(rd::Storage::PathOf("save.chop.tmp"));
    rd::Storage::Delete(rd::Storage::PathOf("save.chop.corrupt"));
    rd::SaveSystem save;
    save._defaultSkins = {true, false, false, false, false, false, false, false, false, false};
    save.LoadOrCreate();
    // What the game indexes after start-up must be in range.
    if (save.saveData.Level < 0) std::abort();
    save.SaveDataToDisk();
    return 0;
}
