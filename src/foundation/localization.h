#pragma once

#include <optional>
#include <string>

#include "engine/scene/behaviour.h"

namespace Zentho::Locale {

enum class LangID { LANG_NONE = -1, LANG_ZH_CN, LANG_JA, LANG_ZH_TW, LANG_EN };
enum class RegionID { REGION_NONE = -1, REGION_CN, REGION_JP, REGION_TW };
void Describe(Engine::TypeBuilder<LangID>& type);
void Describe(Engine::TypeBuilder<RegionID>& type);

/// The player's locale, chosen once from the device's language. It can stand on an object, but all of it is static.
class Localization final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Localization>& type);

    /// Chinese of either script, Japanese, or else English. The channel plays no part.
    static void Initialize(int channel);

    /// As numbers of `LangID` and `RegionID`.
    static int locale() { return static_cast<int>(sLocale); }
    static int regionID() { return static_cast<int>(RegionID::REGION_CN); }

    /// "lang_en", "@lang_en", "@region_cn" and the number of `LangID`s. All are empty or 0 before `Initialize`.
    static std::string localeName();
    static std::string localePostFix();
    static std::string regionPostFix();
    static int langCount();

    /// Makes the specific culture of `name` ("de-DE", or "de" for Germany's) write every number and date that the
    /// process formats from now on, on the calling thread and on all others that were given no culture of their
    /// own. An empty name names the invariant culture. Logs and throws for a name that no culture has.
    static void SetDefaultCulture(std::string_view name);

private:
    static inline bool sInitialized = false;
    static inline LangID sLocale = LangID::LANG_ZH_CN;
};

}  // namespace Zentho::Locale
