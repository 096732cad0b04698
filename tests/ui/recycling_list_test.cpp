/*
 * Drives recycling lists through fills, drags, wheel turns, jumps, scrollbars, template loads and
 * scripts, and checks that the live items stay in step with the data. Most tests get a list from
 * `ListWorld::MakeList`, act on it through `world.hands` or its own methods, step the world so
 * that layout and motion catch up, and then call `IsWhole` and `CoversView`. Items are 100 units
 * long with gaps of 10 in a view of 500 unless a test changes that, which is where most expected
 * indices come from. Many tests end by requiring that no error was logged.
 */
#include <random>

#include "engine/core/log.h"
#include "list_world.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"

namespace Zentho::UI {
namespace {

using Engine::Vector2, Engine::Ref;
using testing::ElementsAre, testing::IsEmpty, testing::SizeIs, testing::Each, testing::Ge;
using Shape = ListWorld::Shape;

class RecyclingListTest : public testing::Test {
protected:
    /// A vertical list of 100 items, 200 by 500, whose viewport and two scrollbars, 20 thick along its bottom and right
    /// edges, are its children. The content is as wide as the list.
    Ref<RecyclingList> ScrolledList() {
        const auto list =
            world.Widget<Engine::UI::Image>({0, 0, 200, 500})->gameObject()->AddComponent<VerticalRecyclingList>();
        // Leaves vertical scrolling as the single active axis, which is why the scrollbar along
        // the bottom starts hidden.
        list->horizontal = false;
        const auto Stretched = [&](std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                   Vector2 size) {
            const auto rect =
                world.NewObject(std::move(name), list->gameObject())->AddComponent<Engine::RectTransform>();
            rect->SetAnchorMin(anchorMin), rect->SetAnchorMax(anchorMax), rect->SetPivot(pivot),
                rect->SetSizeDelta(size);
            return rect;
        };
        // Anchors at opposite corners with no size delta make the viewport exactly as large as the
        // list. A scrollbar that takes room then shows up as a negative size delta.
        list->viewport = Stretched("Viewport", {0, 0}, {1, 1}, {0, 1}, {});
        list->viewport->gameObject()->AddComponent<Engine::UI::RectMask2D>();
        list->content = world.NewObject("Content", list->viewport->gameObject())->AddComponent<Engine::RectTransform>();
        list->content->SetAnchorMin({0, 1}), list->content->SetAnchorMax({0, 1}), list->content->SetPivot({0, 1});
        list->content->SetSizeDelta({200, 0});
        list->content->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>()->SetSpacing(10);
        list->content->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(
            Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
        const auto across = Stretched("Across", {0, 0}, {1, 0}, {0, 0}, {0, 20});
        const auto down = Stretched("Down", {1, 0}, {1, 1}, {1, 1}, {20, 0});
        for (const auto& bar : {across, down}) bar->gameObject()->AddComponent<Engine::UI::Image>();
        list->SetHorizontalScrollbar(across->gameObject()->AddComponent<Engine::UI::Scrollbar>());
        list->SetVerticalScrollbar(down->gameObject()->AddComponent<Engine::UI::Scrollbar>());
        list->totalCount = 100;
        // No refresh handler is set on this list, so `world.shown` stays unfilled and `IsWhole` is
        // not meant for it.
        list->Init("", world.ItemTemplate());
        list->RefillCells();
        world.Step();
        return list;
    }

    ListWorld world;
};

TEST_F(RecyclingListTest, FillsTheViewFromAStartAndMovesTheStartBackWhenTheDataRunsOut) {
    const auto list = world.MakeList(100);
    // Five items are needed: four reach 4 * 100 + 3 * 10 = 430, short of the 500 in view, and five
    // reach 540.
    EXPECT_THAT(ListWorld::Live(*list), ElementsAre(0, 1, 2, 3, 4));

    list->RefillCells(50);
    EXPECT_EQ(ListWorld::Live(*list).front(), 50);
    EXPECT_TRUE(world.IsWhole(*list));

    // Item 99 alone would fill 100 of the 500 units, so the fill has to take in items before it.
    list->RefillCells(99, true);
    world.Step();
    EXPECT_EQ(ListWorld::Live(*list).back(), 99);
    EXPECT_GE(ListWorld::Live(*list).size(), 5u);
    EXPECT_TRUE(world.CoversView(*list));

    list->totalCount = 0;
    list->RefillCells();
    EXPECT_THAT(ListWorld::Live(*list), IsEmpty());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, AGridStartsAtTheStartOfALineAndShowsItsLastPartialLine) {
    const auto grid = world.MakeList(10, Shape::Grid);
    grid->totalCount = 40;
    // Lines hold three cells and must start at a multiple of three, so a start of 4 becomes 4 - 4
    // % 3 = 3.
    grid->RefillCells(4);
    EXPECT_EQ(grid->itemTypeStart, 3);
    EXPECT_TRUE(world.IsWhole(*grid));
    // Ten items make three full lines and a fourth with just item 9. The four lines are 430 long,
    // so the whole grid fits into the view.
    grid->totalCount = 10;

    grid->RefillCellsFromEnd();
    world.Step();
    EXPECT_EQ(ListWorld::Live(*grid).back(), 9);
    EXPECT_EQ(grid->itemTypeEnd, 10);
    EXPECT_TRUE(world.IsWhole(*grid));
    EXPECT_TRUE(world.CoversView(*grid));
}

TEST_F(RecyclingListTest, AParkedItemHearsIndexMinusOneBeforeItIsReused) {
    std::vector<int> heard;
    const auto list = world.MakeList(100);
    // Added after the first fill, so it hears just the refill below: five items parked and five
    // shown.
    list->OnItemRefresh.Add([&](int index, Ref<RefCollection>) { heard.push_back(index); });
    list->RefillCells(10);
    ASSERT_THAT(heard, SizeIs(10));
    // All the old items are parked before the first new one is shown, which lets the refill reuse
    // them.
    EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 5), Each(-1));
    EXPECT_THAT(std::vector(heard.begin() + 5, heard.end()), ElementsAre(10, 11, 12, 13, 14));
}

TEST_F(RecyclingListTest, ADragFollowsThePointerStreamsItemsAndJumpsOverWholeLines) {
    const auto list = world.MakeList(1000);
    // Taken after the first fill, so the difference at the end counts the copies that scrolling
    // alone needed.
    const int made = world.adapter->made;
    // The pointer moves up by 330, three lines of 110, in ten moves. It is not released yet, so
    // the checks below run in the middle of a drag.
    world.hands.Drag({100, 50}, {0, 330}, 10);
    EXPECT_GT(list->itemTypeStart, 0);
    EXPECT_TRUE(world.IsWhole(*list));
    EXPECT_TRUE(world.CoversView(*list));
    world.hands.Release();

    // Far beyond a view's length in one move: the live items are replaced in one step.
    world.hands.Drag({100, 20}, {0, 460}, 1);
    world.hands.Release();
    world.Run(2s);
    EXPECT_TRUE(world.IsWhole(*list));
    EXPECT_TRUE(world.CoversView(*list));
    EXPECT_LE(list->itemTypeStart, 1000 - static_cast<int>(ListWorld::Live(*list).size()));
    EXPECT_LE(world.adapter->made - made, 2) << "items come from the pool";

    // Items 995 to 999 are 540 long and just cover the view, so pulling up by another 400 goes
    // well past the end of the data.
    list->ScrollToCell(995, 0);
    world.hands.Drag({100, 50}, {0, 400}, 4);
    world.hands.Release();
    world.Run(2s);
    EXPECT_EQ(list->itemTypeEnd, 1000) << "springs back to the last item";
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.01);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, ClicksReachTheScriptWithTheItemsIndexButNotDuringADragOrAfterALongPress) {
    std::vector<int> pressed;
    const auto list = world.MakeList(100, Shape::Vertical, [&](RecyclingList& list) {
        list.OnItemLongPress = [&](int index, Ref<RefCollection>) { pressed.push_back(index); };
        // The negated index tells the end of a long press from its start. This works for any item
        // but 0, so the press below must not land on the first one.
        list.OnItemLongPressOver = [&](int index, Ref<RefCollection>) { pressed.push_back(-index); };
    });
    EXPECT_EQ(list->mItemType, RecyclingList::ItemType::LongPress);
    // y counts from the bottom, so 250 is 250 below the top of the view. Item 2 spans 220 to 320
    // there.
    world.hands.Click({100, 250});
    EXPECT_THAT(world.heard, ElementsAre("click btn 2"));

    world.heard.clear();
    world.hands.Drag({100, 250}, {0, 60});
    world.hands.Release();
    EXPECT_THAT(world.heard, IsEmpty());
    EXPECT_THAT(pressed, IsEmpty());

    // Gives the list time to come to rest after the drag, so that the press is made on an item
    // that stands still.
    world.Run(1s);
    world.hands.Press({100, 300});
    world.Run(1.2s);
    world.hands.Release();
    // One entry comes from the press being held and one from its release.
    ASSERT_THAT(pressed, SizeIs(2));
    EXPECT_EQ(pressed[0], -pressed[1]);
    EXPECT_THAT(world.heard, IsEmpty()) << "the release of a long press is no click";
}

TEST_F(RecyclingListTest, ADragAcrossTheListMovesTheItemAndADiagonalOneScrolls) {
    std::vector<std::string> drags;
    world.MakeList(100, Shape::Vertical, [&](RecyclingList& list) {
        list.OnItemBeginDrag = [&](int index, auto) { drags.push_back("item " + std::to_string(index)); };
        list.OnScrollRectBeginDrag = [&](auto) { drags.push_back("list"); };
    });
    // Mostly sideways, so it counts as a drag of the item. y = 450 is 50 below the top, which is
    // item 0.
    world.hands.Drag({100, 450}, {60, 10}, 2);
    world.hands.Release();
    // As far up as sideways: the list takes this one, and the item must hear nothing of it.
    world.hands.Drag({100, 450}, {30, 30}, 2);
    world.hands.Release();
    EXPECT_THAT(drags, ElementsAre("item 0", "list"));
}

TEST_F(RecyclingListTest, TheWheelScrollsAndAnEndlessListHasNoEnds) {
    const auto list = world.MakeList(-1);
    world.hands.MoveTo({100, 250});
    // Each turn of 5 at a sensitivity of 40 asks for 200 units, so twenty turns ask for 4000, or
    // about 36 lines before the start.
    for (int turn = 0; turn < 20; ++turn) {
        Engine::InputFeed::Wheel({0, 5});
        world.Step();
    }
    world.Run(2s);
    EXPECT_LT(list->itemTypeStart, 0) << "indices run below 0 without a spring";
    EXPECT_TRUE(world.IsWhole(*list));
    EXPECT_TRUE(world.CoversView(*list));
}

/// A run of drags, wheel turns, jumps, refills and count changes on every kind of list.
TEST_F(RecyclingListTest, KeepsItsItemsWholeAndTheViewCoveredThroughASeededRandomRun) {
    struct Case {
        Shape shape;
        int count;
    };
    for (const Case& each : {Case{Shape::Vertical, 300}, Case{Shape::Horizontal, 300}, Case{Shape::Grid, 301},
                             Case{Shape::Reversed, 300}, Case{Shape::Vertical, -1}}) {
        // A fixed seed for each case, so a failure at a given step comes back when the test is run
        // again with the same standard library.
        std::mt19937 random(7);
        const auto list = each.shape == Shape::Horizontal
                              ? world.MakeList<HorizontalRecyclingList>(each.count, each.shape)
                              : world.MakeList(each.count, each.shape);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        const Vector2 middle = list->direction() == RecyclingListBase::RecyclingListDirection::Vertical
                                   ? Vector2(100, 250)
                                   : Vector2(250, 100);
        // The direction in which a drag moves on through the data: up for a vertical list, left
        // for a horizontal one. Negative distances drag the other way.
        const Vector2 along =
            list->direction() == RecyclingListBase::RecyclingListDirection::Vertical ? Vector2(0, 1) : Vector2(-1, 0);
        for (int step = 0; step < 120; ++step) {
            // Keeps random indices inside the data. An empty list still offers index 0, so jumps
            // and refills are also tried when there is nothing to show.
            const int limit = list->totalCount < 0 ? 500 : std::max(list->totalCount - 1, 0);
            const int low = list->totalCount < 0 ? -500 : 0;
            const int operation = pick(0, 5);
            switch (operation) {
                case 0:
                    world.hands.Drag(middle, along * static_cast<float>(pick(-700, 700)), pick(1, 6));
                    world.hands.Release();
                    break;
                case 1:
                    world.hands.MoveTo(middle);
                    Engine::InputFeed::Wheel({0, static_cast<float>(pick(-8, 8))});
                    break;
                // The second argument is 0 or 3000: with 0 the list jumps at once, otherwise it
                // travels, and the next operation may then break into the movement.
                case 2: list->ScrollToCell(pick(low, limit), pick(0, 1) * 3000.0f); break;
                case 3: list->RefillCells(pick(low, limit), pick(0, 1) == 1); break;
                case 4:
                    if (list->totalCount >= 0) {
                        // The new count may lie below the items now live, so the refresh has to
                        // cope with a range that reaches past the end.
                        list->totalCount = pick(0, 400);
                        list->RefreshCells();
                    } else {
                        list->RefillCellsFromEnd(pick(-50, 50));
                    }
                    break;
                default: world.Step(pick(1, 20)); break;
            }
            // Layout and scrolling work per frame, so the checks wait for three frames after each
            // operation.
            world.Step(3);
            ASSERT_TRUE(world.IsWhole(*list))
                << "step " << step << " of shape " << static_cast<int>(each.shape) << ", operation " << operation;
            ASSERT_TRUE(world.CoversView(*list))
                << "step " << step << " of shape " << static_cast<int>(each.shape) << ", operation " << operation
                << ", items " << list->itemTypeStart << " to " << list->itemTypeEnd << " of " << list->totalCount;
        }
        // The next case puts its list over the same corner of the screen, so this one must be gone
        // before the pointer is used again.
        Engine::DestroyImmediate(list->gameObject());
    }
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, ItemsWithoutSizeStopTheFillWithOneError) {
    // With no size and no spacing, adding an item brings the fill no closer to covering the view,
    // and endless data never runs out. The fill must therefore stop by itself.
    world.itemSize = {0, 0};
    const auto list = world.MakeList(-1, Shape::Vertical, [&](RecyclingList& list) {
        list.content->GetComponent<Engine::UI::VerticalLayoutGroup>()->SetSpacing(0);
    });
    world.Run(0.5s);
    EXPECT_THAT(ListWorld::Live(*list), IsEmpty());
    EXPECT_THAT(world.Errors(), ElementsAre(testing::HasSubstr("no size")));
    // A length of zero must not turn into a division that leaves the position infinite or not a
    // number. The normalized position settles on the middle instead.
    EXPECT_TRUE(Engine::IsFinite(list->content->anchoredPosition()));
    EXPECT_EQ(list->verticalNormalizedPosition(), 0.5f);
}

TEST_F(RecyclingListTest, AListWithoutATemplateLogsOnceAndStaysEmpty) {
    world.noTemplate = true;
    const auto list = world.MakeList(10);
    // The second refill without a template, after the one in `MakeList`. The error must still
    // appear just once.
    list->RefillCells();
    world.Step(3);
    EXPECT_FALSE(list->IsValid());
    EXPECT_THAT(world.Errors(), ElementsAre(testing::HasSubstr("no item template")));
}

TEST_F(RecyclingListTest, ASecondInitByPathGivesBackTheFirstTemplate) {
    world.adapter->templates["UI/Item"] = world.ItemTemplate();
    world.adapter->templates["UI/Tall"] = world.ItemTemplate({200, 250});
    const auto list = world.MakeList(10);
    list->Init("UI/Item");
    list->Init("UI/Item");
    // The same path is loaded again for the second `Init`, and the first load is given back, so
    // loads are always one ahead of unloads until the release.
    EXPECT_EQ(world.adapter->loads, 2);
    EXPECT_EQ(world.adapter->unloads, 1);
    list->ReleaseLSVData();
    EXPECT_EQ(world.adapter->unloads, 2);

    list->Init("UI/Tall");
    list->RefillCells();
    const auto& delivered = world.adapter->delivered;
    // Two copies from the short template and one from the tall one. A reference to a destroyed
    // object reads as false, which is how the checks below see that a copy is gone.
    ASSERT_THAT(delivered, SizeIs(3));
    EXPECT_FALSE(delivered[0]) << "a copy goes once another takes its place";
    EXPECT_FALSE(delivered[1]);
    EXPECT_EQ(list->prefabSource.itemPrefab, delivered[2]);
    list->Init("", world.ItemTemplate());
    EXPECT_FALSE(delivered[2]) << "also for a template that a script gives";
    EXPECT_TRUE(world.IsWhole(*list));
}

TEST_F(RecyclingListTest, CallbacksMayRefillClearOrDestroyTheList) {
    // 0 refills, 1 clears, 2 shortens the data and 3 destroys the list, each from inside the
    // refresh of item 7.
    for (int what = 0; what < 4; ++what) {
        const auto list = world.MakeList(50);
        list->OnItemRefresh.Add([&, list, what](int index, Ref<RefCollection>) {
            // Item 7 starts at 7 * 110 = 770, and the drag of 300 brings the end of the view to
            // 800, so streaming reaches it. The captured reference reads as false once the list is
            // destroyed.
            if (index != 7 || !list) return;
            if (what == 0) list->RefillCells(20);
            if (what == 1) list->ClearCells();
            if (what == 2) list->totalCount = 3;
            if (what == 3) Engine::DestroyImmediate(list->gameObject());
        });
        list->OnItemClick.Add([list](int, Ref<RefCollection>, std::string) {
            if (list) list->RefillCells(40);
        });
        world.hands.Drag({100, 50}, {0, 300}, 6);
        world.hands.Release();
        world.Run(1s);
        // False after the fourth way, where the callback has destroyed the list and there is
        // nothing left to click.
        if (list) {
            world.hands.Click({100, 450});
            EXPECT_TRUE(world.IsWhole(*list)) << what;
            Engine::DestroyImmediate(list->gameObject());
        }
    }
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, ATemplateLoadThatAnswersLateCountsOnlyForTheLastInitAndGoesWithTheList) {
    world.adapter->answerLater = true;
    world.adapter->templates["UI/Short"] = world.ItemTemplate({200, 100}, false);
    world.adapter->templates["UI/Tall"] = world.ItemTemplate({200, 250}, false);
    const auto list = world.MakeList(10);
    list->Init("UI/Short");
    // Both loads now wait in the adapter. The second request cancels the first, whose answer still
    // comes and must not become the template.
    list->Init("UI/Tall");
    EXPECT_FALSE(list->IsValid());
    world.adapter->AnswerLoads();
    world.Step();
    // A reference, so the copy delivered further down shows up in it too.
    const auto& delivered = world.adapter->delivered;
    ASSERT_THAT(delivered, SizeIs(2));
    EXPECT_FALSE(delivered[0]) << "the copy for the cancelled load is destroyed";
    ASSERT_TRUE(list->IsValid());
    EXPECT_EQ(list->prefabSource.itemPrefab, delivered[1]);
    EXPECT_EQ(delivered[1]->transform()->parent(), list->transform()) << "the template waits under the list";

    list->Init("UI/Short");
    // The load is still waiting when the list goes, so its answer finds no list to belong to and
    // the copy has to be destroyed.
    Engine::DestroyImmediate(list->gameObject());
    world.adapter->AnswerLoads();
    world.Step();
    EXPECT_FALSE(delivered[1]);
    EXPECT_FALSE(delivered[2]) << "nothing is left at the root of the scene";
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, AFlexibleGridFitsWhatItCanToALineAndFillsItselfOnceItKnows) {
    struct Case {
        Vector2 cell, spacing;
        int perLine, padding;
    };
    // A content 200 wide: (200 - 60) / 65 leaves room for 2 more cells, and 190 of the 200 are used.
    for (const Case& each : {Case{{60, 100}, {5, 10}, 3, 5}, Case{{0, 100}, {0, 10}, 1, 100}}) {
        const auto list = world.MakeList(100, Shape::Grid, [&](RecyclingList& list) {
            const auto grid = list.content->GetComponent<Engine::UI::GridLayoutGroup>();
            grid->SetConstraint(Engine::UI::GridLayoutGroup::Constraint::Flexible);
            grid->SetCellSize(each.cell);
            grid->SetSpacing(each.spacing);
        });
        // (200 - 60) / 65 rounds down to 2, plus the first cell makes 3. Their 190 units leave 10,
        // which is split into 5 on the left and 5 on the right.
        EXPECT_EQ(list->contentConstraintCount(), each.perLine);
        const auto grid = list->content->GetComponent<Engine::UI::GridLayoutGroup>();
        EXPECT_EQ(grid->constraint(), Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
        EXPECT_EQ(grid->padding().left, each.padding);
        EXPECT_EQ(grid->padding().right, each.padding);
        ASSERT_FALSE(ListWorld::Live(*list).empty());
        EXPECT_EQ(ListWorld::Live(*list).front(), 0) << "it filled itself from the start";
        // Five lines of 100 with gaps of 10 cover the view, so the end is 15 with three cells in a
        // line and 5 with one.
        EXPECT_EQ(list->itemTypeEnd, 5 * each.perLine);
        Engine::DestroyImmediate(list->gameObject());
    }
    // Just the case without width logs an error.
    EXPECT_THAT(world.Errors(), ElementsAre(testing::HasSubstr("take no room")));
}

TEST_F(RecyclingListTest, TheRemovalRulesReadTheMarginThatTheLinesJustAddedGrew) {
    // Item 5 is four times as tall as the others, so adding it grows the margin in the middle of a pass.
    const auto list = world.MakeList(100);
    list->OnItemRefresh.Add([](int index, Ref<RefCollection> refs) {
        // Every refresh sets the size, not just that of item 5, because a pooled item may come
        // back under another index and would otherwise keep the height of 400.
        if (refs)
            refs->transform()->Find("Body").As<Engine::RectTransform>()->SetSizeDelta({200, index == 5 ? 400 : 100});
    });
    list->RefillCells();
    // One and a half lines with their spacing: 1.5 * 110 = 165. Once item 5 is in, the same sum is
    // 1.5 * 410 = 615.
    EXPECT_EQ(list->threshold, 165);
    world.hands.MoveTo({100, 250});
    Engine::InputFeed::Wheel({0, -5});
    world.Step();
    EXPECT_EQ(list->threshold, 615);
    EXPECT_EQ(list->itemTypeStart, 0) << "the first line is within the grown margin";
    EXPECT_TRUE(world.IsWhole(*list));
}

TEST_F(RecyclingListTest, ScriptsMayDestroyOrTakeAwayItemsThatLeaveTheList) {
    // Registers the signature of the refresh event, so that a Lua function can be added to it as a
    // handler.
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void(int, Ref<RefCollection>)>()});
    LuaScript lua;
    lua.Run(R"(
        ways = {
            function(refs) Engine.Object.DestroyImmediate(refs.gameObject) end,
            function(refs) refs.transform:SetParent(nil) end,
            function(refs)
                local content = list.content
                if content.childCount > 0 then Engine.Object.DestroyImmediate(content:GetChild(content.childCount - 1).gameObject) end
            end,
            function(refs) Engine.Object.Destroy(refs.gameObject) end,
        }
    )");
    for (int way = 1; way <= 4; ++way) {
        const auto list = world.MakeList(100);
        // The Lua functions read `list` and `way` as globals when they are called, so both must be
        // set before the refill.
        lua.Set("list", list);
        lua.Set("way", way);
        // Adds to the existing handlers with `+`. Replacing them would cut off `world.shown`,
        // which `IsWhole` depends on.
        lua.Run(R"(
            list.OnItemRefresh = list.OnItemRefresh + function(index, refs) if index == -1 then ways[way](refs) end end
        )");
        // Parks items 0 to 4, and the script interferes with each of them as it hears index -1.
        list->RefillCells(10);
        world.Step();
        EXPECT_TRUE(world.IsWhole(*list)) << way;
        EXPECT_TRUE(world.CoversView(*list)) << way;
        if (way != 3) {
            // Streaming parks one line at a time, at either end; the third way would also take live items.
            world.hands.Drag({100, 50}, {0, 400}, 8);
            world.hands.Release();
            world.Run(1s);
            world.hands.Drag({100, 450}, {0, -200}, 8);
            world.hands.Release();
            world.Run(1s);
            EXPECT_TRUE(world.IsWhole(*list)) << way;
            EXPECT_TRUE(world.CoversView(*list)) << way;
            // Up by 400 and back by 200 leaves the list further on than where the refill put it.
            EXPECT_GT(list->itemTypeStart, 10) << way;
        }
        Engine::DestroyImmediate(list->gameObject());
    }
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, AScriptErrorInARefillThatWaitedIsLoggedAndTheListRecovers) {
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void(int, Ref<RefCollection>)>()});
    const auto list = world.MakeList(100);
    LuaScript lua;
    lua.Set("list", list);
    // The refill asked for at item 3 comes in the middle of another one and has to wait. It then
    // reaches item 22 and fails there. The global `failed` lets the error happen once, so later
    // fills can succeed.
    lua.Run(R"(
        list.OnItemRefresh = list.OnItemRefresh + function(index)
            if index == 3 then list:RefillCells(20) end
            if index == 22 and not failed then failed = true; error("no row 22") end
        end
    )");
    // The error is raised inside this call but must end up in the log and not in the caller.
    list->RefillCells();
    EXPECT_THAT(world.Errors(), ElementsAre(testing::HasSubstr("no row 22")));
    list->RefillCells(30);
    EXPECT_TRUE(world.IsWhole(*list));
    EXPECT_TRUE(world.CoversView(*list));
}

TEST_F(RecyclingListTest, ScrollbarsStandForTheWholeListAndMoveIt) {
    const auto list = ScrolledList();
    const auto down = list->verticalScrollbar(), across = list->horizontalScrollbar();
    EXPECT_TRUE(down->gameObject()->activeSelf());
    EXPECT_FALSE(across->gameObject()->activeSelf()) << "a permanent scrollbar shows while its axis scrolls";
    // The bar stands for all 100 items, not just the live ones: 100 lines of 110 without the last
    // gap are 10990, and 500 / 10990 is about 0.045.
    EXPECT_NEAR(down->size(), 500.0f / (100 * 110 - 10), 1e-4);
    EXPECT_EQ(down->value(), 0);

    down->SetValue(1);
    world.Step();
    EXPECT_EQ(list->itemTypeEnd, 100);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-3);

    LuaScript lua;
    lua.Set("list", list);
    lua.Run("list.verticalNormalizedPosition = 0.5");
    world.Step();
    float offset = 0;
    // The hidden length is 10990 - 500 = 10490. Half of it is 5245, and 5245 / 110 is about 47.7.
    // `GetFirstItem` also writes the item's distance from the edge into `offset`.
    EXPECT_NEAR(list->GetFirstItem(offset), 48, 1);
    EXPECT_NEAR(lua.Eval<float>("list.verticalNormalizedPosition"), 0.5f, 1e-3);
    EXPECT_NEAR(down->value(), 0.5f, 1e-3);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, ScrollbarsThatHideGiveTheirRoomToTheViewportAsSoonAsAScriptSaysSo) {
    const auto list = ScrolledList();
    const auto down = list->verticalScrollbar(), across = list->horizontalScrollbar();
    LuaScript lua;
    lua.Set("list", list);
    lua.Run("list.verticalScrollbarVisibility = 2; list.horizontalScrollbarVisibility = 2");
    // One bar brings about the other: the vertical bar narrows the view to 180, and the content of
    // 200 no longer fits.
    world.Step(2);
    // The narrower view is what makes the content too wide for it.
    EXPECT_EQ(list->viewport->sizeDelta(), Vector2(-20, -20));
    EXPECT_TRUE(down->gameObject()->activeSelf());
    EXPECT_TRUE(across->gameObject()->activeSelf());

    lua.Run("list.verticalScrollbarSpacing = 5");
    world.Step();
    // The bar is 20 thick and the spacing adds 5. Just the width changes, as the spacing belongs
    // to the vertical bar.
    EXPECT_EQ(list->viewport->sizeDelta(), Vector2(-25, -20));

    // Three items are 3 * 100 + 2 * 10 = 320 long and fit into the view. Without the vertical bar
    // the width fits again too, so both bars go.
    list->totalCount = 3;
    list->RefreshCells();
    world.Step(2);
    EXPECT_EQ(list->viewport->sizeDelta(), Vector2());
    EXPECT_FALSE(down->gameObject()->activeSelf());
    EXPECT_FALSE(across->gameObject()->activeSelf());
    EXPECT_EQ(down->size(), 1);

    lua.Run("list.verticalScrollbarVisibility = 1");
    world.Step();
    EXPECT_EQ(lua.Eval<int>("list.verticalScrollbarVisibility"), 1);
    EXPECT_FALSE(down->gameObject()->activeSelf()) << "nothing to scroll";
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(RecyclingListTest, AFillFromTheEndShowsTheLastItemOrStartsItsItemsAtTheTop) {
    const auto list = world.MakeList(100);
    // After such a fill the end of item 99 must lie on the end of the view, although 540 units of
    // items do not divide evenly into 500.
    list->RefillCellsFromEnd();
    world.Run(1s);
    float offset = 0;
    EXPECT_EQ(list->GetLastItem(offset), 99);
    EXPECT_NEAR(offset, 0, 0.5f) << "the last item ends at the bottom of the view";
    EXPECT_TRUE(world.IsWhole(*list));

    // Leaves out the last 10 items, so the range ends at 90. Five items cover the view, which
    // makes 85 the first.
    list->RefillCellsFromEnd(10, true);
    world.Step();
    EXPECT_EQ(list->itemTypeEnd, 90);
    EXPECT_EQ(list->GetFirstItem(offset), 85);
    EXPECT_NEAR(offset, 0, 0.5f) << "the first item filled starts at the top of the view";
    EXPECT_EQ(list->GetLastItem(offset), 89);
    EXPECT_TRUE(world.IsWhole(*list));
}

TEST_F(RecyclingListTest, ARefreshOfOneItemReachesOnlyTheLiveItemThatShowsIt) {
    const auto list = world.MakeList(100);
    std::vector<int> heard;
    list->OnItemRefresh.Add([&](int index, Ref<RefCollection>) { heard.push_back(index); });
    list->RefillCells(10);
    heard.clear();
    // Items 10 to 14 are live. 3 and 50 are data without a live item, and -1 and 100 are not data
    // at all, so these four are ignored.
    for (const int index : {12, 3, 50, -1, 100, 14}) list->RefreshItem(index);
    EXPECT_THAT(heard, ElementsAre(12, 14));
    list->RefreshCells();
    EXPECT_THAT(heard, ElementsAre(12, 14, 10, 11, 12, 13, 14));
}

TEST_F(RecyclingListTest, AReleaseForgetsTheItemCallbacksButKeepsThoseOfTheListItself) {
    const auto list = world.MakeList(100);
    list->OnScrollRectInited = [] {};
    list->OnScrollRectDestroy = [] {};
    list->OnItemToggle = [](int, Ref<RefCollection>, std::string, bool) {};
    for (auto* event : {&list->OnItemRecycle, &list->OnItemLongPress, &list->OnItemLongPressOver})
        *event = [](int, Ref<RefCollection>) {};
    for (auto* event : {&list->OnItemBeginDrag, &list->OnItemDrag, &list->OnItemEndDrag})
        *event = [](int, std::shared_ptr<Engine::UI::PointerEventData>) {};
    for (auto* event : {&list->OnScrollRectBeginDrag, &list->OnScrollRectDrag, &list->OnScrollRectEndDrag})
        *event = [](std::shared_ptr<Engine::UI::PointerEventData>) {};

    list->ReleaseLSVData();
    EXPECT_EQ(list->totalCount, 0);
    // `!` is true for an event without handlers. `OnScrollRectDestroy` is cleared along with the
    // item events, although it belongs to the list.
    const std::vector<bool> cleared = {!list->OnItemRefresh,      !list->OnItemClick,         !list->OnItemToggle,
                                       !list->OnItemBeginDrag,    !list->OnItemDrag,          !list->OnItemEndDrag,
                                       !list->OnItemLongPress,    !list->OnItemLongPressOver, !list->OnItemRecycle,
                                       !list->OnScrollRectDestroy};
    EXPECT_THAT(cleared, Each(true));
    const std::vector<bool> kept = {!!list->OnScrollRectInited, !!list->OnScrollRectBeginDrag, !!list->OnScrollRectDrag,
                                    !!list->OnScrollRectEndDrag};
    EXPECT_THAT(kept, Each(true));
}

TEST_F(RecyclingListTest, PulledPastItsStartTheListSpringsBackAndMoreSlowlyWhileTheWheelTurns) {
    const auto list = world.MakeList(100);
    const auto y = [&] { return list->content->anchoredPosition().y; };
    // Held still beyond the start until the pointer's speed has gone, then let go.
    world.hands.Drag({100, 400}, {0, -150}, 5);
    // Stepping while the pointer is held lets its speed die away, so the first frame after the
    // release shows the spring alone.
    world.Step(60);
    const float pulled = y();
    ASSERT_LT(pulled, -10);
    world.hands.Release();
    // The share of the way back covered so far: from -100 to -90 would be 10 / 100 = 0.1.
    const float afterDrag = (y() - pulled) / -pulled;
    world.Run(0.5s);
    EXPECT_NEAR(y(), 0, 0.5f) << "back within half a second";

    world.hands.MoveTo({100, 250});
    Engine::InputFeed::Wheel({0, 5});
    world.Step();
    // The turn moves the content by 5 * 40 = 200 beyond the start, and the spring already acts in
    // the same step. A y of -198 would be a share of 0.01.
    const float afterWheel = (y() + 200) / 200;
    EXPECT_GT(afterDrag, 0.03f);
    EXPECT_LT(afterWheel, afterDrag / 3) << "the first frame of each spring moves this share of the way back";
    world.Run(1s);
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(RecyclingListTest, ScrollRequestsMoveToTheItemOrEndAtOnce) {
    const auto list = world.MakeList(100);
    // An index outside the data is refused with an error and must not disturb the requests that
    // follow.
    list->ScrollToCell(-1, 100);
    EXPECT_THAT(world.Errors(), ElementsAre("invalid index -1"));
    list->ScrollToCell(5, 0);
    EXPECT_EQ(list->itemTypeStart, 5);

    // The target is already the first item. With no distance left to cover, the movement has to
    // end without shifting the list.
    list->ScrollToCellWithinTime(5, 1);
    world.Run(0.1s);
    EXPECT_EQ(list->itemTypeStart, 5) << "nothing to travel";

    list->ScrollToCellWithinTime(30, 0.5f);
    world.Run(1.5s);
    float offset = 0;
    EXPECT_EQ(list->GetFirstItem(offset), 30);
    EXPECT_NEAR(offset, 0, 1);

    // Item 99 cannot reach the top, because the data ends with it. The movement must stop where
    // the last item closes the view.
    list->ScrollToCell(99, 5000);
    world.Run(3s);
    EXPECT_EQ(list->itemTypeEnd, 100);
    EXPECT_TRUE(world.CoversView(*list));
}

}  // namespace
}  // namespace Zentho::UI
