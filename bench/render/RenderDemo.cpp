// Renders the demo scene offscreen and writes it as a PNG:
//   render_demo [OUT.png] [--size WxH] [--frames N] [--boxes N] [--closeup]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoScene.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"

using namespace rd;

// Exits with 0 when the picture is written, 1 when saving it fails and 2 when the display cannot
// be opened.
int main(int argc, char** argv) {
    std::string out = "render_demo.png";
    int width = 540, height = 960, frames = 20, boxes = 80;
    bool closeUp = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option's value is consumed by advancing `i`. For `--size`, a lone "800" sets the
        // width and keeps the current height. An argument that matches no branch becomes the
        // output path, and the last such one wins.
        if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (a == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (a == "--boxes" && i + 1 < argc)
            boxes = std::atoi(argv[++i]);
        else if (a == "--closeup")
            closeUp = true;
        else
            out = a;
    }
    std::string error;
    if (!Display::Open(DisplayMode::Offscreen, width, height, error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 2;
    }
    // Kept outside the block so that a failed save still reaches Display::Close before the exit.
    int status = 0;
    {
        // The inner block destroys the engine, and the scene with it, while the display is still
        // open.
        Engine engine;
        RenderModule& render = engine.GetModule<RenderModule>();
        BuildDemoScene(boxes, true, closeUp);
        // The count also sets the moment shown, since the dust moves on with each frame.
        for (int f = 0; f < frames; ++f) engine.Frame();
        const RenderStats& s = render.stats();
        std::printf("%s\n%d draw calls (%d shadow), %d triangles, %d cameras\n",
                    Display::rendererInfo().c_str(), s.drawCalls, s.shadowDrawCalls, s.triangles, s.cameras);
        if (!render.SaveScreenshot(out, error)) {
            std::fprintf(stderr, "render_demo: %s\n", error.c_str());
            status = 1;
        } else {
            std::printf("wrote %s\n", out.c_str());
        }
    }
    Display::Close();
    return status;
}
