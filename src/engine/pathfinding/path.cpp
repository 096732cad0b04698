/*
 * Keeps the distinct owners of a path: claiming twice adds one entry, so a single release undoes
 * both.
 */
#include "engine/pathfinding/path.h"

#include <algorithm>

namespace Engine {

void Path::Claim(const void* owner) {
    if (!IsClaimedBy(owner)) mOwners.push_back(owner);
}

void Path::Release(const void* owner) {
    std::erase(mOwners, owner);
}

bool Path::IsClaimedBy(const void* owner) const {
    return std::ranges::find(mOwners, owner) != mOwners.end();
}

}  // namespace Engine
