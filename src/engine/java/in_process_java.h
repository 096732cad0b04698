#pragma once

#include <functional>

#include "engine/core/text.h"
#include "engine/java/java_runtime.h"

namespace Engine {

/// C++ functions that stand where a phone has Java classes. It is as strict about signatures as a virtual machine.
class InProcessJava final : public JavaRuntime {
public:
    class Class final : public Binding {
    public:
        explicit Class(std::string name) : mName(std::move(name)) {}

        /// Adds or replaces a static method. The function's parameter and result types are those of `JavaValue`.
        template <class Function>
        Class& Define(const std::string& method, Function function) {
            return Add(method, std::function(std::move(function)));
        }

        JavaValue Call(const std::string& method, const std::string& signature,
                       std::span<const JavaValue> arguments) override;

    private:
        template <class Result, class... Params>
        Class& Add(const std::string& method, std::function<Result(Params...)> function) {
            const auto call = [function]<size_t... I>(std::span<const JavaValue> arguments, std::index_sequence<I...>) {
                const auto invoke = [&] { return function(std::get<std::decay_t<Params>>(arguments[I])...); };
                if constexpr (std::is_void_v<Result>) {
                    return invoke(), JavaValue();
                } else {
                    return JavaValue(std::in_place_type<Result>, invoke());
                }
            };
            mMethods[method + JavaSignature<Result, std::decay_t<Params>...>()] = [call](auto arguments) {
                return call(arguments, std::index_sequence_for<Params...>());
            };
            return *this;
        }

        std::string mName;
        /// By name and signature.
        TextMap<std::function<JavaValue(std::span<const JavaValue>)>> mMethods;
    };

    /// The class of that name, which is made if it is new.
    Class& Define(const std::string& className);

    std::shared_ptr<Binding> Bind(const std::string& className) override;

private:
    TextMap<std::shared_ptr<Class>> mClasses;
};

}  // namespace Engine
