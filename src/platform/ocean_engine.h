#pragma once

#include "engine/core/described.h"
#include "engine/core/log.h"
#include "engine/java/java_class.h"

namespace Zentho::SDK {

/// Hands marketing events to the phone's attribution SDK, which gives the arguments their meaning. It drops them
/// silently until it is switched on, and throws when Java does.
class OceanEngine {
public:
    static void Describe(Engine::TypeBuilder<OceanEngine>& type);

    static inline std::string oceanEngineJavaPkgName = "com.zentho.sdk.OceanEngineManager";
    static inline bool isContainOceanEngineSdk = false;

    /// Switches it on exactly when the channel configuration has an application id for it.
    static void Init();
    static bool IsValid() { return isContainOceanEngineSdk; }

    /// An event is called like a function, and calls the Java method of the same name.
    template <class First, class... Others>
    struct Report {
        const char* name;

        void operator()(First first, Others... others) const {
            if (!IsValid()) return;
            Engine::Log::Info("<color=red>ocean {0}:</color>{1}", name, Shown(first));
            Engine::JavaClass(oceanEngineJavaPkgName).CallStatic(name, first, others...);
        }
    };

    using Text = Engine::JavaText;

    static constexpr Report<Text> setUserUniqueID{"setUserUniqueID"};
    static constexpr Report<Text, Text, Text, Text, Text> SetEvent{"SetEvent"};
    static constexpr Report<Text, bool> onEventRegister{"onEventRegister"};
    static constexpr Report<Text, bool> onEventLogin{"onEventLogin"};
    static constexpr Report<Text, Text, Text, int, Text, Text, bool, int> onEventPurchase{"onEventPurchase"};
    static constexpr Report<Text, bool> onEventAccessAccount{"onEventAccessAccount"};
    static constexpr Report<Text, Text, Text, int, bool, Text> onEventQuest{"onEventQuest"};
    static constexpr Report<int> onEventUpdateLevel{"onEventUpdateLevel"};
    static constexpr Report<Text> onEventCreateGameRole{"onEventCreateGameRole"};
    static constexpr Report<Text, Text, Text, int, bool, Text, Text, bool, int> onEventCheckOut{"onEventCheckOut"};
    static constexpr Report<Text, Text, Text, int, bool> onEventAddToFavorite{"onEventAddToFavorite"};
    static constexpr Report<Text, bool> onEventAccessPaymentChannel{"onEventAccessPaymentChannel"};
    static constexpr Report<Text, Text, Text, int, bool> onEventAddCart{"onEventAddCart"};
    static constexpr Report<Text, Text, Text> onEventViewContent{"onEventViewContent"};

    /// Calls `visitor.Add<event>(event)` for every event, so that it can make a plain function of each.
    template <class Visitor>
    static void VisitReports(Visitor visitor) {
        Visit<setUserUniqueID, SetEvent, onEventRegister, onEventLogin, onEventPurchase, onEventAccessAccount,
              onEventQuest, onEventUpdateLevel, onEventCreateGameRole, onEventCheckOut, onEventAddToFavorite,
              onEventAccessPaymentChannel, onEventAddCart, onEventViewContent>(visitor);
    }

private:
    template <const auto&... Reports, class Visitor>
    static void Visit(Visitor& visitor) {
        (visitor.template Add<Reports>(Reports), ...);
    }

    static int Shown(int number) { return number; }
    static std::string Shown(const Text& text) { return text.value_or(""); }
};

}  // namespace Zentho::SDK
