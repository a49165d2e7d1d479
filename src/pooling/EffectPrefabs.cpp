/*
 * Builds effect templates in code: each is an empty root with one or more particle emitters as
 * children. MakeEffectPrefab returns a builder that runs for each copy and picks the function for
 * its kind. All bursts fire at time zero without looping, so an effect lasts as long as its
 * longest particle lifetime, and hiding a copy sooner cuts it short.
 */
#include "pooling/EffectPrefabs.h"

#include <memory>
#include <string>

#include "base/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace rd {
namespace {

// Adds a child emitter that plays once per activation, which lets a pooled copy replay just by
// being shown again. Callers set the rest and rely on the component's defaults for what they leave
// out.
ParticleSystem* Emitter(GameObject& parent, const char* name) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    ps->loop = false;
    return ps;
}

// Layers three bursts under one root. The chips live longest, up to 1.1 seconds, against 0.8 for
// the sparks and 0.28 for the flash.
void BreakBone(GameObject& root) {
    // Made on the first call and shared by the sparks and flash of every copy, so changing it
    // changes them all.
    static auto additive = std::make_shared<Material>(Shader::Get(ShaderKind::ParticleAdditive));
    ParticleSystem* sparks = Emitter(root, "Sparks");
    sparks->material = additive;
    sparks->duration = 0.6f;
    sparks->bursts = {{0.0f, 28}};
    sparks->startSpeed = {3.0f, 7.5f};
    sparks->startSize = {0.06f, 0.16f};
    sparks->startLifetime = {0.35f, 0.8f};
    sparks->startColorA = Color::Hex(0xFFF3C4);
    sparks->startColorB = Color::Hex(0xFF7A45);
    sparks->drag = 2.5f;
    sparks->gravityModifier = 0.3f;
    sparks->sizeEnd = 0.2f;
    sparks->useUnscaledTime = false;

    ParticleSystem* flash = Emitter(root, "Flash");
    flash->material = additive;
    flash->duration = 0.3f;
    flash->bursts = {{0.0f, 3}};
    flash->startSpeed = {0.0f, 0.2f};
    flash->startSize = {0.6f, 0.9f};
    flash->startLifetime = {0.18f, 0.28f};
    flash->startColorA = Color::Hex(0xFFFFFF, 0.9f);
    flash->startColorB = Color::Hex(0xFFD0A0, 0.9f);
    flash->sizeEnd = 2.2f;

    // The chips keep the emitter's default material, unlike the two additive layers, and take full
    // gravity where the sparks take 0.3.
    ParticleSystem* chips = Emitter(root, "Chips");
    chips->duration = 0.6f;
    chips->bursts = {{0.0f, 10}};
    chips->startSpeed = {1.5f, 4.0f};
    chips->startSize = {0.05f, 0.1f};
    chips->startLifetime = {0.6f, 1.1f};
    chips->startRotationSpeed = {-360.0f, 360.0f};
    chips->startColorA = Color::Hex(0xF4F0E2);
    chips->startColorB = Color::Hex(0xE0D6C0);
    chips->gravityModifier = 1.0f;
    chips->colorEnd = Color(1, 1, 1, 0.6f);
}

// Shared by the plain dust effect and the stone effect. `size` scales only the particles, not the
// emitting radius: 1.3 gives start sizes from 0.78 to 1.56.
ParticleSystem* Dust(GameObject& root, int count, float size) {
    ParticleSystem* dust = Emitter(root, "Dust");
    dust->shape = ParticleShape::Hemisphere;
    dust->radius = 0.5f;
    dust->duration = 1.5f;
    dust->bursts = {{0.0f, count}};
    dust->startSpeed = {1.5f, 4.0f};
    dust->startSize = {0.6f * size, 1.2f * size};
    dust->startLifetime = {1.0f, 1.8f};
    dust->startColorA = Color::Hex(0xEDE3D0, 0.85f);
    dust->startColorB = Color::Hex(0xC9BBA2, 0.85f);
    dust->gravityModifier = 0.02f;
    dust->drag = 1.6f;
    dust->sizeEnd = 2.4f;
    // Leaves room above the largest burst requested here, 36; a `count` over 96 would need a
    // higher cap.
    dust->maxParticles = 96;
    return dust;
}

// The dust can outlast the stones, 1.8 seconds against 1.5, so the dust sets how long the whole
// effect needs.
void Stone(GameObject& root) {
    Dust(root, 36, 1.3f);
    ParticleSystem* stones = Emitter(root, "Stones");
    stones->shape = ParticleShape::Cone;
    stones->coneAngle = 40;
    stones->duration = 1.2f;
    stones->bursts = {{0.0f, 18}};
    stones->startSpeed = {4.0f, 9.0f};
    stones->startSize = {0.12f, 0.3f};
    stones->startLifetime = {0.9f, 1.5f};
    stones->startRotationSpeed = {-300.0f, 300.0f};
    stones->startColorA = Color::Hex(0x8D8478);
    stones->startColorB = Color::Hex(0x6B625A);
    stones->gravityModifier = 1.2f;
    stones->colorEnd = Color(1, 1, 1, 0.8f);
}

}  // namespace

Prefab MakeEffectPrefab(TypeEffect type) {
    std::string name(EnumName(type));
    // Captures the name and kind by value, because the builder runs after this function has
    // returned.
    return Prefab{name, [name, type](Transform* parent) {
                      GameObject* root = GameObject::Create(name, parent);
                      // A kind without a case yields a bare root that shows nothing, not null.
                      switch (type) {
                          case TypeEffect::Eff_Break_Bone:
                              BreakBone(*root);
                              break;
                          case TypeEffect::FX_Explosian_Dust:
                              Dust(*root, 30, 1.0f);
                              break;
                          case TypeEffect::FX_Explosian_Stone:
                              Stone(*root);
                              break;
                      }
                      return root;
                  }};
}

}  // namespace rd
