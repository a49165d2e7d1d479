#include "replay/ReplayClipWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"

namespace rd {

ReplayClipWriter::~ReplayClipWriter() {
    if (m_systemId && Engine::I()) Engine::I()->RemoveSystem(m_systemId);
    if (m_open) {
        std::string ignored;
        m_encoder.Finish(ignored);
    }
}

bool ReplayClipWriter::Start(const std::string& path, int width, int height, double first, double last,
                             double stepSeconds, Camera& camera, std::string& error) {
    RenderModule* render = RenderModule::Find();
    if (!render || render->headless()) {
        error = "clips are drawn only with a screen (not --headless)";
        return false;
    }
    if (!m_encoder.Open(path, width, height, kFramesPerSecond, error)) return false;
    m_open = true;
    m_path = path;
    m_first = first;
    m_step = 1.0 / (kFramesPerSecond * std::max(1e-3, stepSeconds));
    m_total = std::max(1, int(std::floor((last - first) / m_step + 1e-3)) + 1);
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
    return m_first + double(std::min(m_written, m_total - 1)) * m_step;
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
    if (!m_encoder.Finish(error) && m_failure.empty())
        m_failure = error.empty() ? "the clip cannot be completed" : error;
    // The capture system stays until this writer goes: it is the one running now.
}

}  // namespace rd
