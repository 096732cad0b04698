// What scripts can name, module by module. A type's place in the module tree follows from its name.

#include "app/registries.h"
#include "assets/image_set_component.h"
#include "assets/image_set_manager.h"
#include "assets/object_pool_manager.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/collider.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/rigidbody.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/asset_bundle_manifest.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/content/tile_map.h"
#include "engine/core/application.h"
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/pathfinding/path_host.h"
#include "engine/render/debug_lines.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain.h"
#include "engine/render/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/skeleton_space.h"
#include "engine/tween/target_tweens.h"
#include "engine/tween/tween_chain.h"
#include "engine/tween/tween_player.h"
#include "engine/web/web_request.h"
#include "engine/web/web_view.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_tree.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/event_relay.h"
#include "engine/widgets/event_system.h"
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
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/translucent_image.h"
#include "engine/widgets/ui_events.h"
#include "foundation/always_destroy_behaviour.h"
#include "foundation/application_util.h"
#include "foundation/bit_flag_set_proxy.h"
#include "foundation/convert_util.h"
#include "foundation/game_clock.h"
#include "foundation/http_helper.h"
#include "foundation/localization.h"
#include "foundation/look_at_target.h"
#include "foundation/utf8_dictionary.h"
#include "lua/diagnostics.h"
#include "lua/injection.h"
#include "lua/runtime_io.h"
#include "maps/followers.h"
#include "maps/map2d.h"
#include "maps/map2d_camera.h"
#include "maps/map2d_walker.h"
#include "maps/map3d.h"
#include "maps/path_grid_manager.h"
#include "maps/sprite_effects.h"
#include "network/network_manager.h"
#include "platform/crash_report_agent.h"
#include "platform/device_info.h"
#include "platform/g_voice.h"
#include "platform/login_system.h"
#include "platform/ocean_engine.h"
#include "platform/reyun_tracking.h"
#include "platform/sdk_system.h"
#include "platform/zentho_sdk.h"
#include "script_host/asset_proxy.h"
#include "script_host/config_proxy.h"
#include "script_host/input_touch.h"
#include "script_host/net_proxy.h"
#include "script_host/player_prefs_proxy.h"
#include "script_host/script_util.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/easing.h"
#include "sequencer/events/animation_events.h"
#include "sequencer/events/game_events.h"
#include "sequencer/object.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"
#include "sequencer/tween.h"
#include "sequencer/utility.h"
#include "shell/empty_level.h"
#include "shell/initializer.h"
#include "shell/ioo.h"
#include "ui/component_bases.h"
#include "ui/hyper_text_link_event.h"
#include "ui/motion_widgets.h"
#include "ui/press_widgets.h"
#include "ui/recycling_list.h"
#include "ui/scroll_number.h"
#include "ui/world_following.h"

namespace Zentho::App {
namespace {

using Scripting::Preloaded, Scripting::StaticClass, Scripting::Type;

// The wrapper chosen for a row decides how scripts meet the type: Type and StaticClass rows go
// into the module tree, while Preloaded ones stay out until a script requires them. An explicit
// string replaces the name the binding would otherwise supply, and thereby moves the type:
// PointerEventData::InputButton is nested in C++, yet "Engine.EventSystems.InputButton" puts it
// beside the classes, whereas "Pathfinding.SimpleSmoothModifier.SmoothType" keeps its enumeration
// inside its class. Templates need a row for each instantiation, so UIEvent<bool> does not cover
// UIEvent<float>. A bare UI:: means Zentho::UI here, hence the full Engine::UI:: on the engine's
// widgets.
constexpr Scripting::Binding kTypes[] = {
    // The global module
    Type<Scripting::Debugger>(),
    Type<Scripting::LuaProfiler>(),
    Type<ioo>(),
    Type<EmptyLevel>(),
    Type<Engine::UI::Joystick>(),
    Type<Engine::UI::FloatingJoystick>(),
    Type<Engine::UI::DynamicJoystick>(),
    Type<UIScript>(),
    Type<UILongPressItemScript>(),
    Type<CrashReportAgent>(),
    Type<GVoice>(),
    Type<Engine::WebViewObject>(),
    Type<Engine::WebViewResult>(),
    Type<SpriteRoot>(),
    Type<CutImage>(),
    Type<UISpriteSwap>(),
    Type<UIUpAndDown>(),
    Type<UIScrollNumber>(),
    Type<CanvasGroupAlphaPlayCenter>(),
    Type<UIFlyinto>(),
    Type<UI::HyperTextLinkEvent>("HyperTextLinkEvent"),
    Type<ActionCommon>(),
    Type<Body>(),
    Type<SceneStaticPoint>(),
    Type<CombatUnit>(),
    Type<PrefabLightmapData>(),
    Type<CameraLayerCulling>(),
    Type<PathFinder>(),
    Type<Map2D>(),
    Type<Map2DCamera>(),
    Type<Map2DTile>(),
    Type<Map2DWalker>(),
    Type<Map2DEffect>(),
    Type<GridMapEffectData>(),
    Type<SkeletonHelper>(),
    Type<SkeletonBoneComponent>(),

    // The binding's own
    StaticClass<Scripting::InjectionStation>(),
    Type<Scripting::InjectType>(),

    // Tweens
    Type<Engine::Tweening::Tweens>("Motion.Tweening.Tweens"),
    Type<Engine::Tweening::Tween>("Motion.Tweening.Tween"),
    Type<Engine::Tweening::TweenChain>("Motion.Tweening.TweenChain"),
    Type<Engine::Tweening::ValueTween>("Motion.Tweening.ValueTween"),
    Type<Engine::Easing>("Motion.Tweening.Easing"),
    Type<Engine::Tweening::RepeatMode>("Motion.Tweening.RepeatMode"),
    Type<Engine::Tweening::TweenTime>("Motion.Tweening.TweenTime"),
    Type<Engine::Tweening::TweenState>("Motion.Tweening.TweenState"),
    Type<Engine::Tweening::RotationMode>("Motion.Tweening.RotationMode"),
    Type<Engine::Tweening::AutoPlay>("Motion.Tweening.AutoPlay"),
    Type<Engine::Tweening::DisableAction>("Motion.Tweening.DisableAction"),
    Type<Engine::Tweening::TweenPlayer>("Motion.Tweening.TweenPlayer"),
    Type<Engine::Tweening::TransformTweens>("Motion.Tweening.TransformTweens"),
    Type<Engine::Tweening::GraphicTweens>("Motion.Tweening.GraphicTweens"),
    Type<Engine::Tweening::AudioTweens>("Motion.Tweening.AudioTweens"),
    Type<Engine::Tweening::CameraTweens>("Motion.Tweening.CameraTweens"),
    Type<Engine::Tweening::TweenPlayerBase>("Motion.Tweening.Core.TweenPlayerBase"),
    Type<Engine::Tweening::TweenedProperty>("Motion.Tweening.Core.TweenedProperty"),

    // Engine
    Type<Engine::Component>(),
    Type<Engine::Transform>(),
    Type<Engine::RectTransform>(),
    Type<Engine::Behaviour>(),
    Type<Engine::GameObject>(),
    Type<Engine::AsyncOperation>(),
    Type<Engine::WebRequest>(),
    Type<Engine::AssetBundle>(),
    Type<Engine::AssetBundleCreateRequest>(),
    Type<Engine::AssetBundleRequest>(),
    Type<Engine::TextAsset>(),
    Type<Engine::Texture>(),
    Type<Engine::Sprite>(),
    Type<Engine::Shader>(),
    Type<Engine::Material>(),
    Type<Engine::MaterialPropertyBlock>(),
    Type<Engine::Mesh>(),
    Type<Engine::MeshFilter>(),
    Type<Engine::Renderer>(),
    Type<Engine::SkinnedMeshRenderer>(),
    Type<Engine::SpriteRenderer>(),
    Type<Engine::SpriteMask>(),
    Type<Engine::Camera>(),
    Type<Engine::Ray>(),
    Type<Engine::Light>(),
    Type<Engine::AudioClip>(),
    Type<Engine::AudioSource>(),
    Type<Engine::AudioListener>(),
    Type<Engine::AnimationCurve>(),
    Type<Engine::Keyframe>(),
    Type<Engine::Canvas>(),
    Type<Engine::Animator>(),
    Type<Engine::AnimatorController>(),
    Type<Engine::AnimatorStateInfo>(),
    Type<Engine::AssetBundleManifest>(),
    Type<Engine::Collider>(),
    Type<Engine::Collider2D>(),
    Type<Engine::CircleCollider2D>(),
    Type<Engine::CapsuleCollider2D>(),
    Type<Engine::PolygonCollider2D>(),
    Type<Engine::EdgeCollider2D>(),
    Type<Engine::ParticleSystem>(),
    Type<Engine::ParticleSystemRenderer>(),
    Type<Engine::Terrain>(),
    Type<Engine::VideoPlayer>(),
    Type<Engine::LightmapData>(),
    Type<Engine::Application>(),
    Type<Engine::Screen>(),
    Type<Engine::Time>(),
    Type<Engine::Random>(),
    Type<Engine::Input>(),
    Type<Engine::Resources>(),
    Type<Engine::SortingLayer>(),
    Type<Engine::PlayerPrefs>(),
    Type<Engine::Space>(),
    Type<Engine::LogType>(),
    Type<Engine::NetworkReachability>(),
    Type<Engine::KeyCode>(),
    Type<Engine::CameraClearFlags>(),
    Type<Engine::LightType>(),
    Type<Engine::FilterMode>(),
    Type<Engine::TextureWrapMode>(),
    Type<Engine::RenderMode>(),
    Type<Engine::AnimatorCullingMode>(),
    Type<Engine::SpriteMaskInteraction>(),
    Type<Engine::RuntimePlatform>(),

    // Engine: navigation
    Type<Engine::AI::NavMesh>(),
    Type<Engine::AI::NavMeshAgent>(),
    Type<Engine::AI::NavMeshPath>(),
    Type<Engine::AI::NavMeshHit>(),
    Type<Engine::AI::NavMeshTriangulation>(),
    Type<Engine::AI::NavMeshData>(),
    Type<Engine::AI::NavMeshPathStatus>(),

    // Engine: scene management
    Type<Engine::SceneManager>("Engine.SceneManagement.SceneManager"),
    Type<Engine::Scene>("Engine.SceneManagement.Scene"),
    Type<Engine::LoadSceneMode>("Engine.SceneManagement.LoadSceneMode"),

    // Engine: the event system
    Type<Engine::UI::EventSystem>(),
    Type<Engine::UI::EventInfo>(),
    Type<Engine::UI::PointerEventData>(),
    Type<Engine::UI::PointerEventData::InputButton>("Engine.EventSystems.InputButton"),
    Type<Engine::UI::DirectionEvent>(),
    Type<Engine::UI::StepDirection>(),
    Type<Engine::UI::PointerHit>(),
    Type<Engine::UI::InputSource>(),
    Type<Engine::UI::TouchInputSource>(),
    Type<Engine::UI::MouseTouchInputSource>(),
    Type<Engine::UI::HitTester>(),
    Type<Engine::UI::GraphicHitTester>(),
    Type<Engine::UI::ColliderHitTester>(),
    Type<Engine::UI::EventRelay>(),
    Type<Engine::UI::EventRelay::Entry>(),
    Type<Engine::UI::EventRelayKind>(),
    Type<Engine::Touch>("Engine.EventSystems.Touch"),
    Type<Engine::TouchPhase>("Engine.EventSystems.TouchPhase"),

    // Engine.UI
    Type<Engine::UI::UIBehaviour>(),
    Type<Engine::UI::Graphic>(),
    Type<Engine::UI::MaskableGraphic>(),
    Type<Engine::UI::VertexHelper>(),
    Type<Engine::UI::BaseMeshEffect>(),
    Type<Engine::UI::Shadow>(),
    Type<Engine::UI::Outline>(),
    Type<Engine::UI::Image>(),
    Type<Engine::UI::Image::Type>("Engine.UI.ImageType"),
    Type<Engine::UI::RawImage>(),
    Type<Engine::Font>("Engine.UI.Font"),
    Type<Engine::UI::Text>(),
    Type<Engine::UI::HyperText>(),
    Type<Engine::UI::TextAnchor>(),
    Type<Engine::UI::FontStyle>(),
    Type<Engine::UI::HorizontalWrapMode>(),
    Type<Engine::UI::VerticalWrapMode>(),
    Type<Engine::UI::RectMask2D>(),
    Type<Engine::UI::Selectable>(),
    Type<Engine::UI::Navigation>(),
    Type<Engine::UI::TrackControl>(),
    Type<Engine::UI::ColorBlock>(),
    Type<Engine::UI::SpriteState>(),
    Type<Engine::UI::Button>(),
    Type<Engine::UI::ButtonClickEvent>(),
    Type<Engine::UI::Toggle>(),
    Type<Engine::UI::ToggleGroup>(),
    Type<Engine::UI::Slider>(),
    Type<Engine::UI::Scrollbar>(),
    Type<Engine::UI::InputField>(),
    Type<Engine::UI::Dropdown>(),
    Type<Engine::UI::DropdownEvent>(),
    Type<Engine::UI::DropdownOption>(),
    Type<Engine::UI::DropdownItem>(),
    Type<Engine::UI::ScrollRect>(),
    Type<Engine::UI::ScrollRectEvent>(),
    Type<Engine::UI::CanvasScaler>(),
    Type<Engine::UI::LayoutElement>(),
    Type<Engine::UI::ContentSizeFitter>(),
    Type<Engine::UI::AspectRatioFitter>(),
    Type<Engine::UI::RectOffset>("Engine.UI.RectOffset"),
    Type<Engine::UI::LayoutGroup>(),
    Type<Engine::UI::HorizontalOrVerticalLayoutGroup>(),
    Type<Engine::UI::HorizontalLayoutGroup>(),
    Type<Engine::UI::VerticalLayoutGroup>(),
    Type<Engine::UI::GridLayoutGroup>(),
    Type<Engine::UI::LayoutUtility>(),
    Type<Engine::UI::LayoutRebuilder>(),
    Type<Engine::UI::RebuildQueue>(),
    Type<Engine::CanvasGroup>("Engine.UI.CanvasGroup"),
    Type<Engine::RectTransformUtility>("Engine.UI.RectTransformUtility"),
    Type<Engine::GUI>("Engine.UI.GUI"),
    Type<Engine::UI::SliderEvent>(),
    Type<Engine::UI::InputField::ValueChangedEvent>(),
    Type<Engine::UI::InputField::EndEditEvent>(),
    Type<Engine::UI::InputField::ContentType>(),
    Type<Engine::UI::CanvasScaler::ScaleMode>(),
    Type<Engine::UI::CanvasScaler::ScreenMatchMode>(),
    Type<Engine::UI::Toggle::ValueChangedEvent>(),
    Type<Engine::UI::CanvasTree>("Engine.Experimental.UI.CanvasTree"),

    // Engine: the listener lists that scripts hold
    Type<Engine::UI::UIEventBase>(),
    Type<Engine::UI::UIEvent<>>(),
    Type<Engine::UI::UIEvent<bool>>(),
    Type<Engine::UI::UIEvent<float>>(),
    Type<Engine::UI::UIEvent<const std::string&>>(),
    Type<Engine::UI::UIEvent<Engine::Vector2>>(),

    // Zentho
    Type<HttpHelper>(),
    Type<ModelRotate>(),
    Type<UIFollowTarget>(),
    Type<LookAtTarget>(),
    Type<FollowTarget>(),
    Type<Initializer>(),
    Type<Asset::ImageSetManager>(),
    Type<Asset::ImageSetComponent>(),
    Type<Asset::ObjectPoolManager>(),
    Type<Asset::Update::CommonDefine::BuildConfig>(),
    Type<Asset::Update::CommonDefine::ServerConfigInfo>(),
    Type<Asset::Update::CommonDefine::BuildConfig::ServerInfo>(),
    Type<Base::GameClock>(),
    Type<Base::AlwaysDestroyBehaviour>(),
    Type<Base::AlwaysDestroyUIBehaviour>(),
    Type<Utils::ConvertUtil>(),
    Type<Utils::ApplicationUtil>(),
    Type<Locale::Localization>(),
    Type<Locale::UTF8Dictionary>(),
    Type<Login::LoginSystem>(),
    Type<Login::LoginSystemCallBack>(),
    Type<UI::TextEx>(),
    Type<UI::UIComponentScript>(),
    Type<UI::UIComponentAsset>(),
    Type<UI::UIComponentEffect>(),
    Type<UI::RefCollection>(),
    Type<UI::RecyclingList>(),
    Type<UI::RecyclingListBase>(),
    Type<UI::UISetImageScript>(),
    Type<SDK::ZenthoSDK>(),
    Type<SDK::SDKSystem>(),
    Type<SDK::SDKCallback>(),
    Type<SDK::SDKConfig>(),
    Type<SDK::DeviceInfo>(),
    Type<SDK::SystemInfo>(),
    Type<SDK::ReyunTracking>(),
    Type<SDK::OceanEngine>(),
    Type<SDK::SDKSystem::LoginResult>(),
    Type<Utilities::SingletonBehaviour<SDK::SDKSystem>>(),
    StaticClass<Utilities::Singleton<Network::NetworkManager>>(),
    Type<Utilities::BitFlagSetProxy>(),
    Type<Utilities::SingletonBehaviour<Asset::ObjectPoolManager>>(),
    Type<Network::NetworkManager>(),
    Type<Network::NetworkManager::Status>(),
    Type<Zentho::Event::Finger>(),
    Type<Zentho::Event::InputTouch>(),
    Type<Lua::ConfigProxy>(),
    Type<Lua::AssetProxy>(),
    Type<Lua::NetProxy>(),
    Type<Lua::PlayerPrefsProxy>(),

    // The script framework
    Type<Scripting::Util>(),

    // Runtime
    Type<Engine::DateTime>(),
    StaticClass<Runtime::ByReferenceObject>(),
    Type<Runtime::IO::StreamReader>(),
    Type<Runtime::IO::TextReader>(),
    Type<Runtime::IO::FileMode>(),

    // The lite page view
    StaticClass<Engine::LitePageView>(),

    // Ravo: the sequencer
    Type<Ravo::FSequence>(),
    Type<Ravo::FObject>(),
    Type<Ravo::FSequenceBridge>(),
    StaticClass<Ravo::FSequenceAdapter>(),
    Type<Ravo::FSequencePlayer>(),
    Type<Ravo::FTimeline>(),
    Type<Ravo::FTrack>(),
    Type<Ravo::FEvent>(),
    Type<Ravo::FShakeEvent>(),
    Type<Ravo::FPlayAnimationEvent>(),
    Type<Ravo::FHitEvent>(),
    Type<Ravo::FEasing>(),
    Type<Ravo::FProtoHelper>(),
    Type<Ravo::PRelativeBinding>(),
    Type<Ravo::PAbsoluteBinding>(),
    Type<Ravo::PHitType>(),
    Type<Ravo::FrameRange>(),
    Type<Ravo::FEasingTypeName>(),
    Type<Ravo::PSequence>(),
    Type<Ravo::PTimeline>(),
    Type<Ravo::PTrack>(),
    Type<Ravo::PEvent>(),
    Type<Ravo::PSettings>(),
    Type<Ravo::PColour>(),
    Type<Ravo::PPoint2>(),
    Type<Ravo::PPoint3>(),
    Type<Ravo::PPoint4>(),
    Type<Ravo::PPosition>(),
    Type<Ravo::FTweenFloat>(),
    Type<Ravo::FTweenColor>(),
    Type<Ravo::FTweenQuaternion>(),
    Type<Ravo::FTweenVector2>(),
    Type<Ravo::FTweenVector3>(),
    Type<Ravo::FTweenVector4>(),
    Type<Ravo::SequenceAsset>(),
    Type<Ravo::DefaultSequenceAsset>(),

    // The translucent image
    Type<Engine::UI::TranslucentImage>(),

    // Path finding: what a found path goes through before a walker follows it
    Type<Engine::SimpleSmoothModifier>("Pathfinding.SimpleSmoothModifier"),
    Type<Engine::StraightenModifier>("Pathfinding.StraightenModifier"),
    Type<Engine::StartEndModifier>("Pathfinding.StartEndModifier"),
    Type<Engine::SimpleSmoothModifier::SmoothType>("Pathfinding.SimpleSmoothModifier.SmoothType"),

    // Skeletons: the model, then the components that show and drive it in a scene
    Type<Engine::Skeletal::SkeletonData>("Skeletal.SkeletonData"),
    Type<Engine::Skeletal::BoneData>("Skeletal.BoneData"),
    Type<Engine::Skeletal::Skeleton>("Skeletal.Skeleton"),
    Type<Engine::Skeletal::Bone>("Skeletal.Bone"),
    Type<Engine::Skeletal::AnimationState>("Skeletal.AnimationState"),
    Type<Engine::Skeletal::TrackEntry>("Skeletal.TrackEntry"),
    Type<Engine::Skeletal::SkeletonRenderer>("Skeletal.Scene.SkeletonRenderer"),
    Type<Engine::Skeletal::SkeletonAnimation>("Skeletal.Scene.SkeletonAnimation"),
    Type<Engine::Skeletal::SkeletonSpace>("Skeletal.Scene.SkeletonSpace"),

    // Tile maps
    Type<Engine::TileMaps::TileMap>(),
    Type<Engine::TileMaps::TileMapImporter>(),

    // Those that a script has to require
    Preloaded<Engine::MeshRenderer>(),
    Preloaded<Engine::BoxCollider>(),
    Preloaded<Engine::BoxCollider2D>(),
    Preloaded<Engine::MeshCollider>(),
    Preloaded<Engine::SphereCollider>(),
    Preloaded<Engine::CharacterController>(),
    Preloaded<Engine::CapsuleCollider>(),
    Preloaded<Engine::Animation>(),
    Preloaded<Engine::AnimationClip>(),
    Preloaded<Engine::AnimationState>(),
    Preloaded<Engine::BlendWeights>(),
    Preloaded<Engine::RenderTexture>(),
    Preloaded<Engine::Rigidbody>(),
};

}  // namespace

// Yields the rows in table order, including the Preloaded ones at the end, which ScriptModules
// leaves out; a caller that walks this span and wants only what sits in a module has to tell them
// apart, for instance by the "preload" that KindOf reports. The rows are constants with static
// storage, so the span and pointers into it stay valid until the program ends, and the call does
// not depend on the order in which files initialize their globals.
std::span<const Scripting::Binding> ScriptTypes() {
    // The array converts to a span that refers to it directly, with the length deduced from the
    // initializer: one more row in the table makes the span one longer, and a reordered table
    // changes the order in which callers see the types.
    return kTypes;
}

}  // namespace Zentho::App
