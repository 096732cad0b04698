/*
 * Walks the children of a transform, either to set a layer through the whole tree below it or to
 * destroy them.
 */
#include "foundation/transform_ext.h"

#include "engine/core/application.h"
#include "engine/scene/game_object.h"

using namespace Engine;

namespace Zentho::Base::Extensions::TransformExt {

void SetChildLayer(Transform& t, int layer) {
    for (Transform* child : t.children()) {
        child->gameObject()->SetLayer(layer);
        SetChildLayer(*child, layer);
    }
}

void DestroyChildren(Transform& t) {
    for (const Ref<Transform> child : t.GetChildren()) {
        if (!child) continue;
        if (Application::isPlaying) {
            Destroy(child->gameObject());
            // Destroy is deferred in play, so it is the detaching that takes the child out of t
            // now.
            child->SetParent(nullptr);
        } else {
            DestroyImmediate(child->gameObject());
        }
    }
}

}  // namespace Zentho::Base::Extensions::TransformExt
