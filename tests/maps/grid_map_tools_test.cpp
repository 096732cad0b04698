#include "maps/grid_map_tools.h"

#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/core/files.h"
#include "engine/scene/transform.h"
#include "maps/maps_types.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho;

namespace {

TEST(GridMapTools, EditsDigitsTopRowFirstAndSavesThemBack) {
    TestWorld world;
    RegisterMapsTypes();
    const auto tool = world.Add<GridMapAreaTool>();
    tool->gridRef = std::make_shared<Texture>(3, 3);
    tool->textAssetData = std::make_shared<TextAsset>(ToBytes("012\n345\n000"));
    tool->textAssetPath = world.folder.Path() / "area.txt";
    world.Step();
    tool->BeginEditMode();
    EXPECT_EQ(tool->GetValue(0, 2), 0);
    EXPECT_EQ(tool->GetValue(1, 2), 1);
    EXPECT_EQ(tool->GetValue(2, 1), 5);
    EXPECT_EQ(tool->GetValue(1, 0), 0);
    EXPECT_EQ(tool->GetPixelColor(2, 1), GridMapAreaTool::ColorChannnel[5]);

    const auto markers = [] { return GameObject::Find("_Cubes")->transform()->childCount(); };
    tool->GetPixelColor(1, 2);
    tool->GetPixelColor(1, 2);
    EXPECT_EQ(markers(), 1) << "one marker for a cell of digit 1";
    EXPECT_THAT(GameObject::Find("_Cubes")->transform()->GetChild(0)->name(),
                testing::StartsWith("编辑点(1,2)__实际点(0.48"));
    tool->SetValue(1, 2, 0);
    tool->GetPixelColor(1, 2);
    world.Step();
    EXPECT_EQ(markers(), 0);

    int x = -1, y = -1;
    EXPECT_TRUE(tool->GetTileIndexByWorldPos({0.7f, 0.4f, 0}, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(2, 1));
    EXPECT_FALSE(tool->GetTileIndexByWorldPos({5, -1, 0}, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(2, 0)) << "the nearest edge cell";

    tool->SetValue(1, 2, 1);
    tool->EndEditMode(true);
    EXPECT_EQ(AsText(ReadWholeFile(tool->textAssetPath)), "012\n345\n000");
    EXPECT_EQ(tool->Width(), 0);
}

TEST(GridMapTools, PaintsOneChannelAndKeepsTheOthers) {
    TestWorld world;
    RegisterMapsTypes();
    const auto brush = world.Add<GridMapBrushTool>();
    brush->gridRef = std::make_shared<Texture>(4, 4);
    brush->SetColor(0, 0, kBlack);
    EXPECT_FALSE(brush->GridRefTemp()) << "nothing without edit mode";
    brush->BeginEditMode();
    brush->SetRectColor(0, 0, 1, 1, Color(0.2f, 0.4f, 0.6f, 1));
    brush->SetRectColorChannel(1, 1, 3, 3, 1, GridMapBrushTool::G);
    EXPECT_THAT(brush->GetPixelColor(1, 1), testing::Field(&Color::r, testing::FloatNear(0.2f, 0.01f)));
    EXPECT_NEAR(brush->GetPixelColor(1, 1).g, 1, 0.01f);
    EXPECT_NEAR(brush->GetPixelColor(0, 0).g, 0.4f, 0.01f);
    EXPECT_EQ(brush->gridRef->GetPixel(1, 1), kWhite) << "the reference itself is untouched";
}

}  // namespace
