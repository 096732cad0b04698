#pragma once

#include <string>

#include "engine/core/exception.h"
#include "engine/core/format.h"

namespace Zentho::Utilities {

/// The base of the framework's own failures: the module that raises it, and why.
class GameException : public Engine::Exception {
public:
    explicit GameException(std::string mod, std::string_view reason = {},
                           std::source_location where = std::source_location::current())
        : Exception("", where), mMod(std::move(mod)) {
        SetReason("{0}", reason);
    }

    template <class... Args>
    GameException& SetReason(std::string_view format, const Args&... args) {
        mMessage = Engine::Format("<b>[{0}]: </b> {1}", mMod, Engine::Format(format, args...));
        return *this;
    }

    const std::string& Message() const { return mMessage; }
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMod;
    std::string mMessage;
};

class SingletonException final : public GameException {
public:
    explicit SingletonException(std::string_view reason = {}) : GameException("Singleton", reason) {}
};

}  // namespace Zentho::Utilities
