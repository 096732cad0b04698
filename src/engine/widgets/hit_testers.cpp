/*
 * Finds what lies under a pointer, among canvas graphics and scene colliders.
 * `HitTester::RaycastAll` gathers the graphics first, in the order the canvas tree gives, then
 * asks the other enabled testers and sorts their hits by distance behind them. Testers enter a
 * shared list when enabled and leave it when disabled.
 */
#include "engine/widgets/hit_testers.h"

#include "engine/animation/collider.h"
#include "engine/core/immortal.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_tree.h"
#include "engine/widgets/rect_transform_utility.h"

namespace Engine::UI {
namespace {

// Plain pointers that own nothing: `OnDisable` must take a tester out before it dies. The list
// must not change while `RaycastAll` walks it.
std::vector<const HitTester*>& Enabled() {
    return Immortal<std::vector<const HitTester*>>();
}

/// The graphics under the pointer, frontmost first, each with the tester of its canvas, if that is enabled.
void AddGraphicHits(const PointerEventData& event, const GraphicHitTester* only, std::vector<PointerHit>& hits) {
    for (const Ref<Graphic> graphic : CanvasTree::GraphicsAt(event.position)) {
        const Ref<Canvas> canvas = graphic->canvas()->rootCanvas();
        const Ref<GraphicHitTester> tester = canvas->GetComponent<GraphicHitTester>();
        // With `only`, graphics of other canvases are skipped. Without it, a canvas that has no
        // tester still counts, with a null tester in its hits, while one whose tester is disabled
        // does not. The tester is sought on the root canvas, so one on a nested canvas finds
        // nothing.
        if (only ? tester.get() != only : tester && !tester->isActiveAndEnabled()) continue;
        const Ref<Camera> camera = canvas->eventCamera();
        const Vector3 point =
            RectTransformUtility::ScreenToWorld(*graphic->transform(), event.position, camera).value_or(Vector3());
        const float distance = camera ? glm::distance(camera->transform()->position(), point) : 0;
        hits.push_back({graphic->gameObject(), tester.get(), distance, event.position, point});
    }
}

}  // namespace

void HitTester::Describe(TypeBuilder<HitTester>& type) {
    type.Name("Engine.EventSystems.HitTester")
        .Base<UIBehaviour>()
        .Property("eventCamera", &HitTester::eventCamera)
        .Method("Raycast", &HitTester::RaycastAt)
        .Static("RaycastAll", RaycastAll);
}

std::vector<PointerHit> HitTester::RaycastAt(const PointerEventData& event) const {
    std::vector<PointerHit> hits;
    Raycast(event, hits);
    return hits;
}

std::vector<PointerHit> HitTester::RaycastAll(const PointerEventData& event) {
    std::vector<PointerHit> hits;
    AddGraphicHits(event, nullptr, hits);
    // An index, as adding hits may move the vector's storage and invalidate an iterator.
    const auto scene = static_cast<std::ptrdiff_t>(hits.size());
    for (const HitTester* tester : Enabled()) {
        // The graphics are already in the list, so their testers are passed over to avoid double
        // hits.
        if (!dynamic_cast<const GraphicHitTester*>(tester)) tester->Raycast(event, hits);
    }
    // Graphics keep their place whatever their distance: two graphics, then colliders at 7 and 3,
    // end as the two graphics, 3, 7. Ties stay in the order in which the testers were enabled.
    std::ranges::stable_sort(hits.begin() + scene, hits.end(), {}, &PointerHit::distance);
    return hits;
}

void HitTester::OnEnable() {
    Enabled().push_back(this);
}

void HitTester::OnDisable() {
    std::erase(Enabled(), this);
}

void GraphicHitTester::Describe(TypeBuilder<GraphicHitTester>& type) {
    type.Name("Engine.EventSystems.GraphicHitTester").Base<HitTester>();
}

Ref<Camera> GraphicHitTester::eventCamera() const {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

void GraphicHitTester::Raycast(const PointerEventData& event, std::vector<PointerHit>& hits) const {
    AddGraphicHits(event, this, hits);
}

void ColliderHitTester::Describe(TypeBuilder<ColliderHitTester>& type) {
    type.Name("Engine.EventSystems.ColliderHitTester")
        .Base<HitTester>()
        .Field("eventMask", &ColliderHitTester::eventMask, Stored);
}

Ref<Camera> ColliderHitTester::eventCamera() const {
    return GetComponent<Camera>();
}

void ColliderHitTester::Raycast(const PointerEventData& event, std::vector<PointerHit>& hits) const {
    const Ref<Camera> camera = eventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(event.position);
    // Both masks must allow a layer: 5 & 6 leaves 4, so just layer 2 could be picked.
    const Ref<Collider> collider = Collider::Pick(ray, eventMask & camera->cullingMask);
    if (!collider) return;
    // `Pick` tells which collider but not where, so the ray is cast again at that one; without a
    // result the point is the ray's start.
    const Vector3 point = ray.GetPoint(collider->Raycast(ray).value_or(0));
    const float distance = glm::distance(camera->transform()->position(), point);
    const Ref<HitTester> self = const_cast<ColliderHitTester*>(this);
    hits.push_back({collider->gameObject(), self, distance, event.position, point});
}

}  // namespace Engine::UI
