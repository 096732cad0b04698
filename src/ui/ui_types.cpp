#include "ui/ui_types.h"

#include "ui/mesh_effects.h"
#include "ui/motion_widgets.h"
#include "ui/press_widgets.h"
#include "ui/recycling_list.h"
#include "ui/scroll_number.h"
#include "ui/world_following.h"

namespace Zentho::UI {

void RegisterUiTypes() {
    Engine::RegisterTypes<CollectionItem, RefCollection, ScrollItemIndexCallback, ScrollItemDragIndexCallback,
                          ScrollItemDragPressIndexCallback, RecyclingListPrefabSource, RecyclingListBase,
                          RecyclingListBase::RecyclingListDirection, RecyclingListBase::ScrollbarVisibility,
                          RecyclingList, RecyclingList::ItemType, VerticalRecyclingList, HorizontalRecyclingList>();
    Engine::RegisterTypes<UIScrollNumber, UIFlyinto, UIUpAndDown, CanvasGroupAlphaPlayCenter,
                          CanvasGroupAlphaPlayCenter::State, BtnClickAni, CustomEffects::UVAnimation>();
    Engine::RegisterTypes<UILongPressItemScript, UISpriteSwap, UITextureSwap, UIUnderLine, UIScript, CutImage,
                          ScreenTouchFX, UICompatibility, UIFollowTarget, ModelRotate>();
    Engine::RegisterTypes<TextSpacingEffect, ColorGradient, ColorGradient::ColorKey, ColorGradient::AlphaKey, Gradient,
                          Gradient::GradientType, Gradient::GradientBlend>();
}

}  // namespace Zentho::UI
