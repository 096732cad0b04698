#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/maths.h"
#include "engine/reflect/value.h"

namespace Zentho::Utilities::StringExtensions {

/// "PlayerName2" gives "player_name_2".
std::string CamelCaseToUnderscore(std::string_view str);

}  // namespace Zentho::Utilities::StringExtensions

/// Conversions that give 0 for whatever is no number, or does not fit.
namespace Zentho::Base::Extensions::Extensions {

std::uint8_t ToByte(std::string_view val);
int ToInt32(std::string_view str);
std::int64_t ToInt64(std::string_view val);
/// "." is the decimal point, and "," may group the digits before it.
float ToFloat(std::string_view val);
/// From a number, whose halves round to the even neighbour, a flag or a text.
int ToInt32(const Engine::Value& obj);

/// The player has one speed, for its default clip and any other.
inline void SetSpeed(Engine::Animation& animation, float speed) {
    animation.speed = speed;
}

inline Engine::Vector2 ToVector2(Engine::Vector3 vector3) {
    return vector3;
}

}  // namespace Zentho::Base::Extensions::Extensions
