#pragma once

#include "engine/widgets/graphic.h"

/// Spreads the characters of a text: character n moves right by n times `spacing`.
class TextSpacingEffect final : public Engine::UI::BaseMeshEffect {
public:
    static void Describe(Engine::TypeBuilder<TextSpacingEffect>& type);

    float spacing = 0;

    void ModifyMesh(Engine::UI::VertexHelper& vertices) override;
};

namespace Zentho::UI {

/// Colours along a line from 0 to 1, between keys; outside the keys the nearest one holds.
struct ColorGradient {
    struct ColorKey {
        static void Describe(Engine::TypeBuilder<ColorKey>& type);
        Engine::Color color;
        float time = 0;
    };
    struct AlphaKey {
        static void Describe(Engine::TypeBuilder<AlphaKey>& type);
        float alpha = 1;
        float time = 0;
    };
    static void Describe(Engine::TypeBuilder<ColorGradient>& type);

    std::vector<ColorKey> colorKeys{{Engine::kBlack, 0}, {Engine::kWhite, 1}};
    std::vector<AlphaKey> alphaKeys{{1, 0}, {1, 1}};

    Engine::Color Evaluate(float time) const;
};

/// Colours the graphic on its object along x or y, blended with its own vertex colours.
class Gradient final : public Engine::UI::BaseMeshEffect {
public:
    enum class GradientType { Horizontal, Vertical };
    enum class GradientBlend { Override, Add, Multiply };

    static void Describe(Engine::TypeBuilder<Gradient>& type);

    GradientType _gradientGradientType = GradientType::Horizontal;
    GradientBlend _gradientBlendMode = GradientBlend::Multiply;
    /// Moves the gradient towards the far edge.
    float _offset = 0;
    ColorGradient _effectGradient;

    void ModifyMesh(Engine::UI::VertexHelper& vertices) override;
    Engine::Color GradientBlendColor(Engine::Color colorA, Engine::Color colorB) const;
};

void Describe(Engine::TypeBuilder<Gradient::GradientType>& type);
void Describe(Engine::TypeBuilder<Gradient::GradientBlend>& type);

}  // namespace Zentho::UI
