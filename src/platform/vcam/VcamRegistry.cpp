/*
 * Keeps raw pointers in the order they were added, so an object must be removed before it dies.
 */
#include "platform/vcam/VcamRegistry.h"

#include <algorithm>

namespace rd {

void VcamRegistry::AddVirtualCamera(VirtualCamera& camera, uint64_t& serial) {
    // Numbers start at 1 and are not reused, so a camera enabled again ranks as the newest.
    serial = ++m_nextSerial;
    m_virtualCameras.push_back(&camera);
}

void VcamRegistry::RemoveVirtualCamera(VirtualCamera& camera) {
    m_virtualCameras.erase(std::remove(m_virtualCameras.begin(), m_virtualCameras.end(), &camera),
                           m_virtualCameras.end());
}

void VcamRegistry::AddBrain(CameraBrain& brain) {
    m_brains.push_back(&brain);
}

void VcamRegistry::RemoveBrain(CameraBrain& brain) {
    m_brains.erase(std::remove(m_brains.begin(), m_brains.end(), &brain), m_brains.end());
}

}  // namespace rd
