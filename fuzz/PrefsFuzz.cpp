// prefs.json as the preferences read it, then written back and read again.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"

// Loads arbitrary bytes as preferences, reads one value of each type, then stores FUZZ as 1, saves
// and reloads. The fallback of 0 differs from the stored 1, so a lost value aborts and shows as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rd::fuzz::Setup();
    rd::fuzz::WriteInput(rd::Storage::PathOf(rd::PlayerPrefs::kFileName), data, size);
    rd::PlayerPrefs::Reload();
    (void)rd::PlayerPrefs::GetInt("LEVEL", 0);
    (void)rd::PlayerPrefs::GetFloat("SOUND", 1.0f);
    (void)rd::PlayerPrefs::GetString("NAME", "");
    rd::PlayerPrefs::SetInt("FUZZ", 1);
    rd::PlayerPrefs::Save();
    rd::PlayerPrefs::Reload();
    if (rd::PlayerPrefs::GetInt("FUZZ", 0) != 1) std::abort();
    return 0;
}
