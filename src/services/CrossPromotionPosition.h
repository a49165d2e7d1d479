#pragma once

namespace rd {

/// The screen corner of the cross-promotion button.
enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

}  // namespace rd
