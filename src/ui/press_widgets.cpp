/*
 * Reacts to presses and taps, looks up sprites and textures, underlines text, places a copy of a
 * template and captures a camera's picture. The components stand apart from one another, except
 * that both swap classes share the two look-up templates. Where timing matters, a call or pointer
 * event just records flags and times, and Update or LateUpdate does the work later: long presses,
 * camera captures and the expiry of tap effects run this way.
 */
#include "ui/press_widgets.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/scene/instantiate.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/rect_transform_utility.h"
#include "foundation/framework_proxy.h"

using namespace Engine;

void UILongPressItemScript::Describe(TypeBuilder<UILongPressItemScript>& type) {
    using T = UILongPressItemScript;
    type.Field("onLongPress", &T::onLongPress)
        .Field("interval", &T::interval, Stored)
        .Field("isPointDown", &T::isPointDown)
        .Field("lastInvokeTime", &T::lastInvokeTime)
        .Field("isTrigger", &T::isTrigger)
        .Method("SetInterval", &T::SetInterval)
        .Method("OnPointerDown", &T::OnPointerDown)
        .Method("OnPointerUp", &T::OnPointerUp)
        .Method("OnPointerExit", &T::OnPointerExit);
}

void UILongPressItemScript::OnPointerDown(Engine::UI::PointerEventData&) {
    isPointDown = true;
    // Counting from the press makes the first repeat come a full interval later.
    lastInvokeTime = Time::time();
}

void UILongPressItemScript::Update() {
    // With an interval of 0.1 a press at 2.0 reports in the first frame after 2.1. The next wait
    // counts from that frame, so a slow frame is not made up for by extra reports.
    if (!isPointDown || isTrigger || !(Time::time() - lastInvokeTime > interval)) return;
    // TrigerLongPress passes this flag on as the event's argument, so it must be set before the
    // call and cleared after it. While set, it also bars a second report from inside a listener.
    isTrigger = true;
    lastInvokeTime = Time::time();
    TrigerLongPress();
    isTrigger = false;
}

void UILongPressItemScript::OnPointerUp(Engine::UI::PointerEventData&) {
    // isTrigger is clear at this point, so the listeners get false. After the pointer has left,
    // isPointDown is clear too and the release stays silent.
    if (!isTrigger && isPointDown) TrigerLongPress();
    isPointDown = isTrigger = false;
}

void UILongPressItemScript::OnPointerExit(Engine::UI::PointerEventData&) {
    isPointDown = false;
}

namespace {

// Searches from the front, so the first of several equal names wins. Empty entries are passed
// over, and no match gives null.
template <class Asset>
std::shared_ptr<Asset> ByName(const std::vector<std::shared_ptr<Asset>>& list, const std::string& name) {
    for (const auto& each : list) {
        if (each && each->name() == name) return each;
    }
    return nullptr;
}

template <class Asset>
std::shared_ptr<Asset> ByIndex(const std::vector<std::shared_ptr<Asset>>& list, int index) {
    // The range test comes before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void UISpriteSwap::Describe(TypeBuilder<UISpriteSwap>& type) {
    using T = UISpriteSwap;
    type.Field("Spritelist", &T::Spritelist, Stored)
        .Method("GetSprite", Overload<const std::string&>(&T::GetSprite))
        .Method("GetSprite", Overload<int>(&T::GetSprite))
        .Method("SetImage", &T::SetImage);
}

std::shared_ptr<Sprite> UISpriteSwap::GetSprite(const std::string& name) const {
    return ByName(Spritelist, name);
}

std::shared_ptr<Sprite> UISpriteSwap::GetSprite(int index) const {
    return ByIndex(Spritelist, index);
}

void UISpriteSwap::SetImage(int index) {
    // Looked up on first use and then kept.
    if (!mImg) mImg = GetComponent<Engine::UI::Image>();
    // An empty slot in the list leaves the image alone, just as a bad index does.
    if (auto sprite = GetSprite(index); mImg && sprite) mImg->SetSprite(std::move(sprite));
}

void UITextureSwap::Describe(TypeBuilder<UITextureSwap>& type) {
    using T = UITextureSwap;
    type.Field("Texturelist", &T::Texturelist, Stored)
        .Method("GetSprite", Overload<const std::string&>(&T::GetSprite))
        .Method("GetSprite", Overload<int>(&T::GetSprite));
}

std::shared_ptr<Texture> UITextureSwap::GetSprite(const std::string& name) const {
    return ByName(Texturelist, name);
}

std::shared_ptr<Texture> UITextureSwap::GetSprite(int index) const {
    return ByIndex(Texturelist, index);
}

void UIUnderLine::Describe(TypeBuilder<UIUnderLine>& type) {
    type.Field("txtContent", &UIUnderLine::txtContent).Method("CreateLine", &UIUnderLine::CreateLine);
}

void UIUnderLine::CreateLine(Ref<Engine::UI::Text> text) {
    if (!text) return;
    const Ref<GameObject> line = GameObject::New("UnderLine");
    const Ref<Engine::UI::Text> underline = line->AddComponent<Engine::UI::Text>();
    // Font and size must match the text, as the two widths are compared below.
    underline->SetFont(text->font());
    underline->SetFontSize(text->fontSize());
    underline->SetColor(text->color());
    line->transform()->SetRotation(text->transform()->rotation());
    line->transform()->SetParent(text->transform(), true);
    const Ref<RectTransform> rect = underline->rectTransform();
    rect->SetAnchoredPosition3D({});
    // Anchors at opposite corners with zero offsets stretch the line's rectangle over the whole
    // text, so the lower-centre alignment puts the row at its bottom edge.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
    rect->SetLocalScale({1, 1, 1});
    underline->SetAlignment(Engine::UI::TextAnchor::LowerCenter);
    // A single underscore is set just to be measured; the row replaces it below.
    underline->SetText("_");
    const float one = underline->preferredWidth(), whole = text->preferredWidth();
    Log::Info("{0} {1}", one, whole);
    // An underscore without width would make the row endless.
    const int count = one > 0 ? RoundToInt(whole / one) : 0;
    // Rows of 5 or more are cut by two: a text 100 wide with underscores 10 wide gives 10, so 8
    // are drawn, while 4 stay 4. The floor of 0 keeps a negative count from becoming a huge size.
    underline->SetText(std::string(static_cast<size_t>(std::max(count >= 5 ? count - 2 : count, 0)), '_'));
}

void UIScript::Describe(TypeBuilder<UIScript>& type) {
    using T = UIScript;
    type.Base<Behaviour>()
        .Field("Prefab", &T::Prefab, Stored)
        .Field("PrefabScriptName", &T::PrefabScriptName, Stored)
        .Field("instanceChild", &T::instanceChild)
        .Method("InstantiateChild", &T::InstantiateChild)
        .Method("OnDestory", &T::OnDestory);
}

// Does nothing while an earlier copy lives, so enabling the object repeatedly does not pile up
// copies.
void UIScript::InstantiateChild() {
    if (!Prefab || instanceChild) return;
    // A name made of blanks counts as none, and the template's own name is used.
    const bool named = PrefabScriptName.find_first_not_of(" \t\r\n") != std::string::npos;
    const std::string name = named ? PrefabScriptName : Prefab->name();
    // Only a direct child counts as the copy being there already.
    if (transform()->Find(name) && transform()->Find(name)->parent() == transform()) return;
    const auto adapter = Zentho::Base::FrameworkProxy::Adapter();
    // The framework's adapter makes the copy when there is one, otherwise the engine does.
    const Ref<GameObject> copy =
        (adapter ? adapter->InstantiateObject(Prefab) : Instantiate(Ref(Prefab))).As<GameObject>();
    // instanceChild stays empty after a failure, so the next enabling tries again.
    if (!copy) return;
    instanceChild = copy;
    copy->SetName(name);
    copy->SetActive(true);
    copy->transform()->SetParent(transform(), false);
}

void UIScript::OnDestory() {
    if (instanceChild) Destroy(instanceChild);
    // Cleared so that InstantiateChild can make a new copy.
    instanceChild = nullptr;
}

void CutImage::Describe(TypeBuilder<CutImage>& type) {
    using T = CutImage;
    type.Field("lastCullingMask", &T::lastCullingMask)
        .Field("screenShot", &T::screenShot)
        .Field("ScreenCutKey", &T::ScreenCutKey)
        .Field("camera", &T::camera)
        .Method("StartCutImage", &T::StartCutImage)
        .Method("CaptureCamera", &T::CaptureCamera)
        .Method("DestroyCutImage", &T::DestroyCutImage);
}

void CutImage::StartCutImage(Ref<Camera> target, int cullingMask) {
    if (!target) return;
    // A capture armed on another camera is given up; that camera gets its own mask back.
    if (mArmed && camera && camera != target) camera->cullingMask = lastCullingMask;
    // While this camera is armed its mask is already the temporary one. With an own mask of 7,
    // calls with 1 and then 2 leave lastCullingMask at 7, and the capture uses 2.
    if (camera != target || !mArmed) lastCullingMask = target->cullingMask;
    camera = target;
    mArmed = true;
    target->cullingMask = cullingMask;
    ScreenCutKey = true;
}

void CutImage::LateUpdate() {
    // The request is cleared before the capture, so it is served once even if the camera has gone.
    if (!std::exchange(ScreenCutKey, false)) return;
    CaptureCamera(camera, {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
}

// Renders at once, off screen. Only the size of `rect` is used, not its position.
void CutImage::CaptureCamera(Ref<Camera> target, Rect rect) {
    if (!target) return;
    // An empty rectangle still gets a texture of one pixel.
    const int width = std::max(ToInt(rect.width), 1), height = std::max(ToInt(rect.height), 1);
    const auto canvas = std::make_shared<RenderTexture>(width, height);
    target->targetTexture = canvas;
    target->Render();
    // The pixels must be read while the canvas still holds this render, before the camera is
    // detached from it.
    Picture picture = Graphics::ReadPixels(canvas.get(), {0, 0, static_cast<float>(width), static_cast<float>(height)});
    target->targetTexture = nullptr;
    RenderTexture::active = nullptr;
    screenShot = std::make_shared<Texture>(std::move(picture));
    ScreenCutKey = false;
    // Put back after Render, which needed the temporary mask.
    target->cullingMask = lastCullingMask;
    mArmed = false;
}

void ScreenTouchFX::Describe(TypeBuilder<ScreenTouchFX>& type) {
    using T = ScreenTouchFX;
    type.Field("fxSample", &T::fxSample, Stored)
        .Field("fxLifeTime", &T::fxLifeTime, Stored)
        .Field("fxContainer", &T::fxContainer, Stored)
        .Field("fxRenderCamera", &T::fxRenderCamera, Stored)
        .Method("PlayFX", &T::PlayFX);
}

void ScreenTouchFX::Awake() {
    if (!fxSample) {
        Log::Error("没有找到屏幕特效");
        SetEnabled(false);
        return;
    }
    // The sample serves as a template for copies, so it is kept out of sight.
    if (fxSample->activeInHierarchy()) fxSample->SetActive(false);
}

void ScreenTouchFX::Update() {
    const float now = Time::time();
    // Runs backwards because entries are erased on the way; going forwards would skip the one
    // after each.
    for (size_t i = activatedFXList.size(); i-- > 0;) {
        const Ref<GameObject> effect = activatedFXList[i];
        // PlayFX stores the start time in the object's name. With a life of 0.1 an effect named
        // 12.5 is put away in the first frame after 12.6, and a name that is no number counts as
        // 0.
        if (!effect || now - ParseReal<float>(effect->name()).value_or(0) > fxLifeTime) {
            if (effect) {
                effect->SetActive(false);
                pool.push_back(effect);
            }
            activatedFXList.erase(activatedFXList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Android follows the first touch, in the frame it begins; elsewhere the left mouse button
    // stands in.
    if (Application::platform == RuntimePlatform::Android) {
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
            PlayFX(Input::GetTouch(0).position);
    } else if (Input::GetMouseButtonDown(0)) {
        PlayFX(Input::mousePosition());
    }
}

void ScreenTouchFX::PlayFX(Vector2 position) {
    if (!fxSample || !fxContainer) return;
    Ref<GameObject> effect;
    // Pooled effects may have been destroyed meanwhile, so empty references are thrown away until
    // a live one turns up.
    while (!pool.empty() && !effect) {
        effect = pool.back();
        pool.pop_back();
    }
    if (!effect) effect = Instantiate(Ref(fxSample));
    effect->SetName(FormatInvariant("{0}", Time::time()));
    activatedFXList.push_back(effect);
    // A point that cannot be converted falls back to the container's origin.
    const Vector2 local =
        Engine::RectTransformUtility::ScreenToLocal(*fxContainer, position, fxRenderCamera).value_or(Vector2());
    effect->transform()->SetParent(fxContainer, true);
    // Set after the change of parent, which can alter the local scale.
    effect->transform()->SetLocalScale(fxSample->transform()->localScale());
    if (const Ref<RectTransform> rect = effect->transform().As<RectTransform>())
        rect->SetAnchoredPosition3D({local, 0});
    // Shown last, once it is in place.
    effect->SetActive(true);
}

void UICompatibility::Describe(TypeBuilder<UICompatibility>& type) {
    type.Static("SetCompatibility", &UICompatibility::SetCompatibility);
}

void UICompatibility::SetCompatibility(bool value) {
    // One switch for the whole program, not for a single object.
    Engine::Gestures::uiCompatibility = value;
}
