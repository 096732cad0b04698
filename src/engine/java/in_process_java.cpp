/*
 * Finds C++ functions by class name, then by method name joined to signature, and throws when
 * either is unknown.
 */
#include "engine/java/in_process_java.h"

#include "engine/core/exception.h"
#include "engine/core/format.h"

namespace Engine {

JavaValue InProcessJava::Class::Call(const std::string& method, const std::string& signature,
                                     std::span<const JavaValue> arguments) {
    // A method "show" that takes an `int` and returns nothing has the key "show(I)V", so overloads
    // live side by side.
    const auto found = mMethods.find(method + signature);
    if (found == mMethods.end()) throw Exception(Format("{0} has no static method {1}{2}", mName, method, signature));
    return found->second(arguments);
}

InProcessJava::Class& InProcessJava::Define(const std::string& className) {
    // An existing class is kept, so defining it again adds to what bindings already share.
    return *mClasses.try_emplace(className, std::make_shared<Class>(className)).first->second;
}

std::shared_ptr<JavaRuntime::Binding> InProcessJava::Bind(const std::string& className) {
    const auto found = mClasses.find(className);
    if (found == mClasses.end()) throw Exception(Format("There is no Java class {0}", className));
    return found->second;
}

}  // namespace Engine
