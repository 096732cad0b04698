/*
 * Drives the map editing tools through complete edit sessions and checks the grid, the scene and
 * the files they leave behind. A session starts with BeginEditMode, changes a working copy through
 * the setters, and ends with EndEditMode, which can save and then drops the copy. The later tests
 * place a build checker over sprite areas, with and without a loaded map, and read its verdict
 * from hit() and from the sprite's alpha.
 */
#include "maps/grid_map_tools.h"

#include "engine/animation/collider.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/core/files.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/transform.h"
#include "maps/map_fixture.h"
#include "support/matchers.h"

namespace {

TEST(GridMapTools, EditsDigitsTopRowFirstAndSavesThemBack) {
    TestWorld world;
    RegisterMapsTypes();
    const auto tool = world.Add<GridMapAreaTool>();
    tool->gridRef = std::make_shared<Texture>(3, 3);
    // Text rows run from the top while y counts from the bottom: "012" is y = 2 and "000" is y =
    // 0, so GetValue(2, 1) reads the last digit of "345".
    tool->textAssetData = std::make_shared<TextAsset>(ToBytes("012\n345\n000"));
    tool->textAssetPath = world.folder.Path() / "area.txt";
    world.Step();
    tool->BeginEditMode();
    EXPECT_EQ(tool->GetValue(0, 2), 0);
    EXPECT_EQ(tool->GetValue(1, 2), 1);
    EXPECT_EQ(tool->GetValue(2, 1), 5);
    EXPECT_EQ(tool->GetValue(1, 0), 0);
    EXPECT_EQ(tool->GetPixelColor(2, 1), GridMapAreaTool::ColorChannnel[5]);

    // Looks the parent up by name on each call, so it counts the markers present at that moment.
    const auto markers = [] { return GameObject::Find("_Cubes")->transform()->childCount(); };
    // Asking for a colour also updates the cell's marker. The second call must find the first
    // one's marker rather than add another.
    tool->GetPixelColor(1, 2);
    tool->GetPixelColor(1, 2);
    EXPECT_EQ(markers(), 1) << "one marker for a cell of digit 1";
    const auto marker = GameObject::Find("_Cubes")->transform()->GetChild(0);
    // Cells are 0.32 units wide and the marker stands at the centre: x = 1.5 × 0.32 = 0.48 and y =
    // 2.5 × 0.32 = 0.8.
    EXPECT_EQ(marker->name(), "编辑点(1,2)__实际点(0.48,0.8)");
    EXPECT_EQ(marker->position(), Vector3(0.48f, 0.8f, 0));
    ASSERT_TRUE(marker->GetComponent<MeshFilter>());
    // A cube with shared corners: 8 vertices, and 6 faces of 2 triangles with 3 indices each make
    // 36.
    EXPECT_EQ(marker->GetComponent<MeshFilter>()->sharedMesh->vertices().size(), 8u);
    EXPECT_EQ(marker->GetComponent<MeshFilter>()->sharedMesh->subMeshes().front().size(), 36u);
    EXPECT_TRUE(marker->GetComponent<MeshRenderer>());
    // The marker goes when the colour is asked for again with the digit at 0; the count is taken
    // after a frame has passed.
    tool->SetValue(1, 2, 0);
    tool->GetPixelColor(1, 2);
    world.Step();
    EXPECT_EQ(markers(), 0);

    // Starting at -1, which is no valid cell, shows that the call writes both results.
    int x = -1, y = -1;
    // 0.7 / 0.32 is about 2.19 and 0.4 / 0.32 is 1.25, which round down to cell (2, 1). Outside
    // the grid the call returns false but still writes the clamped cell, so a caller has to test
    // the result.
    EXPECT_TRUE(tool->GetTileIndexByWorldPos({0.7f, 0.4f, 0}, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(2, 1));
    EXPECT_FALSE(tool->GetTileIndexByWorldPos({5, -1, 0}, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(2, 0)) << "the nearest edge cell";

    // Puts the digit cleared above back, so the saved text must equal the text that was loaded.
    tool->SetValue(1, 2, 1);
    tool->EndEditMode(true);
    EXPECT_EQ(AsText(ReadWholeFile(tool->textAssetPath)), "012\n345\n000");
    // Ending the session empties the grid, which is why the next save leaves the file as it is.
    EXPECT_EQ(tool->Width(), 0);
    tool->EndEditMode(true);
    EXPECT_EQ(AsText(ReadWholeFile(tool->textAssetPath)), "012\n345\n000") << "a second save has no grid to write";
    EXPECT_THAT(world.Errors(), testing::IsEmpty());
}

TEST(GridMapTools, SavingWithNowhereToWriteIsAnError) {
    TestWorld world;
    RegisterMapsTypes();
    const auto area = world.Add<GridMapAreaTool>();
    area->gridRef = std::make_shared<Texture>(2, 2);
    area->textAssetData = std::make_shared<TextAsset>(ToBytes("01\n10"));
    const auto brush = world.Add<GridMapBrushTool>();
    brush->gridRef = area->gridRef;
    world.Step();
    area->BeginEditMode();
    // Neither tool has a path, so each save logs one error, in the order of the calls.
    area->EndEditMode(true);
    brush->BeginEditMode();
    brush->EndEditMode(true);
    EXPECT_THAT(world.Errors(),
                testing::ElementsAre(testing::HasSubstr("GridMapAreaTool"), testing::HasSubstr("GridMapBrushTool")));
    // The working copy is dropped even when the save fails.
    EXPECT_FALSE(brush->GridRefTemp());
}

TEST(GridMapTools, PaintsOneChannelAndKeepsTheOthers) {
    TestWorld world;
    RegisterMapsTypes();
    const auto brush = world.Add<GridMapBrushTool>();
    brush->gridRef = std::make_shared<Texture>(4, 4);
    brush->SetColor(0, 0, kBlack);
    EXPECT_FALSE(brush->GridRefTemp()) << "nothing without edit mode";
    brush->BeginEditMode();
    // The far corner is included: the rectangle from (0, 0) to (1, 1) also paints (1, 1). That
    // pixel then lies in both rectangles and shows whether the channel paint leaves red alone.
    brush->SetRectColor(0, 0, 1, 1, Color(0.2f, 0.4f, 0.6f, 1));
    brush->SetRectColorChannel(1, 1, 3, 3, 1, GridMapBrushTool::G);
    EXPECT_THAT(brush->GetPixelColor(1, 1), testing::Field(&Color::r, testing::FloatNear(0.2f, 0.01f)));
    // Green rises from 0.4 to 1 where the rectangles overlap and stays at 0.4 in (0, 0), which
    // only the first one covers.
    EXPECT_NEAR(brush->GetPixelColor(1, 1).g, 1, 0.01f);
    EXPECT_NEAR(brush->GetPixelColor(0, 0).g, 0.4f, 0.01f);
    EXPECT_EQ(brush->gridRef->GetPixel(1, 1), kWhite) << "the reference itself is untouched";

    brush->gridRefPath = world.folder.Path() / "ref.png";
    brush->EndEditMode(true);
    EXPECT_FALSE(brush->GridRefTemp());
    Texture saved;
    ASSERT_TRUE(saved.LoadImage(ReadWholeFile(brush->gridRefPath)));
    EXPECT_EQ(std::pair(saved.width(), saved.height()), std::pair(4, 4));
    EXPECT_NEAR(saved.GetPixel(1, 1).g, 1, 0.01f);
    EXPECT_NEAR(saved.GetPixel(0, 0).b, 0.6f, 0.01f);
    // Just the green of (3, 3) was painted, so its red is still that of the white reference.
    EXPECT_NEAR(saved.GetPixel(3, 3).r, 1, 0.01f);
}

TEST(GridMapTools, TheListenerHandsOnEachFramesEndAndTheQuit) {
    TestWorld world;
    RegisterMapsTypes();
    std::vector<std::string> heard;
    // The callbacks are static and are set without an instance; the listener added to the world is
    // what calls them.
    GridMapSceneListener::onLateUpdate = [&] { heard.push_back("late"); };
    GridMapSceneListener::onApplicationQuit = [&] { heard.push_back("quit"); };
    world.Add<GridMapSceneListener>();
    world.Step(2);
    FrameLoop::Shutdown();
    EXPECT_THAT(heard, testing::ElementsAre("late", "late", "quit"));
}

}  // namespace

namespace {

class BuildCheckerTest : public MapFixture {
protected:
    /// A build area of one cell around (x, y), on the checker's layer.
    Ref<SpriteRenderer> AreaAt(float x, float y) {
        const auto area = world.NewObject("Area");
        // The checker finds areas by layer, so an area elsewhere would go unnoticed.
        area->SetLayer(9);
        area->transform()->SetPosition({x, y, 0});
        area->AddComponent<BoxCollider2D>();
        // The sprite shares its object with the collider, which lets a test reach the collider
        // that hit() should return from the handle returned here.
        return area->AddComponent<SpriteRenderer>();
    }
};

TEST_F(BuildCheckerTest, ChecksTheCellUnderTheProbeAsAWalkerOrAFlyer) {
    LoadDemo();
    const auto sky = AreaAt(6.5f, 4.5f), ground = AreaAt(2.5f, 2.5f);
    const auto checker = world.Add<GridMapBuildChecker>();
    checker->transform()->SetPosition({6.5f, 4.5f, 0});
    world.Step(3);
    // As unsigned bits, -3 is all ones except bit 1, so a walker may cross every tag but tag 1.
    EXPECT_EQ(checker->traversableTags(), static_cast<std::uint32_t>(-3));
    EXPECT_FALSE(checker->hit()) << "a walker cannot build over the sky";
    EXPECT_EQ(sky->color, kWhite);

    checker->SetFlying(true);
    world.Step(3);
    EXPECT_EQ(checker->hit(), sky->GetComponent<Collider2D>());
    // An accepted area is shown at half alpha; losing the hit must restore full white.
    EXPECT_EQ(sky->color, Color(1, 1, 1, 0.5f));

    checker->SetFlying(false);
    world.Step(3);
    EXPECT_FALSE(checker->hit());
    EXPECT_EQ(sky->color, kWhite);

    checker->transform()->SetPosition({2.5f, 2.5f, 0});
    world.Step(3);
    EXPECT_EQ(checker->hit(), ground->GetComponent<Collider2D>());
    // No area lies here, so the checker has to let go of the ground area and restore its colour.
    checker->transform()->SetPosition({0.5f, 0.5f, 0});
    world.Step(3);
    EXPECT_FALSE(checker->hit());
    EXPECT_EQ(ground->color, kWhite);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(BuildCheckerTest, WithoutAGridTheAreaAloneDecides) {
    // The content starts but no map is loaded, so the same spot that refused a walker above is now
    // accepted without flying.
    content.Start();
    const auto area = AreaAt(6.5f, 4.5f);
    const auto checker = world.Add<GridMapBuildChecker>();
    checker->transform()->SetPosition({6.5f, 4.5f, 0});
    world.Step();
    EXPECT_EQ(checker->hit(), area->GetComponent<Collider2D>());
    EXPECT_EQ(area->color, Color(1, 1, 1, 0.5f));
}

}  // namespace
