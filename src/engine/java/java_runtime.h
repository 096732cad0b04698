#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// A Java string, which may be null.
using JavaText = std::optional<std::string>;
/// An argument or a result. The first alternative is the result of a void method.
using JavaValue = std::variant<std::monostate, JavaText, int, bool, double>;

/// How a method's signature spells each type that can cross.
template <class T>
inline constexpr std::string_view kJavaType = std::same_as<T, void>     ? "V"
                                              : std::same_as<T, int>    ? "I"
                                              : std::same_as<T, bool>   ? "Z"
                                              : std::same_as<T, double> ? "D"
                                                                        : "Ljava/lang/String;";

/// Such as "(Ljava/lang/String;IZ)V".
template <class Result, class... Params>
std::string JavaSignature() {
    std::string signature = "(";
    ((signature += kJavaType<Params>), ...);
    return signature.append(")").append(kJavaType<Result>);
}

/// Where Java classes come from: a virtual machine on a phone, a table on the desktop. Main thread only.
class JavaRuntime {
public:
    /// One class, released when this is freed.
    class Binding {
    public:
        virtual ~Binding() = default;

        /// Throws when there is no static method of that name and signature, and when the method throws.
        virtual JavaValue Call(const std::string& method, const std::string& signature,
                               std::span<const JavaValue> arguments) = 0;
    };

    /// None until one is installed.
    static std::shared_ptr<JavaRuntime>& Current();

    virtual ~JavaRuntime() = default;

    /// Takes a full name with dots. Throws when there is no such class.
    virtual std::shared_ptr<Binding> Bind(const std::string& className) = 0;
};

}  // namespace Engine
