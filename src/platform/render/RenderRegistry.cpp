/*
 * Keeps the lists of enabled objects as plain pointers it does not own, so each must be removed
 * before its object dies. Cameras, lights and particle systems are searched for and erased in
 * order; a renderer is removed by its stored slot without a search.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>

#include "platform/render/Renderer.h"

namespace rd {
namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void RenderRegistry::AddCamera(Camera& camera, uint64_t& serial) {
    serial = ++m_nextCameraSerial;
    m_cameras.push_back(&camera);
}

void RenderRegistry::RemoveCamera(Camera& camera) {
    Erase(m_cameras, &camera);
}

void RenderRegistry::AddLight(Light& light) {
    m_lights.push_back(&light);
}

void RenderRegistry::RemoveLight(Light& light) {
    Erase(m_lights, &light);
}

void RenderRegistry::AddRenderer(Renderer& renderer, size_t& index) {
    index = m_renderers.size();
    m_renderers.push_back(&renderer);
}

void RenderRegistry::RemoveRenderer(size_t index) {
    Renderer* last = m_renderers.back();
    // Slots A, B, C with 0 removed become C, B, and C must learn its new slot or its own removal
    // would take out another. The last renderer is simply written onto itself.
    m_renderers[index] = last;
    last->m_index = index;
    m_renderers.pop_back();
}

void RenderRegistry::AddParticleSystem(ParticleSystem& system) {
    m_particleSystems.push_back(&system);
}

void RenderRegistry::RemoveParticleSystem(ParticleSystem& system) {
    Erase(m_particleSystems, &system);
}

}  // namespace rd
