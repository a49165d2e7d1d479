#pragma once
// The game's named pictures, taught to the sprite registry (each made on first request):
//   nine-slice: button_green, button_blue, button_orange, button_red, button_purple, button_yellow,
//     button_gray, panel, panel_dark, panel_header, pill, pill_dark, bar_fill, rounded, frame,
//     shadow
//   shapes: white, circle, circle_soft, ring, glow
//   the icons and switches of Icons.h, the skeleton parts of SkeletonArt.h.

namespace rd::GameSprites {

/// Adds every maker; calling it again changes nothing.
void Install();

}  // namespace rd::GameSprites
