/*
 * Checks the sizes and places that layout groups give their children, and the meshes that texts
 * and sliced images build. The tests change a property, step the world so that the rebuild runs,
 * and then read rectangles or vertices; reading before the step would show the old state.
 * Rectangles are in world units with y pointing up, so the first line of a grid or text has the
 * highest y.
 */
#include "engine/widgets/image.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rebuild_queue.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_world.h"

namespace Engine::UI {
namespace {

using testing::ElementsAre, testing::IsEmpty;

// Goes in sibling order and includes inactive children, so an index keeps meaning the same child.
// Each child must have a RectTransform, as the result of the cast is dereferenced.
std::vector<Rect> ChildRects(Ref<Component> parent) {
    std::vector<Rect> rects;
    for (const auto child : parent->transform()->GetChildren())
        rects.push_back(WorldRectOf(*child.As<RectTransform>()));
    return rects;
}

// Of 330, padding takes 20 and spacing 10, which leaves 300. The preferred widths use 100 + 60,
// and the remaining 140 goes to the flexible child: 60 + 140 = 200.
TEST(Layout, ARowGivesMinimumThenPreferredThenFlexible) {
    UiWorld world;
    const auto row = world.Widget<HorizontalLayoutGroup>({0, 0, 330, 50});
    row->SetPadding({10, 10, 5, 5});
    row->SetSpacing(10);
    row->SetChildControlWidth(true);
    row->SetChildAlignment(TextAnchor::LowerLeft);
    const auto fixed = world.Widget<LayoutElement>({0, 0, 1, 20}, row);
    fixed->SetMinWidth(40);
    fixed->SetPreferredWidth(100);
    const auto flexible = world.Widget<LayoutElement>({0, 0, 1, 20}, row);
    flexible->SetPreferredWidth(60);
    flexible->SetFlexibleWidth(1);
    world.Step();
    EXPECT_THAT(ChildRects(row), ElementsAre(Rect{10, 5, 100, 20}, Rect{120, 5, 200, 20}));

    // Now 100 is left: more than the minimums (40 + 0), less than the preferred 160. The spare 60
    // covers half of the missing 120, so the children get 40 + 30 and 0 + 30.
    row->rectTransform()->SetOffsetMax({130, 50});
    world.Step();
    EXPECT_THAT(ChildRects(row), ElementsAre(Rect{10, 5, 70, 20}, Rect{90, 5, 30, 20}));
}

TEST(Layout, AGridFillsItsLinesAndClosesGaps) {
    UiWorld world;
    // Two cells and a gap need 210 of the 215; a third column would need 320, so the third child
    // wraps.
    const auto grid = world.Widget<GridLayoutGroup>({0, 0, 215, 300});
    grid->SetSpacing({10, 0});
    const auto first = world.Widget<RectTransform>({}, grid);
    for (int count = 0; count < 2; ++count) world.Widget<RectTransform>({}, grid);
    world.Step();
    EXPECT_THAT(ChildRects(grid),
                ElementsAre(Rect{0, 200, 100, 100}, Rect{110, 200, 100, 100}, Rect{0, 100, 100, 100}));

    first->gameObject()->SetActive(false);
    world.Step();
    EXPECT_EQ(ChildRects(grid)[2], (Rect{110, 200, 100, 100}));

    // Cells and gaps of no size leave nothing to divide the width by; the layout has to come
    // through without an error.
    grid->SetCellSize({});
    grid->SetSpacing({});
    world.Step();
    EXPECT_THAT(world.Errors(), IsEmpty());
}

// The column sets the text's width, the width decides the wrapping, and the wrapped height then
// sizes the column.
TEST(Layout, AFittedColumnGrowsWithItsWrappedTextAndThenRests) {
    UiWorld world;
    const auto column = world.Widget<VerticalLayoutGroup>({0, 0, 100, 10});
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    const auto text = world.Widget<Text>({}, column);
    text->SetText("word");
    world.Step();
    const float oneLine = column->rectTransform()->rect().height;

    text->SetText("一二三四五六七八九十一二三四五");
    world.Step();
    EXPECT_NEAR(column->rectTransform()->rect().height, 3 * oneLine, 0.01);

    // Copies of the counters: three idle steps must not rebuild anything, or the fitter and the
    // group would be setting each other off.
    const std::pair before(RebuildQueue::layoutsRebuilt, RebuildQueue::meshesRebuilt);
    world.Step(3);
    EXPECT_EQ(std::pair(RebuildQueue::layoutsRebuilt, RebuildQueue::meshesRebuilt), before);
}

TEST(Text, GivesOneQuadForEachCharacterThatIsNotMarkup) {
    UiWorld world;
    const auto text = world.Widget<Text>({0, 0, 500, 100});
    // Spaces and line breaks get a quad too. Known tags vanish even when unclosed or unopened, an
    // unknown tag or bad colour stays as plain characters, and each broken byte counts as one
    // character.
    const std::pair<const char*, size_t> cases[] = {{"a b\n中", 5},   {"<b>a<color=#f00>b</b>c", 3}, {"</color>a", 1},
                                                    {"1 < 2 <x>", 9}, {"<color=nope>", 12},          {"\xFF\xE4z", 3},
                                                    {"", 0}};
    for (const auto& [source, quads] : cases) {
        text->SetText(source);
        world.Step();
        EXPECT_EQ(text->mesh().vertices.size(), 4 * quads) << source;
    }

    text->SetColor({0, 0, 1, 0.5f});
    text->SetText("a<color=red>b</color>");
    world.Step();
    EXPECT_EQ(text->mesh().vertices[0].color, (Color32{0, 0, 255, 128}));
    // Vertex 4 begins the second character. The tag replaces the colour but keeps the text's
    // alpha, 0.5 or 128.
    EXPECT_EQ(text->mesh().vertices[4].color, (Color32{255, 0, 0, 128}));
}

TEST(Text, BreaksBetweenWordsAndKeepsPunctuationOffTheStartOfALine) {
    UiWorld world;
    const auto text = world.Widget<Text>({0, 0, 45, 200});
    const auto lineStarts = [&](std::string_view source) {
        const auto characters = text->LayOut(source).characters;
        std::vector<size_t> starts;
        for (size_t index = 1; index < characters.size(); ++index) {
            if (characters[index].cell.y < characters[index - 1].cell.y) starts.push_back(index);
        }
        return starts;
    };
    EXPECT_THAT(lineStarts("aa nnnn aa"), ElementsAre(3, 8));
    // Breaking after three characters would put the full stop first on its line, so the third goes
    // down with it.
    EXPECT_THAT(lineStarts("一二三。四"), ElementsAre(2));
    text->rectTransform()->SetSizeDelta({0, 0});
    // Even without room one character is laid out.
    EXPECT_EQ(text->LayOut("abc").characters.size(), 1);
}

TEST(Image, SlicesKeepTheirBordersUntilThereIsNoRoom) {
    UiWorld world;
    const auto sprite = Sprite::Create(std::make_shared<Texture>(32, 32));
    sprite->border = Vector4(10);
    const auto image = world.Widget<Image>({0, 0, 100, 10});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    world.Step();
    // A height of 10 cannot hold two borders of 10, so each shrinks to 5 and the middle row
    // disappears: 3 by 2 quads. The first quad ends at (-50 + 10, -5 + 5), while its uv still
    // spans the full border, 10 / 32.
    ASSERT_EQ(image->mesh().vertices.size(), 6 * 4);
    EXPECT_THAT(image->mesh().vertices[2].position, IsNear(Vector3(-40, 0, 0)));
    EXPECT_THAT(image->mesh().vertices[2].uv, IsNear(Vector2(10 / 32.0f)));
}

}  // namespace
}  // namespace Engine::UI
