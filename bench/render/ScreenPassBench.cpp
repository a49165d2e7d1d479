// One full-screen pass at 540x960 on the offscreen GL context, finished each time: what the edge
// smoothing costs beside a pass that only writes a colour and one that only copies its source.
// On a software rasteriser every pixel runs the whole shader, so the fetches a pixel decide.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/GLShaders.h"
#include "support/GLProgram.h"

namespace rd {
namespace {

// Times three fragment shaders through the same setup, so the differences between their results
// come from the shaders. BM_ScreenPass opens the display, links the shader with the shared vertex
// stage, paints a test picture into one texture and draws into a second of the same size. A few
// untimed draws come first, then each timed iteration is one draw and one wait for it to finish.
// Process CPU time is sampled around the loop and reported per pass beside the wall time.
constexpr int kWidth = 540, kHeight = 960;

// The #version directive has to open the source, so the raw string starts right at it with no
// newline before.
const char* const kFill = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.5, 0.25, 0.75, 1.0); }
)";

// texelFetch reads one exact texel and skips filtering; source and viewport have the same size, so
// pixel and texel coordinates match.
const char* const kCopy = R"(#version 300 es
precision highp float;
uniform sampler2D u_source;
out vec4 o_color;
void main() { o_color = texelFetch(u_source, ivec2(gl_FragCoord.xy), 0); }
)";

// User plus system time of all the process's threads, in milliseconds: 1 s and 250000 us give 1000
// + 250 = 1250.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3 +
           (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) * 1e-3;
}

GLuint Program(const char* fragment) {
    return bench::LinkProgram(gl::kFxaaVertex, fragment);
}

void BM_ScreenPass(benchmark::State& state, const char* fragment) {
    std::string error;
    if (!Display::Open(DisplayMode::Offscreen, kWidth, kHeight, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The display is open from here on, so a failure below must close it before returning.
    GLuint program = Program(fragment);
    if (!program) {
        state.SkipWithError("the pass's shader does not link");
        Display::Close();
        return;
    }
    // A picture with edges at every angle: a ring of spokes over stripes.
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
            const int dx = x - kWidth / 2, dy = y - kHeight / 2;
            // Integer division cuts the plane into slanted bands and the parity of their sum picks
            // the shade. At x = 280, y = 480, dx is 10 and dy is 0: 70 / 40 + 20 / 50 = 1, which
            // is odd, so red is 30.
            const bool spoke = ((dx * 7 + dy * 3) / 40 + (dx * 2 - dy * 5) / 50) % 2 == 0;
            p[0] = spoke ? 230 : 30;
            p[1] = uint8_t((x + y) % 97 < 48 ? 200 : 60);
            p[2] = uint8_t(y % 64 < 32 ? 180 : 40);
            p[3] = 255;
        }
    GLuint textures[2], fbo = 0, vao = 0;
    glGenTextures(2, textures);
    for (GLuint t : textures) {
        glBindTexture(GL_TEXTURE_2D, t);
        // Only the first texture gets the picture; the second is storage for the pass to draw
        // into.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t == textures[0] ? pixels.data() : nullptr);
        // The default minifying filter expects mipmaps, and with level 0 alone the texture would
        // be incomplete and not sample the picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[1], 0);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_source"), 0);
    // A shader without this uniform yields location -1, which glUniform ignores, so all three
    // programs can share this code.
    glUniform2f(glGetUniformLocation(program, "u_screen"), float(kWidth), float(kHeight));
    glActiveTexture(GL_TEXTURE0);
    // The setup loop left the second texture bound; without this the pass would sample its own
    // render target.
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Untimed draws, so one-off work on first use stays out of the measurement.
    for (int i = 0; i < 3; ++i) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glFinish();
    }
    const double cpuBefore = ProcessCpuMs();
    int64_t passes = 0;
    for (auto _ : state) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // A draw call may return before its pixels are done; waiting here puts the whole pass
        // inside the iteration.
        glFinish();
        ++passes;
    }
    // The rasteriser's threads do the pixel work: the process's CPU time, all threads.
    state.counters["cpu_ms_all_threads"] = passes ? (ProcessCpuMs() - cpuBefore) / double(passes) : 0;
    // GL objects go while the context still exists, so this precedes Display::Close.
    glDeleteVertexArrays(1, &vao);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(2, textures);
    glDeleteProgram(program);
    Display::Close();
}

// Real time decides the iteration count, because the benchmark thread's own CPU time would miss
// work done on other threads.
BENCHMARK_CAPTURE(BM_ScreenPass, Fill, kFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenPass, Copy, kCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenPass, EdgeSmoothing, gl::kFxaaFragment)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace rd
