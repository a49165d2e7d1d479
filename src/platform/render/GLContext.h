#pragma once
// Which GL context is live, so GPU copies made under a context that has gone are never deleted
// through a new one (tests open and close contexts; statics die after the window).
#include <cstdint>

namespace rd::gl {

/// Serial of the current context; 0 when none.
uint32_t LiveContext();
/// Called by the display when it makes (true) or drops (false) its context.
void SetContextLive(bool live);

}  // namespace rd::gl
