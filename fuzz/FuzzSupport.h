#pragma once
// Shared by the fuzz targets: a private data folder (in /dev/shm when it exists) and quiet logging, so an
// input's only observable effects are crashes, hangs and sanitizer reports.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rd::fuzz {

/// Once per process: logging off the console, a fresh folder made the storage root. Returns it.
const std::string& Setup();
/// Writes the input bytes to `path` (whole file, replacing it).
void WriteInput(const std::string& path, const uint8_t* data, size_t size);

}  // namespace rd::fuzz
