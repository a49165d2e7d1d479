// What the GL driver allocates per draw call, by the way the call is made: 50 draws a frame of
// one small quad (or a longer index list) on the offscreen context, counted at the C allocator.
// Tells which of the game's GL habits cost allocations inside the driver and which cannot be
// helped (llvmpipe: its draw module's vertex storage per draw, its binner's blocks).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/Display.h"
#include "support/AllocationCounter.h"
#include "support/GLProgram.h"

namespace rd {
namespace {

// What differs from one draw to the next within a frame. Nothing is the baseline the other cases
// are compared with.
enum class Change { Nothing, VertexUniform, FragmentUniform, Texture, BufferSubData };

GLuint CompileProgram() {
    const char* vs =
        "#version 300 es\n"
        "layout(location = 0) in vec2 a_position;\n"
        "uniform vec2 u_offset;\n"
        "void main() { gl_Position = vec4(a_position * 0.05 + u_offset, 0.0, 1.0); }\n";
    // u_texture is not set from the C++ side: a sampler uniform starts at 0, which is also the
    // texture unit active by default. The 1×1 texture is sampled at its centre, so the fragment
    // colour depends on both the uniform and the bound texture.
    const char* fs =
        "#version 300 es\n"
        "precision mediump float;\n"
        "uniform vec4 u_color;\n"
        "uniform sampler2D u_texture;\n"
        "out vec4 o_color;\n"
        "void main() { o_color = u_color * texture(u_texture, vec2(0.5)); }\n";
    return bench::LinkProgram(vs, fs);
}

// Sets up one program, two textures and one mesh, warms the driver up, then counts allocations
// over whole frames and divides by the draws made. The change parameter picks what varies between
// draws; quadsPerDraw sets only the length of the index list.
void BM_DriverAllocationsPerDraw(benchmark::State& state, Change change, int quadsPerDraw) {
    std::string error;
    if (!Display::Open(DisplayMode::Offscreen, 540, 960, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GLuint program = CompileProgram();
    glUseProgram(program);
    const GLint offset = glGetUniformLocation(program, "u_offset"),
                color = glGetUniformLocation(program, "u_color");
    GLuint textures[2];
    glGenTextures(2, textures);
    for (int i = 0; i < 2; ++i) {
        // The two textures differ in content as well as in name: green is 0 in the first and 255
        // in the second.
        const uint8_t pixel[4] = {255, uint8_t(i * 255), 255, 255};
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    for (int q = 0; q < quadsPerDraw; ++q) {
        // Only eight x offsets are used, so the quads pile up on nearly the same spot. A longer
        // index list therefore adds vertices and triangles but hardly any screen area.
        float x = float(q % 8) * 0.02f;
        vertices.insert(vertices.end(), {x - 1, -1, x - 1, 1, x + 1, 1, x + 1, -1});
        // Four vertices per quad, so the second quad (q = 1) starts at 4 and its two triangles are
        // 4, 5, 6 and 6, 7, 4.
        uint32_t b = uint32_t(q) * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
    GLuint vao = 0, buffers[2] = {};
    glGenVertexArrays(1, &vao);
    // Bound before the buffers are set up, because the vertex array records the element buffer
    // binding and the attribute layout.
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * 4), vertices.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Two 4-byte floats per vertex make the stride of 8. The attribute takes its data from the
    // buffer bound to GL_ARRAY_BUFFER at this moment.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);

    constexpr int kDraws = 50;
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int d = 0; d < kDraws; ++d) {
            // The uniforms and the texture are set before each draw in every case, and only the
            // values vary. A difference between these cases thus comes from the change of state,
            // not from extra calls. The offset runs from -0.9 at draw 0 to 0.864 at draw 49, which
            // keeps the small quad on screen.
            glUniform2f(offset, change == Change::VertexUniform ? -0.9f + 0.036f * float(d) : 0.0f, 0.0f);
            glUniform4f(color, 1, change == Change::FragmentUniform ? float(d % 2) : 1.0f, 1, 1);
            glBindTexture(GL_TEXTURE_2D, textures[change == Change::Texture ? d % 2 : 0]);
            if (change == Change::BufferSubData)
                glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * 4), vertices.data());
            glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        // Waits until the drawing is done, so that work the driver does on its own threads falls
        // inside the frame being counted.
        glFinish();
    };
    for (int i = 0; i < 5; ++i) frame();  // shader variants built, scenes warm
    uint64_t start = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // 40 iterations make 2000 draws. What the clear and the finish allocate is spread over the
    // draws as well.
    const double draws = double(frames) * kDraws;
    state.counters["allocs_per_draw"] = draws > 0 ? double(bench::AllocationCount() - start) / draws : 0;
    state.counters["indices_per_draw"] = double(indices.size());
    // The GL objects are deleted while the context is still open; Display::Close has to come last.
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(2, textures);
    glDeleteProgram(program);
    Display::Close();
}

// Iterations are fixed, so these runs average over the same number of draws.
BENCHMARK_CAPTURE(BM_DriverAllocationsPerDraw, SameState, Change::Nothing, 1)->Iterations(40);
BENCHMARK_CAPTURE(BM_DriverAllocationsPerDraw, VertexUniformEachDraw, Change::VertexUniform, 1)
    ->Iterations(40);
BENCHMARK_CAPTURE(BM_DriverAllocationsPerDraw, FragmentUniformEachDraw, Change::FragmentUniform, 1)
    ->Iterations(40);
BENCHMARK_CAPTURE(BM_DriverAllocationsPerDraw, TextureEachDraw, Change::Texture, 1)->Iterations(40);
BENCHMARK_CAPTURE(BM_DriverAllocationsPerDraw, BufferSubDataEachDraw, Change::BufferSubData, 1)
    ->Iterations(40);
BENCHMARK_CAPTURE(BM_DriverAllocationsPerDraw, Indices600, Change::Nothing, 100)->Iterations(40);
// 1000 quads of six indices give the 6000 in the name. With ten times the indices of the run
// above, it makes do with 5 iterations, or 250 draws.
BENCHMARK_CAPTURE(BM_DriverAllocationsPerDraw, Indices6000, Change::Nothing, 1000)->Iterations(5);

}  // namespace
}  // namespace rd
