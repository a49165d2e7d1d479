/*
 * Simulates particles on the CPU and turns them into quads. Play resets the clock, burst index and
 * random state, then Update feeds frame time to Simulate, which ages and moves the live particles
 * before emitting new ones through Emit. Bursts and the continuous rate share one clock, m_time,
 * that wraps at the end of a cycle when looping. BuildQuads only reads the particle list, so it
 * can be called for several cameras between steps.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderRegistry.h"

namespace rd {

float ParticleSystem::Random01() {
    // xorshift32: deterministic per system and seed.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The low 24 bits fit a float exactly, so the result lies in [0, 1) and does not round up to
    // 1.
    return float(m_rng & 0xFFFFFF) / float(0x1000000);
}

void ParticleSystem::Awake() {
    m_particles.reserve(size_t(std::max(0, maxParticles)));
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    static const std::vector<ParticleSystem*> kNone;
    RenderRegistry* registry = RenderRegistry::Find();
    return registry ? registry->particleSystems() : kNone;
}

void ParticleSystem::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Get()) registry->AddParticleSystem(*this);
    if (playOnAwake) {
        // Particles can be left from before, and Play does not remove them.
        Clear();
        Play();
    }
}

void ParticleSystem::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Find()) registry->RemoveParticleSystem(*this);
    m_playing = false;
    Clear();
}

void ParticleSystem::Play() {
    // Calling Play on a running system does not restart it; Stop has to come first.
    if (m_playing) return;
    m_playing = true;
    m_time = 0;
    m_emitCarry = 0;
    m_nextBurst = 0;
    // Xorshift stays at zero forever once its state is zero, so seed 0 is replaced by 1.
    m_rng = randomSeed ? randomSeed : 1;
    m_particles.reserve(size_t(std::max(0, maxParticles)));
    // Simulate walks the bursts with a single forward index, which works only if they are in time
    // order.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    // Bursts at time 0 go off at once, so a freshly shown effect is visible in its first frame.
    Simulate(0.0f);
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Update() {
    if (!m_playing && m_particles.empty()) return;
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(0.0f, dt);
    // Age and move the live particles first, so new ones start at age 0.
    float g = 9.81f * gravityModifier;
    // The factor is held at zero or above so that strong drag or a long step stops a particle
    // rather than reversing it: drag 2 with dt 0.1 keeps 0.8 of the velocity, drag 2 with dt 0.6
    // keeps none.
    float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    size_t alive = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= g * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        // Survivors are packed towards the front in their old order; alive never passes i, so no
        // unread particle is overwritten.
        m_particles[alive++] = p;
    }
    m_particles.resize(alive);

    if (!m_playing) return;
    // The minimum keeps a looping system with zero duration from taking steps of no length and
    // never using up the remaining time.
    float cycle = std::max(1e-3f, duration);
    float remaining = dt;
    // Walk the cycle boundaries one at a time so a long step fires every burst it passes.
    do {
        // A looping step ends at the cycle boundary. With a cycle of 1, m_time 0.75 and dt 0.5,
        // the first pass takes 0.25 and wraps, and the second takes the other 0.25.
        float step = loop ? std::min(remaining, cycle - m_time) : remaining;
        float end = m_time + step;
        while (m_nextBurst < bursts.size() && bursts[m_nextBurst].time <= end &&
               bursts[m_nextBurst].time <= cycle) {
            Emit(bursts[m_nextBurst].count);
            ++m_nextBurst;
        }
        // The fraction of a particle is carried over, so the rate holds at any frame rate: 10 per
        // second over 0.25 s gives 2.5, so 2 are emitted and 0.5 waits; the next such step reaches
        // 3.
        if (rateOverTime > 0 && (loop || m_time < cycle)) {
            // A one-shot emits only for the part of the step inside its duration: from 0.75 to
            // 1.25 in a cycle of 1, the span is 0.25.
            float span = loop ? step : std::max(0.0f, std::min(end, cycle) - m_time);
            m_emitCarry += rateOverTime * span;
            int n = int(m_emitCarry);
            m_emitCarry -= float(n);
            Emit(n);
        }
        m_time = end;
        remaining -= step;
        // The tolerance absorbs rounding in the sum, which could otherwise leave the clock just
        // short of the boundary.
        if (loop && m_time >= cycle - 1e-6f) {
            m_time = 0;
            m_nextBurst = 0;
        }
    } while (loop && remaining > 1e-6f);
    if (!loop && m_time >= cycle) {
        // The clock is held at the end while the last particles live on.
        m_time = cycle;
        // A finished one-shot stops playing once its last particle is gone.
        if (m_particles.empty()) m_playing = false;
    }
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    Quaternion rot = t.rotation();
    Vector3 origin = t.position();
    // Particles beyond maxParticles are skipped, not queued for later.
    for (int i = 0; i < count && int(m_particles.size()) < maxParticles; ++i) {
        Vector3 dir;
        if (shape == ParticleShape::Cone) {
            // The square root spreads directions about evenly over the cone instead of crowding
            // its axis: at 25 degrees, a draw of 0.25 gives 12.5 degrees rather than 6.25.
            float a = glm::radians(coneAngle) * std::sqrt(Random01());
            float phi = Random01() * 2.0f * Mathf::PI;
            dir = Vector3(std::sin(a) * std::cos(phi), std::cos(a), std::sin(a) * std::sin(phi));
        } else {
            // Equal slices of height on a sphere have equal area, so a uniform z with a uniform
            // angle covers it evenly.
            float z = Random01() * 2.0f - 1.0f, phi = Random01() * 2.0f * Mathf::PI;
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = Vector3(r * std::cos(phi), z, r * std::sin(phi));
            if (shape == ParticleShape::Hemisphere) dir.y = std::abs(dir.y);
        }
        Particle p;
        // Volume grows with the cube of distance, so the cube root fills the shape evenly: a draw
        // of 0.125 lands at half the radius.
        Vector3 local = dir * radius * std::cbrt(Random01());
        p.velocity = dir * Range(startSpeed);
        p.position = local;
        // World-space particles take the emitter's position and rotation once, at birth, and
        // ignore its later movement. Local ones are transformed when drawn instead.
        if (!simulationSpaceLocal) {
            p.position = origin + rot * local;
            p.velocity = rot * p.velocity;
        }
        p.age = 0;
        // The lower limit also keeps the division by lifetime in BuildQuads valid.
        p.lifetime = std::max(1e-3f, Range(startLifetime));
        p.size = Range(startSize);
        p.rotation = Random01() * 360.0f;
        p.rotationSpeed = Range(startRotationSpeed) * (Random01() < 0.5f ? -1.0f : 1.0f);
        p.color = Lerp(startColorA, startColorB, Random01());
        m_particles.push_back(p);
    }
}

Bounds ParticleSystem::bounds() const {
    const Transform& t = transform();
    if (m_particles.empty()) return Bounds(t.position(), Vector3(0.0f));
    // Starting at a particle, not at the origin, keeps empty space out of the box.
    Bounds b(m_particles[0].position, Vector3(0.0f));
    float pad = 0;
    for (const Particle& p : m_particles) {
        b.Encapsulate(p.position);
        pad = std::max(pad, p.size);
    }
    b.extents += Vector3(pad);
    return simulationSpaceLocal ? b.Transformed(t.localToWorldMatrix()) : b;
}

void ParticleSystem::BuildQuads(const Vector3& right, const Vector3& up, Mesh& out) const {
    // Clearing keeps the vectors' capacity, so refilling the same mesh repeatedly seldom
    // allocates.
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.colors.clear();
    out.triangles.clear();
    const Matrix4& world = transform().localToWorldMatrix();
    Vector3 normal = glm::cross(up, right);
    for (const Particle& p : m_particles) {
        float life = p.age / p.lifetime;
        Color c = p.color;
        Color over = Lerp(colorStart, colorEnd, life);
        c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
        // Half the edge length, since corners are offset from the centre: size 0.2 with sizeEnd 0
        // gives 0.05 at half life.
        float half = 0.5f * p.size * Mathf::LerpUnclamped(1.0f, sizeEnd, life);
        float a = glm::radians(p.rotation);
        float cs = std::cos(a), sn = std::sin(a);
        // The camera axes are turned by the particle's rotation within their own plane, so the
        // quad spins while still facing the camera.
        Vector3 r = (right * cs + up * sn) * half, u = (up * cs - right * sn) * half;
        Vector3 centre = simulationSpaceLocal ? Vector3(world * Vector4(p.position, 1.0f)) : p.position;
        uint32_t base = uint32_t(out.vertices.size());
        out.vertices.insert(out.vertices.end(),
                            {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
        out.uv.insert(out.uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        for (int k = 0; k < 4; ++k) {
            out.normals.push_back(normal);
            out.colors.push_back(c);
        }
        out.triangles.insert(out.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    out.MarkChanged();
}

// Copies settings only; live particles, clock and random state stay with each system, and the
// material is shared.
void ParticleSystem::CopySettingsTo(Component& other) const {
    auto* o = dynamic_cast<ParticleSystem*>(&other);
    if (!o) return;
    o->duration = duration;
    o->loop = loop;
    o->playOnAwake = playOnAwake;
    o->useUnscaledTime = useUnscaledTime;
    o->simulationSpaceLocal = simulationSpaceLocal;
    o->maxParticles = maxParticles;
    o->startLifetime = startLifetime;
    o->startSpeed = startSpeed;
    o->startSize = startSize;
    o->startRotationSpeed = startRotationSpeed;
    o->startColorA = startColorA;
    o->startColorB = startColorB;
    o->gravityModifier = gravityModifier;
    o->drag = drag;
    o->rateOverTime = rateOverTime;
    o->bursts = bursts;
    o->shape = shape;
    o->radius = radius;
    o->coneAngle = coneAngle;
    o->colorStart = colorStart;
    o->colorEnd = colorEnd;
    o->sizeEnd = sizeEnd;
    o->randomSeed = randomSeed;
    o->material = material;
}

}  // namespace rd
