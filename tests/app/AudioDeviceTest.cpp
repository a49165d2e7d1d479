// The program in a window (virtual X server) with and without a sound device: without one it
// warns once and plays on in silence. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace rd {
namespace {

namespace fs = std::filesystem;

struct DeviceCase {
    const char* name;
    const char* drivers;  ///< OpenAL Soft's backend list for the run
    int warnings;
};
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(AudioDevice, AWindowRunWarnsOnceWhenNoDeviceOpensAndStillEndsCleanly) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir =
        fs::temp_directory_path() / ("ragdrop-device-" + std::to_string(::getpid()) + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path out = dir / "out.txt";
    std::string cmd = std::string("env -u SDL_VIDEODRIVER ALSOFT_DRIVERS=") + GetParam().drivers +
                      " xvfb-run -a -s '-screen 0 600x1000x24' " + RAGDROP_BINARY +
                      " --frames 60 --data-dir " + (dir / "data").string() + " > " + out.string() + " 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << cmd;
    EXPECT_EQ(WEXITSTATUS(status), 0) << cmd;
    std::ifstream in(out);
    int warnings = 0;
    for (std::string line; std::getline(in, line);)
        warnings += line.find("the game runs silent") != std::string::npos;
    EXPECT_EQ(warnings, GetParam().warnings);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDevice,
                         ::testing::Values(DeviceCase{"NoDevice", "no-such-driver", 1},
                                           DeviceCase{"NullDevice", "null", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
