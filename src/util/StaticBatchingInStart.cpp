#include "util/StaticBatchingInStart.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderModule.h"
#include "platform/render/StaticBatching.h"

namespace rd {

void StaticBatchingInStart::Combine() {
    // Merged meshes only save draw calls; a run that shows nothing makes none.
    if (RenderModule::ShowsNothing()) return;
    StaticBatching::Combine(&gameObject());
}

}  // namespace rd
