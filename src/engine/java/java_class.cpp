/*
 * Holds the installed runtime, and passes static calls to the binding it gave for a class.
 */
#include "engine/java/java_class.h"

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/immortal.h"

namespace Engine {

std::shared_ptr<JavaRuntime>& JavaRuntime::Current() {
    return Immortal<std::shared_ptr<JavaRuntime>>();
}

JavaClass::JavaClass(const std::string& className) {
    if (!JavaRuntime::Current()) throw Exception(Format("There is no Java runtime to find {0} in", className));
    // The handle keeps this binding even if another runtime is installed later.
    mBinding = JavaRuntime::Current()->Bind(className);
}

JavaValue JavaClass::Call(const std::string& method, const std::string& signature,
                          std::span<const JavaValue> arguments) const {
    // The copy keeps the binding alive until the call returns, even if the callee disposes of this
    // handle.
    const auto binding = mBinding;
    if (!binding) throw NullReference(Format("No Java class is bound to call {0} on", method));
    return binding->Call(method, signature, arguments);
}

}  // namespace Engine
