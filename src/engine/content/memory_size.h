#pragma once

#include "engine/core/object.h"

namespace Engine {

/// The bytes of pixels, samples or file data that an asset holds; 0 for what holds none of these.
size_t RuntimeMemorySize(Ref<Object> object);

}  // namespace Engine
