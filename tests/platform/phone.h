#pragma once

#include <set>

#include "engine/core/exception.h"
#include "engine/java/java_runtime.h"
#include "foundation/http_helper.h"
#include "foundation/singleton_initializer.h"
#include "platform/sdk_system.h"
#include "support/test_world.h"

/// The SDK bridge over a Java runtime that has every class and method, and notes each call.
struct Phone : testing::Test {
    struct AnyClass final : Engine::JavaRuntime::Binding {
        AnyClass(Phone& phone, std::string name) : phone(phone), name(std::move(name)) {}

        Engine::JavaValue Call(const std::string& method, const std::string& signature,
                               std::span<const Engine::JavaValue> arguments) override {
            std::string call = name + "." + method + signature;
            for (const Engine::JavaValue& argument : arguments) {
                if (const auto* text = std::get_if<Engine::JavaText>(&argument)) call += " " + text->value_or("null");
                if (const auto* number = std::get_if<int>(&argument)) call += " " + std::to_string(*number);
                if (const auto* flag = std::get_if<bool>(&argument)) call += *flag ? " true" : " false";
            }
            phone.calls.push_back(call);
            return Engine::JavaText(method == "getConfigData" ? phone.configuration : "secret-" + method);
        }

        Phone& phone;
        const std::string name;
    };

    struct AnyJava final : Engine::JavaRuntime {
        explicit AnyJava(Phone& phone) : phone(phone) {}
        std::shared_ptr<Binding> Bind(const std::string& name) override {
            if (phone.missingClasses.contains(name)) throw Engine::Exception("no class " + name);
            return std::make_shared<AnyClass>(phone, name);
        }
        Phone& phone;
    };

    Phone() {
        Engine::JavaRuntime::Current() = std::make_shared<AnyJava>(*this);
        Zentho::Utilities::SingletonInitializer::Initialize<Zentho::SDK::SDKSystem>();
        world.Add<Zentho::HttpHelper>();
    }

    /// A complete configuration, with further members for its top.
    static std::string Configuration(const std::string& more = {}) {
        return R"({"game": "top", "channel": "top", )" + more +
               R"("Param": {"channel": "inner", "channel_no": "12", "account_type": "37", "pay_type": "36", )"
               R"("uaid": "5", "uwid": "-6", "number": 1}})";
    }

    std::string configuration = Configuration();
    std::vector<std::string> calls;
    /// Classes that the runtime does not have.
    std::set<std::string> missingClasses;
    TestWorld world;
};
