#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/exception.h"

namespace Zentho {

/// Those who hear an answer of the phone's SDK.
using TextListeners = Engine::Event<const std::string&>;
/// Those who hear a server's answer, which is none when the request failed.
using ResponseListeners = Engine::Event<const std::optional<std::string>&>;

/// What every listener field starts with, so that a script always finds something to add to.
inline constexpr auto kNoOp = [](const auto&...) {};

/// A record that scripts may swap for another, but not for none.
template <class Record>
class Replaceable {
public:
    static std::shared_ptr<Record> Get() { return Slot(); }
    static void Set(std::shared_ptr<Record> record) {
        if (!record) throw Engine::NullReference("This record can be replaced, but not removed");
        Slot() = std::move(record);
    }

private:
    /// Never destroyed: its listeners may be a script's.
    static std::shared_ptr<Record>& Slot() {
        static auto* const slot = new std::shared_ptr<Record>(std::make_shared<Record>());
        return *slot;
    }
};

}  // namespace Zentho
