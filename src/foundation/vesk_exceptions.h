/*
 * Defines three final exceptions that hand GameException the tag "Vesk" and a message. Two of them
 * pass the offending type name or signature to SetReason as the value for {0}, while the one
 * without an argument gives its fixed text straight to the base constructor.
 */
#pragma once

#include "foundation/game_exception.h"

namespace Zentho::Utilities {

class CoroutineForbiddenReturnTypeException final : public GameException {
public:
    explicit CoroutineForbiddenReturnTypeException(std::string_view type) : GameException("Vesk") {
        SetReason("specify {0} as return value type is forbidden, it's been used by VeskEngine", type);
    }
};

class CoroutineNoReturnValueException final : public GameException {
public:
    CoroutineNoReturnValueException()
        : GameException("Vesk", "trying to access the return value of a coroutine which hasn't yield one") {}
};

class CoroutineApiDeprecated final : public GameException {
public:
    explicit CoroutineApiDeprecated(std::string_view signature) : GameException("Vesk") {
        SetReason("[{0}] is deprecated, use new API provided by VeskBehaviour, any question plz @tovrik", signature);
    }
};

}  // namespace Zentho::Utilities
