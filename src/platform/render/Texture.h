#pragma once
// Base of images the device can sample: Texture2D (pixels from memory or PNG) and RenderTexture
// (a camera target).
#include <cstdint>
#include <memory>

#include "platform/render/GpuResource.h"

namespace rd {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return m_width; }
    int height() const { return m_height; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    uint32_t version() const { return m_version; }
    GpuResourcePtr& gpu() const { return m_gpu; }

protected:
    int m_width = 0;
    int m_height = 0;
    uint32_t m_version = 1;
    mutable GpuResourcePtr m_gpu;
};

}  // namespace rd
