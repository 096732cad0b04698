#pragma once

#include <map>

#include "engine/render/graphics_device.h"

namespace Device {

/// The shader programs: one source, compiled on first use for each set of features that a draw call needs.
/// They go with their context.
class GlPrograms {
public:
    /// Where the vertex shader takes its inputs, and the fragment shader its textures.
    enum Attribute { Position, Uv, VertexColor, Normal, LightmapUv };
    enum TextureUnit { MainUnit, LightmapUnit };

    GlPrograms();

    /// Hands the view, the lights and the fog to all programs.
    void BeginPass(const Engine::Pass& pass);
    void Use(const Engine::DrawState& state);

private:
    struct Program {
        unsigned name = 0;
        int color = -1, clip = -1, cutoff = -1;
    };

    static Program Build(unsigned features);

    std::map<unsigned, Program> mPrograms;
    unsigned mPassBuffer = 0;
};

}  // namespace Device
