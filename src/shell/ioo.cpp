/*
 * Gives scripts cached lookups of tagged scene objects, text helpers and a table of templates by
 * name. A lookup keeps its result in a static handle and searches again when that handle is empty
 * or its object destroyed. The table is one for the whole process, and `LoadPrefab` fills it on a
 * miss.
 */
#include "shell/ioo.h"

#include "engine/content/resources.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/immortal.h"
#include "engine/core/text.h"
#include "lua/value_text.h"
#include "shell/game_main.h"

using namespace Engine;
using Scripting::Varargs;

namespace {

struct Prefabs : TextMap<Held<Object>> {};

// Joins without a separator: "a" and "b" give "ab", and no arguments give an empty text.
std::string Concatenate(const Varargs& args) {
    std::string text;
    for (const Value& arg : args.values) text += Scripting::TextOf(arg);
    return text;
}

}  // namespace

void ioo::Describe(TypeBuilder<ioo>& type) {
    type.StaticProperty("manager", manager)
        .StaticProperty("gameMain", gameMain)
        .StaticProperty("MainUI", MainUI)
        .StaticProperty("effects", effects)
        .Static("f", [](std::string_view format, Varargs args) { return Scripting::FormatValues(format, args.values); })
        .Static("c", Concatenate)
        .Static("AddPrefab", AddPrefab)
        .Static("GetPrefab", GetPrefab)
        .Static("RemovePrefab", RemovePrefab)
        .Static("LoadPrefab", LoadPrefab)
        .Static("GetSystemTimeSecond", GetSystemTimeSecond);
}

Ref<GameObject> ioo::manager() {
    static Ref<GameObject> found;
    if (!found) found = GameObject::FindWithTag("GameMain");
    return found;
}

Ref<GameMain> ioo::gameMain() {
    static Ref<GameMain> found;
    const Ref<GameObject> object = manager();
    // An object found without the component leaves `found` empty, so the next call asks it again.
    if (object && !found) found = object->GetComponent<GameMain>();
    return object ? found : nullptr;
}

Ref<Transform> ioo::MainUI() {
    static Ref<GameObject> found;
    if (!found) found = GameObject::FindWithTag("MainUI");
    return found ? found->transform() : nullptr;
}

void ioo::AddPrefab(const std::string& name, Held<Object> prefab) {
    // `try_emplace` leaves an existing entry untouched, so the table is unchanged when this
    // throws.
    if (!Immortal<Prefabs>().try_emplace(name, std::move(prefab)).second) {
        throw Exception(Format("There is a prefab named \"{0}\" already", name));
    }
}

Held<GameObject> ioo::GetPrefab(std::string_view name) {
    const auto entry = Immortal<Prefabs>().find(name);
    return entry == Immortal<Prefabs>().end() ? nullptr : entry->second.As<GameObject>();
}

void ioo::RemovePrefab(const std::string& name) {
    Immortal<Prefabs>().erase(name);
}

Held<GameObject> ioo::LoadPrefab(const std::string& name) {
    if (Held<GameObject> known = GetPrefab(name)) return known;
    Held<GameObject> loaded = Resources::Load<GameObject>("Prefabs/" + name);
    // Assigns instead of adding, because an entry that is no scene object also reads as none above
    // and is replaced here. A failed load is not stored, so the next call tries again.
    if (loaded) Immortal<Prefabs>()[name] = loaded;
    return loaded;
}

int ioo::GetSystemTimeSecond() {
    return DateTime::Now().Second();
}
