#pragma once
// A small CPU particle system drawn as camera-facing quads. It emits from a shape around its
// object (directions around the object's +y for cones and hemispheres), continuously
// (rateOverTime per second) and in bursts at times within each cycle of `duration` seconds.
// It advances in scaled game time unless useUnscaledTime. Particles live in world space unless
// simulationSpaceLocal, so a moving emitter leaves a trail.
// With playOnAwake it restarts whenever its object becomes active; deactivating clears it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace rd {

class Material;
class Mesh;

enum class ParticleShape { Sphere, Hemisphere, Cone };

struct MinMaxFloat {
    float min = 1, max = 1;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;       ///< degrees, in the screen plane
    float rotationSpeed;  ///< degrees per second
    Color color;
};

class ParticleSystem : public Component {
public:
    // Main
    float duration = 1.0f;  ///< seconds per cycle
    bool loop = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    bool simulationSpaceLocal = false;
    int maxParticles = 256;
    MinMaxFloat startLifetime{0.8f, 1.2f};  ///< seconds
    MinMaxFloat startSpeed{2.0f, 4.0f};     ///< world units per second
    MinMaxFloat startSize{0.1f, 0.2f};      ///< world units
    MinMaxFloat startRotationSpeed{0.0f};   ///< degrees per second
    Color startColorA = Color::White();     ///< each particle picks between A and B
    Color startColorB = Color::White();
    float gravityModifier = 0.0f;  ///< times 9.81 units/s² downward
    float drag = 0.0f;             ///< fraction of speed lost per second
    // Emission
    float rateOverTime = 0.0f;  ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Shape
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0.1f;      ///< spawn radius, world units
    float coneAngle = 25.0f;  ///< degrees from the axis
    // Over lifetime: colour multiplies from `colorStart` to `colorEnd`, size from 1 to sizeEnd
    Color colorStart = Color::White();
    Color colorEnd = Color(1, 1, 1, 0);
    float sizeEnd = 1.0f;
    uint32_t randomSeed = 1;
    /// Ragdrop/Particle when null.
    std::shared_ptr<Material> material;

    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Advances by `seconds` (also while stopped, so particles finish).
    void Simulate(float seconds);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && (loop || m_time < duration); }
    /// Playing or with live particles.
    bool IsAlive() const { return isEmitting() || !m_particles.empty(); }
    int particleCount() const { return int(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// World box around the live particles.
    Bounds bounds() const;

    /// Fills `out` with one quad per particle facing a camera with these axes (world space).
    void BuildQuads(const Vector3& cameraRight, const Vector3& cameraUp, Mesh& out) const;

    static const std::vector<ParticleSystem*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CopySettingsTo(Component& other) const override;

private:
    void Emit(int count);
    float Random01();
    float Range(const MinMaxFloat& r) { return r.min + (r.max - r.min) * Random01(); }

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_emitCarry = 0;
    size_t m_nextBurst = 0;
    uint32_t m_rng = 1;
};

}  // namespace rd
