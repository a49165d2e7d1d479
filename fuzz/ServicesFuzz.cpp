// services.json, the settings of the stand-in services.
#include "FuzzSupport.h"
#include "platform/services/ServicesSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rd::fuzz::Setup();
    rd::ServicesSettings::FromText(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
