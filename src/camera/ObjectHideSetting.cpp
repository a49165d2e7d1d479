/*
 * Walks the renderers below the object and marks each one's own object; a second run sets the tag
 * again but adds no second HideObject.
 */
#include "camera/ObjectHideSetting.h"

#include "camera/HideObject.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace rd {

void ObjectHideSetting::AddBehaviour() {
    for (Renderer* r : GetComponentsInChildren<Renderer>()) {
        GameObject& go = r->gameObject();
        go.SetTag(Tag::HideObject);
        if (!go.GetComponent<HideObject>()) go.AddComponent<HideObject>();
    }
}

}  // namespace rd
