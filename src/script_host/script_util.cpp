/*
 * Gives scripts one static library of small helpers, each a free function or lambda bound by name
 * at the end. The conversions accept loosely typed script values and throw on text that is no
 * number. The look-ups share one null-tolerant search below a transform, and differ only in where
 * it starts.
 */
#include "script_host/script_util.h"

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "foundation/file_system.h"
#include "foundation/md5.h"

using namespace Engine;

namespace Scripting {
namespace {

// Turns a failed parse into an error that quotes the text, so bad input never passes as 0.
template <class Number>
Number Parsed(std::optional<Number> number, std::string_view text) {
    if (!number) throw TypeError(Format("\"{0}\" is not such a number", text));
    return *number;
}

/// Nil and false count as 0, true as 1.
template <class Integer>
Integer ToInteger(const Value& o) {
    if (const auto* text = o.If<std::string_view>()) return Parsed(ParseInteger<Integer>(*text), *text);
    // Rounds before converting; in the default rounding mode halves go to the even number, so 2.5
    // gives 2 and 3.5 gives 4.
    if (const auto* number = o.If<double>()) return FromValue<Integer>(Value(std::nearbyint(*number)));
    if (const auto* flag = o.If<bool>()) return *flag;
    return o.IsNone() ? 0 : FromValue<Integer>(o);
}

// Rounds to two decimals: 1.239 becomes 123.9, then 124, then 1.24. Values that are neither text
// nor a double go through `ToInteger`, so true gives 1 and nil gives 0.
float ToHundredths(const Value& o) {
    const auto* text = o.If<std::string_view>();
    const float number = text             ? Parsed(ParseReal<float>(*text), *text)
                         : o.If<double>() ? FromValue<float>(o)
                                          : static_cast<float>(ToInteger<std::int64_t>(o));
    return static_cast<float>(std::nearbyint(number * 100.0) / 100);
}

// Whole milliseconds since the Unix epoch in UTC; the integer division drops the rest.
std::int64_t GetTime() {
    return (DateTime::UtcNow().Ticks() - DateTime::UnixEpoch().Ticks()) / (DateTime::kTicksPerSecond / 1000);
}

// None if either the start or the path's target is missing, so callers need not test a parent
// first.
Ref<GameObject> Below(Ref<Transform> top, std::string_view path) {
    const Ref<Transform> found = top ? top->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

template <class Start>
Ref<GameObject> Child(Start& start, std::string_view path) {
    return Below(start.transform(), path);
}

// Searches from the parent, so the path names a sibling; an object at the root has no parent and
// gets none.
template <class Start>
Ref<GameObject> Peer(Start& start, std::string_view path) {
    return Below(start.transform()->parent(), path);
}

std::string Md5OfFile(const std::string& file) {
    try {
        return ToLower(Zentho::Md5().AddFile(file).Hex());
    } catch (const std::exception& failure) {
        throw Exception(Format("md5file() fail, error:{0}", failure.what()));
    }
}

void ClearChild(Ref<Transform> go) {
    // Goes from the last child to the first, so the remaining indexes stay right whether or not a
    // destroyed child leaves the list at once.
    for (int index = go ? go->childCount() : 0; index > 0; --index) Destroy(go->GetChild(index - 1)->gameObject());
}

}  // namespace

void Util::Describe(TypeBuilder<Util>& type) {
    using enum NetworkReachability;
    // Names bound twice, such as "Random" and "Child", are overloads that differ in their
    // parameter types.
    type.Static("Int", ToInteger<int>)
        .Static("Long", ToInteger<std::int64_t>)
        .Static("Float", ToHundredths)
        .Static("Random", Overload<int, int>(Random::Range))
        .Static("Random", Overload<float, float>(Random::Range))
        .Static("Uid", [](std::string_view uid) { return uid.substr(uid.rfind('_') + 1); })
        .Static("GetTime", GetTime)
        .Static("Child", Child<GameObject>)
        .Static("Child", Child<Transform>)
        .Static("Peer", Peer<GameObject>)
        .Static("Peer", Peer<Transform>)
        .Static("md5", [](ByteView source) { return ToLower(Zentho::Md5(source).Hex()); })
        .Static("md5file", Md5OfFile)
        .Static("ClearChild", ClearChild)
        .Static("GetFileText", [](const std::string& path) { return Zentho::IO::FileSystem::ReadFileString(path); })
        .StaticProperty("NetAvailable", [] { return Application::internetReachability != NotReachable; })
        .StaticProperty("IsWifi", [] { return Application::internetReachability == ReachableViaLocalAreaNetwork; })
        .Static("Log", [](std::string_view str) { Log::Info(str); })
        .Static("LogWarning", [](std::string_view str) { Log::Warning(str); })
        .Static("LogError", [](std::string_view str) { Log::Error(str); });
}

}  // namespace Scripting
