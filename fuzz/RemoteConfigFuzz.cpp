// remote_config.json, read by a fetch and made active.
#include "FuzzSupport.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rd::fuzz::Setup();
    const std::string path = rd::Storage::PathOf(rd::RemoteConfig::kFileName);
    rd::fuzz::WriteInput(path, data, size);
    rd::RemoteConfig config(path);
    // The first pump reads and checks the file; the result completes after its latency.
    config.FetchAsync(0, nullptr);
    config.Pump();
    config.ActivateAsync();
    (void)config.GetValue("level").LongValue();
    return 0;
}
