#pragma once

#include <string>
#include <string_view>

#include "engine/scene/game_object.h"

namespace Zentho::Asset {

/// Sorts the debug views' objects into groups such as "__LoadedAssetDebugger__/AssetBundle(3)", which survive scene
/// loads and show how many they hold.
class DebuggerObjectTool {
public:
    static std::string GetUri(std::string_view bigType, std::string_view smallType);
    static std::string GetNameWithCount(std::string_view smallType, int count);

    /// The group, made if need be.
    static Engine::Ref<Engine::Transform> GetParent(std::string_view bigType, std::string_view smallType);
    static void SetParent(std::string_view bigType, std::string_view smallType, Engine::Ref<Engine::GameObject> obj);
    /// Destroys `obj`. Does nothing unless the game is playing.
    static void RemoveFromParent(std::string_view bigType, std::string_view smallType,
                                 Engine::Ref<Engine::GameObject> obj);

    static void SetChild(const Engine::GameObject& child, const Engine::GameObject& parent, bool selfRotation = false,
                         bool selfScale = false);
    static void SetChild(Engine::Transform& child, Engine::Transform& parent, bool selfRotation = false,
                         bool selfScale = false);
    static void ResetTransform(Engine::Transform& transform, bool selfRotation = false, bool selfScale = false);
};

}  // namespace Zentho::Asset
