#include "engine/core/content_guard.h"

#include "engine/core/log.h"

namespace Engine {

bool BelongsToContent(Object& object) {
    const std::shared_ptr<Asset> owner = object.OwningAsset();
    return owner && (owner.get() != &object || !owner->address.empty());
}

bool RefuseToDestroyContent(Object& object) {
    if (!BelongsToContent(object)) return false;
    Log::Error("{0} belongs to loaded content, which is never destroyed: unload it instead", object.name());
    return true;
}

void DestroyImmediateUnlessContent(Ref<Object> object) {
    if (object && !RefuseToDestroyContent(*object)) DestroyImmediate(object);
}

}  // namespace Engine
