// The command line: the input is the arguments, separated by NUL bytes.
#include "FuzzSupport.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rd::fuzz::Setup();
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(char(data[i]));
    }
    std::string error;
    (void)rd::ParseOptions(args, error);
    return 0;
}
