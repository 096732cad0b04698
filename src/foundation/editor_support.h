#pragma once

#include "engine/scene/behaviour.h"

/// Tells an editor's inspector what may be done to a dictionary.
struct SerializableDictionaryAttribute {
    const bool CanAdd;
    const bool CanRemove;
    const bool ReadonlyKey;
};

/// A component that does nothing, for scenes that try out compression.
class TestCompression final : public Engine::Behaviour {};
