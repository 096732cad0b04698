#pragma once

#include "assets/image_set_component.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

namespace Engine {
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Zentho::UI {

/// Destroys what a load by path delivered to a component that no longer wants it: a copy in a scene, active or not.
/// A template, or any other asset, is left alone.
void DestroyDelivered(const Engine::Held<Engine::Object>& delivered);

/// A text that can fit its rectangle to what it shows, and take its text from the string table by key.
class TextEx final : public Engine::UI::Text {
public:
    using DescribedBase = TextEx;
    static void Describe(Engine::TypeBuilder<TextEx>& type);

    bool mRectHeightFit = false;
    bool mRectWidthFit = false;
    std::string oldText;
    bool mUseDict = false;
    std::string mDict;

    /// Fits the rectangle when the text changes.
    void SetText(std::string text) override;
    void UpdateRectHeight();
    void UpdateRectWidth();
    void SetTextWithDicKey(const std::string& key);
    bool UserDict() const { return mUseDict; }
    /// Answers "" for every key.
    static std::string LookupDict(const std::string& key);
    /// Takes the text of `mDict`, when it is to and the string table has it.
    void UpdateText();

private:
    void Awake() override { UpdateText(); }
};

/// The base of interface parts with a sorting order of their own: the canvas on its object sorts at the surrounding
/// window's order plus `sortingOrder`.
class UIComponentScript : public Base::AlwaysDestroyUIBehaviour {
public:
    using DescribedBase = UIComponentScript;
    static void Describe(Engine::TypeBuilder<UIComponentScript>& type);

    int sortingOrder = 0;
    Engine::Value ComponentObject;
    int BaseSortingOrder = 0;
    std::string SortingLayerName = "Default";
    /// With `ComponentObject`, when the component is destroyed. It hides the base's listeners of the same name,
    /// which hear the object's key instead.
    std::function<void(const Engine::Value&)> OnDestroyCallback;
    Engine::Ref<Engine::Canvas> canvas;

    void Init();
    void Refresh(int order = 0, const std::string& sortingLayerName = "Default");
    void Hide(bool value);
    virtual void SetLayer(int layer);

protected:
    virtual void OnInit() {}
    virtual void OnRefresh() { UpdateCanvas(); }
    virtual void OnHide();
    void UpdateCanvas();
    void Awake() override;
    void OnDestroy() override;

    bool isInited = false;
    bool isHide = false;
};

/// Also puts one instance of a template under itself: a child of the template's name, a copy of `Prefab`, or what
/// `AssetPath` loads.
class UIComponentAsset : public UIComponentScript {
public:
    using DescribedBase = UIComponentAsset;
    static void Describe(Engine::TypeBuilder<UIComponentAsset>& type);

    Engine::Held<Engine::GameObject> Prefab;
    std::string AssetPath;
    bool autoPlay = false;
    Engine::Ref<Engine::GameObject> instanceObject;

    void SetLayer(int layer) override;
    virtual void InstantiateObject();
    virtual void OnAssetLoaded(const std::string& path, Engine::Held<Engine::Object> obj);

protected:
    void OnEnable() override;
    void OnHide() override;
    void OnDestroy() override;

    bool isLoadAsset = false;
};

/// Treats its instance as a particle effect inside the interface: sorted with the window, masked, and played once it
/// is there and shown.
class UIComponentEffect final : public UIComponentAsset {
public:
    static void Describe(Engine::TypeBuilder<UIComponentEffect>& type);

    float posZ = 0;
    Engine::Event<> LoadEffectCallback;
    Engine::Ref<Engine::ParticleSystem> effectPartical;
    std::vector<Engine::Ref<Engine::Renderer>> renderList;
    bool cachePlaying = false;

    void Play(bool autoActive = true);
    void PlayEffect() { Play(true); }
    void Stop();
    void StopEffect() { Stop(); }
    Engine::SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(Engine::SpriteMaskInteraction interaction);
    void RefreshRender();
    void SetLayer(int layer) override;
    void OnAssetLoaded(const std::string& path, Engine::Held<Engine::Object> obj) override;

private:
    void OnRefresh() override;
    void OnHide() override;
    void OnDestroy() override;

    Engine::SpriteMaskInteraction _maskInteraction = Engine::SpriteMaskInteraction::None;
};

/// Draws nothing; passes the clipping of the rectangle masks above it on to other graphics.
class UIMaskable final : public Engine::UI::MaskableGraphic {
public:
    using Handler = Engine::Event<Engine::Rect, bool>;
    static void Describe(Engine::TypeBuilder<UIMaskable>& type);

    std::vector<Engine::Ref<Engine::UI::MaskableGraphic>> _manualMaskables;
    std::vector<Engine::Ref<Engine::UI::MaskableGraphic>> _maskableList;
    Handler onCull;
    Handler onSetClipRect;

    void Cull(Engine::Rect rect, bool valid) override;
    void SetClipRect(Engine::Rect rect, bool valid) override;

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vertices) override { vertices.Clear(); }
    void Awake() override;
};

/// Shows the sprites that the image-set manager delivers in the image on its object.
class UISetImageScript final : public Asset::ImageSetComponent {
public:
    static void Describe(Engine::TypeBuilder<UISetImageScript>& type);

    bool AutoActive = true;
    bool AutoEnable = true;

protected:
    void OnSetSprite(const std::string& name, const std::shared_ptr<Engine::Sprite>& sprite) override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UI::Image> _image;
};

/// Keeps a maximum length and whether the keyboard is shown, for scripts; it applies neither.
class InputFieldExtension final : public Engine::UI::UIBehaviour,
                                  public Engine::UI::IPointerClickHandler,
                                  public Engine::UI::IPointerExitHandler {
public:
    static void Describe(Engine::TypeBuilder<InputFieldExtension>& type);

    int MaxLength = 100;
    bool isShowKeyboard = false;

    Engine::Ref<Engine::UI::InputField> inputField();
    void ShowKeyboard() { isShowKeyboard = true; }
    void HideKeyboard() { isShowKeyboard = false; }
    void OnPointerClick(Engine::UI::PointerEventData&) override {}
    void OnPointerExit(Engine::UI::PointerEventData&) override {}

private:
    Engine::Ref<Engine::UI::InputField> _inputField;
};

/// The asset services that an interface layer could be given. Nothing installs one; the components use the
/// framework's adapter.
class IUIFrameworkAdapter {
public:
    using Object = Engine::Held<Engine::Object>;
    virtual ~IUIFrameworkAdapter() = default;
    virtual Object InstantiateObject(Object asset) = 0;
    virtual Object LoadAsset(const std::string& assetPath, const std::string& assetName,
                             std::function<void(Object)> callback) = 0;
    virtual Object Spawn(Object asset, int poolSize) = 0;
    virtual void Recycle(Object obj) = 0;
    virtual void DestroyPool(Object asset) = 0;
};

class UIFrameworkProxy {
public:
    using Object = IUIFrameworkAdapter::Object;
    static void Construct(std::shared_ptr<IUIFrameworkAdapter> adapter) { sAdapter = std::move(adapter); }
    /// Each answers none while no adapter is installed.
    static Object InstantiateObject(Object asset) { return sAdapter ? sAdapter->InstantiateObject(asset) : nullptr; }
    static Object LoadAsset(const std::string& path, const std::string& name, std::function<void(Object)> callback) {
        return sAdapter ? sAdapter->LoadAsset(path, name, std::move(callback)) : nullptr;
    }
    static Object Spawn(Object asset, int poolSize) { return sAdapter ? sAdapter->Spawn(asset, poolSize) : nullptr; }
    static void Recycle(Object obj) {
        if (sAdapter) sAdapter->Recycle(obj);
    }
    static void DestroyPool(Object asset) {
        if (sAdapter) sAdapter->DestroyPool(asset);
    }

private:
    static inline std::shared_ptr<IUIFrameworkAdapter> sAdapter;
};

}  // namespace Zentho::UI
