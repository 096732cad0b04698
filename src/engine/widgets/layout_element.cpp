/*
 * Sizes single objects during layout: one component states wishes, and two fitters turn wishes or
 * a ratio into a size. ContentSizeFitter reads the merged wishes of its object through
 * LayoutUtility::GetWish, while AspectRatioFitter looks only at the rectangle's current size. A
 * call of SetLayout writes at most the axis it is given, so a height that follows from a width
 * needs the width pass first.
 */
#include "engine/widgets/layout_element.h"

namespace Engine::UI {

void LayoutBehaviour::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    using T = LayoutElement;
    type.Property("minWidth", &T::minWidth, &T::SetMinWidth, Stored)
        .Property("minHeight", &T::minHeight, &T::SetMinHeight, Stored)
        .Property("preferredWidth", &T::preferredWidth, &T::SetPreferredWidth, Stored)
        .Property("preferredHeight", &T::preferredHeight, &T::SetPreferredHeight, Stored)
        .Property("flexibleWidth", &T::flexibleWidth, &T::SetFlexibleWidth, Stored)
        .Property("flexibleHeight", &T::flexibleHeight, &T::SetFlexibleHeight, Stored)
        .Property("ignoreLayout", &T::ignoreLayout, &T::SetIgnoreLayout, Stored);
}

void Describe(TypeBuilder<ContentSizeFitter::FitMode>& type) {
    using enum ContentSizeFitter::FitMode;
    type.Value("Unconstrained", Unconstrained).Value("MinSize", MinSize).Value("PreferredSize", PreferredSize);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    using T = ContentSizeFitter;
    type.Property("horizontalFit", &T::horizontalFit, &T::SetHorizontalFit, Stored)
        .Property("verticalFit", &T::verticalFit, &T::SetVerticalFit, Stored);
}

void ContentSizeFitter::SetLayout(int axis) {
    // The size on this axis stays as it is, free for a parent group or a script to set.
    if (mFit[axis] == FitMode::Unconstrained) return;
    const SizeWish wish = LayoutUtility::GetWish(*rectTransform(), axis);
    rectTransform()->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis),
                                               mFit[axis] == FitMode::MinSize ? wish.min : wish.preferred);
}

void Describe(TypeBuilder<AspectRatioFitter::AspectMode>& type) {
    using enum AspectRatioFitter::AspectMode;
    type.Value("None", None)
        .Value("WidthControlsHeight", WidthControlsHeight)
        .Value("HeightControlsWidth", HeightControlsWidth);
}

void AspectRatioFitter::Describe(TypeBuilder<AspectRatioFitter>& type) {
    using T = AspectRatioFitter;
    type.Property("aspectMode", &T::aspectMode, &T::SetAspectMode, Stored)
        .Property("aspectRatio", &T::aspectRatio, &T::SetAspectRatio, Stored);
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // NaN is caught first because it compares false with both bounds. The lower bound keeps the
    // division in SetLayout finite: a ratio of 0 becomes 0.001.
    SetSetting(mRatio, std::isnan(ratio) ? 1 : Clamp(ratio, 0.001f, 1000.0f));
}

void AspectRatioFitter::SetLayout(int axis) {
    using enum AspectMode;
    // The axis that is written, not the one that is read. For None it is -1, which matches neither
    // pass.
    const int controlled = mMode == WidthControlsHeight ? 1 : mMode == HeightControlsWidth ? 0 : -1;
    if (axis != controlled) return;
    const Vector2 size = rectTransform()->rect().size();
    // At a ratio of 2, a width of 200 gives a height of 100, and a height of 100 gives a width of
    // 200. In the width pass the height read here is the one from before this layout's height
    // pass.
    rectTransform()->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis),
                                               axis == 1 ? size.x / mRatio : size.y * mRatio);
}

}  // namespace Engine::UI
