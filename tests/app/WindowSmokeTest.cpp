// Runs the real program in a window on a virtual X server (xvfb-run): it opens, draws the game
// and exits cleanly. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Texture2D.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

TEST(WindowSmokeTest, TheProgramOpensAWindowDrawsTheLobbyAndExitsCleanly) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("ragdrop-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shot = dir / "window.png";
    // The test runner picks SDL's offscreen driver for everyone; this run wants the X server.
    std::string cmd = "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 600x1000x24' " +
                      std::string(RAGDROP_BINARY) + " --frames 120 --data-dir " + (dir / "data").string() +
                      " --screenshot " + shot.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << cmd;
    EXPECT_EQ(WEXITSTATUS(status), 0) << cmd;

    std::string error;
    Texture2DPtr picture = Texture2D::LoadPNG(shot.string(), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    // A drawn frame, not one cleared colour: count the distinct greys on a coarse grid.
    const auto& px = picture->pixels();
    int first = -1, differing = 0;
    for (int y = 0; y < 960; y += 40)
        for (int x = 0; x < 540; x += 40) {
            size_t i = (size_t(y) * 540 + size_t(x)) * 4;
            int grey = px[i] + px[i + 1] + px[i + 2];
            if (first < 0)
                first = grey;
            else if (grey != first)
                ++differing;
        }
    EXPECT_GT(differing, 50);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rd
