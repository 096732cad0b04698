/*
 * Keeps the mesh of a canvas graphic up to date and hands it to the batcher. Changes merely queue
 * the graphic; `RebuildMesh` later fills the mesh and lets effects alter it, and `Draw` reuses the
 * result with the current tint and transform. Maskable graphics add a clip rectangle, which also
 * limits pointer hits, and a culled flag, which skips drawing.
 */
#include "engine/widgets/graphic.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_tree.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rebuild_queue.h"

namespace Engine::UI {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Property("color", &Graphic::color, &Graphic::SetColor, Stored)
        .Field("raycastTarget", &Graphic::raycastTarget, Stored)
        .Field("material", &Graphic::material, Stored)
        .Property("canvas", &Graphic::canvas)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetAllDirty", &Graphic::SetAllDirty);
}

Ref<Canvas> Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

void Graphic::OnEnable() {
    CanvasTree::MarkChanged();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    CanvasTree::MarkChanged();
    SetLayoutDirty();
}

void Graphic::SetVerticesDirty() {
    // The flag keeps a graphic from being queued twice before `RebuildMesh` clears it. It is set
    // after the active test, so an inactive graphic leaves it alone and can still queue itself in
    // `OnEnable`.
    if (isActiveAndEnabled() && !std::exchange(mIsQueued, true)) RebuildQueue::AddGraphic(this);
}

void Graphic::SetAllDirty() {
    if (isActiveAndEnabled()) SetLayoutDirty();
    SetVerticesDirty();
}

void Graphic::RebuildMesh() {
    // Cleared first, so that a change made while the mesh is being filled queues another rebuild.
    mIsQueued = false;
    mMesh.Clear();
    OnPopulateMesh(mMesh);
    for (const auto& component : gameObject()->components()) {
        if (auto* effect = Running<BaseMeshEffect>(*component)) effect->ModifyMesh(mMesh);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vertices) {
    vertices.AddQuad(rectTransform()->rect(), {0, 0, 1, 1}, Color32::From(mColor));
}

DrawItem Graphic::ToDrawItem(float alpha) const {
    // The given alpha scales the tint's own: 0.5 on a tint of 0.5 draws at 0.25, with the mesh
    // untouched.
    return {mMesh.vertices,
            mMesh.indices,
            material.get(),
            mainTexture(),
            transform()->localToWorldMatrix(),
            tint.WithAlpha(tint.a * alpha)};
}

void Graphic::Draw(Batcher& batcher, float alpha) const {
    batcher.Add(ToDrawItem(alpha));
}

bool Graphic::Covers(Vector3 worldPoint) const {
    const RectTransform& rect = *rectTransform();
    const Vector3 scale = rect.lossyScale();
    // A zero scale on x or y flattens the graphic and leaves no inverse to map the point through,
    // so it is tested first.
    return scale.x != 0 && scale.y != 0 && rect.rect().Contains(rect.InverseTransformPoint(worldPoint));
}

void MaskableGraphic::Describe(TypeBuilder<MaskableGraphic>& type) {
    type.Base<Graphic>()
        .Field("maskable", &MaskableGraphic::maskable, Stored)
        .Field("maskInteraction", &MaskableGraphic::maskInteraction, Stored);
}

void MaskableGraphic::SetClipRect(Rect rect, bool valid) {
    mClip = valid ? std::optional(rect) : std::nullopt;
}

void MaskableGraphic::Cull(Rect rect, bool valid) {
    const Ref<RectTransform> own = rectTransform();
    // An invalid rectangle also clears the flag, so that the graphic is drawn again once no mask
    // applies.
    mIsCulled = valid && own && !rect.Overlaps(WorldRectOf(*own));
}

void MaskableGraphic::Draw(Batcher& batcher, float alpha) const {
    if (mIsCulled) return;
    DrawItem item = ToDrawItem(alpha);
    item.clip = mClip;
    item.maskInteraction = maskInteraction;
    batcher.Add(item);
}

bool MaskableGraphic::Covers(Vector3 worldPoint) const {
    return (!mClip || mClip->Contains(worldPoint)) && Graphic::Covers(worldPoint);
}

void BaseMeshEffect::Describe(TypeBuilder<BaseMeshEffect>& type) {
    type.Base<UIBehaviour>();
}

void BaseMeshEffect::SetVerticesDirty() const {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

Rect WorldRectOf(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Starts from a corner, as starting from the origin would include that too. A square of side
    // 100 turned by 45 degrees gives one of about 141.
    Bounds bounds{corners.front()};
    for (const Vector3& corner : corners) bounds.Encapsulate(corner);
    return Rect::MinMax(bounds.min(), bounds.max());
}

}  // namespace Engine::UI
