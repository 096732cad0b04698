// What scripts can name, module by module. A type's place in the module tree follows from its name.

#include "app/registries.h"
#include "assets/image_set_component.h"
#include "assets/image_set_manager.h"
#include "assets/object_pool_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/web/web_request.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform_utility.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/toggle.h"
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
#include "lua/runtime_io.h"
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
#include "script_host/net_proxy.h"
#include "script_host/player_prefs_proxy.h"
#include "script_host/script_util.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/events/game_events.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"
#include "sequencer/utility.h"
#include "shell/empty_level.h"
#include "shell/initializer.h"
#include "shell/ioo.h"

namespace Zentho::App {
namespace {

using Scripting::Preloaded, Scripting::Type;

constexpr Scripting::Binding kTypes[] = {
    // The global module
    Type<Scripting::Debugger>(),
    Type<Scripting::LuaProfiler>(),
    Type<ioo>(),
    Type<EmptyLevel>(),
    Type<CrashReportAgent>(),
    Type<GVoice>(),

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
    Type<Engine::Font>(),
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
    Type<Engine::CanvasGroup>(),
    Type<Engine::Touch>(),
    Type<Engine::Application>(),
    Type<Engine::Screen>(),
    Type<Engine::Time>(),
    Type<Engine::Random>(),
    Type<Engine::Input>(),
    Type<Engine::Resources>(),
    Type<Engine::RenderSettings>(),
    Type<Engine::SortingLayer>(),
    Type<Engine::RectTransformUtility>(),
    Type<Engine::Space>(),
    Type<Engine::HideFlags>(),
    Type<Engine::LogType>(),
    Type<Engine::RuntimePlatform>(),
    Type<Engine::SystemLanguage>(),
    Type<Engine::NetworkReachability>(),
    Type<Engine::KeyCode>(),
    Type<Engine::TouchPhase>(),
    Type<Engine::CameraClearFlags>(),
    Type<Engine::LightType>(),
    Type<Engine::FogMode>(),
    Type<Engine::FilterMode>(),
    Type<Engine::TextureWrapMode>(),
    Type<Engine::RenderMode>(),
    Type<Engine::RectTransform::Axis>(),

    // Engine: scene management
    Type<Engine::SceneManager>(),
    Type<Engine::Scene>(),
    Type<Engine::LoadSceneMode>(),

    // Engine: the event system
    Type<Engine::UI::EventSystem>(),
    Type<Engine::UI::PointerEventData>(),
    Type<Engine::UI::PointerEventData::InputButton>(),

    // Engine.UI
    Type<Engine::UI::UIBehaviour>(),
    Type<Engine::UI::Graphic>(),
    Type<Engine::UI::BaseMeshEffect>(),
    Type<Engine::UI::Image>(),
    Type<Engine::UI::Image::Type>(),
    Type<Engine::UI::Image::FillMethod>(),
    Type<Engine::UI::RawImage>(),
    Type<Engine::UI::Text>(),
    Type<Engine::UI::HyperText>(),
    Type<Engine::UI::TextAnchor>(),
    Type<Engine::UI::FontStyle>(),
    Type<Engine::UI::HorizontalWrapMode>(),
    Type<Engine::UI::VerticalWrapMode>(),
    Type<Engine::UI::RectMask2D>(),
    Type<Engine::UI::Selectable>(),
    Type<Engine::UI::Selectable::Transition>(),
    Type<Engine::UI::ColorBlock>(),
    Type<Engine::UI::SpriteState>(),
    Type<Engine::UI::Button>(),
    Type<Engine::UI::Toggle>(),
    Type<Engine::UI::ToggleGroup>(),
    Type<Engine::UI::Slider>(),
    Type<Engine::UI::Scrollbar>(),
    Type<Engine::UI::InputField>(),
    Type<Engine::UI::InputField::ContentType>(),
    Type<Engine::UI::ScrollRect>(),
    Type<Engine::UI::MovementType>(),
    Type<Engine::UI::CanvasScaler>(),
    Type<Engine::UI::CanvasScaler::ScaleMode>(),
    Type<Engine::UI::CanvasScaler::ScreenMatchMode>(),
    Type<Engine::UI::LayoutElement>(),
    Type<Engine::UI::ContentSizeFitter>(),
    Type<Engine::UI::ContentSizeFitter::FitMode>(),
    Type<Engine::UI::RectOffset>(),
    Type<Engine::UI::HorizontalLayoutGroup>(),
    Type<Engine::UI::VerticalLayoutGroup>(),
    Type<Engine::UI::GridLayoutGroup>(),
    Type<Engine::UI::GridLayoutGroup::Constraint>(),
    Type<Engine::UI::LayoutUtility>(),
    Type<Engine::UI::LayoutRebuilder>(),

    // Zentho
    Type<HttpHelper>(),
    Type<LookAtTarget>(),
    Type<Initializer>(),
    Type<Asset::ImageSetManager>(),
    Type<Asset::ImageSetComponent>(),
    Type<Asset::ObjectPoolManager>(),
    Type<Base::GameClock>(),
    Type<Base::AlwaysDestroyBehaviour>(),
    Type<Base::AlwaysDestroyUIBehaviour>(),
    Type<Utils::ConvertUtil>(),
    Type<Utils::ApplicationUtil>(),
    Type<Locale::Localization>(),
    Type<Locale::UTF8Dictionary>(),
    Type<Login::LoginSystem>(),
    Type<Login::LoginSystemCallBack>(),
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
    Type<Utilities::Singleton<Network::NetworkManager>>(),
    Type<Utilities::BitFlagSetProxy>(),
    Type<Utilities::SingletonBehaviour<Asset::ObjectPoolManager>>(),
    Type<Network::NetworkManager>(),
    Type<Network::NetworkManager::Status>(),
    Type<Lua::AssetProxy>(),
    Type<Lua::NetProxy>(),
    Type<Lua::PlayerPrefsProxy>(),

    // Ravo: the sequencer
    Type<Ravo::FSequenceAdapter>(),
    Type<Ravo::FSequenceBridge>(),
    Type<Ravo::FSequence>(),
    Type<Ravo::FTimeline>(),
    Type<Ravo::FTrack>(),
    Type<Ravo::FEvent>(),
    Type<Ravo::FHitEvent>(),
    Type<Ravo::FShakeEvent>(),
    Type<Ravo::FSequencePlayer>(),
    Type<Ravo::FrameRange>(),
    Type<Ravo::BindingID>(),
    Type<Ravo::ActionOnStart>(),

    // Scripting
    Type<Scripting::Util>(),

    // Runtime
    Type<Engine::DateTime>(),
    Type<Runtime::ByReferenceObject>(),
    Type<Runtime::IO::StreamReader>(),
    Type<Runtime::IO::TextReader>(),
    Type<Runtime::IO::FileMode>(),

    // Those that a script has to require
    Preloaded<Engine::MeshRenderer>(),
    Preloaded<Engine::RenderTexture>(),
};

}  // namespace

std::span<const Scripting::Binding> ScriptTypes() {
    return kTypes;
}

}  // namespace Zentho::App
