#pragma once
// Debug lines for editor-style views. The game build draws nothing: DrawLine only reaches
// `lineHook`, which a debug view (or a test) may set.
#include <functional>

#include "platform/core/Math.h"

namespace rd {

class Gizmos {
public:
    /// Colour of the lines drawn next.
    static inline Color color = Color::White();
    static inline std::function<void(const Vector3& from, const Vector3& to, const Color& color)> lineHook;

    static bool enabled() { return bool(lineHook); }
    static void DrawLine(const Vector3& from, const Vector3& to) {
        if (lineHook) lineHook(from, to, color);
    }
};

}  // namespace rd
