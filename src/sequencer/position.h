#pragma once

#include <string>

#include "engine/core/maths.h"
#include "engine/scene/transform.h"

namespace Ravo {

class FSequenceBridge;
class PPosition;

/// A place in the scene: a bound actor or a descendant of it, a space, and an offset that may be turned.
class FPosition {
public:
    static void Describe(Engine::TypeBuilder<FPosition>& type);

    /// A position that names its actor by binding name; an empty stored name becomes the key of its slots.
    static FPosition FromMessage(const PPosition& message);
    /// Writes the binding name, not the slots, so that it reads back by name.
    PPosition ToMessage() const;

    int ReferenceType = 0;
    int RelativeBinding = 0;
    int AbsoluteBinding = 0;
    std::string BindingName;
    std::string TransformPath;
    int SpaceType = 0;
    Engine::Vector3 Offset{0};
    int OffsetNormalizeType = 0;

    Engine::Ref<Engine::Transform> GetRootTransform(FSequenceBridge& bridge) const;
    /// Cached; a path that names nothing is forgotten and the root serves.
    Engine::Ref<Engine::Transform> GetTransform(FSequenceBridge& bridge);
    void ReBinding() { mPositionTransform = nullptr; }
    Engine::Vector3 GetPosition(FSequenceBridge* bridge, bool forceSpace = false, int space = 0);

private:
    Engine::Ref<Engine::Transform> mPositionTransform;
};

}  // namespace Ravo
