/*
 * Draws small scenes offscreen and compares single pixels with colors worked out by hand. The
 * fixture's camera maps one world unit to one pixel of a 100 by 100 picture with its origin at the
 * bottom left, so an area in world units is also an area in pixels. Tests build a scene with the
 * `Add...` helpers, take a `Snap`, change a setting and snap again. A snap also advances a frame,
 * which matters to whatever lasts for a limited time. After each test the log must hold no errors
 * and OpenGL must report none.
 */
#include <GLES3/gl3.h>

#include "device/offscreen_world.h"
#include "engine/content/font.h"
#include "engine/render/debug_lines.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain.h"

namespace {

using namespace Engine;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

/// Red and green below, blue and white above.
std::shared_ptr<Texture> FourColors() {
    // The fourth pixel is left as it is, because a new texture starts out white. Point filtering
    // keeps the quarters pure; blending would tint the pixels that tests read.
    auto texture = std::make_shared<Texture>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetPixel(0, 1, kBlue);
    return texture;
}

class Drawing : public testing::Test, public OffscreenWorld {
protected:
    // Initialized after the base classes, so the world already exists when the camera is added to
    // it.
    const Ref<Camera> camera = AddPixelCamera();

    // Warnings are not checked here; a test that provokes them counts them itself.
    void TearDown() override {
        EXPECT_THAT(Errors(), IsEmpty());
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }

    template <class T>
    Ref<T> AddAt(Rect area, float z) {
        // The renderers used here are one unit in size around their center, so the center and size
        // of the area are enough: {0, 0, 50, 50} gives position (25, 25) and scale 50.
        const Ref<T> renderer = Add<T>();
        renderer->transform()->SetPosition({area.center(), z});
        renderer->transform()->SetLocalScale({area.size(), 1});
        return renderer;
    }

    template <class T = SpriteRenderer>
    Ref<T> AddSprite(Rect area, std::shared_ptr<Texture> texture, float z = 0) {
        const Ref<T> renderer = AddAt<T>(area, z);
        // Taking the texture's width as pixels per unit makes the sprite one unit wide at any
        // resolution, so the scale alone decides its size on screen.
        renderer->sprite = Sprite::Create(texture, {}, Vector2(0.5f), texture->size().x);
        return renderer;
    }

    Ref<SpriteRenderer> AddPatch(Color color, Rect area = {0, 0, 100, 100}, float z = 0) {
        // The single pixel is white, so the tint is exactly the color that shows.
        const auto renderer = AddSprite(area, std::make_shared<Texture>(1, 1), z);
        renderer->color = color;
        return renderer;
    }

    Ref<MeshRenderer> AddWall(std::string_view shader, Color color = kWhite, float z = 0) {
        const auto renderer = AddAt<MeshRenderer>({0, 0, 100, 100}, z);
        renderer->gameObject()->AddComponent<MeshFilter>()->sharedMesh = Mesh::NewQuad();
        // Each wall gets a material of its own, so changing one leaves the others alone.
        renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find(shader)));
        renderer->sharedMaterial()->SetMainColor(color);
        return renderer;
    }

    Color32 Middle() { return Snap().At(50, 50); }
};

TEST_F(Drawing, SpritesAreUprightTintedFlippedAndFollowTheirTexture) {
    const auto texture = FourColors();
    const auto sprite = AddSprite({0, 0, 100, 100}, texture);
    const Picture picture = Snap();
    EXPECT_THAT(picture.At(25, 25), IsRgb(255, 0, 0));
    EXPECT_THAT(picture.At(75, 25), IsRgb(0, 255, 0));
    EXPECT_THAT(picture.At(25, 75), IsRgb(0, 0, 255));

    sprite->flipX = true;
    sprite->color = {1, 0.5f, 1, 0.5f};
    // The flip brings green to the left. It is halved by the tint and again by the alpha over
    // black: 255 * 0.5 * 0.5 = 64.
    EXPECT_THAT(Snap().At(25, 25), IsRgb(0, 64, 0));
    // The texture has been drawn already, so this change must reach the graphics card again.
    // Flipped, the pixel appears at the upper left, where red at half alpha gives 128.
    texture->SetPixel(1, 1, kRed);
    EXPECT_THAT(Snap().At(25, 75), IsRgb(128, 0, 0));
}

TEST_F(Drawing, SortsByLayerThenOrderThenDistance) {
    // The camera looks along positive z, so -1 is nearer than 0. Distance decides only while layer
    // and order are equal.
    const auto near = AddPatch(kRed, {0, 0, 100, 100}, -1);
    const auto far = AddPatch(kGreen);
    EXPECT_THAT(Middle(), IsRgb(255, 0, 0));
    far->sortingOrder = 1;
    EXPECT_THAT(Middle(), IsRgb(0, 255, 0));
    near->sortingLayerName = "Foreground";
    EXPECT_THAT(Middle(), IsRgb(255, 0, 0));

    // Opaque walls go by depth instead: blue at -2 hides the white wall at -1.5, although that was
    // added later, and also the sprites behind it, whatever their layer.
    AddWall("Unlit", kBlue, -2);
    AddWall("Unlit", kWhite, -1.5f);
    EXPECT_THAT(Middle(), IsRgb(0, 0, 255));
}

TEST_F(Drawing, CamerasStackByDepthAndSeeOnlyTheirLayers) {
    camera->backgroundColor = kBlue;
    // Only layer 0 remains visible to this camera, while the patch moves to layer 31, the highest
    // bit of the mask. The second camera still sees it and clears only depth, so the first
    // camera's blue stays around the patch.
    camera->cullingMask = 1;
    AddPatch(kRed, {0, 0, 50, 100})->gameObject()->SetLayer(31);
    const auto second = AddPixelCamera();
    second->clearFlags = CameraClearFlags::Depth;
    EXPECT_THAT(Snap().At(25, 50), IsRgb(255, 0, 0));
    EXPECT_THAT(Snap().At(75, 50), IsRgb(0, 0, 255));
    // Now the second camera draws first, and the first one's blue background covers its patch.
    second->depth = -1;
    EXPECT_THAT(Snap().At(25, 50), IsRgb(0, 0, 255));

    // Limited to the upper half, the first camera clears only there, and the red patch reappears
    // below.
    camera->rect = {0, 0.5f, 1, 0.5f};
    EXPECT_THAT(Snap().At(25, 25), IsRgb(255, 0, 0));
    EXPECT_THAT(Snap().At(25, 75), IsRgb(0, 0, 255));
}

TEST_F(Drawing, PerspectiveAgreesWithTheCamerasOwnArithmetic) {
    camera->orthographic = false;
    camera->transform()->SetEulerAngles({10, -15, 0});
    // The point is 40 units ahead of a camera turned about two axes. The patch must cover pixel
    // (20, 70) but not one six pixels aside, which ties the projection used for drawing to the one
    // used for arithmetic.
    const Vector3 point = camera->ScreenToWorldPoint({20, 70, 40});
    AddPatch(kRed, {point.x - 1, point.y - 1, 2, 2}, point.z);
    EXPECT_THAT(Snap().At(20, 70), IsRgb(255, 0, 0));
    EXPECT_THAT(Snap().At(26, 70), IsRgb(0, 0, 0));
    EXPECT_THAT(camera->WorldToScreenPoint(point), IsNear(Vector3(20, 70, 40)));
}

TEST_F(Drawing, MasksAndClipRectanglesLimitARenderer) {
    const auto patch = AddPatch(kRed);
    const auto stencil = FourColors();
    // The clear pixel cuts the upper right quarter out of the mask, so (75, 25) is inside it and
    // (75, 75) outside.
    stencil->SetPixel(1, 1, kClear);
    AddSprite<SpriteMask>({0, 0, 100, 100}, stencil);
    const auto shows = [&](int x, int y) { return Snap().At(x, y) == Color32{255, 0, 0}; };

    patch->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_TRUE(shows(75, 25));
    EXPECT_FALSE(shows(75, 75));
    patch->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_THAT(Snap().At(75, 25), IsRgb(0, 0, 0));
    EXPECT_TRUE(shows(75, 75));

    // The rectangle includes its lower bounds and excludes its upper ones: 60 shows, 59 and 70 do
    // not. All three probes lie in the quarter where the mask lets the patch through, so only the
    // clipping can hide them.
    patch->clipRect = Rect{60, 60, 10, 10};
    EXPECT_TRUE(shows(60, 69));
    EXPECT_FALSE(shows(59, 69));
    EXPECT_FALSE(shows(60, 70));
}

TEST_F(Drawing, APropertyBlockOverridesTheMaterialUntilItIsEmptied) {
    const auto wall = AddWall("Sprite");
    wall->material()->SetMainTexture(FourColors());
    // At a quarter of the width the texture is read at 0.25 - 0.5 = -0.25, which wraps to 0.75,
    // the green half.
    wall->material()->mainTextureOffset = {-0.5f, 0};
    EXPECT_THAT(Snap().At(25, 25), IsRgb(0, 255, 0));

    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", std::make_shared<Texture>(1, 1));
    block.SetColor("_Color", kBlue);
    block.SetFloat("_Alpha", 0.5f);
    wall->SetPropertyBlock(block);
    // White texture times blue at half alpha over black leaves 128. The material itself is not
    // touched, so an empty block brings its picture back.
    EXPECT_THAT(Snap().At(25, 25), IsRgb(0, 0, 128));
    wall->SetPropertyBlock({});
    EXPECT_THAT(Snap().At(25, 25), IsRgb(0, 255, 0));
}

TEST_F(Drawing, ATransparentModelFadesByItsColorAlpha) {
    AddPatch(kRed, {0, 0, 100, 100}, 10);
    const auto model = AddWall("LitTransparent");
    model->material()->SetColor("_ColorAlpha", kWhite.WithAlpha(0.5f));
    // Half of the white model over the red patch behind it: red stays 255, the other channels
    // reach 128.
    EXPECT_THAT(Middle(), IsRgb(255, 128, 128));
    model->material()->SetColor("_ColorAlpha", kWhite);
    EXPECT_THAT(Middle(), IsRgb(255, 255, 255));
}

TEST_F(Drawing, BackFacesAreCulledButMirroredFrontsAreNot) {
    const auto wall = AddWall("Unlit")->transform();
    // A negative scale on one axis reverses the winding on screen, so culling has to allow for it
    // or this front would vanish. The half turn below then shows the real back.
    wall->SetLocalScale({-100, 100, 1});
    EXPECT_THAT(Middle(), IsRgb(255, 255, 255));
    wall->SetEulerAngles({0, 180, 0});
    EXPECT_THAT(Middle(), IsRgb(0, 0, 0));
}

TEST_F(Drawing, LitSurfacesTakeAmbientLightAndLightsOrElseTheirLightmap) {
    const auto wall = AddWall("Lit");
    RenderSettings::ambientLight = kRed;
    RenderSettings::ambientIntensity = 0.5f;
    const auto sun = Add<Light>();
    sun->color = kGreen;
    sun->transform()->SetEulerAngles({60, 0, 0});
    const auto lamp = AddAt<Light>({50, 50, 1, 1}, -50);
    lamp->type = LightType::Point;
    lamp->color = kBlue;
    lamp->range = 100;
    // Red is ambient light at half intensity. Green is halved because the sun meets the wall at 60
    // degrees, whose cosine is 0.5. Blue is a quarter, as the lamp is 50 away, half its range.
    EXPECT_THAT(Middle(), IsRgb(128, 128, 64));

    LightmapSettings::lightmaps() = {{}, {FourColors()}};
    wall->lightmapIndex = 1;
    // The wall's middle maps to (0.5 * 0.5 + 0, 0.5 * 0.5 + 0.5) = (0.25, 0.75), the blue pixel of
    // the second lightmap. Its color replaces the ambient light and both lights.
    wall->lightmapScaleOffset = {0.5f, 0.5f, 0, 0.5f};
    EXPECT_THAT(Middle(), IsRgb(0, 0, 255));
    // The wall keeps index 1, which now points past the end of the list; it must fall back to the
    // lights.
    LightmapSettings::lightmaps().clear();
    EXPECT_THAT(Middle(), IsRgb(128, 128, 64));
}

TEST_F(Drawing, TerrainFacesTheSky) {
    const auto ground = Add<Terrain>();
    ground->SetHeights({{0, 0, 0}, {0, 0, 0}});
    ground->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Lit")));
    camera->transform()->SetPosition({50, 10, 50});
    // The camera looks straight down from a height of 10. In this ambient mode the sky color
    // lights surfaces that face up, so blue shows that the terrain's normals point upwards.
    camera->transform()->SetEulerAngles({90, 0, 0});
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = kBlue;
    EXPECT_THAT(Middle(), IsRgb(0, 0, 255));
}

TEST_F(Drawing, FogThickensWithDistance) {
    AddWall("Unlit");
    RenderSettings::fog = true;
    RenderSettings::fogColor = kRed;
    RenderSettings::fogStartDistance = 50;
    RenderSettings::fogEndDistance = 250;
    RenderSettings::fogDensity = 0.005f;
    const std::pair<FogMode, int> cases[] = {
        {FogMode::Linear, 191}, {FogMode::Exponential, 155}, {FogMode::ExponentialSquared, 199}};
    for (const auto& [mode, left] : cases) {
        RenderSettings::fogMode = mode;
        EXPECT_THAT(Middle(), IsRgb(255, left, left));
    }
}

TEST_F(Drawing, RimLightGrowsTowardsTheEdgeAndFadesWithItsIntensity) {
    const auto ghost = AddWall("QX/Role/Xray");
    ghost->material()->SetColor("_RimColor", kBlue);
    EXPECT_THAT(Middle(), IsRgb(0, 0, 64));
    // Turned by 60 degrees, the surface meets the view at a slant, as it would near the edge of a
    // rounded model, and the rim color grows from 64 to 159.
    ghost->transform()->SetEulerAngles({0, 60, 0});
    EXPECT_THAT(Middle(), IsRgb(0, 0, 159));
    ghost->material()->SetFloat("_RimIntensity", 0);
    EXPECT_THAT(Middle(), IsRgb(0, 0, 0));
}

TEST_F(Drawing, ARenderTextureCanBeReadBackAndDrawnWith) {
    AddPatch(kRed, {0, 0, 50, 50});
    const auto target = std::make_shared<RenderTexture>(20, 20);
    AddSprite({50, 50, 50, 50}, target);
    EXPECT_THAT(Snap().At(60, 60), IsRgb(0, 0, 0));

    camera->targetTexture = target;
    camera->Render();
    // Without this the next snap would go into the texture again and not onto the screen.
    camera->targetTexture = nullptr;
    // The rectangle reaches beyond the texture on both sides and is cut to it, which leaves 20 by
    // 15 pixels.
    const Picture captured = Graphics::ReadPixels(target.get(), {-5, 0, 100, 15});
    EXPECT_EQ(std::pair(captured.width, captured.height), std::pair(20, 15));
    EXPECT_THAT(captured.At(5, 5), IsRgb(255, 0, 0));
    EXPECT_THAT(captured.At(15, 5), IsRgb(0, 0, 0));
    EXPECT_THAT(Snap().At(60, 60), IsRgb(255, 0, 0));
}

TEST_F(Drawing, DebugLinesLastAsLongAsAsked) {
    AddWall("Unlit", kBlue, -50);
    // The half puts the line through the centers of pixel row 10. Both lines lie behind the wall
    // at -50 and must show all the same. Without a duration a line lasts a single frame.
    DrawDebugLine({0, 10.5f, 0}, {100, 10.5f, 0}, kRed);
    DrawDebugLine({0, 20.5f, 0}, {100, 20.5f, 0}, kGreen, 0.1f);
    EXPECT_THAT(Snap().At(50, 10), IsRgb(255, 0, 0));
    EXPECT_THAT(Snap().At(50, 10), IsRgb(0, 0, 255));
    EXPECT_THAT(Snap().At(50, 20), IsRgb(0, 255, 0));
    TestWorld::Run(0.1s);
    EXPECT_THAT(Snap().At(50, 20), IsRgb(0, 0, 255));
}

TEST_F(Drawing, AGlyphMeshSurvivesTheGrowthOfItsAtlas) {
    Font font;
    const Glyph glyph = font.GetGlyph(U'十', 60, true);
    const Quad quad = MakeQuad(glyph.quad, glyph.uv);
    const auto draw = [&] {
        // The quad keeps the coordinates from before the growth, while the texture is asked for
        // again at each drawing, so the old coordinates must still fit the grown atlas.
        const DrawItem item{quad, kQuadIndices, nullptr, font.texture().get(), TRS({20, 30, 5000}, {}, Vector3(1))};
        Graphics::DrawOverlay({&item, 1});
        return Graphics::ReadScreen();
    };
    Step();
    const Picture before = draw();
    // Rules out that two empty pictures pass for equal.
    EXPECT_GT(std::ranges::count(before.pixels, Color32{255, 255, 255}), 300);

    const int height = font.texture()->height();
    for (char32_t character = U'一'; font.texture()->height() == height; ++character) font.GetGlyph(character, 60);
    // A fresh frame lies under the second drawing, so it can't inherit pixels from the first.
    Step();
    EXPECT_TRUE(draw().pixels == before.pixels);
}

TEST_F(Drawing, WhatIsMissingShowsMagentaAfterOneWarning) {
    AddWall("NoSuchShader");
    AddWall("NoSuchShader");
    EXPECT_THAT(Middle(), IsRgb(255, 0, 255));
    EXPECT_THAT(Warnings(), SizeIs(1));

    AddAt<SpriteRenderer>({0, 0, 100, 100}, -1)->sprite = Sprite::Create(nullptr);
    Step(3);
    EXPECT_THAT(Snap().At(25, 25), IsRgb(255, 0, 255));
    EXPECT_THAT(Snap().At(75, 25), IsRgb(0, 0, 0));
    EXPECT_THAT(Warnings(), SizeIs(2));
}

TEST_F(Drawing, AbsurdSettingsAndDestroyedAssetsDoNoHarm) {
    const auto sprite = AddPatch(kRed);
    const auto wall = AddWall("Lit");
    const auto other = AddPixelCamera();
    for (const float junk : {0.0f, -1.0f, 1e38f, kInfinity, std::nanf("")}) {
        for (const bool orthographic : {true, false}) {
            other->orthographic = orthographic;
            other->orthographicSize = other->fieldOfView = other->nearClipPlane = other->farClipPlane = junk;
            other->depth = other->rect.width = sprite->sprite->pivot.x = sprite->color.a = junk;
            // Even a projection without any extent, or one made of NaN, must give finite
            // coordinates.
            EXPECT_TRUE(IsFinite(other->WorldToScreenPoint(other->transform()->position())));
            Graphics::ReadPixels(nullptr, {junk, junk, junk, junk});
            Step();
        }
    }
    other->targetTexture = std::make_shared<RenderTexture>();
    Step();
    // The list is filled before the first asset is destroyed, so no lookup passes through a
    // destroyed one. A frame follows each loss, drawing with that asset missing while those later
    // in the list still exist.
    for (const Ref<Object> asset : std::initializer_list<Ref<Object>>{
             other->targetTexture, sprite->sprite->texture, wall->sharedMaterial()->shader(), wall->sharedMaterial(),
             wall->GetComponent<MeshFilter>()->sharedMesh, sprite->sprite}) {
        DestroyImmediate(asset);
        Step();
    }
}

}  // namespace
