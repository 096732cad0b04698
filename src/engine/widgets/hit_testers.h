#pragma once

#include <vector>

#include "engine/widgets/pointer_events.h"
#include "engine/widgets/ui_behaviour.h"

namespace Engine::UI {

/// Finds what lies under a pointer for the event system. Each enabled one takes part.
class HitTester : public UIBehaviour {
public:
    static void Describe(TypeBuilder<HitTester>& type);

    /// The camera that its hits are seen through; none for an overlay.
    virtual Ref<Camera> eventCamera() const = 0;
    /// Adds what lies under the pointer, the frontmost first.
    virtual void Raycast(const PointerEventData& event, std::vector<PointerHit>& hits) const = 0;
    std::vector<PointerHit> RaycastAt(const PointerEventData& event) const;

    /// What every canvas and every enabled tester find under the pointer: the interface first, frontmost first, then
    /// the scene, nearest first. A canvas without a tester of its own is tested as if it had one.
    static std::vector<PointerHit> RaycastAll(const PointerEventData& event);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The tester of the canvas on its object and of the canvases nested in it. Disabled, it leaves them deaf to pointers.
class GraphicHitTester final : public HitTester {
public:
    static void Describe(TypeBuilder<GraphicHitTester>& type);

    Ref<Camera> eventCamera() const override;
    void Raycast(const PointerEventData& event, std::vector<PointerHit>& hits) const override;
};

/// Finds the nearest collider that the camera on its object sees under the pointer.
class ColliderHitTester final : public HitTester {
public:
    static void Describe(TypeBuilder<ColliderHitTester>& type);

    /// The layers that it tests, within those that the camera sees.
    int eventMask = -1;

    Ref<Camera> eventCamera() const override;
    void Raycast(const PointerEventData& event, std::vector<PointerHit>& hits) const override;
};

}  // namespace Engine::UI
