/*
 * Holds the debug switches' values, with one table giving each switch its name, default and
 * optional effect. `SetValue` stores the value, applies the effect and then tells the listeners;
 * defaults are stored without either.
 */
#include "shell/switch_on_off_elements.h"

#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "shell/debug_overlays.h"
#include "shell/watch_dog.h"

using namespace Engine;

namespace {

// Zero and above show the overlay, so the default 5 would show it and -1 hides it.
void ApplyLogLevel(int value) {
    Zentho::ShowFPS::EnableGUI = value >= 0;
}

// Only 1 turns it on; 0 or 2 turns it off.
void ApplyLogToDisk(int value) {
    if (const auto capture = Zentho::WatchDog::Instance()) capture->logToDisk = value == 1;
}

struct Switch {
    std::string_view name;
    int defaultValue = 0;
    void (*apply)(int value) = nullptr;
};

/// In the order of their keys.
constexpr std::array<Switch, kSwitchCount> kSwitches = {{
    {"DEBUG_LOG_LEVEL", 5, ApplyLogLevel},
    {"LOG_TO_DISK", 0, ApplyLogToDisk},
    {"ENABLE_CLIENT_BATTLE"},
    {"ENABLE_VOICE_TRANSLATE"},
    {"TEST_TO_PAY_ID"},
    {"WEBVIEW_OPEN"},
    {"FANG_CHEN_MI"},
    {"SPEED_UP", 1},
}};

}  // namespace

void Describe(TypeBuilder<SwitchOnoffKey>& type) {
    type.Value("NONE", SwitchOnoffKey::NONE);
    // Keys count up from 0 along the table, so the third entry gets key 2. The table must keep the
    // enum's order.
    for (int key = 0; const Switch& each : kSwitches) type.Value(each.name, static_cast<SwitchOnoffKey>(key++));
    type.Value("NUM", SwitchOnoffKey::NUM);
}

std::string_view NameOf(SwitchOnoffKey key) {
    const auto* enumerator = TypeOf<SwitchOnoffKey>().FindEnumerator(static_cast<std::int64_t>(key));
    return enumerator ? enumerator->name : "";
}

SwitchOnOffElements& SwitchOnOffElements::Instance() {
    return Immortal<SwitchOnOffElements>();
}

SwitchOnOffElements::SwitchOnOffElements() {
    for (int key = 0; const Switch& each : kSwitches) {
        Register(static_cast<SwitchOnoffKey>(key++), [&] { return each.defaultValue; });
    }
}

void SwitchOnOffElements::Register(SwitchOnoffKey key, const std::function<int()>& provider) {
    // The range check is outside the `try`: `NONE`, -1, becomes a huge index and throws to the
    // caller.
    int& value = mValues.at(static_cast<size_t>(key)) = 0;
    try {
        value = provider();
    } catch (const std::exception& failure) {
        Log::Error("Register<{0}> Error", NameOf(key));
        Log::Exception(failure);
    }
}

void SwitchOnOffElements::SetValue(SwitchOnoffKey key, int value) {
    const auto index = static_cast<size_t>(key);
    // `at` rejects a bad key before the unchecked table access below. Storing first lets listeners
    // read the new value.
    mValues.at(index) = value;
    if (kSwitches[index].apply) kSwitches[index].apply(value);
    OnSwitchValueChange(static_cast<int>(key), value);
}
