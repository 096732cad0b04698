#pragma once

namespace Engine {

/// The process's one `T`, made on first use and never destroyed. State that other statics may still reach while
/// the process exits lives here, so that nothing depends on the order of their destructors.
template <class T>
T& Immortal() {
    static T* const instance = new T;
    return *instance;
}

}  // namespace Engine
