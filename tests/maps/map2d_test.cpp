/*
 * Loads maps from configuration and grid files and checks what they answer, stream, cache and
 * show. Most tests start from the fixture's demo map, 4 by 3 tiles over a grid of 10 by 7 cells;
 * the failure tests write bad files first and compare the log after each load. Tiles and effects
 * follow the view: CallLateUpdate gives back and starts tiles, and UpdateEffect loads and hides
 * effects. The current map and the half view size are static, so a test that depends on them sets
 * them itself or checks who owns them.
 */
#include "engine/animation/collider.h"
#include "maps/map_fixture.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Map2DTest : public MapFixture {};

TEST_F(Map2DTest, LoadsTheConfigurationAndTheGridAndBecomesCurrent) {
    const auto map = LoadDemo();
    EXPECT_EQ(Map2D::CurrentMap, map);
    EXPECT_TRUE(map->initDone());
    EXPECT_EQ(map->width, 10);  // 4 × 256 ÷ 100, in whole units
    EXPECT_EQ(map->height, 7);
    // One grid cell per world unit, so the grid has the same numbers as the map's size.
    EXPECT_EQ(map->xGrid, 10);
    EXPECT_EQ(map->yGrid, 7);
    EXPECT_EQ(map->graphSize, 1);
    const auto& box = *map->GetComponent<BoxCollider>();
    EXPECT_EQ(box.size, Vector3(10, 7, 0));
    // Tiles are centred on their positions, so the map begins half a tile, 2.56 / 2 = 1.28, before
    // its first tile's position. The box centre is half the size less that amount.
    EXPECT_EQ(box.center, Vector3(5 - 1.28f, 3.5f - 1.28f, 0));

    map->Load("demo", "demo", {}, false);
    EXPECT_EQ(map->gameObject()->GetComponents<BoxCollider>().size(), 1u) << "the collider is reused";
    EXPECT_THAT(world.Errors(), IsEmpty());

    // CurrentMap is static and shared by all maps. A map may clear it only if it is the current
    // one, or releasing an old map would take away its successor.
    const auto other = world.Add<Map2D>();
    other->Release();
    EXPECT_EQ(Map2D::CurrentMap, map) << "releasing another map leaves the current one";
    map->Release();
    EXPECT_FALSE(Map2D::CurrentMap);
    EXPECT_FALSE(map->initDone());
}

TEST_F(Map2DTest, LoadsInTheBackgroundAndAnswersAFrameLater) {
    content.Start();
    const auto map = world.Add<Map2D>();
    std::vector<std::string> heard;
    map->LoadAsync("demo", "demo", {5, 5}, [&] { heard.push_back("first"); });
    map->LoadAsync("demo", "demo", {5, 5}, [&] { heard.push_back("second"); });
    EXPECT_EQ(Map2D::CurrentMap, map);
    // The configuration and the grid are ready when LoadAsync returns; just the callback waits for
    // a later frame. A caller can ask grid questions at once but must not expect tiles yet.
    EXPECT_TRUE(map->initDone());
    EXPECT_EQ(map->xGrid, 10);
    EXPECT_EQ(map->liveTiles(), 0) << "tiles come from the camera";
    EXPECT_THAT(heard, IsEmpty());
    world.Step(3);
    EXPECT_THAT(heard, ElementsAre("second")) << "a second load stops the first, whose callback is dropped";
    // The second argument asks for the whole window at once instead of one tile per call.
    map->CallLateUpdate({5, 5, 0}, true);
    EXPECT_GT(map->liveTiles(), 0);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map2DTest, SaysWhichFileIsMissingOrBroken) {
    content.Write("Data/Config/Scene/broken/map2d.json", R"({"xTile": "many"})");
    content.Write("Data/Config/Scene/broken/nav.bytes", "ZNAV\x01\0\0\0");
    const auto map = LoadDemo();
    // Clears the messages so far, so the next check sees those of one load alone and can demand an
    // exact list.
    world.ClearLog();
    map->Load("none", "none", {}, true);
    EXPECT_THAT(world.Errors(), ElementsAre("加载Scene/none/map2d.json错误", "地图加载错误 Scene/none/nav.bytes"));
    EXPECT_EQ(map->xGrid, 10) << "the grid keeps its last size";
    // The demo's tiles are given back even though the new map fails to load, so no tiles of the
    // old map stay in view.
    EXPECT_EQ(map->liveTiles(), 0);
    map->CallLateUpdate({5, 5, 0}, true);
    EXPECT_EQ(map->liveTiles(), 0) << "a map without a configuration does not stream";

    world.ClearLog();
    map->Load("broken", "broken", {}, true);
    EXPECT_THAT(world.Errors(), ElementsAre("加载Scene/broken/map2d.json错误", "地图加载错误 Scene/broken/nav.bytes"));
}

TEST_F(Map2DTest, RefusesATruncatedOrInconsistentConfigurationOrGrid) {
    // Each case is one configuration of its own, read with the demo's good grid or with a grid of its own.
    struct Case {
        std::string_view name, config;
        std::string grid;
    };
    // A valid grid of 2 by 2 cells, the source of the damaged ones: cut short in the header, one
    // byte short, and four bytes too long.
    const Bytes grid = GridGraph(2, 2, 1, {}, {1, 1, 1, 1}).Write();
    // The size is passed explicitly, so zero bytes in the binary data do not end the string early.
    const auto cut = [&](size_t size) { return std::string(AsText(ByteView(grid.data(), size))); };
    // Each case fills either the configuration or the grid, so one fault is tested at a time. They
    // cover broken JSON, wrong types, a negative count, a product of 10^10 tiles that no 32-bit
    // integer holds, a number beyond any integer type, and lists with malformed entries.
    const Case cases[] = {
        {"cut", R"({"xTile": 4, "yTi)", ""},
        {"text", R"("demo")", ""},
        {"wordy", R"({"xTile": "four", "yTile": 3})", ""},
        {"negative", R"({"xTile": -4, "yTile": 3})", ""},
        {"vast", R"({"xTile": 100000, "yTile": 100000})", ""},
        {"beyond", R"({"xTile": 1e300, "yTile": 3})", ""},
        {"flat", R"({"xTile": 4, "yTile": 3, "transferList": {"idx": 1}})", ""},
        {"pointless", R"({"xTile": 4, "yTile": 3, "transferList": [{"idx": 1, "pos": [1, 2]}]})", ""},
        {"nameless", R"({"xTile": 4, "yTile": 3, "fgEffectList": [{"name": 5}]})", ""},
        {"header", "", cut(20)},
        {"short", "", cut(grid.size() - 1)},
        {"long", "", cut(grid.size()) + "...."},
    };
    for (const auto& [name, config, grid] : cases) {
        // A grid case gets a valid configuration of 4 by 3 tiles, so that the grid is its only
        // fault.
        content.Write(Format("Data/Config/Scene/{0}/map2d.json", name),
                      config.empty() ? R"({"xTile": 4, "yTile": 3})" : config);
        // In this loop grid is the case's own text and hides the bytes above. An empty one writes
        // no file.
        if (!grid.empty()) content.Write(Format("Data/Config/Scene/{0}/nav.bytes", name), grid);
    }
    const auto map = LoadDemo();
    for (const auto& [name, config, grid] : cases) {
        world.ClearLog();
        map->Load(std::string(name), "demo", {5, 5}, true);
        std::vector<std::string> expected;
        if (!config.empty()) expected.push_back(Format("加载Scene/{0}/map2d.json错误", name));
        // The grid error is expected in every case: a configuration case has no nav.bytes written
        // under its own name. The configuration error comes first, as it is read first.
        expected.push_back(Format("地图加载错误 Scene/{0}/nav.bytes", name));
        EXPECT_THAT(world.Errors(), testing::ElementsAreArray(expected)) << name;
        map->CallLateUpdate({5, 5, 0}, true);
        // The two files fail independently. With a good configuration and a bad grid, all 12 tiles
        // still stream in; without a configuration none do.
        EXPECT_EQ(map->liveTiles(), config.empty() ? 4 * 3 : 0) << name;
    }
}

TEST_F(Map2DTest, AnswersGridQuestions) {
    const auto map = LoadDemo();
    struct Case {
        float x, y;
        bool inside, walkable, transparent;
    };
    // The upper bounds are exclusive: 9.99 is inside and 10 is not. NaN, infinities and numbers
    // too large for a cell index must answer no instead of being turned into an index. Outside the
    // map all three answers are false.
    const Case cases[] = {
        {0.5f, 0.5f, true, true, false},      {1.5f, 1.5f, true, false, false},  {6.2f, 4.9f, true, false, false},
        {6.5f, 2.5f, true, true, true},       {9.99f, 6.99f, true, true, false}, {10, 3, false, false, false},
        {-0.5f, 0.5f, false, false, false},   {NAN, 1, false, false, false},     {1e30f, 1, false, false, false},
        {1, -kInfinity, false, false, false},
    };
    for (const auto& [x, y, inside, walkable, transparent] : cases) {
        EXPECT_EQ(map->IsInMapArea(x, y), inside) << x << "," << y;
        EXPECT_EQ(map->IsWalkable(x, y), walkable) << x << "," << y;
        EXPECT_EQ(map->IsTransparent(x, y), transparent) << x << "," << y;
    }
    EXPECT_TRUE(map->IsWalkableCell(0, 0));
    EXPECT_FALSE(map->IsWalkableCell(6, 4)) << "sky";
    EXPECT_FALSE(map->IsWalkableCell(-1, 0));
    // The fraction is cut off towards zero, so -0.5 becomes 0 and not -1. Such a point shares cell
    // 0 although IsInMapArea rejects it, so the conversion cannot replace the area test.
    EXPECT_EQ(map->World2GridPos(2.7f, -0.5f), Vector2(2, 0));

    EXPECT_TRUE(map->IsLinePath({0.5f, 0.5f}, {9.5f, 0.5f}));
    EXPECT_TRUE(map->IsLinePath({0.5f, 0.5f}, {0.5f, 6.5f})) << "column 0 is open";
    // The cells at both ends are of no concern here; a wall between them is enough to block the
    // line.
    EXPECT_FALSE(map->IsLinePath({2.5f, 3.5f}, {5.5f, 3.5f}));
    EXPECT_FALSE(map->IsLinePath({2.5f, 2.5f}, {2.5f, 5.5f})) << "the end cell is a wall";
    EXPECT_TRUE(map->IsLinePath({1.5f, 1.5f}, {0.5f, 1.5f})) << "the start cell is not tested";
    EXPECT_TRUE(map->IsLinePath({2.2f, 2.2f}, {2.8f, 2.8f})) << "one cell, tested once";
    EXPECT_FALSE(map->IsLinePath({0.5f, 0.5f}, {NAN, 0.5f}));

    EXPECT_EQ(map->GetNearWalkablePos(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    EXPECT_EQ(map->GetNearWalkablePos(1.5f, 1.5f), Vector2(2.5f, 0.5f)) << "(1, 0) is a wall, (1, −1) is open";
    // (-1, -1) is the answer when no walkable cell is found, so callers have to check for it
    // before moving anything there.
    EXPECT_EQ(map->GetNearWalkablePos(-100, -100), Vector2(-1, -1));

    // The reach of a transfer includes its edge: x = 10 still gives 8, while 10.01 gives 0, the
    // answer for no transfer.
    const std::pair<Vector2, int> transfers[] = {
        {{7, 0}, 7}, {{9, 2}, 7}, {{9.5f, 1}, 8}, {{10, 1}, 8}, {{10.01f, 1}, 0}, {{5, 5}, 0},
    };
    for (const auto& [point, idx] : transfers)
        EXPECT_EQ(map->GetPos2Transfer(point.x, point.y), idx) << ToString(point);
    ASSERT_TRUE(map->GetTransferList());
    EXPECT_EQ(map->GetTransferList()->size(), 2u);

    world.ClearLog();
    map->PrintMapData();
    // 10 × 7 = 70 cells. The second message holds the grid as rows of ten digits.
    EXPECT_THAT(world.Infos(), ElementsAre("length 70 10 7", HasSubstr("0000000000\n0000000000\n0000000000\n")));
    EXPECT_THAT(world.Infos()[1], HasSubstr("0000001100\n0000000000\n0000000000\n"));
}

TEST_F(Map2DTest, StreamsOneTileACallOrTheWholeWindow) {
    const auto map = LoadDemo(false, {0, 0});
    // Set by hand because no Map2DCamera is present to do it; the window sizes below depend on
    // these values.
    Map2D::cameraHalfWidth = Map2D::cameraHalfHeight = 2;
    EXPECT_EQ(map->liveTiles(), 1) << "an asynchronous load starts one tile";
    // At (7.5, 3) the windows of factor 1.2 and 1.3 are both columns 1 to 3 and rows 0 to 2.
    map->CallLateUpdate({7.5f, 3, 0}, false);
    // One call gives back tile (0, 0), which lies outside columns 1 to 3, and starts one inside,
    // so the count stays at 1.
    EXPECT_EQ(map->liveTiles(), 1) << "one given back, one started";
    EXPECT_FALSE(map->TileAt(0, 0));
    map->CallLateUpdate({7.5f, 3, 0}, true);
    // Three columns by three rows.
    EXPECT_EQ(map->liveTiles(), 9);
    const auto tile = map->TileAt(2, 1);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->gameObject->name(), "2_1");
    // A tile is 2.56 units wide, so column 2 and row 1 lie at 2 × 2.56 = 5.12 and 2.56.
    EXPECT_EQ(tile->transform->localPosition(), Vector3(5.12f, 2.56f, 0));
    EXPECT_EQ(tile->loadPath, "Scene/Map2d/demo/tilemap/tile_demo_2_1.png");
    EXPECT_TRUE(tile->gameObject->GetComponent<MeshRenderer>()->enabled()) << "loaded at once";

    // Far away, each call gives back at most one tile of each column.
    map->CallLateUpdate({100, 100, 0}, false);
    // Nine tiles in three columns lose one per column with each call: 9, 6, 3, 0. Leaving the view
    // therefore takes several frames.
    EXPECT_EQ(map->liveTiles(), 6);
    map->CallLateUpdate({100, 100, 0}, false);
    map->CallLateUpdate({100, 100, 0}, false);
    EXPECT_EQ(map->liveTiles(), 0);
    // Tiles given back are kept for reuse rather than destroyed, so the pool now holds all nine.
    EXPECT_EQ(Map2DTile::pooled(), 9u);
    for (const Vector3& nowhere : {Vector3(NAN, 3, 0), Vector3(2, NAN, 0), Vector3(-kInfinity, 3, 0)}) {
        map->CallLateUpdate(nowhere, true);
        EXPECT_EQ(map->liveTiles(), 0) << "a camera at " << ToString(nowhere) << " is outside the map";
    }
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map2DTest, CachesAPathSearchedTwiceWithinTheKeyRange) {
    const auto map = LoadDemo();
    const std::vector<Vector3> path = {{1, 1, 0}, {2, 2, 0}};
    // The first coordinate is the lowest part of the key, so raising it by 1 raises the key by 1.
    EXPECT_EQ(Map2D::GetPathKey({1, 0, 0, 0}) - Map2D::GetPathKey({0, 0, 0, 0}), 1);
    // The first record only counts the search; the second stores the path. A walk that is searched
    // once takes no room in the cache.
    map->AddSeekRecord({1, 2, 3, 4}, path);
    EXPECT_EQ(map->GetCachePath({1, 2, 3, 4}), nullptr);
    map->AddSeekRecord({1, 2, 3, 4}, path);
    ASSERT_NE(map->GetCachePath({1, 2, 3, 4}), nullptr);
    EXPECT_EQ(*map->GetCachePath({1, 2, 3, 4}), path);
    map->AddSeekRecord({1, 2, 3, 4}, {});
    EXPECT_EQ(*map->GetCachePath({1, 2, 3, 4}), path) << "never replaced while cached";

    // 100 would share a key with another walk.
    for (const Map2D::PathKey& outside : {Map2D::PathKey{100, 0, 0, 0}, Map2D::PathKey{0, -1, 0, 0}}) {
        map->AddSeekRecord(outside, path);
        // Recorded twice because a single record would not be cached in any case and would prove
        // nothing.
        map->AddSeekRecord(outside, path);
        EXPECT_EQ(map->GetCachePath(outside), nullptr);
    }
    // Each coordinate has room for 0 to 99. With x = 100 the key would equal that of a 1 in the
    // next place, {0, 1, 0, 0}, and a walk would be given the path of another.
    EXPECT_EQ(map->GetCachePath({0, 1, 0, 0}), nullptr) << "the walk to x = 100 did not take this key";

    map->ClearCachePath();
    EXPECT_EQ(map->GetCachePath({1, 2, 3, 4}), nullptr);
    // If the old count of two had survived the clearing, this one record would put the path back.
    map->AddSeekRecord({1, 2, 3, 4}, path);
    EXPECT_EQ(map->GetCachePath({1, 2, 3, 4}), nullptr) << "the counts are gone too";
}

TEST_F(Map2DTest, FindsAHostOrMakesOne) {
    LoadDemo();
    ASSERT_NE(PathGridManager::Instance(), nullptr);
    EXPECT_EQ(PathHost::Active()->heuristic, Heuristic::Manhattan);
    EXPECT_EQ(PathFinder::Active(), PathGridManager::Instance()->finder());
    world.ClearLog();
    // The map load has already made the instance, so both calls are refused with an error and the
    // existing one stays in place.
    PathGridManager::CreateInstance();
    PathGridManager::CreateInstance();
    EXPECT_THAT(world.Errors(),
                ElementsAre("PathGridManager.Instance already exist", "PathGridManager.Instance already exist"));
}

TEST_F(Map2DTest, ShowsEffectsWhenTheyComeIntoView) {
    Map2D::isActiveMapEffect = true;
    const auto map = LoadDemo();
    // A reference to the manager itself, so its address can be compared after the second load to
    // show that it is the same object.
    Map2DEffectManager& effects = *map->effectManager();
    ASSERT_EQ(effects.fgList.size(), 1u);
    ASSERT_EQ(effects.tgList.size(), 1u);
    EXPECT_EQ(effects.root->name(), "MapEffectdemo");
    EXPECT_EQ(effects.bg->transform()->position().z, 90);
    map->Load("demo", "demo", {}, true);
    EXPECT_EQ(map->effectManager(), &effects) << "loading again reuses the effects";
    EXPECT_EQ(effects.fgList.size(), 1u) << "and places each one once";

    Map2DEffect& glow = *effects.fgList[0];
    glow.CheckShow({{3, 3, 0}, {10, 10, 0}});
    EXPECT_FALSE(glow.loadStarted()) << "checking an unloaded effect does nothing";
    // The bounds are a centre and a size: size 6 around 0 reaches 3 on each side. An effect on the
    // edge counts as in view, and this call starts its load.
    effects.UpdateEffect({{0, 0, 0}, {6, 6, 0}});  // (3, 3) is on the edge
    effects.UpdateEffect({{0, 0, 0}, {6, 6, 0}});
    // The effect loads in the background; its copy exists only after the pending loads have
    // finished.
    content.Settle();
    ASSERT_TRUE(glow.effect());
    EXPECT_EQ(glow.effect()->transform()->localPosition(), Vector3(3, 3, 0));
    EXPECT_EQ(glow.effect()->transform()->localScale(), Vector3(2, 2, 2));
    // This one was out of view, so no load was ever started for it.
    EXPECT_FALSE(effects.tgList[0]->loadStarted());
    effects.UpdateEffect({{20, 20, 0}, {1, 1, 0}});
    // Out of view the effect is switched off but kept, so showing it again needs no new load.
    EXPECT_FALSE(glow.effect()->activeSelf());

    Map2D::SetMapEffectNodeActive(false);
    EXPECT_FALSE(effects.fg->activeSelf());
    // The switch affects the fg node and leaves tg active.
    EXPECT_TRUE(effects.tg->activeSelf());

    // A copy that arrives after its effect was released does not stay.
    effects.tgList[0]->SetShow(true);
    // The release comes while the load is still pending; Settle then delivers a copy that nobody
    // owns any more.
    effects.tgList[0]->Release();
    content.Settle();
    world.Step();
    // A leftover copy would stand among the scene's root objects under the template's name, so
    // those are searched.
    const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    EXPECT_EQ(std::ranges::count_if(roots, [](const auto& root) { return root->name() == "Glow"; }), 0);
    map->Release();
    // The effects' root is looked for after a frame, once its destruction has taken effect.
    world.Step();
    EXPECT_FALSE(GameObject::Find("MapEffectdemo"));
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map2DTest, APictureOfTheWholeMapThatIsATemplateLeavesNoCopy) {
    // The mipMap entry names a template where a picture is expected, so loading it could put a
    // copy into the scene. It must be reported and leave nothing behind.
    content.Write("Data/Config/Scene/odd/map2d.json",
                  R"({"id": "odd", "xTile": 1, "yTile": 1, "mipMap": "Effects/Glow.template"})");
    content.Start();
    const auto map = world.Add<Map2D>();
    map->Load("odd", "demo", {}, true);
    map->Release();
    world.Step();
    const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    EXPECT_EQ(std::ranges::count_if(roots, [](const auto& root) { return root->name() == "Glow"; }), 0);
    // Looks for one message among others, because no nav.bytes is written for this map and its
    // load may log a grid error too.
    EXPECT_THAT(world.Errors(), testing::Contains(HasSubstr("Effects/Glow.template")));
}

}  // namespace
