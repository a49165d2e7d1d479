#pragma once
// A directional light: it shines along its transform's +z. The renderer uses the first enabled
// one (in enable order) for lighting and shadows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rd {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Color color = Color::Hex(0xFFF4E5);
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;    ///< 0 = no darkening, 1 = only ambient in shadow
    float shadowBias = 0.002f;       ///< depth offset, in shadow-map depth units (0..1)
    float shadowNormalBias = 0.04f;  ///< world units along the surface normal

    /// The light the renderer uses, or null.
    static Light* main();
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
    void CopySettingsTo(Component& other) const override;
};

}  // namespace rd
