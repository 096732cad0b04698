/*
 * Places canvases on the screen or in the world, works out their drawing order and leaves the
 * drawing itself to CanvasTree. Enabling a canvas adds it to the tree and, for a root, fits it to
 * the screen: CanvasScaler::FactorFor picks the scale, SetScaleFactor limits it, and FitToScreen
 * derives size and local scale from it. The event camera comes from the outermost canvas, so
 * nested ones follow their root.
 */
#include "engine/widgets/canvas.h"

#include "engine/core/immortal.h"
#include "engine/render/graphics.h"
#include "engine/widgets/canvas_tree.h"
#include "engine/widgets/selectable.h"

namespace Engine {

using UI::CanvasTree;

void Describe(TypeBuilder<RenderMode>& type) {
    using enum RenderMode;
    type.Value("ScreenSpaceOverlay", ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", ScreenSpaceCamera)
        .Value("WorldSpace", WorldSpace);
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode, Stored)
        .Field("worldCamera", &Canvas::worldCamera, Stored)
        .Field("planeDistance", &Canvas::planeDistance, Stored)
        .Field("sortingLayerName", &Canvas::sortingLayerName, Stored)
        .Field("sortingOrder", &Canvas::sortingOrder, Stored)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting, Stored)
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
        .Property("rootCanvas", &Canvas::rootCanvas)
        .Property("isRootCanvas", &Canvas::isRootCanvas)
        .Static("ForceUpdateCanvases", ForceUpdateCanvases)
        .StaticField("willRenderCanvases", &willRenderCanvases());
}

void Canvas::SetOverrideSorting(bool overrides) {
    if (Assign(mOverrideSorting, overrides)) CanvasTree::MarkChanged();
}

void Canvas::SetScaleFactor(float factor) {
    // The lower limit also keeps FitToScreen from dividing by zero: a factor of 0 is held at 0.01.
    if (Assign(mScaleFactor, Clamp(factor, 0.01f, 100))) CanvasTree::MarkChanged();
}

Ref<Canvas> Canvas::rootCanvas() const {
    Ref<Canvas> root = const_cast<Canvas*>(this);
    // Goes on to the top instead of stopping at the first match, so the last one found, the
    // outermost, wins. A canvas with none above it is its own root.
    for (Ref<Transform> level = transform(); level; level = level->parent()) {
        if (const Ref<Canvas> outer = level->GetComponent<Canvas>()) root = outer;
    }
    return root;
}

Ref<Camera> Canvas::eventCamera() const {
    const Canvas& root = *rootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // A root in ScreenSpaceCamera mode answers its `worldCamera` even when that is null, and
    // FitToScreen and Order then treat it as an overlay. A world-space root without one falls back
    // to the main camera.
    return root.worldCamera || root.renderMode == RenderMode::ScreenSpaceCamera ? root.worldCamera : Camera::main();
}

void Canvas::ForceUpdateCanvases() {
    CanvasTree::Update();
}

Event<>& Canvas::willRenderCanvases() {
    // A type of its own, because Immortal keeps one object per type and a plain Event could be
    // shared with other code.
    struct WillRender : Event<> {};
    return Immortal<WillRender>();
}

void Canvas::OnEnable() {
    CanvasTree::Add(*this);
    SetShown(true);
    if (isRootCanvas()) FitToScreen();
}

void Canvas::OnDisable() {
    CanvasTree::Remove(*this);
    SetShown(false);
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::WorldSpace) return;
    const Camera* camera = eventCamera().get();
    const Vector2 screen = camera ? camera->pixelRect().size() : Graphics::SizeOf(nullptr);
    // Before the layout below, which reads `mScaleFactor`. With no enabled scaler the factor set
    // earlier stays.
    if (const auto scaler = GetComponent<UI::CanvasScaler>(); scaler && scaler->enabled())
        SetScaleFactor(scaler->FactorFor(screen));

    RectTransform& rect = *rectTransform();
    if (camera) {
        const Transform& eye = *camera->transform();
        // World units covered by one pixel at the plane's distance. With a half height of 5 and
        // 1000 pixels it is 0.01; at factor 2 the local scale is 0.02 and the height 500, and 500
        // times 0.02 fills the 10 units in view.
        const float unitsPerPixel = 2 * camera->HalfSizeAt(planeDistance).y / std::max(screen.y, 1.0f);
        rect.SetPosition(eye.position() + eye.forward() * planeDistance);
        rect.SetRotation(eye.rotation());
        rect.SetLocalScale(Vector3(unitsPerPixel * mScaleFactor));
    } else {
        // Without a camera one unit is one pixel: a 1920 by 1080 screen puts the centre at 960,
        // 540.
        rect.SetPosition({screen * 0.5f, 0});
        rect.SetRotation({});
        rect.SetLocalScale(Vector3(mScaleFactor));
    }
    rect.SetPivot(Vector2(0.5f));
    rect.SetSizeDelta(screen / mScaleFactor);
}

DrawOrder Canvas::Order() {
    const bool isOnScreen = rootCanvas()->renderMode != RenderMode::WorldSpace;
    const Camera* camera = eventCamera().get();
    // Nested canvases take render mode, camera and position from the root, but layer and sorting
    // from themselves.
    return {.isOverlay = isOnScreen && !camera,
            .onlyCamera = isOnScreen ? camera : nullptr,
            .layer = gameObject()->layer(),
            .sortingLayer = SortingLayer::ValueOf(sortingLayerName),
            .sortingOrder = sortingOrder,
            .bounds = {rootCanvas()->transform()->position()}};
}

void Canvas::Draw(Batcher& batcher) {
    CanvasTree::Draw(*this, batcher);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha, Stored)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable, Stored)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, Stored);
}

void CanvasGroup::SetInteractable(bool interactable) {
    // OnEnable doubles as the refresh here. An inactive group skips it, since enabling the group
    // runs it later.
    if (Assign(mInteractable, interactable) && isActiveAndEnabled()) OnEnable();
}

void CanvasGroup::OnEnable() {
    CanvasTree::MarkChanged();
    for (const auto control : GetComponentsInChildren<UI::Selectable>()) control->ShowState();
}

namespace UI {

void Describe(TypeBuilder<CanvasScaler::ScaleMode>& type) {
    using enum CanvasScaler::ScaleMode;
    type.Value("ConstantPixelSize", ConstantPixelSize).Value("ScaleWithScreenSize", ScaleWithScreenSize);
}

void Describe(TypeBuilder<CanvasScaler::ScreenMatchMode>& type) {
    using enum CanvasScaler::ScreenMatchMode;
    type.Value("MatchWidthOrHeight", MatchWidthOrHeight).Value("Expand", Expand).Value("Shrink", Shrink);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode, Stored)
        .Field("scaleFactor", &CanvasScaler::scaleFactor, Stored)
        .Field("referenceResolution", &CanvasScaler::referenceResolution, Stored)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode, Stored)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, Stored);
}

float CanvasScaler::FactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    const Vector2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        // For a 1600 by 900 screen and an 800 by 600 reference the ratios are 2 and 1.5. Expand
        // takes 1.5, giving a canvas of about 1067 by 600, which holds the whole reference; Shrink
        // takes 2, giving 800 by 450, which stays within it.
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        // Between the logarithms, so that half as wide and twice as high cancel out.
        default: return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), matchWidthOrHeight));
    }
}

void RectMask2D::OnEnable() {
    CanvasTree::MarkChanged();
}

}  // namespace UI
}  // namespace Engine
