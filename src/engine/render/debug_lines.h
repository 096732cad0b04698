#pragma once

#include "engine/core/color.h"
#include "engine/core/described.h"
#include "engine/core/maths.h"

namespace Engine {

/// Draws a line, a pixel wide and over all else that a camera sees, in this frame and for `seconds` of scaled time.
void DrawDebugLine(Vector3 from, Vector3 to, Color color = kWhite, float seconds = 0);

/// Drawing for `OnDrawGizmos`. It lasts one frame.
class Gizmos {
public:
    static void Describe(TypeBuilder<Gizmos>& type);

    static inline Color color = kWhite;

    static void DrawLine(Vector3 from, Vector3 to) { DrawDebugLine(from, to, color); }
};

}  // namespace Engine
