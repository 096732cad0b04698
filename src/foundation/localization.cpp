#include "foundation/localization.h"

#include "engine/core/application.h"
#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

using namespace Engine;

namespace Zentho::Locale {
namespace {

template <class Enumeration>
std::string_view EnumeratorName(Enumeration value) {
    return TypeOf<Enumeration>().FindEnumerator(static_cast<std::int64_t>(value))->name;
}

LangID LocaleFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return LangID::LANG_ZH_CN;
        case SystemLanguage::Japanese: return LangID::LANG_JA;
        default: return LangID::LANG_EN;
    }
}

}  // namespace

void Describe(TypeBuilder<LangID>& type) {
    using enum LangID;
    type.Value("LANG_NONE", LANG_NONE)
        .Value("LANG_ZH_CN", LANG_ZH_CN)
        .Value("LANG_JA", LANG_JA)
        .Value("LANG_ZH_TW", LANG_ZH_TW)
        .Value("LANG_EN", LANG_EN);
}

void Describe(TypeBuilder<RegionID>& type) {
    using enum RegionID;
    type.Value("REGION_NONE", REGION_NONE)
        .Value("REGION_CN", REGION_CN)
        .Value("REGION_JP", REGION_JP)
        .Value("REGION_TW", REGION_TW);
}

void Localization::Describe(TypeBuilder<Localization>& type) {
    type.Static("Initialize", Initialize)
        .Static("SetDefaultCulture", SetDefaultCulture)
        .StaticProperty("locale", locale)
        .StaticProperty("regionID", regionID)
        .StaticProperty("localeName", localeName)
        .StaticProperty("localePostFix", localePostFix)
        .StaticProperty("regionPostFix", regionPostFix)
        .StaticProperty("langCount", langCount);
}

void Localization::Initialize(int) {
    SetDefaultCulture("zh-CN");
    sLocale = LocaleFor(Application::systemLanguage);
    sInitialized = true;
    Log::Info("systemLanguage:{0}, locale:{1}", EnumeratorName(Application::systemLanguage), EnumeratorName(sLocale));
}

std::string Localization::localeName() {
    return sInitialized ? ToLower(EnumeratorName(sLocale)) : "";
}

std::string Localization::localePostFix() {
    return sInitialized ? "@" + localeName() : "";
}

std::string Localization::regionPostFix() {
    return sInitialized ? "@" + ToLower(EnumeratorName(static_cast<RegionID>(regionID()))) : "";
}

int Localization::langCount() {
    return sInitialized ? static_cast<int>(TypeOf<LangID>().enumerators.size()) : 0;
}

void Localization::SetDefaultCulture(std::string_view name) {
    const Culture* culture = nullptr;
    try {
        culture = &Culture::Specific(name);
    } catch (const std::exception& failure) {
        Log::Error("CreateSpecificCulture===修改语言文化错误===={0}", failure.what());
        throw;
    }
    // Naming a culture that exists cannot fail, so the other two steps need no guard of their own.
    Culture::SetDefault(*culture);
    Culture::SetCurrent(*culture);
}

}  // namespace Zentho::Locale
