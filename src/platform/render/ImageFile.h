#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rd {

/// Writes RGBA8 pixels (top row first) as a PNG; false with `error` set on failure.
bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace rd
