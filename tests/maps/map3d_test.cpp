/*
 * Exercises the 3D maps and their walkers: height lookup, the cell grid, broken files, lighting,
 * and walking, climbing and following. The fixture writes one complete small map with id 7, and
 * Load brings it in and makes it the current map, which walkers then rely on. The current map, the
 * render settings, the lightmaps and the path host's graph are global, so a test that changes one
 * of them affects what runs after it in the same test. Walks on the plane are given as x and z,
 * and y comes from the height table, where places without an entry count as 0.
 */
#include "maps/map3d.h"

#include "engine/core/culture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "maps/map_fixture.h"
#include "maps/path_grid_manager.h"
#include "support/matchers.h"

namespace {

class Map3DTest : public MapFixture {
protected:
    Map3DTest() {
        content.Write("Data/Config/Map3d/7/map3d_config_7.bytes", R"({"mapid": 7})");
        // The outer key is x and the inner key z, both written with two decimals. They are
        // multiples of the step: 2 × 0.35 is "0.70" and 3 × 0.35 is "1.05".
        content.Write("Data/Config/Map3d/7/map3d_height_7.bytes", R"({"minPos": {"x": 0, "y": 0, "z": 0},
            "maxPos": {"x": 1.4, "y": 0, "z": 1.4}, "step": 0.35,
            "data": {"0.70": {"0.70": "2.5", "1.05": "1"}, "1.05": {"0.70": "3"}}})");
        // Cells of half a unit around (10, 0, 20): x from 9 to 11, z from 19.5 to 20.5; (1, 0) sees through.
        content.Write("Data/Config/Map3d/7/map3d_nav_7.grid", "size 0.5\ncentre 10 0 20\n1111\n1311\n");
        // The two renderers stand in the same order as the two light records of the next file;
        // records are matched to renderers by position, not by name.
        content.Write("Res/Map3d/7/map3d_7.template", R"({"name": "Island", "children": [
            {"name": "A", "components": [{"$type": "Engine.MeshRenderer"}]},
            {"name": "B", "components": [{"$type": "Engine.MeshRenderer"}]}]})");
        content.Write("Res/Map3d/7/lightmap_7_1.template", R"({"components": [{"$type": "Map3DLightmapData",
            "renderData": {"fog": true, "ambientIntensity": 0.5},
            "modelLightList": [{"index": 3, "scaleOffset": [2, 2, 0, 0]}, {"index": 4}]}]})");
        // A walker with no transform to move, which a scene has to refuse.
        content.Write("Res/Figures/Lame.template", R"({"name": "Lame", "components": [{"$type": "Map3DWalker"}]})");
        content.Start();
    }

    Ref<Map3D> Load(bool loadnav = true) {
        auto map = world.Add<Map3D>();
        std::optional<int> heard;
        // The callback writes to a local variable, so the load has to finish in the frame that is
        // stepped below, before this function returns.
        map->LoadAsync(7, 1, loadnav, [&](int progress) { heard = progress; });
        EXPECT_EQ(Map3D::CurrentMap, map) << "current at once";
        world.Step();
        EXPECT_EQ(heard, 100);
        return map;
    }
};

TEST_F(Map3DTest, LooksHeightsUpOnTheLatticeWithHalvesToEven) {
    const auto map = Load();
    struct Case {
        float x, z, height;
    };
    // 0.525 is 1.5 steps and 0.875 is 2.5 steps; both round to 2, the key "0.70". Rounding halves
    // up would take 0.875 to 3 steps and give 3 instead of 2.5. The point at 1.4 is still on the
    // table but has no entry; 1.401 and -0.1 lie outside it.
    const Case cases[] = {
        {0.525f, 0.7f, 2.5f},  // 1.5 steps: the even neighbour, 2 × 0.35
        {0.875f, 0.7f, 2.5f},  // 2.5 steps
        {0.7f, 1.05f, 1},     {1.05f, 0.7f, 3}, {1.4f, 1.4f, 0}, {1.401f, 0.7f, 0}, {-0.1f, 0.7f, 0}, {NAN, 0.7f, 0},
    };
    for (const auto& [x, z, height] : cases) EXPECT_EQ(map->GetHeight(x, z), height) << x << "," << z;
}

TEST_F(Map3DTest, LooksHeightsUpWhateverCultureFormatsNumbers) {
    const auto map = Load();
    // A culture with a decimal comma must not change the keys under which the file's heights are found.
    Engine::Culture::SetCurrent(Engine::Culture::Specific("de-DE"));
    // Read into a variable while the decimal comma is in force, as keys are made during the
    // lookup: "1,05" would not be found in a table that has "1.05".
    const float height = map->GetHeight(1.05f, 0.7f);
    Engine::Culture::SetCurrent(Engine::Culture::Specific("zh-CN"));
    EXPECT_EQ(height, 3);
}

TEST_F(Map3DTest, FindsCellsForAnyNodeSizeAndCentre) {
    const auto map = Load();
    EXPECT_EQ(map->xGrid, 4);
    EXPECT_EQ(map->graphSize, 0.5f);
    // Four cells of 0.5 around x = 10 begin at 9, and two around z = 20 begin at 19.5. So 9.1 is
    // 0.2 cells in and 19.6 is too, which gives cell (0, 0).
    EXPECT_EQ(map->World2GridPos({9.1f, 0, 19.6f}), Vector3(0, 0, 0));
    // (10.6 - 9) / 0.5 is 3.2 and (20.4 - 19.5) / 0.5 is 1.8, so the cell is (3, 1). The height of
    // 5 plays no part.
    EXPECT_EQ(map->World2GridPos({10.6f, 5, 20.4f}), Vector3(3, 0, 1));
    // The 3 stands in the last line of the grid file, yet its cell is (1, 0): the file lists the
    // rows from the highest z down to the lowest.
    EXPECT_TRUE(map->IsTransparent({9.7f, 0, 19.7f}));
    EXPECT_FALSE(map->IsTransparent({9.7f, 0, 20.2f}));
    EXPECT_FALSE(map->IsWalkable({8.9f, 0, 20}));
    EXPECT_TRUE(map->IsLinePath({9.1f, 0, 19.6f}, {10.9f, 0, 20.4f}));
}

TEST_F(Map3DTest, PointsThatAreNegativeHugeOrNotNumbersAreOffTheGrid) {
    const auto map = Load();
    // Just off the grid too; a straight line tests its end cell, not the one it starts from.
    const std::pair<Vector3, bool> points[] = {
        {{NAN, 0, 20}, true},       {{10, 0, NAN}, true},    {{-1e30f, 0, 20}, true},  {{1e30f, 0, 20}, true},
        {{10, 0, kInfinity}, true}, {{8.99f, 0, 20}, false}, {{10, 0, 19.49f}, false},
    };
    for (const auto& [point, far] : points) {
        EXPECT_FALSE(map->IsWalkable(point)) << ToString(point);
        EXPECT_FALSE(map->IsTransparent(point)) << ToString(point);
        EXPECT_FALSE(map->IsLinePath({9.1f, 0, 19.6f}, point)) << ToString(point);
        // Only the far points are tried as a start, because the start's own cell is not tested and
        // one just off the edge would not be refused for it.
        if (far) EXPECT_FALSE(map->IsLinePath(point, {9.1f, 0, 19.6f})) << ToString(point);
        EXPECT_EQ(map->GetHeight(point.x, point.z), 0) << ToString(point);
    }
}

TEST_F(Map3DTest, RefusesATruncatedOrInconsistentFile) {
    // Map 7's good files, one of them replaced in each case.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"config", R"({"mapid": )"},
        {"config", R"({"mapid": "seven"})"},
        {"config", R"([7])"},
        {"height", R"({"minPos": {"x": 0, "y": 0, )"},
        {"height", R"({"minPos": 0, "maxPos": {"x": 1}, "step": 0.35})"},
        {"height", R"({"minPos": {"x": "left"}, "step": 0.35})"},
        {"height", R"({"step": "fine"})"},
        {"nav", "size 0.5\n"},
        {"nav", "ZNAV\x01"},
    };
    // All files are written before the first load, and each case has a map id of its own from 20
    // on, so that no case can be given another's file.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int id = 20 + static_cast<int>(i);
        const auto& [file, text] = cases[i];
        // In the persistent folder, which wins over the package.
        world.folder.Write(Format("files/Data/Config/Map3d/{0}/map3d_config_{0}.bytes.bytes", id),
                           file == "config" ? text : std::string_view(R"({"mapid": 7})"));
        world.folder.Write(Format("files/Data/Config/Map3d/{0}/map3d_height_{0}.bytes.bytes", id),
                           file == "height" ? text : std::string_view(R"({"step": 0.35})"));
        world.folder.Write(Format("files/Data/Config/Map3d/{0}/map3d_nav_{0}.bytes.bytes", id),
                           file == "nav" ? text : "");
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int id = 20 + static_cast<int>(i);
        const auto& [file, text] = cases[i];
        // The errors of the case before would otherwise still be in the log and could satisfy the
        // check below.
        world.ClearLog();
        const auto map = world.Add<Map3D>();
        map->LoadAsync(id, 1, true, {});
        world.Step();
        const std::string failed = file == "nav" ? Format("地图加载错误 Map3d/{0}/map3d_nav_{0}.bytes", id)
                                                 : Format("加载Map3d/{0}/map3d_{1}_{0}.bytes错误", id, file);
        // Looks for one message among others, since these ids have no model or lighting files and
        // more than one error may be logged.
        EXPECT_THAT(world.Errors(), testing::Contains(failed)) << text;
        // The files fail independently: a bad config leaves the heights loaded and the other way
        // round, and a bad grid leaves both.
        EXPECT_EQ(map->heightData.has_value(), file != "height") << text;
        EXPECT_EQ(map->mapConfig.has_value(), file != "config") << text;
        // With no height data the lookup has to give 0 and not reach into an empty optional; with
        // a file that holds only a step there is no entry to find.
        EXPECT_EQ(map->GetHeight(0.7f, 0.7f), 0) << text;
        map->Release();
    }
}

TEST_F(Map3DTest, InstallsTheMapsLightingUntilReleased) {
    const auto map = Load();
    ASSERT_TRUE(map->model);
    // The copy is renamed, as the template calls itself Island.
    EXPECT_EQ(map->model->name(), "Model");
    EXPECT_EQ(map->model->parent(), map->transform());
    const auto renderers = map->model->GetComponentsInChildren<MeshRenderer>(true);
    EXPECT_EQ(renderers[0]->lightmapIndex, 3);
    EXPECT_EQ(renderers[0]->lightmapScaleOffset, Vector4(2, 2, 0, 0));
    EXPECT_EQ(renderers[1]->lightmapIndex, 4);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::ambientIntensity, 0.5f);

    Map3DLightmapData mismatched;
    mismatched.modelLightList.resize(3);
    // Records are matched by position, so with a wrong count it cannot be known which belongs to
    // which renderer, and none are applied.
    Map3DLightmap::LoadLightmapModel(mismatched, map->model);
    EXPECT_EQ(renderers[0]->lightmapIndex, 3) << "three records for two renderers change nothing";

    map->Release();
    EXPECT_FALSE(Map3D::CurrentMap);
    // The fog came with the map's lighting, so releasing the map has to take it away again.
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map3DTest, SharesLightmapsThatTheSceneHasAlready) {
    const auto renderer = world.Add<MeshRenderer>();
    const auto picture = std::make_shared<Texture>(), other = std::make_shared<Texture>();
    // The scene already has a lightmap at index 0, so the renderer's index of 0, which counts
    // within its own list, cannot be used as it stands.
    LightmapSettings::lightmaps() = {{other, nullptr}};
    const std::vector<PrefabLightmapData::RendererInfo> infos = {{renderer, nullptr, 0, {1, 1, 0, 0}}};
    // The first round adds the picture at index 1. The second must find it there; adding it again
    // would make the size 3 and move the renderer to index 2.
    for (int round = 0; round < 2; ++round) PrefabLightmapData::ApplyLightMaps(infos, {picture}, {}, {});
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(renderer->lightmapIndex, 1);
}

TEST_F(Map3DTest, WalksOnTheHeightTableAndFadesOnSeeThroughCells) {
    Load();
    const auto walker = world.Add<Map3DWalker>();
    walker->moveTransform = walker->transform();
    walker->moveTransform->SetPosition({9.1f, 0, 19.6f});
    const auto body = world.NewObject("Body", walker->gameObject());
    // The renderer needs a material, as that is where the faded alpha is written and read back at
    // the end.
    body->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    walker->SetMapID("7");
    std::vector<std::string> events;
    walker->SetWalkStartCallback([&] { events.push_back("start"); });
    walker->SetWalkEndCallback([&] { events.push_back("end"); });
    walker->WalkTo(10.9f, 19.6f, true);
    EXPECT_THAT(events, ElementsAre("start"));
    bool faded = false;
    for (int frame = 0; frame < 100 && walker->isPathing(); ++frame) {
        world.Step();
        // Sampled in each frame, because the walk leaves the see-through cell again and at its end
        // the alpha is back at 1.
        faded = faded || walker->modelAlpha() == 0.6f;
    }
    EXPECT_THAT(events, ElementsAre("start", "end"));
    EXPECT_NEAR(walker->transform()->position().x, 10.9f, 0.011f);
    EXPECT_TRUE(faded) << "on the way through (1, 0)";
    EXPECT_EQ(walker->modelAlpha(), 1);

    walker->WalkTo(9.7f, 19.7f, false);
    // This walk is searched and is not pathing until the answer comes, so the first two frames are
    // stepped regardless.
    for (int frame = 0; frame < 200 && (frame < 2 || walker->isPathing()); ++frame) world.Step();
    EXPECT_NEAR(walker->transform()->position().x, 9.7f, 0.02f);
    // The goal lies inside the see-through cell (1, 0), so this time the walker stays faded after
    // it has stopped.
    EXPECT_EQ(walker->modelAlpha(), 0.6f);
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->material()->GetColor("_ColorAlpha").a, 0.6f);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace

namespace {

TEST_F(Map3DTest, ASceneRefusesAWalkerThatHasNothingToMoveOnceAndSaysWhich) {
    const auto scene = world.Add<Map3DScene>();
    // Set before the first step, in time for the scene to read them when it starts.
    scene->mapid = 7;
    scene->walkerTemplate = "Figures/Lame.template";
    world.Step(5);
    EXPECT_FALSE(scene->walker());
    EXPECT_FALSE(GameObject::Find("Lame")) << "the copy does not stay";
    // More frames give the scene the chance to try again; a retry would add a second error and
    // fail the check below.
    world.Step(5);
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("Figures/Lame.template")));
}

TEST_F(Map3DTest, AWaypointAboveTheWalkerCountsOnlyOnceTheWalkerStandsUnderIt) {
    Load();
    // A corridor of five cells one unit up: the searched path's points lie a unit above the walker.
    ActivePathHost().SetGraph(GridGraph(5, 1, 1, {2.5f, 1, 0.5f}, std::vector<std::uint32_t>(5, NodeFlags::kWalkable)));
    const auto walker = world.Add<Map3DWalker>();
    walker->moveTransform = walker->transform();
    walker->moveTransform->SetPosition({0.5f, 0, 0.5f});
    bool ended = false;
    walker->SetWalkEndCallback([&] { ended = true; });
    walker->WalkTo(4.5f, 0.5f, false);
    std::map<int, float> closest;
    for (int frame = 0; frame < 300 && !ended; ++frame) {
        world.Step();
        // Fetched anew in each frame, since there is no path before the answer or after the walk,
        // and a pointer kept from an earlier frame could be stale.
        const auto* path = walker->GetPath();
        if (!path) continue;
        const Vector3 at = walker->transform()->position();
        // The first and last points are left out: the walker starts at the one, and the arrival at
        // the other is checked on its own.
        for (int i = 1; i + 1 < int(path->size()); ++i) {
            const Vector3 point = (*path)[i];
            if (point.y - at.y < 0.5f) continue;
            const float apart = glm::distance(Vector2(at.x, at.z), Vector2(point.x, point.z));
            // Without the test for a first visit, the map would create the entry as 0 and the
            // minimum would stay 0 for good. The right side is evaluated before the left one
            // inserts the entry, so the test sees the map as it was.
            closest[i] = closest.contains(i) ? std::min(closest[i], apart) : apart;
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_NEAR(walker->transform()->position().x, 4.5f, 0.011f);
    // An empty map would let the loop below pass without having checked a single waypoint.
    ASSERT_FALSE(closest.empty());
    for (const auto& [index, apart] : closest) EXPECT_LT(apart, 0.01f) << "waypoint " << index;
}

TEST_F(Map3DTest, ClimbsOntoRaisedGround) {
    Load();
    const auto walker = world.Add<Map3DWalker>();
    walker->moveTransform = walker->transform();
    walker->moveTransform->SetPosition({0.2f, 0, 0.2f});
    // The diagonal crosses the entry at (0.70, 0.70), so the walker has to rise to 2.5 and come
    // down again to reach a goal at height 0.
    walker->FollowTo({1.2f, 0, 1.2f});
    for (int frame = 0; frame < 300 && (frame < 2 || walker->isPathing()); ++frame) world.Step();
    EXPECT_LT(glm::distance(walker->transform()->position(), Vector3(1.2f, 0, 1.2f)), 0.02f);
}

TEST_F(Map3DTest, ASearchedPathIsSmoothedIntoShortLegs) {
    Load();
    ActivePathHost().SetGraph(GridGraph(5, 1, 1, {2.5f, 0, 0.5f}, std::vector<std::uint32_t>(5, NodeFlags::kWalkable)));
    const auto walker = world.Add<Map3DWalker>();
    walker->moveTransform = walker->transform();
    walker->moveTransform->SetPosition({0.5f, 0, 0.5f});
    walker->WalkTo(4.5f, 0.5f, false);
    world.Step();
    const auto* path = walker->GetPath();
    ASSERT_TRUE(path);
    // The cells' centres span 4 units, which 5 bare points would cover with legs of 1; legs of at
    // most 0.7 need at least 6 legs, or 7 points.
    EXPECT_GT(path->size(), 7u) << "five cells, cut into legs of at most 0.7";
    for (size_t i = 1; i < path->size(); ++i) EXPECT_LE(glm::distance((*path)[i - 1], (*path)[i]), 0.7f + 1e-4f) << i;
    // Smoothing may add points between the ends but must leave the ends themselves exactly where
    // they were.
    EXPECT_EQ(path->front(), Vector3(0.5f, 0, 0.5f));
    EXPECT_EQ(path->back(), Vector3(4.5f, 0, 0.5f));
}

TEST_F(Map3DTest, AFollowerKeepsBehindItsLeaderUntilToldToStop) {
    Load();
    const auto leader = world.Add<Map3DWalker>();
    leader->moveTransform = leader->transform();
    leader->moveTransform->SetPosition({6, 0, 6});
    const auto follower = world.Add<Map3DWalker>();
    follower->moveTransform = follower->transform();
    follower->moveTransform->SetPosition({2, 0, 2});
    follower->Follow(leader, 1);
    // Two frames are 40 ms, which is less than the tenth of a second between plans.
    world.Step(2);
    EXPECT_FALSE(follower->isPathing()) << "the first re-plan comes after a tenth of a second";
    world.Run(0.1s);
    EXPECT_TRUE(follower->isPathing());
    // The follower is 5 units from its place at (6, 0, 5) and the distance to keep is 1, so the
    // lag is capped: 0.8 as the base and 0.5 as the most that is added.
    EXPECT_FLOAT_EQ(follower->followRate, 0.8f + 0.5f) << "a lag of more than the distance is full speed-up";
    world.Run(3s);
    // The leader has not moved and faces +z, so a unit behind it is z = 5.
    EXPECT_LT(glm::distance(follower->transform()->position(), Vector3(6, 0, 5)), 0.05f) << "a unit behind";

    follower->Follow(nullptr, 0);
    // Moves the leader far away and waits for about ten planning intervals; a follower that was
    // still attached would have set off by then.
    leader->moveTransform->SetPosition({2, 0, 6});
    world.Run(1s);
    EXPECT_LT(glm::distance(follower->transform()->position(), Vector3(6, 0, 5)), 0.05f);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
