#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

namespace rd {

class Material;
class Skybox;

/// At start, gives the sky component on its object a uniformly random material of the list.
/// The fog takes the chosen sky's horizon colour, so distant geometry fades into it.
class RandomSkyboxAtStart : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> _materials;
    Ref<Skybox> _skybox;

    void Awake() override;
    void Start() override;
};

}  // namespace rd
