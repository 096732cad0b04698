/*
 * Keeps named ints, floats and strings in one process-wide store and carries them to and from a
 * JSON file. `Open` fills the store through `Read`, the typed getters and setters share the
 * templates and checks of `Get` and `Set`, and `Save` picks a `Stored` overload by the type a
 * value holds. The `changed` flag links them: setters and deletions raise it, and `Save` does
 * nothing while it is down.
 */
#include "engine/core/player_prefs.h"

#include <map>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/json.h"
#include "engine/core/maths.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

using Preference = std::variant<int, float, std::string>;
using Preferences = std::map<std::string, Preference, std::less<>>;

struct Store {
    std::filesystem::path file;
    Preferences values;
    bool changed = false;
};

// `T` comes from the fallback and must match the held alternative exactly: a key set to the int 3
// gives `GetFloat` its fallback, not 3.0.
template <class T>
T Get(std::string_view key, T fallback) {
    const Preferences& values = Immortal<Store>().values;
    const auto found = values.find(key);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Set(std::string_view key, Preference value) {
    auto& store = Immortal<Store>();
    const auto [entry, isNew] = store.values.try_emplace(std::string(key));
    // Compares before the next line moves `value` away. `isNew` is needed because a fresh entry
    // already holds the int 0, so setting a new key to 0 would look like no change.
    store.changed |= isNew || entry->second != value;
    entry->second = std::move(value);
}

Preferences Read(const std::filesystem::path& file) {
    const Json document = ParseJson(AsText(ReadWholeFile(file)), file.string());
    if (!document.is_object()) throw Exception(Format("{0}: expected an object at the top", file.string()));

    // Filled apart from the store, so an exception halfway through leaves no partly read values
    // there.
    Preferences values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            // Goes through double, which holds every int exactly; `get<int>()` would turn
            // 4294967296 into 0.
            values[key] = ToInt(value.get<double>());
        } else if (value.is_number()) {
            values[key] = value.get<float>();
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_array() && std::ranges::all_of(value, &Json::is_number_unsigned)) {
            // The way back from the number list that `Stored` makes: [255] becomes a text of the
            // one byte 0xFF. An empty list gives an empty text.
            values[key] = std::string(AsText(value.get<Bytes>()));
        } else {
            throw Exception(Format("{0}: \"{1}\" is neither a number nor a text", file.string(), key));
        }
    }
    return values;
}

Json Stored(int number) {
    return number;
}

/// JSON has no NaN and no infinity.
Json Stored(float number) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    return std::isnan(number) ? 0 : Clamp(number, -kLargest, kLargest);
}

/// Scripts keep raw bytes in texts too; what is not UTF-8 is stored as a list of numbers.
Json Stored(const std::string& text) {
    return IsValidUtf8(text) ? Json(text) : Json(ToBytes(text));
}

}  // namespace

void PlayerPrefs::Open(std::filesystem::path file) {
    auto& store = Immortal<Store>();
    // Replaces the whole store, so unsaved changes to the previous one are dropped.
    store = {.file = std::move(file)};
    Guarded([&] {
        if (std::filesystem::exists(store.file)) store.values = Read(store.file);
    });
}

void PlayerPrefs::Save() {
    auto& store = Immortal<Store>();
    // The flag goes down before the write and even without a file, so another write needs another
    // change.
    if (!std::exchange(store.changed, false) || store.file.empty()) return;

    // Starts as an object, so that an empty store is not written as null, which `Read` rejects.
    Json document = Json::object();
    for (const auto& [key, value] : store.values) {
        document[key] = std::visit([](const auto& held) { return Stored(held); }, value);
    }
    Guarded([&] { WriteFileAtomically(store.file, AsBytes(WriteJson(document, 2))); });
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string fallback) {
    return Get(key, std::move(fallback));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Immortal<Store>().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& store = Immortal<Store>();
    store.changed |= store.values.erase(std::string(key)) > 0;
}

void PlayerPrefs::DeleteAll() {
    auto& store = Immortal<Store>();
    store.values.clear();
    store.changed = true;
}

}  // namespace Engine
