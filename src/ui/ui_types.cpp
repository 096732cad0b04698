/*
 * Hands the interface types to Engine::RegisterTypes as template arguments, spread over several
 * calls. The names come from the headers included here, so a new type needs both its header and an
 * entry in one of the lists. Nested types stand beside their outer class as entries of their own.
 */
#include "ui/ui_types.h"

#include "ui/component_bases.h"
#include "ui/hyper_text_link_event.h"
#include "ui/mesh_effects.h"
#include "ui/motion_widgets.h"
#include "ui/press_widgets.h"
#include "ui/recycling_list.h"
#include "ui/scroll_number.h"
#include "ui/style_assistant.h"
#include "ui/world_following.h"

namespace Zentho::UI {

void RegisterUiTypes() {
    Engine::RegisterTypes<CollectionItem, RefCollection, ScrollItemIndexCallback, ScrollItemDragIndexCallback,
                          ScrollItemDragPressIndexCallback, RecyclingListPrefabSource, RecyclingListBase,
                          RecyclingListBase::RecyclingListDirection, RecyclingListBase::ScrollbarVisibility,
                          RecyclingList, RecyclingList::ItemType, VerticalRecyclingList, HorizontalRecyclingList>();
    Engine::RegisterTypes<UIScrollNumber, UIFlyinto, UIUpAndDown, CanvasGroupAlphaPlayCenter,
                          CanvasGroupAlphaPlayCenter::State, BtnClickAni, CustomEffects::UVAnimation>();
    // UIFollowTarget and ModelRotate are declared in Zentho rather than Zentho::UI; they need no
    // qualifier because name lookup goes on into the enclosing namespace.
    Engine::RegisterTypes<UILongPressItemScript, UISpriteSwap, UITextureSwap, UIUnderLine, UIScript, CutImage,
                          ScreenTouchFX, UICompatibility, UIFollowTarget, ModelRotate>();
    Engine::RegisterTypes<TextEx, UIComponentScript, UIComponentAsset, UIComponentEffect, UIMaskable, UISetImageScript,
                          InputFieldExtension>();
    Engine::RegisterTypes<TextSpacingEffect, ColorGradient, ColorGradient::ColorKey, ColorGradient::AlphaKey, Gradient,
                          Gradient::GradientType, Gradient::GradientBlend>();
    using namespace UIAssistant;
    // Relies on the using directive just above for names from UIAssistant, so this call cannot
    // move ahead of it.
    Engine::RegisterTypes<UIA_BaseCompStyle, UIA_NoramlImagStyle, UIA_NormalButtonStyle,
                          UIA_NormalButtonStyle::BntTransSetting, UIA_StyleData, UIA_StyleManager, UIA_BaseComponent,
                          UIA_NormalButton, UIA_NormalImage, UIA_ToggleGroupCompont, UIA_StyleDataFactory,
                          UIToolsUtility>();
    Engine::RegisterTypes<HyperTextLinkEvent, HyperlinkSystem>();
}

}  // namespace Zentho::UI
