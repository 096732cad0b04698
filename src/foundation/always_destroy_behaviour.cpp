/*
 * Describes both trackers through the one `DescribeTracker`, so scripts find the same members on
 * either class.
 */
#include "foundation/always_destroy_behaviour.h"

namespace Zentho::Base {

void AlwaysDestroyBehaviour::Describe(Engine::TypeBuilder<AlwaysDestroyBehaviour>& type) {
    DescribeTracker(type);
}

void AlwaysDestroyUIBehaviour::Describe(Engine::TypeBuilder<AlwaysDestroyUIBehaviour>& type) {
    DescribeTracker(type);
}

}  // namespace Zentho::Base
