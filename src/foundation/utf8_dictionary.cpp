/*
 * Turns CSV text into a table of texts by key and language, and answers lookups from it. One
 * Strings object, reached through State, holds the rows, the fallback texts, the chosen language
 * and its cached column. LoadCSV checks the header, merges or starts over, reads the rows and then
 * raises onLocalize. Get settles the language and its column, then looks in the rows and after
 * them in the fallback. It gives texts only once a load or a Set of a whole language has named at
 * least one language.
 */
#include "foundation/utf8_dictionary.h"

#include <set>

#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/value_format.h"
#include "foundation/byte_reader.h"

using namespace Engine;
using Zentho::Utilities::ByteReader;

namespace Zentho::Locale {
namespace {

constexpr std::string_view kPreference = "Language";
constexpr const char* kDefaultLanguage = "English";
constexpr int kNoteRecords = 4;

using Languages = std::vector<std::string>;

struct Strings {
    Languages languages;
    UTF8Dictionary::Table rows;
    TextMap<std::string> fallback;
    std::string language;
    /// That of `language`, once it is known.
    std::optional<size_t> column;

    Event<> onLocalize;
    UTF8Dictionary::LoadFunction loadFunction;
    // True while listeners hear of a load; LoadCSV reads it to turn their own loads into merges.
    bool announcingLoad = false;

    std::optional<size_t> ColumnOf(std::string_view name) const {
        const auto found = std::ranges::find(languages, name);
        return found == languages.end() ? std::nullopt : std::optional<size_t>(found - languages.begin());
    }

    // Applies the name already stored in language. Only a language with a column clears the
    // fallback, is saved and is announced. Without a column, existing fallback texts keep the rows
    // from being cleared.
    void SelectLanguage() {
        column = rows.empty() ? std::nullopt : ColumnOf(language);
        if (column) {
            fallback.clear();
            PlayerPrefs::SetString(kPreference, language);
            onLocalize();
        } else if (fallback.empty()) {
            rows.clear();
            if (language.empty()) PlayerPrefs::DeleteKey(kPreference);
        }
    }

    // Keeps a language chosen earlier, even if the header lacks it: column is then empty, and Get
    // settles on the first language at the next lookup.
    void StartOver(const Languages& header) {
        rows.clear();
        languages = header;
        if (language.empty()) language = PlayerPrefs::GetString(kPreference, header.front());
        column = ColumnOf(language);
    }

    void AddLanguages(const Languages& header) {
        for (const std::string& name : header) {
            if (ColumnOf(name)) continue;
            languages.push_back(name);
            // Existing rows show their first text in the new language until ReadRows brings a
            // better one: with English known and French added, {"Yes"} becomes {"Yes", "Yes"}.
            for (auto& [key, row] : rows) row.push_back(row.empty() ? "" : row.front());
        }
    }

    void ReadRows(ByteReader& reader, const Languages& header, bool merge) {
        std::vector<size_t> columns;
        // Maps the header's order to the table's: with languages {English, French} and the header
        // {French}, columns is {1}. The dereference relies on StartOver or AddLanguages having
        // entered every name first.
        for (const std::string& name : header) columns.push_back(*ColumnOf(name));

        for (const ByteReader::Cells* cells; (cells = reader.ReadCSV()) && !cells->empty();) {
            if (cells->size() < 2 || cells->front().empty()) continue;
            UTF8Dictionary::Row& row = rows[cells->front()];
            // Outside a merge, a key that comes twice keeps only the texts of its last record.
            if (!merge) row.clear();
            row.resize(std::max(row.size(), languages.size()));
            // Cells beyond the header are ignored, and a short record leaves the remaining columns
            // as they were. The + 1 skips the key.
            for (size_t text = 0; text < std::min(columns.size(), cells->size() - 1); ++text) {
                row[columns[text]] = (*cells)[text + 1];
            }
        }
    }

    void AnnounceLoad() {
        // A load made by a listener ends here, which stops listeners that load from announcing
        // each other without end.
        if (std::exchange(announcingLoad, true)) return;
        struct Restore {
            Strings& strings;
            Event<> listeners = std::exchange(strings.onLocalize, {});
            ~Restore() {
                strings.onLocalize = std::move(listeners);
                strings.announcingLoad = false;
            }
        };
        // The temporary lives until the call is over, so its destructor puts the listeners back
        // and resets the flag even when one of them throws. Meanwhile onLocalize is empty, and
        // raising it does not reach them again.
        Restore{*this}.listeners();
    }
};

Strings& State() {
    return Immortal<Strings>();
}

/// Empty when there is none.
Languages ReadHeader(ByteReader& reader) {
    for (int record = 0; record < kNoteRecords; ++record) reader.ReadCSV();
    const ByteReader::Cells* cells = reader.ReadCSV();
    if (!cells || cells->empty()) return {};
    Languages header(cells->begin() + 1, cells->end());
    // A set drops duplicates, so a smaller size means a repeated name. ColumnOf finds only the
    // first match, and the second column could never be selected.
    if (std::set(header.begin(), header.end()).size() != header.size()) {
        throw Exception("The string table names a language twice");
    }
    return header;
}

/// Scripts pass the parameters one by one, or as one list. A nil among them, the last ones included, is empty text.
std::string FormatLoose(std::string_view key, Value a, Value b, Value c, Value d, Value e, Value f, Value g, Value h) {
    // A list in the first parameter is used alone; the other seven are then ignored.
    std::vector<Value> parameters = a.If<Value::List>() ? *a.If<Value::List>() : std::vector{a, b, c, d, e, f, g, h};
    return UTF8Dictionary::Format(key, parameters);
}

}  // namespace

// Format changes the vector that it is given, so scripts get FormatLoose instead, with eight
// default values for the parameters they leave out.
void UTF8Dictionary::Describe(TypeBuilder<UTF8Dictionary>& type) {
    type.StaticField("localizationHasBeenSet", &localizationHasBeenSet)
        .StaticField("isActive", &isActive)
        .StaticField("onLocalize", &onLocalize())
        .StaticField("loadFunction", &loadFunction())
        .StaticProperty("language", language, SetLanguage)
        .StaticProperty("knownLanguages", knownLanguages)
        .StaticProperty(
            "dictionary", [] { return dictionary(); }, SetDictionary)
        .Static("LoadCSV", Overload<ByteView, bool>(LoadCSV), Defaults(false))
        .Static("LoadCSV", Overload<const TextAsset&, bool>(LoadCSV), Defaults(false))
        .Static("Load", Load)
        .Static("Set", Overload<std::string, std::string>(Set))
        .Static("Set", Overload<std::string, TextMap<std::string>>(Set))
        // Bytes and text are one thing to a script, so this form needs a name of its own.
        .Static("SetFromBytes", Overload<std::string, ByteView>(Set))
        .Static("Get", Get)
        .Static("Format", FormatLoose, std::vector<Value>(8))
        .Static("Exists", Exists)
        .Static("ParseDic", ParseDic);
}

Event<>& UTF8Dictionary::onLocalize() {
    return State().onLocalize;
}

UTF8Dictionary::LoadFunction& UTF8Dictionary::loadFunction() {
    return State().loadFunction;
}

std::string UTF8Dictionary::language() {
    if (State().language.empty()) {
        State().language = PlayerPrefs::GetString(kPreference, kDefaultLanguage);
        // The name is stored before this call, so a listener that asks for the language gets it
        // without selecting again.
        State().SelectLanguage();
    }
    return State().language;
}

void UTF8Dictionary::SetLanguage(std::string language) {
    // The exchange stores the new name and returns the old one; choosing the current language
    // again does nothing and raises no event.
    if (std::exchange(State().language, language) != language) State().SelectLanguage();
}

const std::vector<std::string>& UTF8Dictionary::knownLanguages() {
    return State().languages;
}

UTF8Dictionary::Table& UTF8Dictionary::dictionary() {
    return State().rows;
}

// No table clears localizationHasBeenSet, so the next LoadCSV starts over even when asked to
// merge; an empty table still counts as set. The known languages stay.
void UTF8Dictionary::SetDictionary(std::optional<Table> dictionary) {
    localizationHasBeenSet = dictionary.has_value();
    State().rows = std::move(dictionary).value_or(Table());
}

bool UTF8Dictionary::LoadCSV(ByteView bytes, bool merge) {
    ByteReader reader(bytes);
    // Read before the state is touched, so a header that makes this throw leaves the table
    // unchanged too.
    const Languages header = ReadHeader(reader);
    if (header.empty()) return false;

    Strings& strings = State();
    // A merge needs a table that is set and has languages; without them the load starts over.
    merge = (merge || strings.announcingLoad) && localizationHasBeenSet && !strings.languages.empty();
    if (merge) {
        strings.AddLanguages(header);
    } else {
        strings.StartOver(header);
    }
    strings.ReadRows(reader, header, merge);
    localizationHasBeenSet = true;
    strings.AnnounceLoad();
    return true;
}

void UTF8Dictionary::Set(std::string languageName, ByteView bytes) {
    Set(std::move(languageName), ByteReader(bytes).ReadDictionary());
}

void UTF8Dictionary::Set(std::string languageName, TextMap<std::string> dictionary) {
    Strings& strings = State();
    strings.fallback = std::move(dictionary);
    strings.languages = {languageName};
    strings.language = languageName;
    // The cached column belonged to the old languages; Get looks it up again.
    strings.column.reset();
    PlayerPrefs::SetString(kPreference, std::move(languageName));
    localizationHasBeenSet = true;
    strings.onLocalize();
}

// Overwrites an existing entry, and raises no event.
void UTF8Dictionary::Set(std::string key, std::string value) {
    State().fallback[std::move(key)] = std::move(value);
}

std::optional<std::string> UTF8Dictionary::Get(std::string_view key) {
    Strings& strings = State();
    if (strings.languages.empty()) {
        Log::Error("No localization data present");
        return std::nullopt;
    }
    // A copy, because the fallback to the first language below overwrites the stored name before
    // the warning prints it.
    const std::string wanted = language();
    if (!strings.column) strings.column = strings.ColumnOf(wanted);
    const size_t column = strings.column.value_or(0);
    if (!strings.column) {
        // Caching column 0 and switching the language makes the warning appear once, not at each
        // lookup. With {English, German} known and French wanted, the language becomes English;
        // the saved preference is not changed.
        strings.column = column;
        strings.language = strings.languages.front();
        Log::Warning("Language not found: {0}", wanted);
    }

    if (const auto found = strings.rows.find(key); found != strings.rows.end()) {
        const Row& row = found->second;
        if (column < row.size() && !row[column].empty()) return row[column];
        // A key found in the rows never reaches the fallback table, even if its first text is
        // empty as well.
        return row.empty() ? "" : row.front();
    }
    const auto fallback = strings.fallback.find(key);
    return fallback == strings.fallback.end() ? std::string(key) : fallback->second;
}

std::string UTF8Dictionary::Format(std::string_view key, std::vector<Value>& parameters) {
    std::vector<FormatArg> arguments;
    for (Value& parameter : parameters) {
        const auto* text = parameter.If<std::string_view>();
        // The replacement is written into the caller's vector. A name without a text stays as it
        // is, since Get returns an unknown key itself.
        if (text && text->starts_with("D_")) parameter = ToValue(Get(*text));
        arguments.push_back(FormatArgOf(parameter));
    }
    const auto pattern = Get(key);
    if (!pattern) throw Exception(Engine::Format("There is no text to format for {0}", key));
    return FormatList(*pattern, arguments);
}

bool UTF8Dictionary::Exists(std::string_view key) {
    if (!localizationHasBeenSet) SetLanguage(PlayerPrefs::GetString(kPreference, kDefaultLanguage));
    const auto has = [](std::string_view name) {
        return State().rows.contains(name) || State().fallback.contains(name);
    };
    // Get looks up the exact key only, so a match on the suffixed form does not mean that it finds
    // a text for key.
    return has(key) || has(std::string(key) + " Mobile");
}

std::string UTF8Dictionary::ParseDic(std::string_view containt) {
    return containt.starts_with('#') ? "" : std::string(containt);
}

}  // namespace Zentho::Locale
