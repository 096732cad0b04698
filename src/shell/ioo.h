#pragma once

#include <string>

#include "engine/scene/game_object.h"

class GameMain;

/// The scripts' short cuts to the objects that every game scene has, and their table of templates.
class ioo {
public:
    static void Describe(Engine::TypeBuilder<ioo>& type);

    /// The object tagged "GameMain", its component, and the transform tagged "MainUI". Each is none while there is
    /// none, and once found stays the answer until it is destroyed.
    static Engine::Ref<Engine::GameObject> manager();
    static Engine::Ref<GameMain> gameMain();
    static Engine::Ref<Engine::Transform> MainUI();
    /// The object tagged "Effects", looked for each time.
    static Engine::Ref<Engine::GameObject> effects() { return Engine::GameObject::FindWithTag("Effects"); }

    /// Throws for a name that is taken.
    static void AddPrefab(const std::string& name, Engine::Held<Engine::Object> prefab);
    /// None unless the entry is a scene object.
    static Engine::Held<Engine::GameObject> GetPrefab(std::string_view name);
    static void RemovePrefab(const std::string& name);
    /// The entry, or else the built-in resource "Prefabs/" `name`, which then becomes the entry.
    static Engine::Held<Engine::GameObject> LoadPrefab(const std::string& name);

    /// The seconds on the device's clock, from 0 to 59.
    static int GetSystemTimeSecond();
};
