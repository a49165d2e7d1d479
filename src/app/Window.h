#pragma once
// The program's picture and input for its mode: a window (real clock), --offscreen (GL without a
// window) or --headless (no GL); the last two run on the simulated clock.
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/core/FrameClock.h"

namespace rd {

class Engine;

/// Opens the display; false with a one-line reason (the program then exits with status 2).
bool OpenWindow(const Options& options, std::string& error);
std::unique_ptr<FrameClock> MakeFrameClock(const Options& options);
/// Adds the render and input modules to the engine.
void AttachRendering(Engine& engine);
/// At the end of the run: writes --screenshot if asked; false with a reason.
bool FinishWindow(const Options& options, std::string& error);

}  // namespace rd
