#pragma once

#include "engine/java/java_runtime.h"

struct JavaVM_;

namespace Engine {

/// The classes of a running virtual machine, which must outlast the runtime and its bindings. Built when a JDK is
/// found.
///
/// Call it where the app's classes can be found, as in `JNI_OnLoad`. It connects `com.zentho.engine.Messages`, through
/// which Java answers, and throws without that class. Other classes are looked up by the loader of that one.
std::shared_ptr<JavaRuntime> NewJniRuntime(JavaVM_& machine);

}  // namespace Engine
