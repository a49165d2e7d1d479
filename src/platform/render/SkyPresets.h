#pragma once
// Ready-made sky materials (Ragdrop/Sky with tuned colours) for levels to pick from.
#include <memory>

namespace rd {

class Material;

enum class SkyPreset { Day, Sunset, Dusk, Mint, Count };

std::shared_ptr<Material> MakeSkyMaterial(SkyPreset preset);

}  // namespace rd
