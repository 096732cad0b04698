/*
 * Tells objects that came from loaded content from the rest and refuses to destroy the former.
 */
#include "engine/core/content_guard.h"

#include "engine/core/log.h"

namespace Engine {

bool BelongsToContent(Object& object) {
    const std::shared_ptr<Asset> owner = object.OwningAsset();
    // An asset can own itself, and then counts as content only with an address.
    return owner && (owner.get() != &object || !owner->address.empty());
}

void DestroyImmediateUnlessContent(Ref<Object> object) {
    if (!object) return;
    if (BelongsToContent(*object)) {
        return Log::Error("{0} belongs to loaded content, which is never destroyed: unload it instead", object->name());
    }
    DestroyImmediate(object);
}

}  // namespace Engine
