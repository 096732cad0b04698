#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/text_asset.h"
#include "engine/core/event.h"
#include "engine/core/text.h"
#include "engine/reflect/value.h"

namespace Zentho::Locale {

/// The string table: a text for each key and language, read from CSV, with a fallback table in a single language.
/// The chosen language is kept in the preference "Language". Main thread only.
///
/// The first four records of a CSV text are notes. The fifth names the languages from its second cell on, and each
/// further one is a key and its texts.
class UTF8Dictionary {
public:
    static void Describe(Engine::TypeBuilder<UTF8Dictionary>& type);

    using Row = std::vector<std::string>;
    using Table = Engine::TextMap<Row>;
    using LoadFunction = std::function<Engine::Bytes(const std::string& path)>;

    static inline bool localizationHasBeenSet = false;
    static constexpr bool isActive = true;

    /// Raised when a table is loaded or set, and when a language is selected.
    static Engine::Event<>& onLocalize();
    /// For scripts to fill and use; the table never calls it.
    static LoadFunction& loadFunction();

    /// While none has been chosen, this chooses the stored one, or "English".
    static std::string language();
    /// Choosing one that the table lacks empties the table, unless there are fallback texts.
    static void SetLanguage(std::string language);
    static const std::vector<std::string>& knownLanguages();

    static Table& dictionary();
    static void SetDictionary(std::optional<Table> dictionary);

    /// False, and no change, without a header; throws for a language that is named twice. A load that a listener of
    /// `onLocalize` makes merges, and is not announced.
    static bool LoadCSV(Engine::ByteView bytes, bool merge = false);
    static bool LoadCSV(const Engine::TextAsset& asset, bool merge = false) { return LoadCSV(asset.bytes(), merge); }

    /// These install the fallback table, from key = value lines or as given, and make its language the only known one.
    static void Load(const Engine::TextAsset& asset) { Set(asset.name(), asset.bytes()); }
    static void Set(std::string languageName, Engine::ByteView bytes);
    static void Set(std::string languageName, Engine::TextMap<std::string> dictionary);
    /// One entry of the fallback table.
    static void Set(std::string key, std::string value);

    /// The text in the current language, else in the first; for an unknown key its fallback text, else the key.
    /// None, after an error line, while there is no table.
    static std::optional<std::string> Get(std::string_view key);
    static std::optional<std::string> Localize(std::string_view key) { return Get(key); }
    /// Fills the key's text with the parameters, once those that are texts beginning with "D_" have been replaced by
    /// their own texts. Throws while there is no table.
    static std::string Format(std::string_view key, std::vector<Engine::Value>& parameters);
    /// Also when only the key followed by " Mobile" is there.
    static bool Exists(std::string_view key);
    /// The empty text for one that begins with "#"; any other as it is.
    static std::string ParseDic(std::string_view containt);
};

}  // namespace Zentho::Locale
