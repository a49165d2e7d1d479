#include "util/StaticBatchingInStart.h"

#include "platform/core/GameObject.h"
#include "platform/render/StaticBatching.h"

namespace rd {

void StaticBatchingInStart::Combine() {
    StaticBatching::Combine(&gameObject());
}

}  // namespace rd
