#pragma once

#include <memory>
#include <string_view>

#include "engine/core/object.h"

namespace Engine {

/// A camera draws these one after the other.
enum class RenderQueue { Mask, Background, Opaque, Transparent, Foreground };

enum class Blend { Replace, Alpha, Additive };

/// How a shader turns a surface into pixels. The queue decides on depth: `Opaque` tests and writes it, `Transparent`
/// only tests it, the others ignore it. `Mask` writes no colour, but marks its pixels for masked renderers.
struct Shading {
    RenderQueue queue = RenderQueue::Transparent;
    Blend blend = Blend::Alpha;
    /// Only triangles that appear clockwise are drawn.
    bool cullsBack = false;
    /// By the ambient light and the lights, or by a lightmap where the renderer has one.
    bool isLit = false;
    bool isFogged = false;
    /// Pixels whose alpha is below "_Cutoff" are left out.
    bool cutsOut = false;
    /// The colour is "_RimColor" times "_RimIntensity", fading where the surface faces the eye.
    bool isRim = false;

    bool operator==(const Shading&) const = default;
};

/// One of the built-in ways to draw: "Sprite", "Additive", "Unlit", "Lit", "LitCutout", "LitTransparent", "Mask",
/// "Background", "Foreground" and the rim light "QX/Role/Xray".
///
/// All but the last multiply the vertex colour, "_MainTex", "_Color" and "_Alpha".
class Shader final : public Asset {
public:
    static void Describe(TypeBuilder<Shader>& type);

    /// For an unknown name, after one warning, the shader "Missing", which draws magenta.
    static std::shared_ptr<Shader> Find(std::string_view name);

    /// For a file, which makes it a copy of the built-in one that its "shaderName" names.
    Shader() = default;
    explicit Shader(Shading shading) : shading(shading) {}

    Shading shading;

    bool IsMissing() const;

private:
    /// The built-in shaders are everybody's, so nobody can destroy them.
    void Dismantle() override {}
};

}  // namespace Engine
