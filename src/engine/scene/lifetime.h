#pragma once

#include <memory>

#include "engine/core/object.h"

namespace Engine {

class GameObject;

/// Destroys at the end of the first frame in which `delay` seconds of scaled time have passed. Does nothing for none.
void Destroy(Ref<Object> object, float delay = 0);

/// Whether `Destroy` has condemned the object and it still exists, however long it has to wait.
bool IsDestroyPending(Ref<Object> object);

/// Lets an object, or a component's object, survive scene loads, together with all of the tree that it is part of.
void DontDestroyOnLoad(Ref<Object> object);

/// Frees the destroyed objects that no running callback can still be using. The rest go at the end of the frame.
void CollectGarbage();

/// The engine's side of the above.
class Lifetime {
public:
    /// Keeps a destroyed object's storage until it is safe to free.
    static void Bury(std::shared_ptr<Object> object);
    /// Declares that no callback is running, so that all that is buried so far may be freed.
    static void Settle();
    static void FreeSettled();
    static bool HasBuried();
    static void DestroyDue();
};

}  // namespace Engine
