// The core lies below the descriptions, so its types are described here instead of in their own files.

#include "engine/core/application.h"
#include "engine/core/content_guard.h"
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

// The quoted names are also the file format: JsonReader looks enumeration text up by them, so
// renaming one makes documents that hold the old name fail to load.
void Describe(TypeBuilder<HideFlags>& type) {
    using enum HideFlags;
    type.Open()
        .Value("None", None)
        .Value("HideInHierarchy", HideInHierarchy)
        .Value("NotEditable", NotEditable)
        .Value("DontSave", DontSave)
        .Value("HideAndDontSave", HideAndDontSave);
}

void Describe(TypeBuilder<LogType>& type) {
    // Only the types in this list get a described name, so a new LogType has to be added by hand.
    // The names come from NameOf, which keeps them the same as those used elsewhere.
    for (const auto each : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}) {
        type.Value(NameOf(each), each);
    }
}

// JsonWriter writes the name when it finds one and the bare integer otherwise, so a platform left
// out here would be saved as a number.
void Describe(TypeBuilder<RuntimePlatform>& type) {
    using enum RuntimePlatform;
    type.Value("Android", Android)
        .Value("IPhonePlayer", IPhonePlayer)
        .Value("WebPlayer", WebPlayer)
        .Value("LinuxPlayer", LinuxPlayer)
        .Value("WindowsPlayer", WindowsPlayer)
        .Value("OSXPlayer", OSXPlayer);
}

// Text that matches none of these names is refused by JsonReader; it does not fall back to
// Unknown.
void Describe(TypeBuilder<SystemLanguage>& type) {
    using enum SystemLanguage;
    type.Value("Unknown", Unknown)
        .Value("English", English)
        .Value("Chinese", Chinese)
        .Value("ChineseSimplified", ChineseSimplified)
        .Value("ChineseTraditional", ChineseTraditional)
        .Value("Japanese", Japanese)
        .Value("Korean", Korean);
}

void Describe(TypeBuilder<NetworkReachability>& type) {
    using enum NetworkReachability;
    type.Value("NotReachable", NotReachable)
        .Value("ReachableViaCarrierDataNetwork", ReachableViaCarrierDataNetwork)
        .Value("ReachableViaLocalAreaNetwork", ReachableViaLocalAreaNetwork);
}

void Object::Describe(TypeBuilder<Object>& type) {
    // Without Stored, neither the name nor the flags of a plain Object take part in JSON.
    // Described callers of "DestroyImmediate" reach DestroyImmediateUnlessContent, so that
    // function decides what they may destroy.
    type.Property("name", &Object::name, &Object::SetName)
        .Field("hideFlags", &Object::hideFlags)
        .Property("isDestroyed", &Object::IsDestroyed, nullptr, TrueWhenDestroyed)
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Static("DestroyImmediate", DestroyImmediateUnlessContent);
}

void Asset::Describe(TypeBuilder<Asset>& type) {
    // Describes "name" a second time, now with Stored and Asset's own accessors, so that an asset
    // written in place carries its name.
    type.Base<Object>().Property("name", &Asset::name, &Asset::SetName, Stored);
}

void AsyncOperation::Describe(TypeBuilder<AsyncOperation>& type) {
    // The two state properties have no setter and can only be read from outside.
    type.Property("isDone", &AsyncOperation::isDone)
        .Property("progress", &AsyncOperation::progress)
        .Field("completed", &AsyncOperation::completed);
}

void Log::Describe(TypeBuilder<Log>& type) {
    // Bind needs one plain function pointer type. The lambdas capture nothing, so they decay to
    // one, and they fix each call to a single text. messageReceived() runs once, here, and the
    // address behind its reference is kept, so what it refers to must outlive the description.
    type.Static("Info", [](std::string_view text) { Info(text); })
        .Static("Warning", [](std::string_view text) { Warning(text); })
        .Static("Error", [](std::string_view text) { Error(text); })
        .StaticField("messageReceived", &messageReceived());
}

void Time::Describe(TypeBuilder<Time>& type) {
    // The properties call their function at each read, and the two with a setter pass writes
    // through it. maximumDeltaTime is exposed by address instead, so a write lands in the variable
    // with no check in between.
    type.StaticProperty("time", time)
        .StaticProperty("deltaTime", deltaTime)
        .StaticProperty("unscaledTime", unscaledTime)
        .StaticProperty("unscaledDeltaTime", unscaledDeltaTime)
        .StaticProperty("fixedTime", fixedTime)
        .StaticProperty("fixedDeltaTime", fixedDeltaTime, SetFixedDeltaTime)
        .StaticProperty("realtimeSinceStartup", realtimeSinceStartup)
        .StaticProperty("frameCount", frameCount)
        .StaticProperty("timeScale", timeScale, SetTimeScale)
        .StaticField("maximumDeltaTime", &maximumDeltaTime);
}

void DateTime::Describe(TypeBuilder<DateTime>& type) {
    // The four defaults fill the last four of the seven integers, so that constructor takes three
    // to seven arguments, while a single integer selects the first one. The longer units are
    // turned into seconds: AddDays with 1.5 adds 1.5 * 86'400 = 129'600 seconds. CompareTo
    // subtracts two booleans, which gives 1 for a later time, -1 for an earlier one and 0 for
    // equal ones.
    type.Name("Runtime.DateTime")
        .Constructor<std::int64_t>()
        .Constructor<int, int, int, int, int, int, int>(Defaults(0, 0, 0, 0))
        .StaticProperty("Now", Now)
        .StaticProperty("UtcNow", UtcNow)
        .Property("Ticks", &DateTime::Ticks)
        .Property("Year", &DateTime::Year)
        .Property("Month", &DateTime::Month)
        .Property("Day", &DateTime::Day)
        .Property("DayOfWeek", &DateTime::DayOfWeek)
        .Property("Hour", &DateTime::Hour)
        .Property("Minute", &DateTime::Minute)
        .Property("Second", &DateTime::Second)
        .Property("Millisecond", &DateTime::Millisecond)
        .Method("AddSeconds", &DateTime::AddSeconds)
        .Method("AddMinutes", [](const DateTime& time, double minutes) { return time.AddSeconds(minutes * 60); })
        .Method("AddHours", [](const DateTime& time, double hours) { return time.AddSeconds(hours * 3600); })
        .Method("AddDays", [](const DateTime& time, double days) { return time.AddSeconds(days * 86'400); })
        .Method("SecondsSince", &DateTime::SecondsSince)
        .Method("CompareTo",
                [](const DateTime& time, const DateTime& other) { return (time > other) - (time < other); })
        .Method("ToLocalTime", &DateTime::ToLocalTime)
        .Method("ToString", &DateTime::ToString, Defaults(kDefaultPattern));
}

void Keyframe::Describe(TypeBuilder<Keyframe>& type) {
    // Both tangents may be left out: New(1, 5) makes a key at time 1 with value 5 and tangents of
    // 0. All four fields are Stored, which is what lets the keys of a curve be saved.
    type.Static(
            "New",
            [](float time, float value, float in, float out) {
                // The braces fill by position, so the parameters must keep the order of Keyframe's
                // members.
                return Keyframe{time, value, in, out};
            },
            Defaults(0, 0))
        .Field("time", &Keyframe::time, Stored)
        .Field("value", &Keyframe::value, Stored)
        .Field("inTangent", &Keyframe::inTangent, Stored)
        .Field("outTangent", &Keyframe::outTangent, Stored);
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& type) {
    // A null list is the default, so a curve can be made without arguments. Only "keys" is Stored,
    // and loading assigns it through SetKeys, not to the member directly.
    type.Constructor<std::vector<Keyframe>>(Defaults(nullptr))
        .Static("Constant", Constant)
        .Static("Linear", Linear)
        .Static("EaseInOut", EaseInOut)
        .Property("keys", &AnimationCurve::keys, &AnimationCurve::SetKeys, Stored)
        .Method("AddKey", &AnimationCurve::AddKey)
        .Method("Evaluate", &AnimationCurve::Evaluate);
}

void Random::Describe(TypeBuilder<Random>& type) {
    // Range is overloaded, so its name alone does not say which function is meant; Overload picks
    // one by its parameter types. The integer version gets a name of its own, which spares callers
    // from depending on how a number is typed.
    type.Static("InitState", InitState)
        .Static("Range", Overload<float, float>(Range))
        .Static("RangeInt", Overload<int, int>(Range))
        .StaticProperty("value", value)
        .StaticProperty("insideUnitCircle", insideUnitCircle)
        .StaticProperty("insideUnitSphere", insideUnitSphere);
}

void Application::Describe(TypeBuilder<Application>& type) {
    // as_const makes these pointers to const, so the described fields can be read but not
    // assigned, while the engine still changes the variables and readers see the current value.
    // targetFrameRate is passed without it and stays writable. The lambdas look at `system` when
    // they are called, not here, so types can be registered before it is set, but it must be set
    // before the clipboard or OpenURL is used.
    type.StaticField("streamingAssetsPath", &std::as_const(streamingAssetsPath))
        .StaticField("persistentDataPath", &std::as_const(persistentDataPath))
        .StaticField("temporaryCachePath", &std::as_const(temporaryCachePath))
        .StaticField("identifier", &std::as_const(identifier))
        .StaticField("version", &std::as_const(version))
        .StaticField("platform", &std::as_const(platform))
        .StaticField("systemLanguage", &std::as_const(systemLanguage))
        .StaticField("internetReachability", &std::as_const(internetReachability))
        .StaticField("isEditor", &std::as_const(isEditor))
        .StaticField("isPlaying", &std::as_const(isPlaying))
        .StaticField("targetFrameRate", &targetFrameRate)
        .StaticProperty(
            "clipboard", [] { return system->Clipboard(); }, [](std::string text) { system->SetClipboard(text); })
        .Static("OpenURL", [](std::string url) { system->OpenURL(url); })
        .Static("Quit", Quit, Defaults(0));
}

void Screen::Describe(TypeBuilder<Screen>& type) {
    // The first three are read-only through as_const, as in Application; sleepTimeout is left
    // assignable.
    type.StaticField("width", &std::as_const(width))
        .StaticField("height", &std::as_const(height))
        .StaticField("dpi", &std::as_const(dpi))
        .StaticField("sleepTimeout", &sleepTimeout)
        .StaticField("NeverSleep", &NeverSleep)
        .StaticField("SystemSetting", &SystemSetting);
}

void PlayerPrefs::Describe(TypeBuilder<PlayerPrefs>& type) {
    // The default stands in for the last argument, so GetInt called with just a key passes 0 as
    // its second one.
    type.Static("GetInt", GetInt, Defaults(0))
        .Static("GetFloat", GetFloat, Defaults(0))
        .Static("GetString", GetString, Defaults(""))
        .Static("SetInt", SetInt)
        .Static("SetFloat", SetFloat)
        .Static("SetString", SetString)
        .Static("HasKey", HasKey)
        .Static("DeleteKey", DeleteKey)
        .Static("DeleteAll", DeleteAll)
        .Static("Save", Save);
}

void RegisterCoreTypes() {
    // A description takes effect only through this list, so a type described above must be named
    // here too. "$type" in a document is resolved with FindType, which can only find registered
    // types.
    RegisterTypes<Object, Asset, HideFlags, LogType, Log, RuntimePlatform, SystemLanguage, NetworkReachability, Routine,
                  AsyncOperation, Time, DateTime, Keyframe, AnimationCurve, Random, Application, Screen, PlayerPrefs>();
}

}  // namespace Engine
