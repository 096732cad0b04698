#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.h"

namespace Zentho::Utilities {

/// Marks the object that the component singletons live under.
class SingletonRoot final : public Engine::Behaviour {
public:
    /// Shows one singleton in an editor's view of the root.
    class IEditorDrawer {
    public:
        virtual ~IEditorDrawer() = default;

        virtual bool constantRepaint() const = 0;
        virtual void Draw(const Engine::Value& inst) = 0;
    };
    using EditorDrawers = std::unordered_map<std::type_index, std::shared_ptr<IEditorDrawer>>;

    /// Every singleton, plain ones included, in the order they were made.
    std::vector<Engine::Value> singletonInstances;

    static inline EditorDrawers editorDrawers;

    /// The first drawer of a class stays.
    template <class T>
    static void AddEditorDrawer(std::shared_ptr<IEditorDrawer> drawer) {
        editorDrawers.try_emplace(typeid(T), std::move(drawer));
    }
};

}  // namespace Zentho::Utilities
