/*
 * Gathers timed lines in one shared drawable, made at the first line, which offers them to the
 * batcher for each view and drops the expired ones at `Stage::Present`.
 */
#include "engine/render/debug_lines.h"

#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/drawable.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

class DebugLines final : public Drawable {
public:
    struct Line {
        std::array<Vertex, 2> ends;
        double until;
    };

    DebugLines() {
        SetShown(true);
        FrameLoop::At(Stage::Present).Add([this] {
            // A line of 0 seconds expires at the current time, so it goes at this frame's end. The
            // negated test also drops a NaN time, which would otherwise stay for good.
            std::erase_if(lines, [](const Line& line) { return !(line.until > Time::timeAsDouble()); });
        });
    }

    std::vector<Line> lines;

private:
    DrawOrder Order() override {
        // The highest sorting layer puts the lines last within their queue.
        return {.queue = RenderQueue::Foreground, .sortingLayer = std::numeric_limits<int>::max()};
    }

    void Draw(Batcher& batcher) override {
        static constexpr Index kEnds[] = {0, 1};
        for (const Line& line : lines)
            batcher.Add({.vertices = line.ends, .indices = kEnds, .material = &mMaterial, .isLines = true});
    }

    Material mMaterial{Shader::Find("Foreground")};
};

}  // namespace

void DrawDebugLine(Vector3 from, Vector3 to, Color color, float seconds) {
    const Color32 packed = Color32::From(color);
    Immortal<DebugLines>().lines.push_back({{{{from, {}, packed}, {to, {}, packed}}}, Time::timeAsDouble() + seconds});
}

void Gizmos::Describe(TypeBuilder<Gizmos>& type) {
    type.StaticField("color", &color).Static("DrawLine", DrawLine);
}

}  // namespace Engine
