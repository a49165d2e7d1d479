/*
 * Encodes a range of a played tape's frames straight from the rendered picture. Start() adds two
 * render-phase systems: Drawing() turns drawing on for the frames of the range and off for the
 * rest, and Capture() reads the pixels and feeds the encoder. Both number frames by the input
 * tape, so nothing is captured unless it is in play mode. Finish() must follow, to complete the
 * file and to turn drawing back on.
 */
#include "replay/ReplayExporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/InputTape.h"
#include "platform/render/RenderModule.h"

namespace rd {

ReplayExporter::ReplayExporter(Engine& engine) : m_engine(engine) {}

ReplayExporter::~ReplayExporter() {
    if (m_systemId) m_engine.RemoveSystem(m_systemId);
    if (m_drawId) m_engine.RemoveSystem(m_drawId);
}

// Lead-in is 2 * 60 = 120 frames and lead-out 180: a best break at frame 500 of a play ending at
// 600 gives 380 to 600, both ends included.
void ReplayExporter::ClipOf(const ReplayFile& replay, bool whole, int& first, int& last) {
    first = 0;
    last = replay.endFrame;
    const ReplayBreak* best = replay.BestBreak();
    if (whole || !best) return;
    first = std::max(0, best->frame - int(std::lround(kLeadIn * kFramesPerSecond)));
    last = std::min(replay.endFrame, best->frame + int(std::lround(kLeadOut * kFramesPerSecond)));
}

bool ReplayExporter::Start(const std::string& path, int width, int height, int first, int last,
                           std::string& error) {
    if (!m_encoder.Open(path, width, height, kFramesPerSecond, error)) return false;
    m_open = true;
    m_first = first;
    m_last = last;
    m_width = width;
    m_height = height;
    m_pixels.reserve(size_t(width) * size_t(height) * 4);
    // After the frame is drawn.
    m_drawId = m_engine.AddSystem(
        EnginePhase::Render, [this] { Drawing(); }, -1000);
    m_systemId = m_engine.AddSystem(
        EnginePhase::Render, [this] { Capture(); }, 1000);
    return true;
}

// The flag must be set before the frame is drawn, hence the order -1000 against Capture()'s 1000.
void ReplayExporter::Drawing() {
    // Only the clip's frames are drawn: the rest of the fall is simulated alone, much faster.
    const bool playing = InputTape::mode() == InputTape::Mode::Play;
    const int index = InputTape::FrameIndex(Time::frameCount());
    if (RenderModule* render = m_engine.FindModule<RenderModule>())
        render->drawing = m_open && playing && index >= m_first && index <= m_last;
}

void ReplayExporter::Capture() {
    // After a failure no more frames are taken; the message waits in m_failure for Finish().
    if (!m_open || !m_failure.empty() || InputTape::mode() != InputTape::Mode::Play) return;
    const int index = InputTape::FrameIndex(Time::frameCount());
    if (index < m_first || index > m_last) return;
    RenderModule* render = m_engine.FindModule<RenderModule>();
    int w = 0, h = 0;
    if (!render || !render->ReadPixels(m_pixels, w, h)) {
        m_failure = "nothing was rendered";
    } else if (!m_encoder.AddFrame(m_pixels, w, h, m_failure)) {
        if (m_failure.empty()) m_failure = "encoding failed";
    }
    if (!m_failure.empty()) {
        Application::Quit();
        return;
    }
    const int done = index - m_first + 1, total = m_last - m_first + 1;
    if (done == total || done % 30 == 0)
        std::fprintf(stderr, "ragdrop: export %3d%% (%d/%d frames)\n", 100 * done / total, done, total);
}

bool ReplayExporter::Finish(std::string& error) {
    // No clip was started, or Finish() has already run.
    if (!m_open) return true;
    m_open = false;
    if (RenderModule* render = m_engine.FindModule<RenderModule>()) render->drawing = true;
    if (!m_failure.empty()) {
        // Copied first, because the encoder's Finish() is handed m_failure for its own message.
        error = m_failure;
        m_encoder.Finish(m_failure);
        return false;
    }
    if (m_encoder.framesWritten() == 0) {
        error = "no frame of the clip was played";
        return false;
    }
    return m_encoder.Finish(error);
}

}  // namespace rd
