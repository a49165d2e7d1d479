/*
 * Turns a stretch of track frames into encoded clip frames, one capture at a time. Start() opens
 * the encoder, plans which track frame each clip frame shows and gives the camera a texture. From
 * then on Capture() runs in the render phase, encodes that texture and moves m_written forward,
 * which in turn moves NextFrame(). The last frame or the first failure leads to End(), which
 * closes the encoder and sets done().
 */
#include "replay/ReplayClipWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"

namespace rd {

std::vector<double> PlanClipFrames(double first, double last, double stepSeconds, int framesPerSecond,
                                   std::span<const ClipSlowSpan> slow) {
    const double step = 1.0 / (std::max(1, framesPerSecond) * std::max(1e-3, stepSeconds));
    std::vector<double> frames;
    size_t span = 0;
    for (double at = first; at <= last + 1e-6 || frames.empty();) {
        frames.push_back(std::min(at, std::max(first, last)));
        while (span < slow.size() && slow[span].to <= at) ++span;
        const bool slowed = span < slow.size() && slow[span].from <= at && slow[span].rate > 0;
        at += step * (slowed ? double(std::min(slow[span].rate, 1.0f)) : 1.0);
    }
    return frames;
}

ReplayClipWriter::~ReplayClipWriter() {
    // The system's lambda holds this, so it must be gone before the writer is.
    if (m_systemId && Engine::I()) Engine::I()->RemoveSystem(m_systemId);
    if (m_open) {
        std::string ignored;
        m_encoder.Finish(ignored);
    }
}

bool ReplayClipWriter::Start(const std::string& path, int width, int height, double first, double last,
                             double stepSeconds, std::span<const ClipSlowSpan> slow, Camera& camera,
                             std::string& error) {
    RenderModule* render = RenderModule::Find();
    if (!render || render->headless()) {
        error = "clips are drawn only with a screen (not --headless)";
        return false;
    }
    if (!m_encoder.Open(path, width, height, kFramesPerSecond, error)) return false;
    m_open = true;
    m_path = path;
    m_frames = PlanClipFrames(first, last, stepSeconds, kFramesPerSecond, slow);
    m_total = int(m_frames.size());
    camera.targetTexture = std::make_shared<RenderTexture>(width, height);
    m_camera = &camera;
    m_pixels.reserve(size_t(width) * size_t(height) * 4);
    // After the frame is drawn.
    m_systemId = Engine::I()->AddSystem(
        EnginePhase::Render, [this] { Capture(); }, 1000);
    return true;
}

void ReplayClipWriter::Abandon() {
    if (m_done) return;
    End();
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
}

double ReplayClipWriter::NextFrame() const {
    // After the last capture m_written equals m_total; the clamp then stays on the last frame.
    return m_frames.empty() ? 0.0 : m_frames[size_t(std::clamp(m_written, 0, m_total - 1))];
}

float ReplayClipWriter::progress() const {
    return m_total ? float(m_written) / float(m_total) : 1.0f;
}

void ReplayClipWriter::Capture() {
    if (!m_open) return;
    RenderModule* render = RenderModule::Find();
    Camera* camera = m_camera.get();
    if (!render || !camera || !camera->targetTexture) {
        m_failure = "the clip's camera is gone";
    } else if (!render->drawing) {
        // Nothing was drawn this time, so m_written stays and the same track frame is asked for
        // again.
        return;
    } else if (!render->device().ReadTexture(*camera->targetTexture, m_pixels)) {
        m_failure = "nothing was drawn";
    } else if (!m_encoder.AddFrame(m_pixels, camera->targetTexture->width(), camera->targetTexture->height(),
                                   m_failure)) {
        if (m_failure.empty()) m_failure = "encoding failed";
    } else {
        ++m_written;
    }
    if (!m_failure.empty() || m_written >= m_total) End();
}

void ReplayClipWriter::End() {
    m_open = false;
    m_done = true;
    std::string error;
    // Finish() stands first so that it runs even after a failure, whose message is then kept over
    // this one.
    if (!m_encoder.Finish(error) && m_failure.empty())
        m_failure = error.empty() ? "the clip cannot be completed" : error;
    // The capture system stays until this writer goes: it is the one running now.
}

}  // namespace rd
