#pragma once
// The device's copy of a mesh or texture. The owner keeps it and drops it with itself; the
// device makes it on first use and refreshes it when the owner's version changes.
#include <cstdint>
#include <memory>

namespace rd {

class GpuResource {
public:
    virtual ~GpuResource() = default;
    uint32_t uploadedVersion = 0;
};

using GpuResourcePtr = std::unique_ptr<GpuResource>;

}  // namespace rd
