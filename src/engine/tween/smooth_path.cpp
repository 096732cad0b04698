#include "engine/tween/smooth_path.h"

#include <algorithm>
#include <utility>

#include <glm/gtx/spline.hpp>

namespace Engine::Tweening {

SmoothPath::SmoothPath(Vector3 start, std::span<const Vector3> points, int resolution)
    : mPoints{start}, mResolution(std::clamp(resolution, 1, 100)) {
    for (const Vector3& point : points) {
        if (glm::distance(point, mPoints.back()) > 1e-4f) mPoints.push_back(point);
    }
    Vector3 last = start;
    for (size_t piece = 1; piece <= (mPoints.size() - 1) * mResolution; ++piece) {
        const Vector3 point = PointAt(static_cast<float>(piece) / static_cast<float>(mResolution));
        mDistances.push_back(mDistances.back() + glm::distance(std::exchange(last, point), point));
    }
}

Vector3 SmoothPath::At(float fraction) const {
    const float distance = Clamp01(fraction) * mDistances.back();
    const auto to = std::ranges::upper_bound(mDistances, distance);
    if (to == mDistances.end() || to == mDistances.begin()) return mPoints.back();
    const auto from = std::prev(to);
    const float pieces = static_cast<float>(from - mDistances.begin()) + InverseLerp(*from, *to, distance);
    return PointAt(pieces / static_cast<float>(mResolution));
}

Vector3 SmoothPath::PointAt(float place) const {
    const int stretch = FloorToInt(place);
    const auto point = [&](int step) {
        return mPoints[std::clamp<std::ptrdiff_t>(stretch + step, 0, std::ssize(mPoints) - 1)];
    };
    return glm::catmullRom(point(-1), point(0), point(1), point(2), place - static_cast<float>(stretch));
}

}  // namespace Engine::Tweening
