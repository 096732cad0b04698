#pragma once

#include <map>

#include "engine/content/sprite.h"
#include "engine/core/json.h"
#include "engine/widgets/selectable.h"

namespace UIAssistant {

/// The style of any component: a size.
class UIA_BaseCompStyle {
public:
    static void Describe(Engine::TypeBuilder<UIA_BaseCompStyle>& type);
    virtual ~UIA_BaseCompStyle() = default;

    Engine::Vector2 m_Size;

    virtual void SetDataFromJson(const Engine::Json& data);
};

class UIA_NoramlImagStyle final : public UIA_BaseCompStyle {
public:
    static void Describe(Engine::TypeBuilder<UIA_NoramlImagStyle>& type);

    std::shared_ptr<Engine::Sprite> m_Sprite;
    Engine::Color m_Color = Engine::kWhite;

    void SetDataFromJson(const Engine::Json& data) override;
};

class UIA_NormalButtonStyle final : public UIA_BaseCompStyle {
public:
    struct BntTransSetting {
        static void Describe(Engine::TypeBuilder<BntTransSetting>& type);
        std::shared_ptr<Engine::Sprite> m_SP;
        Engine::Color m_CL = Engine::kWhite;

        void SetDataFromJson(const Engine::Json& data);
        Engine::Json& ToData(Engine::Json& data) const;
    };
    static void Describe(Engine::TypeBuilder<UIA_NormalButtonStyle>& type);

    Engine::UI::Selectable::Transition m_BTN_Tran = Engine::UI::Selectable::Transition::ColorTint;
    BntTransSetting m_TS_NML, m_TS_HL, m_TS_PR, m_TS_DS;

    void SetDataFromJson(const Engine::Json& data) override;
};

/// One style group: the style of each component key.
class UIA_StyleData {
public:
    static void Describe(Engine::TypeBuilder<UIA_StyleData>& type);

    std::string m_Name;
    std::map<std::string, std::shared_ptr<UIA_BaseCompStyle>> m_Datas;

    /// None, after an error line, for a key that the group lacks.
    std::shared_ptr<UIA_BaseCompStyle> GetData(const std::string& key) const;
};

/// Holds the style groups of the scene. Nothing fills it here; integrating code adds groups to `m_Sytles`.
class UIA_StyleManager final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UIA_StyleManager>& type);

    std::map<std::string, std::shared_ptr<UIA_StyleData>> m_Sytles;
    /// The first manager made.
    static inline Engine::Ref<UIA_StyleManager> m_Instance;

    std::shared_ptr<UIA_BaseCompStyle> __QueryData(const std::string& group, const std::string& key) const;
    static std::shared_ptr<UIA_BaseCompStyle> QueryData(const std::string& group, const std::string& key);
    /// "group.key".
    static std::shared_ptr<UIA_BaseCompStyle> QueryData(const std::string& path);

private:
    void Awake() override;
};

/// A component that takes its style, by its group and its own key, when it starts or when asked to.
class UIA_BaseComponent : public Engine::Behaviour {
public:
    using DescribedBase = UIA_BaseComponent;
    static void Describe(Engine::TypeBuilder<UIA_BaseComponent>& type);

    std::string m_PrefabPath;
    std::string m_StyleName;
    std::string m_StyleID;

    /// The kind of component, "@" and its id, in which every "@" of the id has become "_".
    std::string GetComponentName();
    std::shared_ptr<UIA_BaseCompStyle> FindStyleData(const std::string& style);
    void ApplyStyle(const std::string& style);
    virtual std::shared_ptr<UIA_BaseCompStyle> SetStyleData(std::shared_ptr<UIA_BaseCompStyle> style);

protected:
    void Start() override { ApplyStyle(""); }
};

class UIA_NormalButton final : public UIA_BaseComponent {
public:
    static void Describe(Engine::TypeBuilder<UIA_NormalButton>&) {}
    std::shared_ptr<UIA_BaseCompStyle> SetStyleData(std::shared_ptr<UIA_BaseCompStyle> style) override;
};

class UIA_NormalImage final : public UIA_BaseComponent {
public:
    static void Describe(Engine::TypeBuilder<UIA_NormalImage>&) {}
    std::shared_ptr<UIA_BaseCompStyle> SetStyleData(std::shared_ptr<UIA_BaseCompStyle> style) override;
};

class UIA_ToggleGroupCompont final : public UIA_BaseComponent {
public:
    static void Describe(Engine::TypeBuilder<UIA_ToggleGroupCompont>&) {}
};

/// Reads and writes style documents. A malformed document is an exception to the caller.
class UIA_StyleDataFactory {
public:
    struct StyleSaveData {
        std::string m_Name;
        std::map<std::string, Engine::Json> m_Data;

        void FromJson(const std::string& text);
        std::string ToJson() const;
    };
    static void Describe(Engine::TypeBuilder<UIA_StyleDataFactory>& type);

    static Engine::Vector2 JsonToVector2(const std::string& text);
    static Engine::Vector3 JsonToVector3(const std::string& text);
    static Engine::Vector4 JsonToVector4(const std::string& text);
    static Engine::Color JsonToColor(const std::string& text);
    static std::string Vector2ToJson(Engine::Vector2 value);
    static std::string Vector3ToJson(Engine::Vector3 value);
    static std::string Vector4ToJson(Engine::Vector4 value);
    static std::string ColorToJson(Engine::Color value);
    /// No asset is loaded by styles here.
    static std::shared_ptr<Engine::Sprite> GetAsset(const std::string&) { return nullptr; }
    static std::string GetAssetPath(const Engine::Value&) { return ""; }
    /// Steps once with nothing, then yields the group that `text` holds.
    static Engine::Routine JsonToStyleData(std::string text);
    static std::shared_ptr<UIA_StyleData> ParseStyleData(const std::string& text);
};

class UIToolsUtility {
public:
    static void Describe(Engine::TypeBuilder<UIToolsUtility>& type);
    /// Does nothing.
    static void CopyCompontTo(const Engine::Value&, const Engine::Value&) {}
};

}  // namespace UIAssistant
