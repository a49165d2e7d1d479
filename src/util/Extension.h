#pragma once
// Generic helpers: an enumeration value from its declared name, an in-place shuffle on the
// engine's random generator, and debug circles for editor views.
#include <string>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace rd {

class Transform;

class Extension {
public:
    /// Sets `returnValue` to T's zero value, then to the enumerator named exactly (case-sensitively)
    /// `valueToParse` if there is one. Numeric text is not a name. `theEnum` only selects T.
    template <NamedEnum T>
    static bool TryParse(T theEnum, const std::string& valueToParse, T& returnValue) {
        (void)theEnum;
        returnValue = T{};
        return EnumFromName(valueToParse, returnValue);
    }

    /// For each i from 0 to count - 2, swaps element i with one drawn from i .. count - 1 (i included).
    template <class T>
    static void Shuffle(std::vector<T>& ts) {
        const int count = int(ts.size());
        for (int i = 0; i + 1 < count; ++i) {
            int j = Random::Range(i, count);
            std::swap(ts[size_t(i)], ts[size_t(j)]);
        }
    }

    /// A circle of radius `rangle` around `offset` in the horizontal plane, as 100 chords in
    /// `color`. `trans` is not read. Draws only where a debug view listens (Gizmos).
    static void DrawGizmosCircle(const Transform* trans, const Vector3& offset, float rangle,
                                 const Color& color);
    /// The same circle with each point (cos a * rangle, 0, sin a * rangle) rotated by `dir`.
    static void DrawGizmosCircle(const Transform* trans, const Vector3& offset, const Quaternion& dir,
                                 float rangle, const Color& color);
};

}  // namespace rd
