#pragma once

#include "engine/render/camera.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

/// Repeats `onLongPress(true)` every `interval` seconds of game time while its control is held, and reports the
/// release of a short press with `onLongPress(false)`. Leaving the control ends the press without a report.
class UILongPressItemScript final : public Engine::UI::UIBehaviour,
                                    public Engine::UI::IPointerDownHandler,
                                    public Engine::UI::IPointerUpHandler,
                                    public Engine::UI::IPointerExitHandler {
public:
    static void Describe(Engine::TypeBuilder<UILongPressItemScript>& type);

    Engine::Event<bool> onLongPress;
    float interval = 0.1f;
    bool isPointDown = false;
    float lastInvokeTime = 0;
    bool isTrigger = false;

    void SetInterval(float seconds) { interval = seconds; }
    void OnPointerDown(Engine::UI::PointerEventData& event) override;
    void OnPointerUp(Engine::UI::PointerEventData& event) override;
    void OnPointerExit(Engine::UI::PointerEventData& event) override;

private:
    void Update() override;
    void TrigerLongPress() { onLongPress(isTrigger); }
};

/// Picks the sprite of the image on its object from a list, by index or by name.
class UISpriteSwap final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UISpriteSwap>& type);

    std::vector<std::shared_ptr<Engine::Sprite>> Spritelist;

    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& name) const;
    std::shared_ptr<Engine::Sprite> GetSprite(int index) const;
    /// Leaves the image as it is for an index outside the list.
    void SetImage(int index);

private:
    Engine::Ref<Engine::UI::Image> mImg;
};

/// The same look-up for a list of textures.
class UITextureSwap final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UITextureSwap>& type);

    std::vector<std::shared_ptr<Engine::Texture>> Texturelist;

    std::shared_ptr<Engine::Texture> GetSprite(const std::string& name) const;
    std::shared_ptr<Engine::Texture> GetSprite(int index) const;
};

/// Underlines the text on its object with a row of "_" as wide as the text.
class UIUnderLine final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UIUnderLine>& type);

    Engine::Ref<Engine::UI::Text> txtContent;

    void CreateLine(Engine::Ref<Engine::UI::Text> text);

private:
    void Awake() override { txtContent = GetComponent<Engine::UI::Text>(); }
    void Start() override { CreateLine(txtContent); }
};

/// Puts one copy of a template under itself when it is enabled, unless a child of that name is there already.
class UIScript : public Engine::Behaviour {
public:
    using DescribedBase = UIScript;
    static void Describe(Engine::TypeBuilder<UIScript>& type);

    Engine::Held<Engine::GameObject> Prefab;
    /// The copy's name, when not blank.
    std::string PrefabScriptName;
    Engine::Ref<Engine::GameObject> instanceChild;

    virtual void InstantiateChild();
    /// Destroys the copy.
    void OnDestory();

protected:
    void OnEnable() override { InstantiateChild(); }
};

/// Draws a camera that sees only some layers into a texture, at the end of the frame in which it was asked to.
class CutImage final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<CutImage>& type);

    int lastCullingMask = 0;
    std::shared_ptr<Engine::Texture> screenShot;
    bool ScreenCutKey = false;
    Engine::Ref<Engine::Camera> camera;

    /// Keeps the camera's own mask only the first time before a capture, so a second call cannot lose it.
    void StartCutImage(Engine::Ref<Engine::Camera> target, int cullingMask);
    void CaptureCamera(Engine::Ref<Engine::Camera> target, Engine::Rect rect);
    void DestroyCutImage() { screenShot.reset(); }

private:
    void LateUpdate() override;
    bool mArmed = false;
};

/// Shows a short-lived effect where the screen is tapped.
class ScreenTouchFX final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<ScreenTouchFX>& type);

    Engine::Held<Engine::GameObject> fxSample;
    float fxLifeTime = 0.1f;
    Engine::Ref<Engine::RectTransform> fxContainer;
    Engine::Ref<Engine::Camera> fxRenderCamera;
    std::vector<Engine::Ref<Engine::GameObject>> pool;
    std::vector<Engine::Ref<Engine::GameObject>> activatedFXList;

    void PlayFX(Engine::Vector2 position);

private:
    void Awake() override;
    void Update() override;
};

/// Switches the gesture recogniser's compatibility with the interface.
class UICompatibility final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UICompatibility>& type);
    static void SetCompatibility(bool value);
};
