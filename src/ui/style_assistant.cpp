/*
 * Turns JSON style documents into style objects and applies them to UI components. ParseStyleData
 * builds one group, choosing the style class from the part of each key before "@". A component
 * builds a key of the same form from its type name and id, and the static QueryData asks the
 * manager in m_Instance for the match. SetStyleData then applies it: the size in the base class,
 * the rest in the overrides. The manager must be awake and hold the group before a component
 * starts, or the lookup gives null and the component keeps its look.
 */
#include "ui/style_assistant.h"

#include <any>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/widgets/image.h"

using namespace Engine;

namespace UIAssistant {
namespace {

/// The first `count` numbers of a JSON array in text, or none when the text is empty or holds no array that starts
/// with that many numbers.
std::optional<std::vector<float>> Numbers(const std::string& text, size_t count) {
    if (text.empty()) return std::nullopt;
    const Json array = ParseJson(text, "style value");
    if (!array.is_array() || array.size() < count) return std::nullopt;
    std::vector<float> numbers;
    for (size_t i = 0; i < count; ++i) {
        // One wrong element rejects the whole array, so a caller gets either all its numbers or
        // its default, never a mixture. Elements after the first `count` are not looked at.
        if (!array[i].is_number()) return std::nullopt;
        numbers.push_back(array[i].get<float>());
    }
    return numbers;
}

// A missing member and one of another type both read as empty text. Vectors and colours are
// therefore arrays written inside a string: "Size": "[100, 40]" is read, while a bare array [100,
// 40] counts as missing.
std::string Text(const Json& data, const char* member) {
    const auto found = data.find(member);
    return found != data.end() && found->is_string() ? found->get<std::string>() : "";
}

// The counterpart of `Numbers`. It gives text rather than an array value, because `Text` accepts
// only strings when the member is read back.
std::string Write(std::initializer_list<float> values) {
    return WriteJson(Json(std::vector<float>(values)));
}

}  // namespace

void UIA_BaseCompStyle::Describe(TypeBuilder<UIA_BaseCompStyle>& type) {
    type.Field("m_Size", &UIA_BaseCompStyle::m_Size);
}

void UIA_BaseCompStyle::SetDataFromJson(const Json& data) {
    m_Size = UIA_StyleDataFactory::JsonToVector2(Text(data, "Size"));
}

void UIA_NoramlImagStyle::Describe(TypeBuilder<UIA_NoramlImagStyle>& type) {
    type.Base<UIA_BaseCompStyle>()
        .Field("m_Sprite", &UIA_NoramlImagStyle::m_Sprite)
        .Field("m_Color", &UIA_NoramlImagStyle::m_Color);
}

void UIA_NoramlImagStyle::SetDataFromJson(const Json& data) {
    UIA_BaseCompStyle::SetDataFromJson(data);
    m_Sprite = UIA_StyleDataFactory::GetAsset(Text(data, "Sprite"));
    m_Color = UIA_StyleDataFactory::JsonToColor(Text(data, "Color"));
}

void UIA_NormalButtonStyle::BntTransSetting::Describe(TypeBuilder<BntTransSetting>& type) {
    type.Field("m_SP", &BntTransSetting::m_SP).Field("m_CL", &BntTransSetting::m_CL);
}

// Both fields are overwritten: a setting without a readable "Color" turns white, whatever it held
// before.
void UIA_NormalButtonStyle::BntTransSetting::SetDataFromJson(const Json& data) {
    m_SP = UIA_StyleDataFactory::GetAsset(Text(data, "Sprite"));
    m_CL = UIA_StyleDataFactory::JsonToColor(Text(data, "Color"));
}

// Writes into the caller's object under the names that SetDataFromJson reads, leaves its other
// members alone and returns the same object, so the result must not outlive `data`.
Json& UIA_NormalButtonStyle::BntTransSetting::ToData(Json& data) const {
    data["Sprite"] = "";
    data["Color"] = UIA_StyleDataFactory::ColorToJson(m_CL);
    return data;
}

void UIA_NormalButtonStyle::Describe(TypeBuilder<UIA_NormalButtonStyle>& type) {
    using T = UIA_NormalButtonStyle;
    type.Base<UIA_BaseCompStyle>()
        .Field("m_BTN_Tran", &T::m_BTN_Tran)
        .Field("m_TS_NML", &T::m_TS_NML)
        .Field("m_TS_HL", &T::m_TS_HL)
        .Field("m_TS_PR", &T::m_TS_PR)
        .Field("m_TS_DS", &T::m_TS_DS);
}

void UIA_NormalButtonStyle::SetDataFromJson(const Json& data) {
    UIA_BaseCompStyle::SetDataFromJson(data);
    if (const auto found = data.find("BTN_Tran"); found != data.end() && found->is_number_integer())
        m_BTN_Tran = static_cast<Engine::UI::Selectable::Transition>(found->get<int>());
    const std::pair<const char*, BntTransSetting*> settings[] = {
        {"Tran_NML", &m_TS_NML}, {"Tran_HL", &m_TS_HL}, {"Tran_PR", &m_TS_PR}, {"Tran_DS", &m_TS_DS}};
    // A state that is absent or not an object keeps its present setting, as the transition above
    // does. This differs from a state that is present but incomplete, whose missing colour becomes
    // white.
    for (const auto& [member, setting] : settings) {
        if (const auto found = data.find(member); found != data.end() && found->is_object())
            setting->SetDataFromJson(*found);
    }
}

void UIA_StyleData::Describe(TypeBuilder<UIA_StyleData>& type) {
    type.Field("m_Name", &UIA_StyleData::m_Name)
        .Field("m_Datas", &UIA_StyleData::m_Datas)
        .Method("GetData", &UIA_StyleData::GetData);
}

std::shared_ptr<UIA_BaseCompStyle> UIA_StyleData::GetData(const std::string& key) const {
    // An empty key or an empty group is answered quietly; an error line is written only when a
    // filled group lacks the key.
    if (key.empty() || m_Datas.empty()) return nullptr;
    if (const auto found = m_Datas.find(key); found != m_Datas.end()) return found->second;
    Log::Error("Can not find STYLE: {0}.{1}", m_Name, key);
    return nullptr;
}

void UIA_StyleManager::Describe(TypeBuilder<UIA_StyleManager>& type) {
    using T = UIA_StyleManager;
    type.Field("m_Sytles", &T::m_Sytles)
        .Static("QueryData", Overload<const std::string&, const std::string&>(&T::QueryData))
        .Static("QueryData", Overload<const std::string&>(&T::QueryData));
}

void UIA_StyleManager::Awake() {
    // A later manager does not replace the one already set, so groups added to the later one are
    // not found through the static QueryData.
    if (!m_Instance) m_Instance = this;
}

std::shared_ptr<UIA_BaseCompStyle> UIA_StyleManager::__QueryData(const std::string& group,
                                                                 const std::string& key) const {
    if (group.empty() || key.empty() || m_Sytles.empty()) return nullptr;
    const auto found = m_Sytles.find(group);
    // An entry that holds a null group is reported just like a missing one, which also keeps the
    // call below from going through null.
    if (found == m_Sytles.end() || !found->second) {
        Log::Error("Can not find STYLE GROUP: {0}", group);
        return nullptr;
    }
    return found->second->GetData(key);
}

std::shared_ptr<UIA_BaseCompStyle> UIA_StyleManager::QueryData(const std::string& group, const std::string& key) {
    return m_Instance ? m_Instance->__QueryData(group, key) : nullptr;
}

std::shared_ptr<UIA_BaseCompStyle> UIA_StyleManager::QueryData(const std::string& path) {
    if (!m_Instance) return nullptr;
    const size_t dot = path.find('.');
    if (dot == std::string::npos) return nullptr;
    const size_t next = path.find('.', dot + 1);
    // "Shop.Title.x" gives the group "Shop" and the key "Title"; the rest is dropped, so a key
    // that contains a dot needs the two-argument overload. Without a second dot `next` is npos,
    // the length is larger than what remains, and substr stops at the end of the path.
    return m_Instance->__QueryData(path.substr(0, dot), path.substr(dot + 1, next - dot - 1));
}

void UIA_BaseComponent::Describe(TypeBuilder<UIA_BaseComponent>& type) {
    using T = UIA_BaseComponent;
    type.Base<Behaviour>()
        .Field("m_PrefabPath", &T::m_PrefabPath, Stored)
        .Field("m_StyleName", &T::m_StyleName, Stored)
        .Field("m_StyleID", &T::m_StyleID, Stored)
        .Method("GetComponentName", &T::GetComponentName)
        .Method("FindStyleData", &T::FindStyleData)
        .Method("ApplyStyle", &T::ApplyStyle);
}

std::string UIA_BaseComponent::GetComponentName() {
    // Changes the stored id itself, which is why the method is not const. Afterwards the only "@"
    // that the id part could have added is gone, and the separator stands alone.
    std::replace(m_StyleID.begin(), m_StyleID.end(), '@', '_');
    const std::string& full = GetType().name;
    // For a type named "A.UIA_NormalButton" and the id "a@b" this gives "UIA_NormalButton@a_b",
    // which is how the document must spell the key. In a name without a dot, rfind gives npos,
    // adding 1 wraps to 0, and the whole name is kept.
    return full.substr(full.rfind('.') + 1) + "@" + m_StyleID;
}

std::shared_ptr<UIA_BaseCompStyle> UIA_BaseComponent::FindStyleData(const std::string& style) {
    // A group passed in wins over the component's own for this call only; m_StyleName is not
    // changed. Start passes an empty one and so uses m_StyleName.
    const std::string group = style.empty() ? m_StyleName : style;
    if (group.empty()) return nullptr;
    return UIA_StyleManager::QueryData(group, GetComponentName());
}

void UIA_BaseComponent::ApplyStyle(const std::string& style) {
    if (auto found = FindStyleData(style)) SetStyleData(std::move(found));
}

std::shared_ptr<UIA_BaseCompStyle> UIA_BaseComponent::SetStyleData(std::shared_ptr<UIA_BaseCompStyle> style) {
    if (!style) return nullptr;
    if (const Ref<RectTransform> rect = transform().As<RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, style->m_Size.x);
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, style->m_Size.y);
    }
    return style;
}

std::shared_ptr<UIA_BaseCompStyle> UIA_NormalButton::SetStyleData(std::shared_ptr<UIA_BaseCompStyle> style) {
    UIA_BaseComponent::SetStyleData(style);
    const auto button = std::dynamic_pointer_cast<UIA_NormalButtonStyle>(style);
    const Ref<Engine::UI::Button> control = GetComponent<Engine::UI::Button>();
    // The cast also gives null for a null style or one of another kind. A style of another kind
    // has then still set the size above, but nothing of the button.
    if (!button || !control) return style;
    control->SetTransition(button->m_BTN_Tran);
    // The sprite state covers only highlighted, pressed and disabled, so the normal sprite goes
    // straight to the target graphic, provided that it is an image.
    if (const Ref<Engine::UI::Image> image = control->targetGraphic().As<Engine::UI::Image>())
        image->SetSprite(button->m_TS_NML.m_SP);
    control->SetSpriteState({button->m_TS_HL.m_SP, button->m_TS_PR.m_SP, button->m_TS_DS.m_SP});
    // Edits a copy and sets it back whole, so whatever else the colour block holds keeps its
    // value.
    Engine::UI::ColorBlock colors = control->colors();
    colors.normalColor = button->m_TS_NML.m_CL;
    colors.highlightedColor = button->m_TS_HL.m_CL;
    colors.pressedColor = button->m_TS_PR.m_CL;
    colors.disabledColor = button->m_TS_DS.m_CL;
    control->SetColors(colors);
    return style;
}

std::shared_ptr<UIA_BaseCompStyle> UIA_NormalImage::SetStyleData(std::shared_ptr<UIA_BaseCompStyle> style) {
    UIA_BaseComponent::SetStyleData(style);
    const auto look = std::dynamic_pointer_cast<UIA_NoramlImagStyle>(style);
    // Sprite and colour need both an image style and an Image on the same object; otherwise only
    // the size has been applied.
    if (const Ref<Engine::UI::Image> image = GetComponent<Engine::UI::Image>(); look && image) {
        image->SetSprite(look->m_Sprite);
        image->SetColor(look->m_Color);
    }
    return style;
}

void UIA_StyleDataFactory::Describe(TypeBuilder<UIA_StyleDataFactory>& type) {
    using T = UIA_StyleDataFactory;
    type.Static("JsonToVector2", &T::JsonToVector2)
        .Static("JsonToVector3", &T::JsonToVector3)
        .Static("JsonToVector4", &T::JsonToVector4)
        .Static("JsonToColor", &T::JsonToColor)
        .Static("Vector2ToJson", &T::Vector2ToJson)
        .Static("Vector3ToJson", &T::Vector3ToJson)
        .Static("Vector4ToJson", &T::Vector4ToJson)
        .Static("ColorToJson", &T::ColorToJson)
        .Static("GetAssetPath", &T::GetAssetPath)
        .Static("JsonToStyleData", &T::JsonToStyleData);
}

Vector2 UIA_StyleDataFactory::JsonToVector2(const std::string& text) {
    const auto numbers = Numbers(text, 2);
    return numbers ? Vector2((*numbers)[0], (*numbers)[1]) : Vector2();
}

Vector3 UIA_StyleDataFactory::JsonToVector3(const std::string& text) {
    const auto numbers = Numbers(text, 3);
    return numbers ? Vector3((*numbers)[0], (*numbers)[1], (*numbers)[2]) : Vector3();
}

Vector4 UIA_StyleDataFactory::JsonToVector4(const std::string& text) {
    const auto numbers = Numbers(text, 4);
    return numbers ? Vector4((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]) : Vector4();
}

Color UIA_StyleDataFactory::JsonToColor(const std::string& text) {
    const auto numbers = Numbers(text, 4);
    // All four numbers are required: "[1, 0, 0]" gives white, not an opaque red.
    return numbers ? Color{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]} : kWhite;
}

std::string UIA_StyleDataFactory::Vector2ToJson(Vector2 value) {
    return Write({value.x, value.y});
}

std::string UIA_StyleDataFactory::Vector3ToJson(Vector3 value) {
    return Write({value.x, value.y, value.z});
}

std::string UIA_StyleDataFactory::Vector4ToJson(Vector4 value) {
    return Write({value.x, value.y, value.z, value.w});
}

std::string UIA_StyleDataFactory::ColorToJson(Color value) {
    return Write({value.r, value.g, value.b, value.a});
}

std::shared_ptr<UIA_StyleData> UIA_StyleDataFactory::ParseStyleData(const std::string& text) {
    const Json document = ParseJson(text, "style document");
    if (!document.is_object()) throw Exception("A style document is a JSON object");
    auto data = std::make_shared<UIA_StyleData>();
    // The group's own name, which the lookup errors quote; a document without one keeps the key's name.
    const auto name = document.find("Name");
    data->m_Name = name != document.end() && name->is_string() ? name->get<std::string>() : "Name";
    for (const auto& [key, value] : document.items()) {
        if (key.empty() || key == "Name") continue;
        // "UIA_NormalButton@ok" gives "UIA_NormalButton"; a key without "@" is its own kind. The
        // names compared below are those of the components, not of the style classes, since lookup
        // keys begin with the component's type name. Any other kind gets a style with a size only.
        const std::string kind = key.substr(0, key.find('@'));
        std::shared_ptr<UIA_BaseCompStyle> style;
        if (kind == "UIA_NormalButton") {
            style = std::make_shared<UIA_NormalButtonStyle>();
        } else if (kind == "UIA_NormalImage") {
            style = std::make_shared<UIA_NoramlImagStyle>();
        } else {
            style = std::make_shared<UIA_BaseCompStyle>();
        }
        // One bad entry abandons the whole document: the group is still local here, so the caller
        // never receives a half-filled one.
        if (!value.is_object()) throw Exception(Format("The style {0} is not a JSON object", key));
        style->SetDataFromJson(value);
        data->m_Datas[key] = std::move(style);
    }
    return data;
}

// Takes the text by value because the coroutine still needs it after the first yield, when a
// referenced argument might be gone. Parsing, and any exception from it, comes with the second
// step and not with the call. The result is a std::any that holds a
// std::shared_ptr<UIA_StyleData>, so it must be cast to exactly that type. Empty text ends the
// routine without a result.
Routine UIA_StyleDataFactory::JsonToStyleData(std::string text) {
    co_yield NextFrame;
    if (!text.empty()) co_yield std::any(ParseStyleData(text));
}

// Adds to what is already held: keys from an earlier call stay unless the new document has them
// too. Values are kept as raw JSON, with no check that they are objects, unlike in ParseStyleData.
void UIA_StyleDataFactory::StyleSaveData::FromJson(const std::string& text) {
    const Json document = ParseJson(text, "style document");
    if (!document.is_object()) throw Exception("A style document is a JSON object");
    for (const auto& [key, value] : document.items()) {
        if (key == "Name") {
            // A name that is not a string is kept as its JSON text, so 7 becomes "7".
            m_Name = value.is_string() ? value.get<std::string>() : value.dump();
        } else if (!key.empty()) {
            m_Data[key] = value;
        }
    }
}

std::string UIA_StyleDataFactory::StyleSaveData::ToJson() const {
    Json document = Json::object();
    document["Name"] = m_Name;
    for (const auto& [key, value] : m_Data) {
        // Entries that are null or an empty string are left out of the document but stay in
        // m_Data. FromJson never stores "Name" there, so entries it read cannot overwrite the name
        // set above.
        if (!value.is_null() && !(value.is_string() && value.get<std::string>().empty())) document[key] = value;
    }
    return WriteJson(document);
}

void UIToolsUtility::Describe(TypeBuilder<UIToolsUtility>& type) {
    type.Static("CopyCompontTo", &UIToolsUtility::CopyCompontTo);
}

}  // namespace UIAssistant
