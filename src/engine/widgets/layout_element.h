#pragma once

#include "engine/widgets/layout.h"
#include "engine/widgets/ui_behaviour.h"

namespace Engine::UI {

/// A component whose coming and going, and whose settings, call for a new layout.
class LayoutBehaviour : public UIBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override { SetLayoutDirty(); }
    void OnTransformParentChanged() override { SetLayoutDirty(); }
    void OnRectTransformDimensionsChange() override { SetLayoutDirty(); }

    template <class T>
    void SetSetting(T& member, std::type_identity_t<T> value) {
        if (Assign(member, std::move(value)) && isActiveAndEnabled()) SetLayoutDirty();
    }
};

/// Overrules what the other components of its object want. A negative value leaves that to them.
class LayoutElement final : public LayoutBehaviour, public ILayoutElement {
public:
    static void Describe(TypeBuilder<LayoutElement>& type);

    float minWidth() const { return mWish[0].min; }
    float minHeight() const { return mWish[1].min; }
    float preferredWidth() const { return mWish[0].preferred; }
    float preferredHeight() const { return mWish[1].preferred; }
    float flexibleWidth() const { return mWish[0].flexible; }
    float flexibleHeight() const { return mWish[1].flexible; }
    /// Whether the group around it passes it over.
    bool ignoreLayout() const { return mIgnoreLayout; }

    void SetMinWidth(float size) { SetSetting(mWish[0].min, size); }
    void SetMinHeight(float size) { SetSetting(mWish[1].min, size); }
    void SetPreferredWidth(float size) { SetSetting(mWish[0].preferred, size); }
    void SetPreferredHeight(float size) { SetSetting(mWish[1].preferred, size); }
    void SetFlexibleWidth(float weight) { SetSetting(mWish[0].flexible, weight); }
    void SetFlexibleHeight(float weight) { SetSetting(mWish[1].flexible, weight); }
    void SetIgnoreLayout(bool ignore) { SetSetting(mIgnoreLayout, ignore); }

    SizeWish LayoutWish(int axis) override { return mWish[axis]; }
    int layoutPriority() const override { return 1; }

private:
    SizeWish mWish[2];
    bool mIgnoreLayout = false;
};

/// Gives its rectangle the size that its object wants.
class ContentSizeFitter final : public LayoutBehaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Describe(TypeBuilder<ContentSizeFitter>& type);

    FitMode horizontalFit() const { return mFit[0]; }
    FitMode verticalFit() const { return mFit[1]; }
    void SetHorizontalFit(FitMode mode) { SetSetting(mFit[0], mode); }
    void SetVerticalFit(FitMode mode) { SetSetting(mFit[1], mode); }

    void SetLayout(int axis) override;

private:
    FitMode mFit[2] = {};
};

void Describe(TypeBuilder<ContentSizeFitter::FitMode>& type);

/// Keeps its rectangle at a width to height ratio, by setting one side from the other.
class AspectRatioFitter final : public LayoutBehaviour, public ILayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth };

    static void Describe(TypeBuilder<AspectRatioFitter>& type);

    AspectMode aspectMode() const { return mMode; }
    void SetAspectMode(AspectMode mode) { SetSetting(mMode, mode); }
    /// Width over height, kept between a thousandth and a thousand.
    float aspectRatio() const { return mRatio; }
    void SetAspectRatio(float ratio);

    void SetLayout(int axis) override;

private:
    AspectMode mMode = AspectMode::None;
    float mRatio = 1;
};

void Describe(TypeBuilder<AspectRatioFitter::AspectMode>& type);

}  // namespace Engine::UI
