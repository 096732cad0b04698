/*
 * Implements the interface components that scripts and stored scenes use: fitted text, sorted
 * canvases, loaded templates, particle effects, mask forwarding and image setting. The asset
 * components build on one another: InstantiateObject finds, copies or loads an instance, and each
 * way ends in OnAssetLoaded, which may run much later or after the component is gone. Sorting,
 * layer, hiding and play requests are therefore kept on the component and applied again when the
 * instance arrives. Overrides call their base first, because the base sets the state they go on to
 * use.
 */
#include "ui/component_bases.h"

#include <filesystem>

#include "engine/animation/particle_system.h"
#include "engine/render/renderer.h"
#include "foundation/framework_proxy.h"
#include "foundation/utf8_dictionary.h"

using namespace Engine;
using Zentho::Base::FrameworkProxy;
using Zentho::Locale::UTF8Dictionary;

namespace Zentho::UI {

void DestroyDelivered(const Held<Object>& delivered) {
    if (const Ref<GameObject> copy = delivered.As<GameObject>(); copy && !copy->OwningAsset()) Destroy(copy);
}

void TextEx::Describe(TypeBuilder<TextEx>& type) {
    using T = TextEx;
    type.Base<Engine::UI::Text>()
        .Field("mRectHeightFit", &T::mRectHeightFit, Stored)
        .Field("mRectWidthFit", &T::mRectWidthFit, Stored)
        .Field("mUseDict", &T::mUseDict, Stored)
        .Field("Dict", &T::mDict, Stored)
        .Property("UserDict", &T::UserDict)
        .Method("UpdateRectHeight", &T::UpdateRectHeight)
        .Method("UpdateRectWidth", &T::UpdateRectWidth)
        .Method("SetTextWithDicKey", &T::SetTextWithDicKey)
        .Static("LookupDict", &T::LookupDict)
        .Method("UpdateText", &T::UpdateText);
}

void TextEx::SetText(std::string value) {
    // Compared before the base takes the text, while the fitting waits until after it, since the
    // preferred sizes must be those of the new text. An unchanged text still reaches the base but
    // is not fitted again.
    const bool changed = value != oldText;
    Text::SetText(value);
    if (!changed) return;
    oldText = std::move(value);
    UpdateRectHeight();
    UpdateRectWidth();
}

void TextEx::UpdateRectHeight() {
    if (!mRectHeightFit) return;
    // Leaves 2 units to spare: a preferred height of 30 gives a rectangle of 32.
    rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight() + 2);
}

void TextEx::UpdateRectWidth() {
    if (!mRectWidthFit) return;
    rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth() + 2);
}

void TextEx::SetTextWithDicKey(const std::string& key) {
    // Turned off so that a later UpdateText cannot replace this text with that of `mDict`. A key
    // the table lacks shows as an empty text.
    mUseDict = false;
    SetText(UTF8Dictionary::Get(key).value_or(""));
}

std::string TextEx::LookupDict(const std::string&) {
    return "";
}

void TextEx::UpdateText() {
    // When any of these conditions fails, the text already shown stays as it is.
    if (!mUseDict || !UTF8Dictionary::localizationHasBeenSet || mDict.empty() || !UTF8Dictionary::Exists(mDict)) return;
    if (auto text = UTF8Dictionary::Get(mDict)) SetText(std::move(*text));
}

void UIComponentScript::Describe(TypeBuilder<UIComponentScript>& type) {
    using T = UIComponentScript;
    type.Base<Base::AlwaysDestroyUIBehaviour>()
        .Field("sortingOrder", &T::sortingOrder, Stored)
        .Field("ComponentObject", &T::ComponentObject)
        .Field("BaseSortingOrder", &T::BaseSortingOrder)
        .Field("SortingLayerName", &T::SortingLayerName)
        .Field("OnDestroyCallback", &T::OnDestroyCallback)
        .Method("Init", &T::Init)
        .Method("Refresh", &T::Refresh, Defaults(0, std::string("Default")))
        .Method("Hide", &T::Hide)
        .Method("SetLayer", &T::SetLayer);
}

void UIComponentScript::Awake() {
    canvas = GetComponent<Canvas>();
    // A Refresh that came before this had no canvas to act on, but its order and layer name were
    // kept and take effect here.
    UpdateCanvas();
}

void UIComponentScript::Init() {
    // The flag is set before OnInit runs, so a nested or repeated call does nothing. A destroyed
    // component returns before it is marked.
    if (IsDestroyed() || std::exchange(isInited, true)) return;
    OnInit();
}

void UIComponentScript::Refresh(int order, const std::string& sortingLayerName) {
    if (IsDestroyed()) return;
    BaseSortingOrder = order;
    SortingLayerName = sortingLayerName.empty() ? "Default" : sortingLayerName;
    OnRefresh();
}

void UIComponentScript::UpdateCanvas() {
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->sortingLayerName = SortingLayerName;
    // In a window at order 100, a `sortingOrder` of 5 puts the canvas at 105.
    canvas->sortingOrder = BaseSortingOrder + sortingOrder;
}

void UIComponentScript::Hide(bool value) {
    if (IsDestroyed()) return;
    isHide = value;
    OnHide();
}

void UIComponentScript::OnHide() {
    // Only the canvas is switched off; the object stays active, so hiding does not by itself
    // disable the component.
    if (canvas) canvas->SetEnabled(!isHide);
}

void UIComponentScript::SetLayer(int layer) {
    if (!IsDestroyed()) gameObject()->SetLayer(layer);
}

void UIComponentScript::OnDestroy() {
    AlwaysDestroyUIBehaviour::OnDestroy();
    if (!OnDestroyCallback) return;
    // An exception that got out here would also cut short the derived OnDestroy methods, which
    // call this one first and release their instance afterwards.
    try {
        OnDestroyCallback(ComponentObject);
    } catch (const std::exception&) {
        // Whatever the script does with the news, the component is gone.
    }
}

void UIComponentAsset::Describe(TypeBuilder<UIComponentAsset>& type) {
    using T = UIComponentAsset;
    type.Base<UIComponentScript>()
        .Field("Prefab", &T::Prefab, Stored)
        .Field("AssetPath", &T::AssetPath, Stored)
        .Field("autoPlay", &T::autoPlay, Stored)
        .Field("instanceObject", &T::instanceObject)
        .Method("InstantiateObject", &T::InstantiateObject);
}

void UIComponentAsset::OnEnable() {
    // This runs at every enabling; InstantiateObject returns at once when an instance exists or a
    // load was started.
    if (autoPlay) InstantiateObject();
}

void UIComponentAsset::InstantiateObject() {
    if (instanceObject || isLoadAsset) return;
    std::string name;
    if (Prefab) {
        name = Prefab->name();
    } else if (!AssetPath.empty()) {
        // The file name without folder and extension: "fx/spark.prefab" looks for a child named
        // "spark".
        name = std::filesystem::path(AssetPath).stem().string();
    } else {
        return;
    }
    // A child that already bears the name is adopted before the adapter is asked for, so this
    // works without one. From then on it is treated like a created instance and is destroyed with
    // the component.
    for (const Ref<Transform> child : transform()->GetChildren()) {
        if (child->gameObject()->name() == name) {
            OnAssetLoaded("", Held<Object>(child->gameObject()));
            return;
        }
    }
    const auto adapter = FrameworkProxy::Adapter();
    if (!adapter) return;
    if (Prefab) {
        OnAssetLoaded("", adapter->InstantiateObject(Prefab));
        return;
    }
    // Set before the call, so that a callback that runs at once, or another InstantiateObject
    // meanwhile, cannot start a second load. It is never cleared: OnDestroy reads it to know that
    // the asset must be unloaded.
    isLoadAsset = true;
    adapter->LoadAsset(AssetPath, "", [self = Ref(this)](const std::string& path, Held<Object> loaded) {
        // The component may have been destroyed while the load ran. The delivered copy then has no
        // owner and would stay in the scene.
        if (self) {
            self->OnAssetLoaded(path, loaded);
        } else {
            DestroyDelivered(loaded);
        }
    });
}

void UIComponentAsset::OnAssetLoaded(const std::string&, Held<Object> obj) {
    if (IsDestroyed() || HasDetroyed) {
        DestroyDelivered(obj);
        return;
    }
    instanceObject = obj.As<GameObject>();
    if (!instanceObject) return;
    // Hide and SetLayer may have been called before there was an instance, so their results are
    // applied now.
    instanceObject->SetLayer(gameObject()->layer());
    instanceObject->SetActive(!isHide);
    instanceObject->transform()->SetParent(transform(), false);
}

void UIComponentAsset::OnHide() {
    UIComponentScript::OnHide();
    if (instanceObject) instanceObject->SetActive(!isHide);
}

void UIComponentAsset::SetLayer(int layer) {
    UIComponentScript::SetLayer(layer);
    if (instanceObject) instanceObject->SetLayer(layer);
}

void UIComponentAsset::OnDestroy() {
    UIComponentScript::OnDestroy();
    // The instance goes before the asset it came from is unloaded. Copies of `Prefab` and adopted
    // children never set `isLoadAsset`, so nothing is unloaded for them.
    if (instanceObject) Destroy(instanceObject);
    instanceObject = nullptr;
    const auto adapter = FrameworkProxy::Adapter();
    if (isLoadAsset && !AssetPath.empty() && adapter) adapter->UnLoadAsset(AssetPath, true, false);
}

void UIComponentEffect::Describe(TypeBuilder<UIComponentEffect>& type) {
    using T = UIComponentEffect;
    type.Field("posZ", &T::posZ, Stored)
        .Field("LoadEffectCallback", &T::LoadEffectCallback)
        .Property("maskInteraction", &T::maskInteraction, &T::SetMaskInteraction, Stored)
        .Method("Play", &T::Play, Defaults(true))
        .Method("PlayEffect", &T::PlayEffect)
        .Method("Stop", &T::Stop)
        .Method("StopEffect", &T::StopEffect);
}

void UIComponentEffect::Play(bool autoActive) {
    if (autoActive) gameObject()->SetActive(true);
    InstantiateObject();
    // If the effect is hidden or not there yet, the request is remembered; OnAssetLoaded or the
    // next showing carries it out through Play(false), which does not activate the component's own
    // object.
    if (isHide || !effectPartical) {
        cachePlaying = true;
        return;
    }
    effectPartical->Play();
}

void UIComponentEffect::Stop() {
    // Withdraws a remembered request, so that showing the component again does not start the
    // effect.
    cachePlaying = false;
    gameObject()->SetActive(false);
    if (effectPartical) effectPartical->Stop();
}

void UIComponentEffect::SetMaskInteraction(SpriteMaskInteraction interaction) {
    _maskInteraction = interaction;
    RefreshRender();
}

void UIComponentEffect::RefreshRender() {
    for (const Ref<Renderer> renderer : renderList) {
        if (!renderer || !renderer->enabled()) continue;
        // The same sum as for the canvas, so the effect sorts at the component's own order.
        // Renderers that are disabled now are passed over until a later refresh finds them
        // enabled.
        renderer->sortingOrder = BaseSortingOrder + sortingOrder;
        renderer->sortingLayerName = SortingLayerName;
        renderer->gameObject()->SetLayer(gameObject()->layer());
        if (renderer.As<ParticleSystemRenderer>()) renderer->maskInteraction = _maskInteraction;
    }
}

void UIComponentEffect::OnRefresh() {
    UpdateCanvas();
    RefreshRender();
}

void UIComponentEffect::OnHide() {
    // Reactivates the instance on showing, before Play(false) below reaches it.
    UIComponentAsset::OnHide();
    if (!effectPartical) return;
    // Only an effect that is playing is marked for resuming; one that had ended gets no new mark
    // from being hidden.
    if (isHide && effectPartical->isPlaying()) {
        cachePlaying = true;
        effectPartical->Stop();
    } else if (!isHide && std::exchange(cachePlaying, false)) {
        Play(false);
    }
}

void UIComponentEffect::SetLayer(int layer) {
    UIComponentAsset::SetLayer(layer);
    for (const Ref<Renderer> renderer : renderList) {
        if (renderer) renderer->gameObject()->SetLayer(layer);
    }
}

void UIComponentEffect::OnAssetLoaded(const std::string& path, Held<Object> obj) {
    UIComponentAsset::OnAssetLoaded(path, obj);
    // The base leaves no instance when the component is destroyed or the delivery is not a game
    // object, and there is nothing to set up then.
    if (!instanceObject) return;
    effectPartical = instanceObject->GetComponent<ParticleSystem>();
    renderList = instanceObject->GetComponentsInChildren<Renderer>(true);
    const Vector3 local = instanceObject->transform()->localPosition();
    // Done after the base has set the parent, so the position is relative to this component. With
    // `posZ` at -10, (3, 4, 0) becomes (3, 4, -10).
    instanceObject->transform()->SetLocalPosition({local.x, local.y, posZ});
    RefreshRender();
    // Listeners hear of the instance before it starts to play, with its renderers already sorted.
    LoadEffectCallback();
    if (autoPlay || cachePlaying) Play(false);
}

void UIComponentEffect::OnDestroy() {
    UIComponentAsset::OnDestroy();
    effectPartical = nullptr;
    renderList.clear();
}

void UIMaskable::Describe(TypeBuilder<UIMaskable>& type) {
    using T = UIMaskable;
    type.Field("_manualMaskables", &T::_manualMaskables, Stored)
        .Field("onCull", &T::onCull, Hidden)
        .Field("onSetClipRect", &T::onSetClipRect, Hidden);
}

void UIMaskable::Awake() {
    _maskableList =
        !_manualMaskables.empty() ? _manualMaskables : GetComponentsInChildren<Engine::UI::MaskableGraphic>(true);
}

void UIMaskable::Cull(Rect rect, bool valid) {
    MaskableGraphic::Cull(rect, valid);
    for (const Ref<Engine::UI::MaskableGraphic> graphic : _maskableList) {
        // The list can contain this component itself, and calling its own Cull again would recurse
        // without end.
        if (graphic && graphic != this) graphic->Cull(rect, valid);
    }
    onCull(rect, valid);
}

void UIMaskable::SetClipRect(Rect rect, bool valid) {
    MaskableGraphic::SetClipRect(rect, valid);
    for (const Ref<Engine::UI::MaskableGraphic> graphic : _maskableList) {
        if (graphic && graphic != this) graphic->SetClipRect(rect, valid);
    }
    onSetClipRect(rect, valid);
}

void UISetImageScript::Describe(TypeBuilder<UISetImageScript>& type) {
    type.Field("AutoActive", &UISetImageScript::AutoActive, Stored)
        .Field("AutoEnable", &UISetImageScript::AutoEnable, Stored);
}

void UISetImageScript::OnSetSprite(const std::string&, const std::shared_ptr<Sprite>& sprite) {
    if (!_image) _image = GetComponent<Engine::UI::Image>();
    if (_image) {
        _image->SetSprite(sprite);
        if (AutoEnable) _image->SetEnabled(true);
    }
    // The object is activated even if it has no image; where there is one, the new sprite is
    // already set by then.
    if (AutoActive) gameObject()->SetActive(true);
}

void UISetImageScript::OnDestroy() {
    ImageSetComponent::OnDestroy();
    if (_image) _image->SetSprite(nullptr);
}

void InputFieldExtension::Describe(TypeBuilder<InputFieldExtension>& type) {
    using T = InputFieldExtension;
    type.Field("MaxLength", &T::MaxLength, Stored)
        .Field("isShowKeyboard", &T::isShowKeyboard)
        .Property("inputField", &T::inputField)
        .Method("ShowKeyboard", &T::ShowKeyboard)
        .Method("HideKeyboard", &T::HideKeyboard);
}

Ref<Engine::UI::InputField> InputFieldExtension::inputField() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!_inputField) _inputField = GetComponent<Engine::UI::InputField>();
    return _inputField;
}

}  // namespace Zentho::UI
