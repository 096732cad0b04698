#pragma once

#include <string>
#include <vector>

#include "engine/core/maths.h"

namespace Engine {

/// The answer to one request. Whoever keeps a path claims it, and releases it when done; a path that nobody claims
/// any more may be handed out again by nobody, so holding the shared pointer is enough to keep its points.
class Path {
public:
    enum class Kind { PointToPoint };

    Kind kind = Kind::PointToPoint;
    /// Set when no path was found; `errorLog` says why.
    bool error = false;
    std::string errorLog;
    Vector3 startPoint{};
    Vector3 endPoint{};
    /// The start point, the centres of the cells walked through, then the end point.
    std::vector<Vector3> vectorPath;

    void Claim(const void* owner);
    /// Releasing what the owner never claimed does nothing.
    void Release(const void* owner);
    bool IsClaimedBy(const void* owner) const;
    size_t claims() const { return mOwners.size(); }

private:
    std::vector<const void*> mOwners;
};

}  // namespace Engine
