/*
 * Carries out the delayed destruction, which takes the whole object, not just this component.
 */
#include "util/DestroyByTime.h"

#include "platform/core/GameObject.h"

namespace rd {

void DestroyByTime::DestroyMe() {
    Destroy(&gameObject());
}

}  // namespace rd
