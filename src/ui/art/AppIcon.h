#pragma once
// The program's icon: a skull over a cracked bone on a sky tile in the sticker look. The window
// shows it and the build writes it as the installed PNG (tools/icon).
#include <cstdint>
#include <vector>

namespace rd::art {

/// The icon as straight (not premultiplied) RGBA8, `size` × `size`, top row first.
std::vector<uint8_t> AppIconPixels(int size);

}  // namespace rd::art
