#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/template.h"
#include "support/captured_log.h"
#include "support/folders.h"

using namespace std::chrono_literals;

/// The engine on a clock that the test turns, with empty data folders and the log captured. One to a process.
class TestWorld : public CapturedLog {
public:
    using Seconds = std::chrono::duration<double>;

    TestWorld();
    /// Shuts the engine down. What the last callbacks touch must be declared before the world.
    ~TestWorld();

    /// Holds "package", "files" and "cache", which `Engine::Application` points at, and "prefs.json".
    const TempFolder folder;
    const std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    /// One fixed step, unless the test says otherwise.
    Seconds frameTime = 20ms;

    void Step(int frames = 1);
    void Run(Seconds time);
    /// Steps frames, in real time, until `done`: for work on real threads or sockets. False when patience runs out.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, Seconds patience = 30s);

    Engine::Ref<Engine::GameObject> NewObject(std::string name = "Object",
                                              Engine::Ref<Engine::GameObject> parent = nullptr);
    /// A `T` on a new object of its own.
    template <class T>
    Engine::Ref<T> Add() {
        return NewObject(std::string(Engine::TypeOf<T>().ShortName()))->template AddComponent<T>();
    }
    /// The root of the template that `json` describes. Its types must be registered.
    Engine::Held<Engine::GameObject> ReadTemplate(std::string_view json, Engine::ObjectResolver resolve = nullptr);
    /// Starts a routine on an object of its own.
    std::shared_ptr<Engine::Coroutine> Start(Engine::Routine routine);
};
