#pragma once

namespace rd {

/// Axes a movement or rotation is measured along: the object's own or the world's.
enum class Space { Self, World };

}  // namespace rd
