/*
 * Provides the component with which the scene tests observe the engine: its callbacks append to
 * one static list and then run a static hook. Both are shared by all probes, so the list shows the
 * order of calls across objects.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/matchers.h"
#include "support/test_world.h"

namespace Engine {

/// Writes down each callback as "Name.Callback", then lets the test meddle.
class Probe final : public Behaviour {
public:
    static void Describe(TypeBuilder<Probe>& type) {
        // Templates and posted messages reach these members by the names given here.
        type.Field("partner", &Probe::partner, Stored)
            .Field("others", &Probe::others, Stored)
            .Method("Hear", [](Probe& self, std::string text) { self.Note(text); });
    }

    static inline std::vector<std::string> calls;
    static inline std::function<void(Probe&, std::string_view callback)> meddle;

    // Empties the list as well, so the next check sees later calls alone.
    static std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    Ref<Probe> partner;
    std::vector<Held<Object>> others;

private:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnReclaim() override { Note("OnReclaim"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    // Goes to the hook but not into `calls`, so reparenting does not disturb the expected lists.
    void OnTransformParentChanged() override { Meddle("Moved"); }
    void OnTransformChildrenChanged() override { Meddle("Children"); }

    void Note(std::string_view callback) {
        // Recorded before the hook runs, so a call is listed even when the hook throws.
        calls.push_back(name() + "." + std::string(callback));
        Meddle(callback);
    }
    void Meddle(std::string_view callback) {
        if (meddle) meddle(*this, callback);
    }
};

}  // namespace Engine
