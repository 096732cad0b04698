/*
 * Runs whole frames in a test world and checks what reaches the screen side: how many draw calls a
 * frame takes, which renderers are culled, and in which order things are drawn. The later tests
 * cover the data behind the drawing, namely material copies, skinned poses and mesh indices. Most
 * scenes start from the fixture's camera and add sprites in front of it.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "support/matchers.h"
#include "support/test_world.h"

namespace {

using namespace Engine;

class Rendering : public testing::Test, public TestWorld {
protected:
    const Ref<Camera> camera = Add<Camera>();
    // Shared by the sprites, because neighbours with different textures could not be merged into
    // one draw call.
    const std::shared_ptr<Texture> atlas = std::make_shared<Texture>(8, 8);

    Ref<SpriteRenderer> AddSprite(Vector3 position = {0, 0, 10}) {
        const auto renderer = Add<SpriteRenderer>();
        renderer->sprite = Sprite::Create(atlas);
        renderer->transform()->SetPosition(position);
        return renderer;
    }

    // Steps a frame first, so the count reflects the changes made since the last call.
    int DrawCalls() {
        Step();
        return Graphics::drawCalls();
    }
};

TEST_F(Rendering, NeighboursThatShareTheirStateAreOneDrawCall) {
    std::vector<Ref<SpriteRenderer>> sprites;
    for (int count = 0; count < 100; ++count) sprites.push_back(AddSprite());
    // Neither a tint nor a material of its own that still holds the same values may split the
    // batch.
    sprites[10]->color = {1, 0, 0, 0.5f};
    sprites[20]->material();
    EXPECT_EQ(DrawCalls(), 1);

    // A clip rect on one sprite cuts the run in three: sprites 0 to 49, sprite 50, and 51 to 99.
    // Once that sprite is disabled, its neighbours merge again.
    sprites[50]->clipRect = Rect{0, 0, 1, 1};
    EXPECT_EQ(DrawCalls(), 3);
    DestroyImmediate(sprites[0]->gameObject());
    sprites[50]->SetEnabled(false);
    EXPECT_EQ(DrawCalls(), 1);
}

TEST_F(Rendering, LeavesOutWhatIsBesideBehindOrBeyondItsLayersDistance) {
    const auto place = AddSprite()->transform();
    camera->layerCullDistances = {20};
    // At {15, 0, 19} the depth of 19 is within the limit of 20, but the straight distance is about
    // 24.2, so the sprite is drawn with flat culling and dropped with spherical culling.
    const std::tuple<Vector3, bool, int> cases[] = {
        {{0, 0, 19}, false, 1},  {{0, 0, 21}, false, 0},  {{0, 0, -5}, false, 0},
        {{30, 0, 10}, false, 0}, {{15, 0, 19}, false, 1}, {{15, 0, 19}, true, 0},
    };
    for (const auto& [position, spherical, calls] : cases) {
        place->SetPosition(position);
        camera->layerCullSpherical = spherical;
        EXPECT_EQ(DrawCalls(), calls) << ToString(position) << spherical;
    }
}

TEST_F(Rendering, OverlaysComeAfterTheCamerasInTheirSortingOrder) {
    struct Sheet final : Drawable {
        Sheet(std::string& trace, char name, DrawOrder order) : trace(trace), name(name), order(order) {
            SetShown(true);
        }
        DrawOrder Order() override { return order; }
        void Draw(Batcher&) override { trace += name; }

        // Refers to the test's string, which is declared before the sheets and so outlives them.
        std::string& trace;
        char name;
        DrawOrder order;
    };
    std::string trace;
    // The sheets are made in the reverse of the expected order, so creation order cannot pass the
    // test. The sorting order of 9 does not lift the camera's sheet above the overlays.
    const Sheet top(trace, 'c', {.isOverlay = true, .sortingOrder = 1});
    const Sheet bottom(trace, 'b', {.isOverlay = true, .sortingOrder = -1});
    const Sheet inView(trace, 'a', {.onlyCamera = camera.get(), .sortingOrder = 9});
    // With a second camera in the scene, a sheet drawn once per camera would show up twice in the
    // trace.
    Add<Camera>();
    Step();
    EXPECT_EQ(trace, "abc");
}

TEST_F(Rendering, ARendererCopiesAMaterialOnceBeforeItIsChanged) {
    const auto shared = std::make_shared<Material>();
    const auto first = AddSprite();
    first->SetSharedMaterial(shared);
    const auto own = first->material();
    own->SetMainColor(kBlack);
    EXPECT_EQ(shared->color(), kWhite);
    // Asking again returns the same copy; a new one each time would lose the black set above.
    EXPECT_EQ(first->material(), own);

    const auto clone = Instantiate(first);
    // The clone must not share the copy, or recolouring one object would recolour the other. It
    // still starts out with the same black.
    EXPECT_NE(clone->material(), own);
    EXPECT_EQ(clone->material()->color(), kBlack);
}

TEST_F(Rendering, ASkinnedMeshFromAFileBakesItsPose) {
    RegisterRenderTypes();
    const auto actor = Instantiate(ReadTemplate(R"({
        "transform": {"localPosition": [100, 0, 0]},
        "components": [{"$type": "Engine.SkinnedMeshRenderer", "bones": ["#Arm", null],
            "sharedMaterials": [{"shaderName": "Lit", "colors": {"_Color": "#ff0000"}}],
            "sharedMesh": {"vertices": [[0, 0, 0], [1, 1, 0], [2, 0, 0]], "triangles": [0, 1, 2],
                "bindPoses": [{"position": [1, 0, 0]}],
                "boneIndices": [[7, 0, 0, 0], [0, 1, 0, 0], [0, 0, 0, 0]],
                "boneWeights": [[1, 0, 0, 0], [1, 1, 0, 0], [1, 0, 0, 0]]}}],
        "children": [{"name": "Arm", "transform": {"localPosition": [1, 0, 0], "localRotation": [0, 0, 90]}}]})"));
    const auto skin = actor->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(Instantiate(skin->sharedMaterial())->color(), (Color{1, 0, 0}));

    Mesh baked;
    skin->BakeMesh(baked);
    // Vertex 0 names bone 7, which does not exist, and stays put. Vertex 2 sits 1 to the right of
    // the bone's bind position, so the quarter turn takes it to (1, 1, 0). Vertex 1 is pulled
    // equally to (0, 0, 0) by the arm and to its resting (1, 1, 0) by the null bone, which
    // averages to 0.5. The object's own offset of 100 does not enter the result.
    const Vector3 expected[] = {{0, 0, 0}, {0.5f, 0.5f, 0}, {1, 1, 0}};
    for (int index = 0; index < 3; ++index) EXPECT_THAT(baked.vertices()[index], IsNear(expected[index]));
    EXPECT_EQ(baked.triangles(), skin->sharedMesh->triangles());
    skin->quality = BlendWeights::OneBone;
    skin->BakeMesh(baked);
    EXPECT_THAT(baked.vertices()[1], IsNear(Vector3())) << "only the first of two equal pulls";
    // The JSON lists no normals. The triangle's edges (1, 1, 0) and (2, 0, 0) have the cross
    // product (0, 0, -2), which points along -kForward.
    EXPECT_EQ(skin->sharedMesh->normals().front(), -kForward);
}

TEST(Mesh, NeverKeepsAnIndexWithoutAVertex) {
    const auto mesh = Mesh::NewQuad();
    // A quad has vertices 0 to 3, so index 4 is refused, and so is a list that is not made of
    // whole triples.
    EXPECT_THROW(mesh->SetTriangles({0, 1, 4}), Exception);
    EXPECT_THROW(mesh->SetTriangles({0, 1}), Exception);
    // Going down to three vertices empties the triangle list instead of leaving an index to the
    // lost fourth one.
    mesh->SetVertices({{}, {}, {}});
    EXPECT_THAT(mesh->triangles(), testing::IsEmpty());
}

}  // namespace
