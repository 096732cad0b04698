#pragma once

#include <array>

#include "engine/java/java_runtime.h"

namespace Engine {

/// A handle on a Java class, through which its static methods are called. Copies share the binding.
/// Java answers later, from any thread, with `FrameLoop::PostMessage`.
class JavaClass {
public:
    /// Bound to nothing: every call throws.
    JavaClass() = default;
    /// Takes a full name with dots. Throws when there is no such class.
    explicit JavaClass(const std::string& className);

    /// Arguments are text, `int` or `bool`; `Result` is `void`, `JavaText` or `double`. Together they pick the method.
    /// Throws when there is none, and when it throws.
    template <class Result = void, class... Args>
    Result CallStatic(const std::string& method, const Args&... args) const {
        const std::array<JavaValue, sizeof...(Args)> arguments = {ToJava(args)...};
        JavaValue result = Call(method, JavaSignature<Result, Args...>(), arguments);
        if constexpr (!std::is_void_v<Result>) return std::get<Result>(std::move(result));
    }

    void Dispose() { mBinding.reset(); }

private:
    template <class T>
    static JavaValue ToJava(const T& argument) {
        return JavaValue(std::in_place_type<std::conditional_t<std::is_arithmetic_v<T>, T, JavaText>>, argument);
    }

    JavaValue Call(const std::string& method, const std::string& signature, std::span<const JavaValue> arguments) const;

    std::shared_ptr<JavaRuntime::Binding> mBinding;
};

}  // namespace Engine
