// The OpenGL ES 3.0 device. Every frame goes to an internal screen framebuffer, which is copied to
// the window when there is one; screenshots read it back. State changes are tracked so each
// draw sets only what differs from the previous one.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/CasterDepths.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture2D.h"

namespace rd {
namespace gl {
namespace {
// The live serial is 0 between contexts, while the counter keeps its value across them so that a
// later context gets a new number.
uint32_t g_live = 0;
uint32_t g_serial = 0;
}  // namespace
uint32_t LiveContext() {
    return g_live;
}
// Opening, closing and opening again gives 1, 0, 2. A mesh uploaded under 1 then differs from 2,
// so its names, which may now belong to other objects, are neither drawn with nor deleted.
void SetContextLive(bool live) {
    g_live = live ? ++g_serial : 0;
}
}  // namespace gl

namespace {

// These two units carry the comparing sampler for good. Link hands plain samplers units from 0
// upwards, so a shader's plain textures must stay below kCasterUnit, and m_bound has room for
// units 0 to 7.
constexpr int kShadowUnit = 7;
constexpr int kCasterUnit = 6;
// The vertex packing buffer kept between uploads.
constexpr size_t kKeptPackingBytes = size_t(1) << 20;

// The interleaved layout of a mesh's vertex buffer: 12 + 12 + 8 + 4 = 36 bytes. Prepare takes
// stride and offsets from this struct, so a changed field needs its attribute call changed with
// it.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
// Padding would add bytes to every vertex sent.
static_assert(sizeof(PackedVertex) == 36);

// A mesh's buffers on the GPU, owned by the mesh's slot. The byte sizes are what was allocated,
// which for a dynamic mesh can exceed what is in use; the draw count comes from indexCount.
struct GpuMesh final : GpuResource {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLsizeiptr vbBytes = 0, ibBytes = 0;  ///< storage sizes
    std::vector<uint32_t> indices;        ///< a dynamic mesh's indices as uploaded
    uint32_t context = gl::LiveContext();
    ~GpuMesh() override {
        // A mesh can outlive its context. Its names died with that context, and the same numbers
        // may name live objects in the next one.
        if (context != gl::LiveContext()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// A texture's GPU copy. Width, height and coverage describe the storage last allocated, so
// TextureName can tell whether new pixels fit into it.
struct GpuTexture final : GpuResource {
    GLuint texture = 0;
    int width = 0, height = 0;
    bool coverage = false;
    uint32_t context = gl::LiveContext();
    ~GpuTexture() override {
        if (context == gl::LiveContext()) glDeleteTextures(1, &texture);
    }
};

// A framebuffer with a colour texture and, when asked for, a depth renderbuffer. It serves as the
// screen, as the picture before smoothing and as a RenderTexture's GPU side.
struct GpuTarget final : GpuResource {
    GLuint fbo = 0, color = 0, depth = 0;
    /// A copy of the colour for the interface to sample. No pass draws into it (a copy fills it),
    /// so sampling it never makes the rasteriser wait for the queued passes (see ShowTargets).
    GLuint shownFbo = 0, shown = 0;
    int width = 0, height = 0;
    int drawnFrame = -1;   ///< the frame a pass last drew into it
    int copiedFrame = -1;  ///< the frame `shown` was last copied, after that frame's passes
    uint32_t context = gl::LiveContext();
    // Names that were never made are 0, which the GL delete calls ignore, so a half-built target
    // can be released too. The frame marks go back to -1 so that no copy of the old storage counts
    // as current.
    void Release() {
        if (context == gl::LiveContext()) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &color);
            glDeleteRenderbuffers(1, &depth);
            glDeleteFramebuffers(1, &shownFbo);
            glDeleteTextures(1, &shown);
        }
        fbo = color = depth = shownFbo = shown = 0;
        drawnFrame = copiedFrame = -1;
    }
    ~GpuTarget() override { Release(); }
};

/// The multisampled colour and depth the 3D passes to the screen draw into; resolved into the
/// screen target after each pass.
struct GpuMsaaTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    uint32_t context = gl::LiveContext();
    void Release() {
        if (context == gl::LiveContext()) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &color);
            glDeleteRenderbuffers(1, &depth);
        }
        fbo = color = depth = 0;
        // Width and height stay as they were: after a failed attempt MakeMsaa puts the sample
        // count back, and BeginFrame then compares all three before trying again.
        samples = 0;
    }
    ~GpuMsaaTarget() { Release(); }
};

// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
// Takes a display colour to linear light with a plain 2.2 power, so 0.5 becomes about 0.218.
// Negative channels are raised to 0 because their power would be NaN; values above 1 are kept for
// bright lights. Alpha is dropped.
Vector3 Linear(const Color& c) {
    return {std::pow(std::max(c.r, 0.0f), 2.2f), std::pow(std::max(c.g, 0.0f), 2.2f),
            std::pow(std::max(c.b, 0.0f), 2.2f)};
}

struct Uniform {
    GLint location = -1;
    GLenum type = 0;
};

// A linked program with its uniform places and a note of what it was last sent. GL keeps uniform
// values per program, so these notes let BindShader and ApplyMaterial skip what the program still
// holds. A location of -1 means the shader has no such uniform, and GL ignores values sent there.
struct Program {
    GLuint id = 0;
    GLint emission = -1;  ///< linear _Emission, sent with the material
    GLint model = -1, normalMatrix = -1, viewProj = -1, lightViewProj = -1, shadowParams = -1,
          shadowFade = -1, cameraPos = -1, lightDir = -1, lightColor = -1, ambientSky = -1,
          ambientEquator = -1, ambientGround = -1, fogColor = -1, fogParams = -1, viewport = -1,
          invViewProj = -1, screen = -1, casterRect = -1;
    // Filled once by Link; the string lookup in it is paid once per property, after which
    // byProperty answers by index.
    std::unordered_map<std::string, Uniform> active;
    std::vector<Uniform> byProperty;            ///< indexed by property id; type 0 = not looked up yet
    std::vector<std::pair<int, int>> samplers;  ///< property id, texture unit
    // Starts at -1 while pass serials count up from 0, so a new program gets the camera's values
    // at its first use.
    int passSerial = -1;
    const Material* lastMaterial = nullptr;
    uint32_t lastVersion = 0;

    // Finds the uniform for a material property and remembers the answer, misses included. The
    // returned reference lasts until a later call grows the table.
    const Uniform& Resolve(int propertyId) {
        if (size_t(propertyId) >= byProperty.size()) byProperty.resize(size_t(propertyId) + 16);
        Uniform& u = byProperty[size_t(propertyId)];
        if (u.type == 0) {
            auto it = active.find(Shader::PropertyName(propertyId));
            // A property the shader lacks is stored with location -1 and a type other than 0, so
            // it is not searched for again at every material change.
            u = it != active.end() ? it->second : Uniform{-1, GL_NONE + 1};
        }
        return u;
    }
};

// Returns the shader's name even when compiling failed; the link then fails as well, and both logs
// name the shader through `what`.
GLuint Compile(GLenum type, const char* source, const char* what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        Log::Error(std::string("shader ") + what + " does not compile: " + log);
    }
    return s;
}

class GLDevice final : public RenderDevice {
public:
    // Needs a current context. It builds what every frame shares and sets the fixed GL state; the
    // tracked blend, depth write and cull members begin at the values GL has when this ends.
    GLDevice() {
        // RenderCamera adds to the list only while there is capacity, so this is also the limit on
        // targets copied in a frame.
        m_drawnTargets.reserve(16);
        m_mainTex = Shader::PropertyToID("_MainTex");
        m_fill = Shader::PropertyToID("_Fill");
        m_cutoutSize = Shader::PropertyToID("_CutoutSize");
        m_emission = Shader::PropertyToID("_Emission");
        m_depth = Link(gl::kDepthVertex, gl::kDepthFragment, "shadow depth");
        m_overlay = Link(gl::kOverlayVertex, gl::kOverlayFragment, "overlay");
        m_fxaa = Link(gl::kFxaaVertex, gl::kFxaaFragment, "edge smoothing");
        m_depthCopy = Link(gl::kFxaaVertex, gl::kDepthCopyFragment, "shadow depth copy");
        // One white texel stands in wherever a material or an overlay batch has no texture, so a
        // shader that samples one reads 1 in each channel.
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        SetSampling(FilterMode::Point, WrapMode::Clamp);
        // The full-screen draws take three vertices with no vertex buffer; they bind this array so
        // that no mesh's attributes are read.
        glGenVertexArrays(1, &m_emptyVao);
        glGenVertexArrays(1, &m_overlayVao);
        glGenBuffers(1, &m_overlayVbo);
        glGenBuffers(1, &m_overlayIbo);
        // The index buffer's binding is recorded in the vertex array, so binding the array later
        // brings the indices along. The vertex buffer is not, which is why DrawOverlay binds it
        // again before uploading.
        glBindVertexArray(m_overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_overlayVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_overlayIbo);
        using V = Renderer2D::Vertex;
        // Locations 0, 2 and 3 are those that meshes use for position, uv and colour; 1 is the
        // mesh normal, which the overlay does not have.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                              reinterpret_cast<void*>(offsetof(V, position)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(V),
                              reinterpret_cast<void*>(offsetof(V, color)));
        glBindVertexArray(0);
        // The cached map's own texels are read back plainly; the lookups compare through this.
        glGenSamplers(1, &m_compareSampler);
        glSamplerParameteri(m_compareSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(m_compareSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(m_compareSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_compareSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_compareSampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(m_compareSampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // A sampler object overrides the parameters of whatever texture is bound to its unit. The
        // cached map can so be compared and filtered on this unit and still be read as plain
        // depths on unit 0.
        glBindSampler(kShadowUnit, m_compareSampler);
        glBindSampler(kCasterUnit, m_compareSampler);
        // Front faces wind clockwise on screen, so culling the back drops the counter-clockwise
        // ones.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }

    // With the context gone there is nothing left to delete. Otherwise the names held directly go
    // here, while the screen, smoothing and multisampled targets release themselves as members
    // afterwards.
    ~GLDevice() override {
        if (m_context != gl::LiveContext()) return;
        for (auto& kind : m_programs)
            for (Program& p : kind)
                if (p.id) glDeleteProgram(p.id);
        glDeleteProgram(m_depth.id);
        glDeleteProgram(m_overlay.id);
        glDeleteProgram(m_fxaa.id);
        glDeleteProgram(m_depthCopy.id);
        glDeleteTextures(1, &m_white);
        for (CasterTexture& t : m_casterTextures) glDeleteTextures(1, &t.name);
        glDeleteTextures(1, &m_noCasters);
        glDeleteSamplers(1, &m_compareSampler);
        glDeleteTextures(1, &m_shadowTexture);
        glDeleteFramebuffers(1, &m_shadowFbo);
        ReleaseShadowCache();
        glDeleteVertexArrays(1, &m_emptyVao);
        glDeleteVertexArrays(1, &m_overlayVao);
        glDeleteBuffers(1, &m_overlayVbo);
        glDeleteBuffers(1, &m_overlayIbo);
    }

    bool isNull() const override { return false; }

    // Sizes the frame's targets before any camera draws. Exactly one route is ready afterwards:
    // multisampled and resolved, smoothed from m_post, or drawn straight into the screen. Targets
    // that still fit are kept with their contents.
    void BeginFrame(int w, int h) override {
        m_smoothedThisFrame = false;
        ++m_frameSerial;
        m_drawnTargets.clear();
        int samples = WantedSamples();
        // The size matters only with real multisampling. At one sample MakeMsaa runs once, to drop
        // an old target and note the count, and then rests.
        if (samples != m_msaa.samples || (samples > 1 && (m_msaa.width != w || m_msaa.height != h)))
            MakeMsaa(w, h, samples);
        if (!m_msaa.fbo && QualitySettings::smoothEdges) {
            if (!m_post || m_post->width != w || m_post->height != h) {
                m_post = std::make_unique<GpuTarget>();
                MakeTarget(*m_post, w, h, true);
            }
        } else {
            m_post.reset();
        }
        // The screen holds depth only when the 3D passes draw straight into it; otherwise the
        // multisampled or smoothing target has the depth and the screen gets the interface.
        const bool depth = !m_msaa.fbo && !m_post;
        // A change of anti-aliasing moves the depth buffer to another target, so the screen is
        // rebuilt when it has depth and should not, or the reverse, even at the same size.
        if (!m_screen || m_screen->width != w || m_screen->height != h || (m_screen->depth != 0) != depth) {
            m_screen = std::make_unique<GpuTarget>();
            MakeTarget(*m_screen, w, h, depth);
        }
    }

    // Draws one camera: shadow maps first, then clear, opaque items, sky and transparent items
    // into the route's framebuffer, and last the resolve or smoothing into the screen. The pass is
    // held by pointer, so it must outlive the call; Draw and BindShader read it from m_pass.
    void RenderCamera(const CameraPass& pass) override {
        // A new serial makes each program take this camera's values again at its first use.
        ++m_passSerial;
        m_pass = &pass;
        m_fogParams = FogParams();
        // Without light or casters no map is drawn, and m_shadowsThisPass makes the draws choose
        // programs without lookups, so whatever map an earlier camera left is not consulted.
        bool shadows = pass.hasLight && pass.shadows &&
                       (!pass.shadowCasters.empty() || !pass.staticShadowCasters.empty());
        m_shadowsThisPass = shadows;
        // Runs before the camera's target is bound, because it binds framebuffers and viewports of
        // its own.
        if (shadows) ShadowPass(pass);

        GpuTarget* target = pass.target ? PrepareTarget(*pass.target) : m_screen.get();
        if (!target) return;
        if (pass.target) {
            // Past the reserved list a target is sampled itself: right, only slower.
            if (target->drawnFrame != m_frameSerial && m_drawnTargets.size() < m_drawnTargets.capacity())
                m_drawnTargets.push_back(target);
            // The frame mark keeps a target that two cameras draw into from being listed twice.
            target->drawnFrame = m_frameSerial;
            // A copy made earlier this frame no longer shows what is about to be drawn. Until
            // ShowTargets copies again, TextureName gives out the target's own colour.
            target->copiedFrame = -1;
        }
        const bool multisampled = !pass.target && m_msaa.fbo;
        const bool smoothed = !pass.target && !multisampled && m_post;
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? m_msaa.fbo : smoothed ? m_post->fbo : target->fbo);
        GLint x = GLint(pass.viewport.x), y = GLint(pass.viewport.y);
        GLsizei w = GLsizei(pass.viewport.z), h = GLsizei(pass.viewport.w);
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        // A clear ignores the viewport but obeys the scissor; without it a camera with a small
        // viewport would wipe the whole target.
        glEnable(GL_SCISSOR_TEST);
        GLbitfield clear = 0;
        if (pass.clear == CameraClearFlags::Skybox || pass.clear == CameraClearFlags::SolidColor) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (pass.clear == CameraClearFlags::Depth) {
            clear |= GL_DEPTH_BUFFER_BIT;
        }
        if (clear) {
            // glClear leaves depth alone while depth writes are off, and the draws before this may
            // have left them off.
            SetDepthWrite(true);
            glClear(clear);
        }
        glEnable(GL_DEPTH_TEST);
        // Opaque items lay down depth first, so the sky and the transparent items are tested
        // against it. Each list is drawn in the order given.
        for (const DrawItem& item : pass.opaque) Draw(item);
        if (pass.clear == CameraClearFlags::Skybox && pass.sky) DrawSky(*pass.sky);
        for (const DrawItem& item : pass.transparent) Draw(item);
        // The blit that follows obeys the scissor too, and would resolve just this camera's
        // rectangle.
        glDisable(GL_SCISSOR_TEST);
        SetBlend(BlendMode::Opaque);
        SetDepthWrite(true);
        if (multisampled) {
            // Resolve into the screen target, where the interface is drawn and pixels are read.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaa.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->fbo);
            // A multisampled source needs the same rectangle on both sides, so the whole picture
            // is resolved after each camera that draws to the screen.
            glBlitFramebuffer(0, 0, m_msaa.width, m_msaa.height, 0, 0, m_msaa.width, m_msaa.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            ShowTargets();
            // ShowTargets may leave the default framebuffer bound, and the resolve split the read
            // and draw bindings; this joins both on the screen again.
            glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        } else if (smoothed) {
            // The first camera of a frame sends the whole picture (what no camera covers is kept
            // from before, as in the smoothing target); a later one only its own rectangle.
            if (m_smoothedThisFrame)
                SmoothInto(*target, x, y, w, h);
            else
                SmoothInto(*target, 0, 0, target->width, target->height);
            m_smoothedThisFrame = true;
        }
        m_pass = nullptr;
    }

    // Draws the interface over the finished screen, one indexed draw per batch. The batches keep
    // their order, since later quads blend over earlier ones with depth testing off.
    void DrawOverlay(const Renderer2D& overlay, int w, int h) override {
        if (overlay.quadCount() == 0 || !m_screen) return;
        glBindFramebuffer(GL_FRAMEBUFFER, m_screen->fbo);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        // Set on purpose, as the sky or the smoothing may have left culling off.
        SetCull(true);
        SetDepthWrite(false);
        SetBlend(BlendMode::Premultiplied);
        UseProgram(m_overlay.id);
        glUniform2f(m_overlay.screen, float(w), float(h));
        glBindVertexArray(m_overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_overlayVbo);
        const auto& verts = overlay.vertices();
        size_t quads = overlay.quadCount();
        if (quads > m_overlayQuads) {
            // Storage for twice the quads seen so far, refilled in place each frame: new storage
            // whenever the quad count changes costs the driver allocations.
            m_overlayQuads = std::max(quads, m_overlayQuads * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_overlayQuads * 4 * sizeof(verts[0])), nullptr,
                         GL_DYNAMIC_DRAW);
            std::vector<uint32_t> idx;
            idx.reserve(m_overlayQuads * 6);
            // The indices depend on the quad number alone, so they are written once for the full
            // capacity. Quad 1 gets 4, 5, 6, 6, 7, 4: two triangles over its four corners.
            for (uint32_t q = 0; q < m_overlayQuads; ++q) {
                uint32_t b = q * 4;
                idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts.size() * sizeof(verts[0])), verts.data());
        for (const Renderer2D::Batch& b : overlay.batches()) {
            BindTexture(0, b.texture ? TextureName(b.texture) : m_white);
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // The corner is rounded down and the size up, which keeps whole pixels. A negative
                // size is a GL error that would leave the previous batch's clip in force, hence
                // the zero floor.
                glScissor(GLint(std::floor(b.clip.x)), GLint(std::floor(b.clip.y)),
                          GLsizei(std::max(0.0f, std::ceil(b.clip.z))),
                          GLsizei(std::max(0.0f, std::ceil(b.clip.w))));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // The offset is in bytes: each quad before the first one takes six 4-byte indices, so
            // a batch starting at quad 10 begins at byte 240.
            glDrawElements(GL_TRIANGLES, GLsizei(b.quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(uintptr_t(b.firstQuad) * 6 * 4));
        }
        // Later passes expect depth testing on and no scissor; CopyCachedDepths and the casters'
        // draws do not turn the depth test on themselves.
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        SetBlend(BlendMode::Opaque);
        SetDepthWrite(true);
    }

    // Hands the picture to the window's back buffer, or just flushes when none is wanted. Showing
    // it is left to the display's swap.
    void EndFrame(bool toWindow) override {
        if (!toWindow || !m_screen) {
            // The window's swap would send the frame's last pass off; without one it would wait
            // for the next frame's first pass, after that frame's update.
            glFlush();
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen->fbo);
        // The copy is unscaled, pixel for pixel from the lower left corner, at the screen target's
        // size.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m_screen->width, m_screen->height, 0, 0, m_screen->width, m_screen->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Gives the picture as it stands in the internal target, so it works without a window. False
    // before the first BeginFrame.
    bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!m_screen) return false;
        width = m_screen->width;
        height = m_screen->height;
        return ReadFbo(m_screen->fbo, width, height, rgba);
    }

    // Points GL at the screen target with a full viewport for drawing done outside this class.
    // False before the first BeginFrame.
    bool BindScreen() override {
        if (!m_screen) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, m_screen->fbo);
        glViewport(0, 0, m_screen->width, m_screen->height);
        return true;
    }

    uintptr_t NativeTexture(const Texture& texture) override { return TextureName(&texture); }

    // PrepareTarget may build the target here, for a texture no camera has drawn into yet.
    bool ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) override {
        GpuTarget* t = PrepareTarget(texture);
        return t && ReadFbo(t->fbo, t->width, t->height, rgba);
    }

private:
    int programsLinked() const override { return m_linked; }

    // Compiles and links a pair, then records its uniforms and fixes its texture units. It leaves
    // the new program in use.
    Program Link(const char* vs, const char* fs, const char* what) {
        ++m_linked;
        Program p;
        GLuint v = Compile(GL_VERTEX_SHADER, vs, what), f = Compile(GL_FRAGMENT_SHADER, fs, what);
        p.id = glCreateProgram();
        glAttachShader(p.id, v);
        glAttachShader(p.id, f);
        glLinkProgram(p.id);
        // GL keeps attached shaders alive until the program goes, so their names can be given up
        // now.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
            Log::Error(std::string("shader ") + what + " does not link: " + log);
            // The program keeps its id, so ProgramFor does not try it again at every draw; with
            // its locations still at -1, values sent to it go nowhere.
            return p;
        }
        GLint count = 0;
        glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
        // glUniform1i writes to the program in use, so it must be bound before the sampler units
        // are set.
        glUseProgram(p.id);
        int unit = 0;
        for (GLint i = 0; i < count; ++i) {
            char name[128];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(p.id, GLuint(i), sizeof(name), nullptr, &size, &type, name);
            GLint loc = glGetUniformLocation(p.id, name);
            p.active[name] = {loc, type};
            if (type == GL_SAMPLER_2D_SHADOW) {
                // Comparing samplers get fixed units, the moving casters' grid one and every other
                // shadow sampler the other, so both maps stay bound while materials change.
                glUniform1i(loc, std::string_view(name) == "u_casterMap" ? kCasterUnit : kShadowUnit);
            } else if (type == GL_SAMPLER_2D) {
                // Plain samplers take units in the order the driver lists them. The pair kept here
                // tells ApplyMaterial which property's texture goes to which unit.
                glUniform1i(loc, unit);
                p.samplers.push_back({Shader::PropertyToID(name), unit});
                ++unit;
            }
        }
        auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.model = loc("u_model");
        p.normalMatrix = loc("u_normalMatrix");
        p.viewProj = loc("u_viewProj");
        p.lightViewProj = loc("u_lightViewProj");
        p.shadowParams = loc("u_shadowParams");
        p.shadowFade = loc("u_shadowFade");
        p.casterRect = loc("u_casterRect");
        p.cameraPos = loc("u_cameraPos");
        p.lightDir = loc("u_lightDir");
        p.lightColor = loc("u_lightColor");
        p.ambientSky = loc("u_ambientSky");
        p.ambientEquator = loc("u_ambientEquator");
        p.ambientGround = loc("u_ambientGround");
        p.fogColor = loc("u_fogColor");
        p.fogParams = loc("u_fogParams");
        p.viewport = loc("u_viewport");
        p.invViewProj = loc("u_invViewProj");
        p.screen = loc("u_screen");
        p.emission = loc("u_emission");
        // glUseProgram was called directly above, so the tracked name has to follow or a later
        // UseProgram could skip a needed switch.
        m_currentProgram = p.id;
        return p;
    }

    // Acts on the texture bound to the active unit. Textures here have a single level, so the
    // minifying filter must not be one that asks for mipmaps.
    void SetSampling(FilterMode filter, WrapMode wrap) {
        GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    }

    // Builds storage of the given size, releasing what the target had, so its old contents are
    // lost. It works on unit 0, which the other methods leave active.
    void MakeTarget(GpuTarget& t, int w, int h, bool depth) {
        t.Release();
        // Stamped anew, because the target may have been made under an earlier context than its
        // new names.
        t.context = gl::LiveContext();
        t.width = w;
        t.height = h;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        // Unit 0 is rebound behind BindTexture's back and ends with nothing bound, so its record
        // is cleared.
        m_bound[0] = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling(FilterMode::Bilinear, WrapMode::Clamp);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (depth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render target is incomplete");
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // The sample count to use: 1 means no multisampling, and a larger wish is cut to the driver's
    // limit, so 8 on a driver that offers 4 gives 4. The limit is asked for once.
    int WantedSamples() {
        if (QualitySettings::antiAliasing <= 1) return 1;
        if (m_maxSamples < 0) {
            GLint max = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &max);
            m_maxSamples = max;
        }
        return std::max(1, std::min(QualitySettings::antiAliasing, m_maxSamples));
    }

    // Replaces the multisampled target. A count of 1 leaves it without a framebuffer, which is
    // what the other methods test to choose a route.
    void MakeMsaa(int w, int h, int samples) {
        m_msaa.Release();
        m_msaa.context = gl::LiveContext();
        m_msaa.samples = samples;
        if (samples <= 1) return;
        m_msaa.width = w;
        m_msaa.height = h;
        glGenRenderbuffers(1, &m_msaa.color);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msaa.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &m_msaa.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msaa.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &m_msaa.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msaa.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaa.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msaa.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("multisampled screen target is incomplete; drawing without anti-aliasing");
            m_msaa.Release();
            m_msaa.samples = samples;  // do not try again every frame
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Gives a RenderTexture's target in the live context, rebuilt when its version or size has
    // changed. The texture's slot owns it; the returned pointer is borrowed.
    GpuTarget* PrepareTarget(const RenderTexture& rt) {
        auto& slot = rt.gpu();
        auto* t = static_cast<GpuTarget*>(slot.get());
        // Replacing a target from an earlier context destroys it, and its destructor sees the
        // other serial and deletes no names.
        if (!t || t->context != gl::LiveContext()) {
            slot = std::make_unique<GpuTarget>();
            t = static_cast<GpuTarget*>(slot.get());
        }
        if (t->uploadedVersion != rt.version() || t->width != rt.width() || t->height != rt.height()) {
            MakeTarget(*t, rt.width(), rt.height(), rt.hasDepth());
            t->uploadedVersion = rt.version();
        }
        return t;
    }

    // The GL name to sample a texture by, uploading its pixels first when they are newer than the
    // GPU's copy. An upload binds the texture to unit 0. A texture of neither known kind gives the
    // white texel.
    GLuint TextureName(const Texture* texture) {
        if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
            const GpuTarget* t = PrepareTarget(*rt);
            // A copy made this frame shows the same picture without a wait; in a frame without one
            // the target's own colour is used.
            return t->copiedFrame == m_frameSerial ? t->shown : t->color;
        }
        auto* tex = dynamic_cast<const Texture2D*>(texture);
        if (!tex) return m_white;
        auto& slot = tex->gpu();
        auto* g = static_cast<GpuTexture*>(slot.get());
        if (!g || g->context != gl::LiveContext()) {
            slot = std::make_unique<GpuTexture>();
            g = static_cast<GpuTexture*>(slot.get());
            glGenTextures(1, &g->texture);
        }
        // The version is stored once the upload is done, so an unchanged texture costs one
        // comparison at each use.
        if (g->uploadedVersion != tex->version()) {
            tex->PrepareUpload();
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g->texture);
            m_bound[0] = g->texture;
            // One-byte texels make rows of any length; the default alignment of 4 would misread a
            // coverage texture 5 texels wide.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Coverage is stored in one channel and read as (c, c, c, c).
            const bool coverage = tex->coverage();
            const GLenum format = coverage ? GL_RED : GL_RGBA;
            // The same size and format refill the existing storage. A new texture has width 0 and
            // so takes the allocating branch.
            if (g->width == tex->width() && g->height == tex->height() && g->coverage == coverage) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex->width(), tex->height(), format, GL_UNSIGNED_BYTE,
                                tex->data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0,
                             format, GL_UNSIGNED_BYTE, tex->data());
            }
            // The swizzle belongs to the texture and lasts, so it is set only when the kind
            // changes. Going back to colour has to restore each channel, or green, blue and alpha
            // would go on reading red.
            if (g->coverage != coverage) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, coverage ? GL_RED : GL_GREEN);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, coverage ? GL_RED : GL_BLUE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, coverage ? GL_RED : GL_ALPHA);
                g->coverage = coverage;
            }
            SetSampling(tex->filterMode, tex->wrapMode);
            g->width = tex->width();
            g->height = tex->height();
            g->uploadedVersion = tex->version();
            tex->FinishUpload();
        }
        return g->texture;
    }

    // Gives a mesh's buffers in the live context, uploaded if its version has changed, and leaves
    // its vertex array bound. DrawElements depends on that binding, and so do the index uploads
    // below, which go to the bound array's index buffer.
    GpuMesh* Prepare(const Mesh& mesh) {
        auto& slot = mesh.gpu();
        auto* g = static_cast<GpuMesh*>(slot.get());
        if (!g || g->context != gl::LiveContext()) {
            slot = std::make_unique<GpuMesh>();
            g = static_cast<GpuMesh*>(slot.get());
            glGenVertexArrays(1, &g->vao);
            glGenBuffers(1, &g->vbo);
            glGenBuffers(1, &g->ibo);
            glBindVertexArray(g->vao);
            glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
            using V = PackedVertex;
            // Attribute 3 is sent as bytes and normalised, so the shader reads 255 as 1.0; the
            // others go as floats.
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                                  reinterpret_cast<void*>(offsetof(V, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                                  reinterpret_cast<void*>(offsetof(V, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                                  reinterpret_cast<void*>(offsetof(V, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                                  reinterpret_cast<void*>(offsetof(V, color)));
        } else {
            glBindVertexArray(g->vao);
        }
        if (g->uploadedVersion != mesh.version()) {
            mesh.PrepareUpload();
            size_t n = mesh.vertices.size();
            // The staging vector is shared by all meshes and keeps its storage, so the meshes sent
            // each frame do not allocate once it has grown.
            m_packed.resize(n);
            for (size_t i = 0; i < n; ++i) {
                PackedVertex& v = m_packed[i];
                std::memcpy(v.position, &mesh.vertices[i], sizeof(v.position));
                // Normals, uvs and colours may be shorter than the positions. The missing ones
                // become straight up, (0, 0) and white.
                Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
                std::memcpy(v.normal, &nn, sizeof(v.normal));
                Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
                std::memcpy(v.uv, &uv, sizeof(v.uv));
                Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
                v.color[0] = ToByte(c.r);
                v.color[1] = ToByte(c.g);
                v.color[2] = ToByte(c.b);
                v.color[3] = ToByte(c.a);
            }
            // Four bytes an index, as glDrawElements is told to read them.
            GLsizeiptr vb = GLsizeiptr(n * sizeof(PackedVertex)), ib = GLsizeiptr(mesh.triangles.size() * 4);
            glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
            if (!mesh.dynamic) {
                glBufferData(GL_ARRAY_BUFFER, vb, m_packed.data(), GL_STATIC_DRAW);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, ib, mesh.triangles.data(), GL_STATIC_DRAW);
                g->vbBytes = vb;
                g->ibBytes = ib;
            } else {
                // Uploaded every frame: storage grows by doubling and is refilled in place, and
                // indices that did not change (baked blend shapes move vertices only) stay.
                if (vb > g->vbBytes) {
                    // With 3600 bytes held and 4000 needed this allocates 7200, so a slowly
                    // growing mesh seldom allocates.
                    g->vbBytes = std::max(vb, g->vbBytes * 2);
                    glBufferData(GL_ARRAY_BUFFER, g->vbBytes, nullptr, GL_DYNAMIC_DRAW);
                }
                glBufferSubData(GL_ARRAY_BUFFER, 0, vb, m_packed.data());
                if (ib > g->ibBytes) {
                    g->ibBytes = std::max(ib, g->ibBytes * 2);
                    glBufferData(GL_ELEMENT_ARRAY_BUFFER, g->ibBytes, nullptr, GL_DYNAMIC_DRAW);
                    // New storage has undefined contents, so the remembered indices are forgotten
                    // and the comparison below sends them again.
                    g->indices.clear();
                }
                // Comparing on the CPU costs less than rewriting a buffer that queued draws may
                // still be reading.
                if (g->indices != mesh.triangles) {
                    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ib, mesh.triangles.data());
                    g->indices = mesh.triangles;
                }
            }
            // The storage can be larger than the mesh, so the number to draw is kept apart from
            // it.
            g->indexCount = GLsizei(mesh.triangles.size());
            g->uploadedVersion = mesh.version();
            mesh.FinishUpload();
            // A merged level mesh is uploaded once at load; the meshes uploaded every frame
            // (particles, skins) need far less room than it left behind.
            if (!mesh.dynamic && m_packed.capacity() * sizeof(PackedVertex) > kKeptPackingBytes)
                std::vector<PackedVertex>().swap(m_packed);
        }
        return g;
    }

    /// A depth map, sampled with comparisons or read as plain depths, and its framebuffer.
    bool MakeShadowTexture(int size, GLuint& texture, GLuint& fbo, bool compare = true) {
        glGenTextures(1, &texture);
        // Works on the shadow unit and records it there, which leaves unit 0 and its record as
        // they were.
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, texture);
        m_bound[kShadowUnit] = texture;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        // In OpenGL ES 3.0 a depth texture read without comparison must use nearest filtering;
        // with a linear filter it counts as incomplete and cannot be read.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, compare ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, compare ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (compare) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        glActiveTexture(GL_TEXTURE0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        GLenum none = GL_NONE;
        // There is no colour attachment, so colour output and reading are turned off for this
        // framebuffer.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }

    // Makes the map drawn afresh each time, again when its size changes. The clamp can give
    // another size than was asked for, which ShadowPass checks through m_shadowSize.
    void EnsureShadowMap(int resolution) {
        resolution = std::clamp(resolution, 256, 4096);
        if (m_shadowTexture && m_shadowSize == resolution) return;
        if (m_shadowTexture) {
            glDeleteTextures(1, &m_shadowTexture);
            glDeleteFramebuffers(1, &m_shadowFbo);
        }
        m_shadowSize = resolution;
        if (!MakeShadowTexture(resolution, m_shadowTexture, m_shadowFbo))
            Log::Error("shadow map is incomplete");
    }

    /// The cached scenery depths (drawn into and copied from, never sampled) and the map sampled
    /// in its place: the same depths with this frame's moving casters drawn over them.
    bool EnsureShadowCache(int size) {
        // Returning early keeps the drawn scenery. Past this line both maps are new, so
        // m_cacheValid is cleared and ShadowPass draws the scenery again.
        if (m_cacheFbo && m_cacheSize == size) return true;
        if (m_cacheFbo) ReleaseShadowCache();
        m_cacheValid = false;
        m_cacheSize = size;
        // The scenery's depths are read back texel for texel, never compared.
        const bool complete = MakeShadowTexture(size, m_cacheTexture, m_cacheFbo, false) &&
                              MakeShadowTexture(size, m_litCacheTexture, m_litCacheFbo, true);
        if (!complete) {
            Log::Error("cached shadow map is incomplete; drawing every caster every frame");
            ReleaseShadowCache();
            m_cacheSize = 0;
            // ShadowPass compares this with the size asked for, so a failure is logged once and
            // other sizes may still be tried.
            m_cacheFailedSize = size;  // not again for this size
        }
        return complete;
    }

    // Zeroes the names as well, since EnsureShadowCache takes a nonzero framebuffer to mean that
    // the cache exists.
    void ReleaseShadowCache() {
        glDeleteTextures(1, &m_cacheTexture);
        glDeleteFramebuffers(1, &m_cacheFbo);
        glDeleteTextures(1, &m_litCacheTexture);
        glDeleteFramebuffers(1, &m_litCacheFbo);
        m_cacheTexture = m_cacheFbo = m_litCacheTexture = m_litCacheFbo = 0;
    }

    // Draws depths into the bound framebuffer. The depth program must already be in use, because
    // the uniforms go to the current program.
    void DrawCasters(const std::vector<DrawItem>& casters, const Matrix4& viewProjection) {
        glUniformMatrix4fv(m_depth.viewProj, 1, GL_FALSE, &viewProjection[0][0]);
        for (const DrawItem& item : casters) {
            // Ordinary casters are culled like visible ones; a two-sided one also casts from faces
            // turned away from the light.
            SetCull(!item.twoSided);
            glUniformMatrix4fv(m_depth.model, 1, GL_FALSE, &item.model[0][0]);
            DrawElements(item);
        }
    }

    // Leaves in m_sampledShadow and m_casterMap what this pass's draws will look up. There are
    // three ways: the cached scenery beside a grid drawn on the CPU, a copy of the cached scenery
    // with the casters drawn over it, or one map with everything drawn anew.
    void ShadowPass(const CameraPass& pass) {
        EnsureShadowMap(pass.shadowResolution);
        // A scissor left on would limit the clears below.
        glDisable(GL_SCISSOR_TEST);
        SetDepthWrite(true);
        SetBlend(BlendMode::Opaque);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths away from the light, more on steep faces, so a surface does not
        // shade itself. The numbers equal CasterDepths::kSlopeOffset and kUnitOffset; keep them
        // so, or casters drawn on the CPU and on the GPU would be offset differently.
        glPolygonOffset(1.5f, 2.0f);
        UseProgram(m_depth.id);
        // The window is placed for the map size asked for; a clamped map draws every caster.
        if (pass.shadowCacheSize > 0 && m_shadowSize == pass.shadowResolution &&
            pass.shadowCacheSize != m_cacheFailedSize && EnsureShadowCache(pass.shadowCacheSize)) {
            // The view samples the cached map itself, on the same texel grid and depth range as
            // its window, beside the moving casters' grid drawn on the CPU. Casters too wide for
            // one are drawn over a copy of the scenery's depths, and next time only the rectangle
            // they covered is put back: a few thousand texels copied, not the map.
            if (pass.shadowCacheChanged || !m_cacheValid) {
                glBindFramebuffer(GL_FRAMEBUFFER, m_cacheFbo);
                glViewport(0, 0, m_cacheSize, m_cacheSize);
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawCasters(pass.staticShadowCasters, pass.shadowCacheViewProjection);
                m_cacheValid = true;
                // The copy still holds the old scenery, so all of it is due to be put back, even
                // if this frame uses the CPU grid and a later one needs the copy.
                m_litCacheDirty = {0, 0, m_cacheSize, m_cacheSize};
            }
            if (pass.casterDepths) {
                // The moving casters came drawn on the cached map's texels: nothing to wait for.
                m_sampledShadow = {m_cacheTexture, pass.shadowCacheViewProjection, m_cacheSize};
                UseCasterDepths(*pass.casterDepths, m_cacheSize);
            } else {
                glBindFramebuffer(GL_FRAMEBUFFER, m_litCacheFbo);
                glViewport(0, 0, m_cacheSize, m_cacheSize);
                const TexelRect& back = m_litCacheDirty;
                // Restores the scenery where casters were drawn last time. It has to run before
                // the next statement, since `back` refers to the member overwritten there.
                if (!back.empty()) CopyCachedDepths(back);
                // Remembered until the next time this route is taken, however many frames later,
                // so no old caster is left in the copy.
                m_litCacheDirty =
                    CasterDepths::RectOf(pass.shadowCasters, pass.shadowCacheViewProjection, m_cacheSize);
                const TexelRect& now = m_litCacheDirty;
                if (!now.empty()) {
                    // Whatever the bounds missed stays inside the rectangle put back next time.
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(now.x0, now.y0, now.width(), now.height());
                    DrawCasters(pass.shadowCasters, pass.shadowCacheViewProjection);
                    glDisable(GL_SCISSOR_TEST);
                }
                // The casters are in this map already, so their separate grid is set to the empty
                // one and they are not looked up twice.
                m_sampledShadow = {m_litCacheTexture, pass.shadowCacheViewProjection, m_cacheSize};
                NoCasterDepths();
            }
        } else {
            // Without a cache, scenery and moving casters share one map, cleared and redrawn for
            // this pass.
            glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
            glViewport(0, 0, m_shadowSize, m_shadowSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(pass.staticShadowCasters, pass.lightViewProjection);
            DrawCasters(pass.shadowCasters, pass.lightViewProjection);
            m_sampledShadow = {m_shadowTexture, pass.lightViewProjection, m_shadowSize};
            NoCasterDepths();
        }
        // Switched off again, or the visible surfaces drawn next would be offset as well.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    /// Sends the casters' grid to the next of a few textures (one a frame before last may still
    /// be read by a queued pass; writing it would wait for that) and maps the sampled map's uv
    /// onto it.
    void UseCasterDepths(const CasterDepths& depths, int mapSize) {
        CasterTexture& t = m_casterTextures[m_nextCasterTexture];
        // The turn goes 0, 1, 2, 0, so a texture is written again after two other uploads.
        m_nextCasterTexture = (m_nextCasterTexture + 1) % kCasterTextures;
        glActiveTexture(GL_TEXTURE0 + kCasterUnit);
        if (!t.name) {
            glGenTextures(1, &t.name);
            glBindTexture(GL_TEXTURE_2D, t.name);
            SetDepthSampling();
            // Size 0 matches no grid, so the first use takes the allocating branch.
            t.width = t.height = 0;
        }
        glBindTexture(GL_TEXTURE_2D, t.name);
        m_bound[kCasterUnit] = t.name;
        const int w = depths.width(), h = depths.height();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of 16-bit texels, an odd number of them
        // The grid follows the casters' extent and often changes size; when it does not, the
        // storage is refilled.
        if (t.width != w || t.height != h) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, w, h, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_SHORT, depths.depths().data());
            t.width = w;
            t.height = h;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                            depths.depths().data());
        }
        glActiveTexture(GL_TEXTURE0);
        m_casterMap = t.name;
        // uv in the map times mapSize is a texel, less the grid's first texel, over the grid's
        // width. With a 1024 map and a grid 50 wide from texel 200, the scale is 20.48 and the
        // offset -4: texel 200 (uv 0.1953125) maps to 0 and texel 250 to 1.
        m_casterRect = Vector4(float(mapSize) / float(w), float(mapSize) / float(h),
                               -float(depths.x()) / float(w), -float(depths.y()) / float(h));
    }

    /// The bound texture's own sampling, as the comparing sampler's (which overrides it).
    static void SetDepthSampling() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    /// Every lookup in the casters' grid finds it clear. Its texture is of the grids' kind (three
    /// texels across, as a grid is never a power of two), so the programs made ready with it
    /// are the ones a grid is drawn with.
    void NoCasterDepths() {
        // Made at first need and kept until the device goes.
        if (!m_noCasters) {
            const uint16_t far[9] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
            glGenTextures(1, &m_noCasters);
            glActiveTexture(GL_TEXTURE0 + kCasterUnit);
            glBindTexture(GL_TEXTURE_2D, m_noCasters);
            SetDepthSampling();
            m_bound[kCasterUnit] = m_noCasters;
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 3, 3, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_SHORT, far);
            glActiveTexture(GL_TEXTURE0);
        }
        m_casterMap = m_noCasters;
        // With every texel far, where a lookup lands does not matter, so the uv is passed through
        // unchanged.
        m_casterRect = Vector4(1, 1, 0, 0);
    }

    /// Puts the scenery's depths back into a rectangle of the bound map.
    void CopyCachedDepths(const TexelRect& r) {
        // The depths must arrive exactly as stored; an offset would push the scenery further back
        // with each copy.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_SCISSOR_TEST);
        // The triangle drawn below is for the whole viewport; the scissor cuts it down to the
        // rectangle.
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        // The old casters are nearer than the scenery behind them, so the usual less-or-equal test
        // would keep them. The depth test itself must stay on, since GL writes no depth without
        // it.
        glDepthFunc(GL_ALWAYS);
        SetCull(false);
        UseProgram(m_depthCopy.id);
        BindTexture(0, m_cacheTexture);
        glBindVertexArray(m_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The caller goes on with DrawCasters, which sends its matrices to whichever program is in
        // use.
        UseProgram(m_depth.id);
    }

    // Draws an item's range of its mesh with the program and state already set. Prepare uploads
    // the mesh if needed and binds its vertex array.
    void DrawElements(const DrawItem& item) {
        GpuMesh* g = Prepare(*item.mesh);
        // A count of 0 stands for the whole mesh. The first index is turned into a byte offset at
        // four bytes each.
        GLsizei count = item.indexCount ? GLsizei(item.indexCount) : g->indexCount;
        if (count > 0)
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(uintptr_t(item.firstIndex) * 4));
    }

    // Program switches go through here, apart from Link, which updates the tracked name itself. A
    // direct glUseProgram elsewhere would make this skip a switch that is needed.
    void UseProgram(GLuint id) {
        if (m_currentProgram != id) {
            glUseProgram(id);
            m_currentProgram = id;
        }
    }

    // Blending is turned on or off and its factors are set only when the mode changes, so this
    // record has to match GL at all times.
    void SetBlend(BlendMode mode) {
        if (mode == m_blend) return;
        m_blend = mode;
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        switch (mode) {
            case BlendMode::Alpha:
                // Alpha has factors of its own so that coverage adds up: 0.5 drawn over an empty
                // target leaves 0.5, where the colour's factors would leave 0.25.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                // The colour already carries its alpha, so it is added whole and only what lies
                // behind is dimmed.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glBlendFunc(GL_ONE, GL_ONE);
                break;
            case BlendMode::Opaque:
                break;
        }
    }

    // Also governs clears, so code that clears depth calls this with true first.
    void SetDepthWrite(bool on) {
        if (on == m_depthWrite) return;
        m_depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }

    void SetCull(bool on) {
        if (on == m_cull) return;
        m_cull = on;
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }

    // Skips a texture the unit already has. Unit 0 is made active again because uploads and target
    // creation bind to the active unit without choosing one.
    void BindTexture(int unit, GLuint name) {
        if (m_bound[unit] == name) return;
        m_bound[unit] = name;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, name);
        glActiveTexture(GL_TEXTURE0);
    }

    /// The program of a shader with the features a draw needs, linked when first wanted.
    Program& ProgramFor(ShaderKind kind, gl::ShaderFeatures f) {
        // Features the shader does not use are dropped first, so draws that differ only in those
        // share one program instead of linking the same source twice.
        if (!gl::UsesShadows(kind)) f.shadowTaps = 0;
        if (!gl::UsesMainTexture(kind)) f.textured = false;
        if (!gl::HasEffect(kind)) f.effect = false;
        // Two or more samples all become 4, as the sources come with no, one or four comparisons.
        f.shadowTaps = f.shadowTaps <= 0 ? 0 : f.shadowTaps == 1 ? 1 : 4;
        // The casters' grid is read with the shadow lookups, so without them the feature has no
        // meaning.
        if (f.shadowTaps == 0) f.casters = false;
        // Packs the features into 0..23: the tap class times 8, plus 4 if textured, 2 for the
        // effect and 1 for casters. Four taps, textured, no effect, with casters gives 16 + 4 + 0
        // + 1 = 21. Another feature would double the array's size.
        const int variant = (((f.shadowTaps == 0   ? 0
                               : f.shadowTaps == 1 ? 1
                                                   : 2) *
                                  2 +
                              (f.textured ? 1 : 0)) *
                                 2 +
                             (f.effect ? 1 : 0)) *
                                2 +
                            (f.casters ? 1 : 0);
        Program& p = m_programs[int(kind)][variant];
        if (!p.id) {
            // The source is built and linked at the first draw that wants it, which stalls that
            // frame; Prepare exists to do it ahead.
            const std::string fragment = gl::FragmentSource(kind, f);
            p = Link(gl::VertexSource(kind), fragment.c_str(), Shader::Get(kind)->name().c_str());
        }
        return p;
    }

    /// Binds the program of a shader and sends the camera's values once per pass.
    Program& BindShader(ShaderKind kind, const gl::ShaderFeatures& features = {}) {
        Program& p = ProgramFor(kind, features);
        UseProgram(p.id);
        if (p.passSerial == m_passSerial) return p;
        p.passSerial = m_passSerial;
        const CameraPass& c = *m_pass;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &c.viewProjection[0][0]);
        // Inverting the matrix is left out for programs that do not read it.
        if (p.invViewProj >= 0) {
            Matrix4 inv = glm::inverse(c.viewProjection);
            glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, &inv[0][0]);
        }
        glUniform3fv(p.cameraPos, 1, &c.position[0]);
        Vector3 dir = glm::normalize(c.lightDirection);
        glUniform3fv(p.lightDir, 1, &dir[0]);
        // A pass without a light sends black, so the same program serves it. Colours are made
        // linear before the intensity scales them.
        Vector3 light = c.hasLight ? Linear(c.lightColor) * c.lightIntensity : Vector3(0.0f);
        glUniform3fv(p.lightColor, 1, &light[0]);
        float ai = RenderSettings::ambientIntensity;
        Vector3 sky = Linear(RenderSettings::ambientSkyColor) * ai,
                eq = Linear(RenderSettings::ambientEquatorColor) * ai,
                gr = Linear(RenderSettings::ambientGroundColor) * ai, fog = Linear(RenderSettings::fogColor);
        glUniform3fv(p.ambientSky, 1, &sky[0]);
        glUniform3fv(p.ambientEquator, 1, &eq[0]);
        glUniform3fv(p.ambientGround, 1, &gr[0]);
        glUniform3fv(p.fogColor, 1, &fog[0]);
        glUniform4fv(p.fogParams, 1, &m_fogParams[0]);
        // The map this pass's shadow pass left (cameras without shadows compile no lookups).
        glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &m_sampledShadow.viewProjection[0][0]);
        // The second value is one texel in uv, 1/1024 for a 1024 map. The floor of 1 guards the
        // division.
        glUniform4f(p.shadowParams, c.shadowStrength, 1.0f / float(std::max(m_sampledShadow.size, 1)),
                    c.shadowBias, c.shadowNormalBias);
        // Belongs to the grid in m_casterMap; UseCasterDepths and NoCasterDepths set the two
        // together.
        glUniform4fv(p.casterRect, 1, &m_casterRect[0]);
        glUniform4f(p.viewport, c.viewport.x, c.viewport.y, c.viewport.z, c.viewport.w);
        // Forces the material to be sent again at least once a pass, so a comparison by address
        // never reaches back to a material from an earlier one.
        p.lastMaterial = nullptr;
        return p;
    }

    /// The fog of the scene as the shaders take it: f = clamp(x d + y) * 2^-(z d)^w.
    static Vector4 FogParams() {
        // With these values the formula gives clamp(1) * 2^0 = 1 at every distance, so no fog
        // needs no program of its own.
        if (!RenderSettings::fog) return {0, 1, 0, 1};
        const float log2e = 1.44269504f;
        switch (RenderSettings::fogMode) {
            case FogMode::Linear: {
                // The floor keeps the division finite when the end is not beyond the start.
                float span =
                    std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-3f);
                // Gives (end - d) / span: with fog from 10 to 60, a point at 35 gets -35/50 +
                // 60/50 = 0.5.
                return {-1.0f / span, RenderSettings::fogEndDistance / span, 0, 1};
            }
            case FogMode::Exponential:
                // 2^-(d * density * log2 e) equals e^-(density * d).
                return {0, 1, RenderSettings::fogDensity * log2e, 1};
            case FogMode::ExponentialSquared:
                // The factor is squared together with the distance, so its square root is sent: (d
                // * density * sqrt(log2 e))^2 is (density * d)^2 * log2 e.
                return {0, 1, RenderSettings::fogDensity * std::sqrt(log2e), 2};
        }
        return {0, 1, 0, 1};
    }

    void ApplyMaterial(Program& p, const Material& m) {
        // Textures are bound for every draw, even with the same material, because units are shared
        // by all programs and another may have used them since.
        for (const auto& [property, unit] : p.samplers) {
            Texture* t = m.GetTexture(property);
            BindTexture(unit, t ? TextureName(t) : m_white);
        }
        // Unused by programs without lookups; a texture that is already bound costs one
        // comparison.
        BindTexture(kShadowUnit, m_sampledShadow.texture);
        BindTexture(kCasterUnit, m_casterMap);
        // The numeric values live in the program, so they are still there if the material and its
        // version are the ones sent last.
        if (p.lastMaterial == &m && p.lastVersion == m.version()) return;
        p.lastMaterial = &m;
        p.lastVersion = m.version();
        if (p.emission >= 0) {
            // Linearised once a material here, not once a pixel; a material without one glows not.
            const Vector4 e = m.GetVector(m_emission);
            const Vector3 linear = Linear(Color(e.x, e.y, e.z, e.w));
            glUniform3fv(p.emission, 1, &linear[0]);
        }
        for (const Material::Property& prop : m.properties()) {
            const Uniform& u = p.Resolve(prop.id);
            // Materials may carry properties that this program does not have.
            if (u.location < 0) continue;
            const Vector4& v = prop.value;
            // A property is held as four numbers, and the uniform's own type decides how many are
            // sent. Sending the wrong kind is a GL error that leaves the old value.
            switch (u.type) {
                case GL_FLOAT:
                    glUniform1f(u.location, v.x);
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2f(u.location, v.x, v.y);
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3f(u.location, v.x, v.y, v.z);
                    break;
                case GL_FLOAT_VEC4:
                    glUniform4f(u.location, v.x, v.y, v.z, v.w);
                    break;
                default:
                    break;
            }
        }
    }

    // Chooses the features for one draw from the item, its material and the pass. It reads
    // m_shadowsThisPass and m_casterMap, so the shadow pass must have run.
    gl::ShaderFeatures FeaturesOf(const DrawItem& item, const CameraPass& pass) const {
        gl::ShaderFeatures features;
        features.shadowTaps = m_shadowsThisPass && item.receiveShadows ? pass.shadowSamples : 0;
        features.textured = item.material->GetTexture(m_mainTex) != nullptr;
        const ShaderKind kind = item.material->shader()->kind();
        if (kind == ShaderKind::BoneSkin)
            features.effect = item.material->GetFloat(m_fill) > 0.001f;
        else if (kind == ShaderKind::CutoutWall)
            features.effect = item.material->GetFloat(m_cutoutSize) > 0.0f;
        // Beside the casters' grid, or without one this pass, its lookups would all read far.
        features.casters = item.nearCasters && m_casterMap && m_casterMap != m_noCasters;
        return features;
    }

    void Prepare(const CameraPass& pass) override {
        // As RenderCamera would draw it, once the pass has shadow casters. Each program is drawn
        // once with each state it will meet, into the pass's target, as one triangle squeezed to
        // a point: llvmpipe compiles a draw's code for its program and state at the first draw,
        // and no pixel changes.
        ++m_passSerial;
        m_pass = &pass;
        m_shadowsThisPass = pass.hasLight && pass.shadows;
        // Binds the empty grid and makes FeaturesOf report no casters; both forms are asked for
        // explicitly further down.
        NoCasterDepths();
        GpuTarget* target = pass.target ? PrepareTarget(*pass.target) : m_screen.get();
        if (target) {
            const bool multisampled = !pass.target && m_msaa.fbo;
            const bool smoothed = !pass.target && !multisampled && m_post;
            // The same choice of framebuffer as in RenderCamera, since a driver may compile for
            // the target's format and sample count too.
            glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? m_msaa.fbo
                                              : smoothed   ? m_post->fbo
                                                           : target->fbo);
            glViewport(GLint(pass.viewport.x), GLint(pass.viewport.y), GLsizei(pass.viewport.z),
                       GLsizei(pass.viewport.w));
            glEnable(GL_DEPTH_TEST);
        }
        if (!m_point) {
            m_point = std::make_unique<Mesh>();
            m_point->vertices.assign(3, Vector3(0.0f));
            m_point->triangles = {0, 1, 2};
        }
        // One combination already drawn. The shader is kept for its blend and depth write
        // settings, which are part of what the driver compiles for.
        struct Seen {
            ShaderKind kind;
            gl::ShaderFeatures features;
            const Shader* shader;
            bool twoSided;
        };
        std::vector<Seen> seen;
        for (const auto* list : {&pass.opaque, &pass.transparent})
            for (const DrawItem& item : *list) {
                const Shader* shader = item.material ? item.material->shader() : nullptr;
                if (!shader) continue;
                // A skin's cracks and a wall's hole get their own programs once they show: the
                // break fills the skin, the character walks behind walls.
                // So does a receiver under the moving casters, and one beside them.
                gl::ShaderFeatures plain = FeaturesOf(item, pass);
                plain.casters = false;
                gl::ShaderFeatures shown = plain;
                // Only these two shaders have a program with an effect that FeaturesOf can switch
                // on later.
                shown.effect =
                    shader->kind() == ShaderKind::BoneSkin || shader->kind() == ShaderKind::CutoutWall;
                gl::ShaderFeatures plainNear = plain, shownNear = shown;
                // A grid is read only with shadow lookups, so without them these two repeat the
                // first pair and are passed over as seen.
                plainNear.casters = shownNear.casters = plain.shadowTaps > 0;
                for (const gl::ShaderFeatures& f : {plain, shown, plainNear, shownNear}) {
                    // Before the first BeginFrame there is no screen to draw into; the programs
                    // are still linked, which is the part that needs no target.
                    if (!target) {
                        ProgramFor(shader->kind(), f);
                        continue;
                    }
                    // One draw for each program, blend, depth write and culling.
                    bool drawn = false;
                    for (const Seen& s : seen)
                        drawn = drawn ||
                                (s.kind == shader->kind() && s.features.shadowTaps == f.shadowTaps &&
                                 s.features.textured == f.textured && s.features.effect == f.effect &&
                                 s.features.casters == f.casters && s.shader->blend() == shader->blend() &&
                                 s.shader->zWrite() == shader->zWrite() && s.twoSided == item.twoSided);
                    if (drawn) continue;
                    seen.push_back({shader->kind(), f, shader, item.twoSided});
                    DrawItem point = item;
                    point.mesh = m_point.get();
                    // A zero matrix sends every vertex to the same place, so the triangle has no
                    // area and covers no pixel. The item keeps its material and culling, which
                    // choose the program and state.
                    point.model = Matrix4(0.0f);
                    point.firstIndex = 0;
                    point.indexCount = 0;
                    Draw(point, f);
                }
            }
        // The sky is linked but not drawn here.
        if (pass.clear == CameraClearFlags::Skybox && pass.sky) ProgramFor(ShaderKind::Sky, {});
        SetBlend(BlendMode::Opaque);
        SetDepthWrite(true);
        // Put back so that nothing after this acts on a pass that has ended.
        m_shadowsThisPass = false;
        m_pass = nullptr;
    }

    void Draw(const DrawItem& item) { Draw(item, FeaturesOf(item, *m_pass)); }

    // Sends in order: the program with its camera values, the material, the fixed state, the
    // item's matrices. The program comes first because every uniform call acts on the one in use.
    // m_pass must be set.
    void Draw(const DrawItem& item, const gl::ShaderFeatures& features) {
        const Shader* shader = item.material->shader();
        Program& p = BindShader(shader->kind(), features);
        ApplyMaterial(p, *item.material);
        SetBlend(shader->blend());
        SetDepthWrite(shader->zWrite());
        SetCull(!item.twoSided);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
        if (p.normalMatrix >= 0) {
            // Normals need the inverse transpose to stay square to a surface under uneven scale.
            // Stretched by 2 along x, the normal (1, 1, 0) becomes (0.5, 1, 0), still
            // perpendicular to the direction (2, -1, 0) that (1, -1, 0) turned into.
            glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &n[0][0]);
        }
        float dist = m_pass->shadowDistance;
        // The pair is 80% of the shadow distance and the distance itself: 40 and 50 for a distance
        // of 50.
        glUniform2f(p.shadowFade, dist * 0.8f, dist);
        DrawElements(item);
    }

    // The rasteriser finishes every queued pass before a pass may sample a texture that a queued
    // or finished-but-kept pass drew into. The screen's 3D picture is such a texture for the edge
    // smoothing or the resolve, so that wait comes anyway; the targets drawn this frame are copied
    // right there, once the wait is over, and the interface samples the copies. Sampling a target
    // itself in the interface made it wait again for the smoothing and the interface drawn so far
    // (0.6-2 ms a frame while the break inset shows).
    void ShowTargets() {
        if (m_drawnTargets.empty()) return;
        for (GpuTarget* t : m_drawnTargets) {
            // A second camera in the frame calls this again, and targets not drawn into since
            // their copy are left alone.
            if (t->copiedFrame == m_frameSerial || t->context != gl::LiveContext()) continue;
            // The copy's storage is made at the first need and kept with the target, so a target
            // that is never copied does not pay for it.
            if (!t->shown) {
                glGenTextures(1, &t->shown);
                glBindTexture(GL_TEXTURE_2D, t->shown);
                // The new texture is bound without BindTexture and unbound below, so unit 0's
                // record is cleared.
                m_bound[0] = 0;
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             nullptr);
                SetSampling(FilterMode::Bilinear, WrapMode::Clamp);
                glGenFramebuffers(1, &t->shownFbo);
                glBindFramebuffer(GL_FRAMEBUFFER, t->shownFbo);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->shown, 0);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            // Same size and format, unscaled and unscissored: a plain copy, no pass of its own.
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->shownFbo);
            glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            t->copiedFrame = m_frameSerial;
        }
        // Leaves the default framebuffer bound, so callers bind their own target afterwards.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // A rectangle of the picture so far goes through the edge smoothing into the screen target,
    // so a second camera drawn over the first is smoothed with it.
    void SmoothInto(GpuTarget& target, GLint x, GLint y, GLsizei w, GLsizei h) {
        // Comes before the bind below because it changes the framebuffer binding.
        ShowTargets();
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        // The triangle is clipped to the viewport, so pixels outside this rectangle keep what they
        // had.
        glViewport(x, y, w, h);
        glDisable(GL_DEPTH_TEST);
        SetBlend(BlendMode::Opaque);
        // The triangle's winding is then of no concern.
        SetCull(false);
        SetDepthWrite(false);
        UseProgram(m_fxaa.id);
        glUniform2f(m_fxaa.screen, float(m_post->width), float(m_post->height));
        // Read from m_post and written to the screen; GL does not define sampling a texture that
        // is being drawn into.
        BindTexture(0, m_post->color);
        glBindVertexArray(m_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        // The caller's next clear or pass counts on depth writes, and DrawOverlay turns them off
        // for itself.
        SetDepthWrite(true);
    }

    // Three vertices without buffers, drawn after the opaque items with the depth test on.
    void DrawSky(const Material& sky) {
        Program& p = BindShader(ShaderKind::Sky);
        ApplyMaterial(p, sky);
        SetBlend(BlendMode::Opaque);
        // The sky leaves the depth buffer as the opaque items made it, for the transparent items
        // that follow.
        SetDepthWrite(false);
        SetCull(false);
        glBindVertexArray(m_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Reads a framebuffer's colour as tightly packed RGBA8, turned so that the first row is the
    // top one. It waits for the GPU to finish the drawing, and leaves the default framebuffer
    // bound.
    bool ReadFbo(GLuint fbo, int w, int h, std::vector<uint8_t>& rgba) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        rgba.resize(size_t(w) * size_t(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL rows run bottom-up; images top-down.
        std::vector<uint8_t> row(size_t(w) * 4);
        // Swaps rows from both ends towards the middle: with 5 rows, 0 with 4 and 1 with 3, while
        // row 2 stays where it is.
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = &rgba[size_t(y) * row.size()];
            uint8_t* b = &rgba[size_t(h - 1 - y) * row.size()];
            std::memcpy(row.data(), a, row.size());
            std::memcpy(a, b, row.size());
            std::memcpy(b, row.data(), row.size());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return glGetError() == GL_NO_ERROR;
    }

    // Taken at construction and compared in the destructor, which may run after the context has
    // closed.
    uint32_t m_context = gl::LiveContext();
    /// Per shader: no shadows, one or four comparisons, each without and with a texture, each
    /// without and with the shader's effect.
    Program m_programs[int(ShaderKind::Count)][24];
    int m_mainTex = 0, m_fill = 0, m_cutoutSize = 0, m_emission = 0;
    Vector4 m_fogParams{0, 1, 0, 1};
    Program m_depth, m_overlay, m_fxaa, m_depthCopy;
    GLuint m_white = 0, m_emptyVao = 0, m_overlayVao = 0, m_overlayVbo = 0, m_overlayIbo = 0;
    // The capacity in quads of both overlay buffers, not the number drawn.
    size_t m_overlayQuads = 0;
    GLuint m_shadowTexture = 0, m_shadowFbo = 0;
    int m_shadowSize = 0;
    GLuint m_cacheTexture = 0, m_cacheFbo = 0;  ///< the scenery's depths alone
    int m_cacheSize = 0, m_cacheFailedSize = 0;
    // Whether the scenery has been drawn into the cache since it was made. It is separate from the
    // pass's own change flag, which knows nothing of a cache rebuilt here.
    bool m_cacheValid = false;
    GLuint m_litCacheTexture = 0, m_litCacheFbo = 0;  ///< the cached depths with the moving casters
    // A texture for the casters' grid with the size of its storage, reused as long as the grids
    // keep that size.
    struct CasterTexture {
        GLuint name = 0;
        int width = 0, height = 0;
    };
    static constexpr int kCasterTextures = 3;
    CasterTexture m_casterTextures[kCasterTextures];
    int m_nextCasterTexture = 0;
    GLuint m_noCasters = 0;            ///< one far texel
    GLuint m_casterMap = 0;            ///< the casters' grid this pass samples
    Vector4 m_casterRect{1, 1, 0, 0};  ///< the sampled map's uv to the grid's: scale, offset
    GLuint m_compareSampler = 0;       ///< depth comparisons, for both maps a pass samples
    TexelRect m_litCacheDirty;         ///< where the moving casters were drawn
    // The map this pass looks up, with the matrix and size it was drawn with. ShadowPass sets all
    // three together, as a matrix from another map would put the shadows in the wrong place.
    struct SampledShadow {
        GLuint texture = 0;
        Matrix4 viewProjection{1.0f};
        int size = 1;
    } m_sampledShadow;
    std::unique_ptr<GpuTarget> m_screen;
    std::unique_ptr<GpuTarget> m_post;  ///< the 3D picture before edge smoothing
    GpuMsaaTarget m_msaa;
    // -1 until the driver has been asked.
    int m_maxSamples = -1;
    std::vector<PackedVertex> m_packed;
    const CameraPass* m_pass = nullptr;
    bool m_shadowsThisPass = false;
    bool m_smoothedThisFrame = false;
    int m_frameSerial = 0;
    // Borrowed pointers, cleared at each BeginFrame; their RenderTextures own the targets.
    std::vector<GpuTarget*> m_drawnTargets;  // this frame's, in the order drawn; reserved up front
    int m_passSerial = 0;
    GLuint m_currentProgram = 0;
    int m_linked = 0;
    std::unique_ptr<Mesh> m_point;  ///< Prepare's draws: one triangle at a single point
    // The texture name last bound to each unit, 0 at the start as in a fresh context. Code that
    // binds without BindTexture has to write its unit's entry.
    GLuint m_bound[8] = {};
    // This and the next two mirror GL's state at the end of the constructor: no blending, depth
    // writes on, culling on.
    BlendMode m_blend = BlendMode::Opaque;
    bool m_depthWrite = true;
    bool m_cull = true;
};

}  // namespace

// Needs a context that is current and already marked live, since the constructor makes GL objects
// and stamps them with the live serial.
std::unique_ptr<RenderDevice> CreateGLDevice() {
    return std::make_unique<GLDevice>();
}

}  // namespace rd
