/*
 * Builds a new sky material on each call from a fixed table of colours and exponents.
 */
#include "platform/render/SkyPresets.h"

#include "platform/render/Material.h"

namespace rd {

std::shared_ptr<Material> MakeSkyMaterial(SkyPreset preset) {
    auto m = std::make_shared<Material>(Shader::Get(ShaderKind::Sky));
    struct P {
        const char* name;
        uint32_t top, horizon, bottom;
        float exponent;
    };
    // Rows follow the order of SkyPreset, whose value is the index: Dusk is 2 and takes the third
    // row. The modulo below wraps Count (4) round to Day.
    static const P presets[] = {
        {"Sky Day", 0x4F8FE0, 0xCFE3F5, 0xA9BCD0, 0.55f},
        {"Sky Sunset", 0x5A6FB8, 0xF7C9A0, 0xB48A86, 0.45f},
        {"Sky Dusk", 0x2C3566, 0x9A86B8, 0x4A4A6A, 0.6f},
        {"Sky Mint", 0x49B3B0, 0xDDF3E6, 0x9FC7BC, 0.5f},
    };
    const P& p = presets[int(preset) % int(SkyPreset::Count)];
    m->name = p.name;
    m->SetColor("_TopColor", Color::Hex(p.top));
    m->SetColor("_HorizonColor", Color::Hex(p.horizon));
    m->SetColor("_BottomColor", Color::Hex(p.bottom));
    m->SetFloat("_Exponent", p.exponent);
    return m;
}

}  // namespace rd
