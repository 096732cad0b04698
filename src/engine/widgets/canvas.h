#pragma once

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/sorting_layer.h"
#include "engine/widgets/ui_behaviour.h"

namespace Engine {

namespace UI {
class CanvasTree;
}

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
void Describe(TypeBuilder<RenderMode>& type);

/// Draws the graphics at and below it, in the order of the hierarchy, and lets pointers hit them. Disabling it hides
/// them all. A canvas inside another takes its mode, camera and scale from the outermost, and takes a turn of its own
/// only if it overrides sorting; the rectangle masks above it then do not apply.
class Canvas final : public UI::UIBehaviour, public Drawable {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    /// On the screen, the outermost canvas sets its own rectangle to cover it. Without a camera it is an overlay.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;

    std::string sortingLayerName = SortingLayer::kDefault;
    int sortingOrder = 0;
    bool overrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool overrides);

    /// Screen pixels to a unit; always positive. A `CanvasScaler` sets it.
    float scaleFactor() const { return rootCanvas()->mScaleFactor; }
    void SetScaleFactor(float factor);

    Ref<Canvas> rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    /// What screen points on it are seen through; none for an overlay.
    Ref<Camera> eventCamera() const;

    /// Brings layout and meshes up to date now, not just before the next picture.
    static void ForceUpdateCanvases();
    /// Raised before the layout of each frame.
    static Event<>& willRenderCanvases();

    DrawOrder Order() override;
    void Draw(Batcher& batcher) override;

private:
    friend class UI::CanvasTree;

    void OnEnable() override;
    void OnDisable() override;

    /// For an outermost canvas.
    void FitToScreen();

    float mScaleFactor = 1;
    bool mOverrideSorting = false;
};

/// Fades, locks or opens to pointers everything at and below it.
class CanvasGroup final : public UI::UIBehaviour {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    bool blocksRaycasts = true;

    float alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = Clamp01(alpha); }
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);

private:
    void OnEnable() override;
    void OnDisable() override { OnEnable(); }

    float mAlpha = 1;
    bool mInteractable = true;
};

namespace UI {

/// Scales the canvas on its object so that a layout made for one screen suits the others.
class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// `Expand` leaves the canvas at least as large as the reference on both axes, `Shrink` at most.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    static void Describe(TypeBuilder<CanvasScaler>& type);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;

    float FactorFor(Vector2 screenSize) const;
};

void Describe(TypeBuilder<CanvasScaler::ScaleMode>& type);
void Describe(TypeBuilder<CanvasScaler::ScreenMatchMode>& type);

/// Clips the graphics below it to its rectangle.
class RectMask2D final : public UIBehaviour {
private:
    void OnEnable() override;
    void OnDisable() override { OnEnable(); }
};

}  // namespace UI
}  // namespace Engine
