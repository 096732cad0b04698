// The callback types that script functions may become, each with the name of its constructor. A member whose type is
// missing here refuses every script function; the registries' test says which are.

#include "app/registries.h"
#include "engine/content/sprite.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/pathfinding/path.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/web/web_view.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/text.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/event.h"
#include "sequencer/sequence.h"
#include "ui/ref_collection.h"

using namespace Engine;

namespace Zentho::App {
namespace {

using Scripting::Delegate;
using Text = std::string;
using Pointer = std::shared_ptr<Engine::UI::PointerEventData>;
/// Runs one handler of a component with the event's data, which is none for those that take no pointer.
using EventFunction = void(Ref<Component>, Pointer);
using NavGraph = std::shared_ptr<AI::NavMeshData>;

// Pairs a C++ signature with the dotted name of the constructor scripts call for it. The compiler
// checks neither half against the other, so a wrong name still builds. One signature may stand
// under several names, each needing its own row: void() serves Runtime.Action and
// Motion.Tweening.TweenCallback alike, and seventeen rows share EventFunction. A prefix that names
// a class must match that class's name in script_types.cpp:
// Skeletal.AnimationState.TrackEntryDelegate belongs inside the type listed there as
// Skeletal.AnimationState. Row order counts too, because modules follow the order of first naming.
// UI types are spelled Engine::UI:: or Zentho::UI:: in full, since a bare UI:: would find
// Zentho's.
constexpr Scripting::Binding kDelegates[] = {
    Delegate<void()>("Runtime.Action"),
    Delegate<void()>("Engine.Events.UIAction"),
    Delegate<bool(int)>("Runtime.Predicate_int"),
    Delegate<void(int)>("Runtime.Action_int"),
    Delegate<int(int, int)>("Runtime.Comparison_int"),
    Delegate<int(int)>("Runtime.Func_int_int"),

    Delegate<void()>("Motion.Tweening.TweenCallback"),
    Delegate<float()>("Motion.Tweening.Core.Getter_float"),
    Delegate<void(float)>("Motion.Tweening.Core.Setter_float"),
    Delegate<std::int32_t()>("Motion.Tweening.Core.Getter_int"),
    Delegate<void(std::int32_t)>("Motion.Tweening.Core.Setter_int"),
    Delegate<std::uint32_t()>("Motion.Tweening.Core.Getter_uint"),
    Delegate<void(std::uint32_t)>("Motion.Tweening.Core.Setter_uint"),
    Delegate<std::int64_t()>("Motion.Tweening.Core.Getter_long"),
    Delegate<void(std::int64_t)>("Motion.Tweening.Core.Setter_long"),
    Delegate<std::uint64_t()>("Motion.Tweening.Core.Getter_ulong"),
    Delegate<void(std::uint64_t)>("Motion.Tweening.Core.Setter_ulong"),
    Delegate<Text()>("Motion.Tweening.Core.Getter_string"),
    Delegate<void(Text)>("Motion.Tweening.Core.Setter_string"),
    Delegate<Vector2()>("Motion.Tweening.Core.Getter_Engine_Vector2"),
    Delegate<void(Vector2)>("Motion.Tweening.Core.Setter_Engine_Vector2"),
    Delegate<Vector3()>("Motion.Tweening.Core.Getter_Engine_Vector3"),
    Delegate<void(Vector3)>("Motion.Tweening.Core.Setter_Engine_Vector3"),
    Delegate<Vector4()>("Motion.Tweening.Core.Getter_Engine_Vector4"),
    Delegate<void(Vector4)>("Motion.Tweening.Core.Setter_Engine_Vector4"),
    Delegate<Quaternion()>("Motion.Tweening.Core.Getter_Engine_Quaternion"),
    Delegate<void(Quaternion)>("Motion.Tweening.Core.Setter_Engine_Quaternion"),
    Delegate<Color()>("Motion.Tweening.Core.Getter_Engine_Color"),
    Delegate<void(Color)>("Motion.Tweening.Core.Setter_Engine_Color"),
    Delegate<Rect()>("Motion.Tweening.Core.Getter_Engine_Rect"),
    Delegate<void(Rect)>("Motion.Tweening.Core.Setter_Engine_Rect"),
    Delegate<Engine::UI::RectOffset()>("Motion.Tweening.Core.Getter_Engine_RectOffset"),
    Delegate<void(Engine::UI::RectOffset)>("Motion.Tweening.Core.Setter_Engine_RectOffset"),

    Delegate<void(Ref<RectTransform>)>("Engine.RectTransform.ReapplyDrivenProperties"),
    Delegate<void(Ref<Camera>)>("Engine.Camera.CameraCallback"),
    Delegate<void(Text, bool, Text)>("Engine.Application.AdvertisingIdentifierCallback"),
    Delegate<void()>("Engine.Application.LowMemoryCallback"),
    Delegate<void(Text, Text, LogType)>("Engine.Application.LogCallback"),

    Delegate<void(bool)>("Runtime.Action_bool"),
    Delegate<bool()>("Runtime.Func_bool"),
    Delegate<std::vector<float>(int)>("Engine.AudioClip.SampleReader"),
    Delegate<void(int)>("Engine.AudioClip.SetPositionCallback"),
    Delegate<void(std::shared_ptr<AsyncOperation>)>("Runtime.Action_Engine_AsyncOperation"),

    Delegate<void(Scene, LoadSceneMode)>("Engine.Events.UIAction_Engine_Scene_Engine_LoadSceneMode"),
    Delegate<void(Scene)>("Engine.Events.UIAction_Engine_Scene"),
    Delegate<void(Scene, Scene)>("Engine.Events.UIAction_Engine_Scene_Engine_Scene"),

    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IPointerEnterHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IPointerExitHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IPointerDownHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IPointerUpHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IPointerClickHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IInitializePotentialDragHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IBeginDragHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IDragHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IEndDragHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IDropHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IScrollHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IUpdateSelectedHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_ISelectHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IDeselectHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_IMoveHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_ISubmitHandler"),
    Delegate<EventFunction>("Engine.EventSystems.ExecuteEvents.EventFunction_ICancelHandler"),

    Delegate<Text(Text, int, Text)>("Engine.UI.InputField.OnValidateInput"),
    Delegate<float(Ref<Engine::UI::LayoutElement>)>("Runtime.Func_Engine_UI_LayoutElement_float"),
    Delegate<void()>("Engine.Canvas.WillRenderCanvases"),
    Delegate<void()>("Engine.AI.NavMesh.OnNavMeshPreUpdate"),
    Delegate<void(float)>("Engine.Events.UIAction_float"),
    Delegate<void(Text)>("Engine.Events.UIAction_string"),
    Delegate<void(bool)>("Engine.Events.UIAction_bool"),

    Delegate<void(Text, Text)>("Zentho.HttpHelper.HttpCallBack"),

    Delegate<void(Vector2)>("Engine.Events.UIAction_Engine_Vector2"),
    Delegate<void(Text, Ref<Sprite>)>("Runtime.Action_string_Engine_Sprite"),
    Delegate<void(Value)>("Runtime.Action_object"),
    Delegate<void(Text)>("Runtime.Action_string"),

    Delegate<void(float)>("Zentho.ModelRotate.OnRotated"),
    Delegate<void(bool)>("Zentho.UIFollowTarget.OnVisibilityChange"),
    Delegate<bool(Vector3, float)>("Zentho.FollowTarget.OnFollow"),

    Delegate<void(Text, Text)>("Runtime.Action_string_string"),
    Delegate<void(bool, Text)>("Runtime.Action_bool_string"),
    Delegate<void(Text, Text, LogType)>("CrashReportAgent.LogCallback"),
    Delegate<std::map<Text, Text>()>("Runtime.Func_Runtime_Collections_Dictionary_string_string"),
    Delegate<void(Text, Text, int, Text)>("Runtime.Action_string_string_int_string"),
    Delegate<void(int, int)>("Runtime.Action_int_int"),

    Delegate<void(Text)>("WebViewObject.PageStarted"),
    Delegate<void(Text)>("WebViewObject.PageFinished"),
    Delegate<void(Text)>("WebViewObject.PageErrorReceived"),
    Delegate<void(Text)>("WebViewObject.MessageReceived"),
    Delegate<bool()>("WebViewObject.ShouldClose"),
    Delegate<void(int)>("WebViewObject.KeyCodeReceived"),
    Delegate<void(Text)>("WebViewObject.OrientationChanged"),
    Delegate<void()>("WebViewObject.WebContentProcessTerminated"),
    Delegate<void(Engine::WebViewResult)>("Runtime.Action_WebViewResult"),

    Delegate<void(std::uint16_t, Bytes)>("Runtime.Action_ushort_bytes"),
    Delegate<void(bool, Text, bool, bool)>("Runtime.Action_bool_string_bool_bool"),
    Delegate<void(bool, Text, bool)>("Runtime.Action_bool_string_bool"),
    Delegate<void(Text, Text, Value)>("Runtime.Action_string_string_object"),
    Delegate<void(Text, bool)>("Runtime.Action_string_bool"),
    Delegate<void(Text, Ref<Object>)>("Runtime.Action_string_Engine_Object"),
    Delegate<void(Text, Scene)>("Runtime.Action_string_Engine_Scene"),

    Delegate<void(int, Bytes)>("Zentho.Lua.NetProxy.OnDispatch"),
    Delegate<Bytes(Text)>("Zentho.Locale.UTF8Dictionary.LoadFunction"),
    Delegate<void()>("Zentho.Locale.UTF8Dictionary.OnLocalizeNotification"),

    Delegate<void(Ref<Ravo::FSequence>)>("Runtime.Action_Ravo_FSequence"),
    Delegate<Text(Text)>("Ravo.FSequenceAdapter.AssetPathHookDelegate"),
    Delegate<void(Ref<Ravo::FEvent>)>("Ravo.FSequenceAdapter.EventTriggerEventHandler"),
    Delegate<void(Ref<Ravo::FEvent>)>("Ravo.FSequenceAdapter.EventFinishEventHandler"),
    Delegate<void(Ref<Ravo::FSequence>)>("Ravo.FSequenceAdapter.SequenceFinishEventHandler"),
    Delegate<std::shared_ptr<Ravo::PTimeline>(Text)>("Runtime.Func_string_Ravo_PTimeline"),

    Delegate<void(Ref<Object>, Text)>("Engine.Events.UIAction_Engine_Object_string"),
    Delegate<void(Text, bool)>("Engine.Events.UIAction_string_bool"),
    Delegate<void(Ref<Object>, Text, bool)>("Engine.Events.UIAction_Engine_Object_string_bool"),
    Delegate<void(int, Ref<Zentho::UI::RefCollection>)>("Engine.Events.UIAction_int_Zentho_UI_RefCollection"),
    Delegate<void(int, Ref<Zentho::UI::RefCollection>, Text)>(
        "Engine.Events.UIAction_int_Zentho_UI_RefCollection_string"),
    Delegate<void(int, Ref<Zentho::UI::RefCollection>, Text, bool)>(
        "Engine.Events.UIAction_int_Zentho_UI_RefCollection_string_bool"),
    Delegate<void(int, Pointer)>("Engine.Events.UIAction_int_Engine_UI_PointerEventData"),
    Delegate<void(Pointer)>("Engine.Events.UIAction_Engine_UI_PointerEventData"),

    Delegate<void(NavGraph)>("OnGraphDelegate"),
    Delegate<void(std::shared_ptr<Path>)>("OnPathDelegate"),
    Delegate<void(NavGraph)>("OnScanDelegate"),
    Delegate<void(float, Text)>("OnScanStatus"),

    Delegate<void(Ref<Skeletal::SkeletonDriver>)>("Skeletal.Scene.UpdateBonesDelegate"),
    Delegate<void(Ref<Skeletal::SkeletonRenderer>)>("Skeletal.Scene.SkeletonRenderer.InstructionDelegate"),
    Delegate<void(Ref<Mesh>)>("Skeletal.Scene.MeshGeneratorDelegate"),
    Delegate<void(Ref<Skeletal::SkeletonRenderer>)>("Skeletal.Scene.SkeletonRenderer.SkeletonRendererDelegate"),

    Delegate<bool(Text)>("Runtime.Func_string_bool"),

    Delegate<void(std::shared_ptr<Skeletal::TrackEntry>)>("Skeletal.AnimationState.TrackEntryDelegate"),
    Delegate<void(std::shared_ptr<Skeletal::TrackEntry>, Text)>("Skeletal.AnimationState.TrackEntryEventDelegate"),
};

}  // namespace

// The table has internal linkage, so other files reach it through this function. The rows live as
// long as the program and are constant-initialized, which makes the call valid even while other
// files' globals are still being constructed. A caller may therefore keep pointers to single rows,
// as ScriptModule::entries does, without copying them. Moving the table into a local, non-static
// variable would leave such pointers dangling.
std::span<const Scripting::Binding> ScriptDelegates() {
    // The span takes its length from the array's type, so a row added above is seen here with no
    // count to update. No row is copied.
    return kDelegates;
}

}  // namespace Zentho::App
