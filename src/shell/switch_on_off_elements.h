#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

enum class SwitchOnoffKey {
    NONE = -1,
    DEBUG_LOG_LEVEL,
    LOG_TO_DISK,
    ENABLE_CLIENT_BATTLE,
    ENABLE_VOICE_TRANSLATE,
    TEST_TO_PAY_ID,
    WEBVIEW_OPEN,
    FANG_CHEN_MI,
    SPEED_UP,
    NUM,
};
void Describe(Engine::TypeBuilder<SwitchOnoffKey>& type);
std::string_view NameOf(SwitchOnoffKey key);

inline constexpr int kSwitchCount = static_cast<int>(SwitchOnoffKey::NUM);

/// The debug switches, which a developer sets and the game script reads. They are not kept between runs. A key that is
/// no switch is an exception. Main thread only.
class SwitchOnOffElements {
public:
    static SwitchOnOffElements& Instance();

    SwitchOnOffElements();

    /// With the key and its new value, after every `SetValue`.
    Engine::Event<int, int> OnSwitchValueChange;
    /// Takes a debug command to the game script; empty until the game has started.
    std::function<void(const std::string&)> SendGM;

    /// Stores a default. If `provider` fails, that is logged and the value is 0.
    void Register(SwitchOnoffKey key, const std::function<int()>& provider);
    int GetValue(SwitchOnoffKey key) const { return mValues.at(static_cast<size_t>(key)); }
    /// Also does what the switch stands for inside the client.
    void SetValue(SwitchOnoffKey key, int value);

    /// The values in the order of their keys.
    auto begin() const { return mValues.begin(); }
    auto end() const { return mValues.end(); }

private:
    std::array<int, kSwitchCount> mValues = {};
};
