/*
 * Registers the input and key types with the engine's reflection in one call.
 */
#include "engine/input/input_types.h"

#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

void RegisterInputTypes() {
    RegisterTypes<Input, KeyCode, Touch, TouchPhase>();
}

}  // namespace Engine
