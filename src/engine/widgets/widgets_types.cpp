/*
 * Registers the interface's types for reflection in one call, after those of rendering and input.
 * The types go in as groups by purpose: canvases, input events, the listener lists that scripts
 * hold, graphics, controls, layout and, last, joysticks with the translucent image. Nested
 * enumerations and the controls' event types have entries of their own.
 */
#include "engine/widgets/widgets_types.h"

#include "engine/input/input_types.h"
#include "engine/render/render_types.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_tree.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/event_relay.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/gui.h"
#include "engine/widgets/hit_testers.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/input_sources.h"
#include "engine/widgets/joystick.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rebuild_queue.h"
#include "engine/widgets/rect_transform_utility.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/shadow.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/translucent_image.h"
#include "engine/widgets/ui_events.h"

namespace Engine {

// The directive for `UI` stays inside the function, so the lists can use short names without
// opening that namespace to the rest of `Engine`.
void RegisterWidgetsTypes() {
    using namespace UI;
    RegisterRenderTypes();
    RegisterInputTypes();
    RegisterTypes<Canvas, RenderMode, CanvasGroup, CanvasScaler, CanvasScaler::ScaleMode, CanvasScaler::ScreenMatchMode,
                  RectMask2D, RectTransformUtility, GUI, CanvasTree, RebuildQueue>();
    RegisterTypes<EventSystem, EventInfo, PointerEventData, PointerEventData::InputButton, DirectionEvent,
                  StepDirection, PointerHit, InputSource, TouchInputSource, MouseTouchInputSource, HitTester,
                  GraphicHitTester, ColliderHitTester, EventRelay, EventRelay::Entry, EventRelayKind, Gesture,
                  GestureKind, Gestures>();
    // These are the five kinds instantiated in `ui_events.cpp`, with their base; a new kind needs
    // a name and an instantiation there as well as an entry here.
    RegisterTypes<UIEventBase, UIEvent<>, UIEvent<bool>, UIEvent<float>, UIEvent<const std::string&>,
                  UIEvent<Vector2>>();
    RegisterTypes<BaseMeshEffect, Shadow, Outline, VertexHelper, Image, Image::Type, Image::FillMethod, RawImage, Text,
                  HyperText, HyperText::LinkInfo, TextAnchor, FontStyle, HorizontalWrapMode, VerticalWrapMode>();
    // `Selectable` and `TrackControl` appear in this list only through their nested types, while
    // `Button`, `Toggle` and `Slider` are named themselves.
    RegisterTypes<Selectable::Transition, ColorBlock, SpriteState, Navigation, Navigation::Mode, Button,
                  ButtonClickEvent, Toggle, Toggle::ValueChangedEvent, ToggleGroup, Slider, SliderEvent, Scrollbar,
                  TrackControl::Direction, InputField, InputField::ContentType, InputField::ValueChangedEvent,
                  InputField::EndEditEvent, ScrollRect, ScrollRectEvent, MovementType, Dropdown, DropdownEvent,
                  DropdownOption, DropdownItem>();
    RegisterTypes<LayoutElement, ContentSizeFitter, ContentSizeFitter::FitMode, AspectRatioFitter,
                  AspectRatioFitter::AspectMode, RectOffset, HorizontalLayoutGroup, VerticalLayoutGroup,
                  GridLayoutGroup, GridLayoutGroup::Constraint, LayoutUtility, LayoutRebuilder>();
    RegisterTypes<Joystick, FloatingJoystick, DynamicJoystick, TranslucentImage>();
}

}  // namespace Engine
