#pragma once

#include "engine/core/object.h"

namespace Engine {

/// Whether `object` came with content: an asset loaded from it, or a part of one, such as the objects and components
/// of a template. Destroying such a thing would take it from every later load of the same content.
bool BelongsToContent(Object& object);

/// `DestroyImmediate`, as scripts may ask for it: what belongs to content is refused with an error line, and stays.
void DestroyImmediateUnlessContent(Ref<Object> object);

}  // namespace Engine
