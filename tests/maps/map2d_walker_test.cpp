/*
 * Exercises the walker of the 2D maps on the demo map: straight and searched walks, the path
 * cache, flying, following and turning. A straight walk starts inside the call, while a searched
 * one starts in a later frame unless its path is cached, so tests step the world before they look
 * at its effects. The start and end callbacks write to one shared list of events, from which tests
 * read what happened and in which order. Warp puts a walker back between rounds, while the map and
 * its cache live on for the whole test. Speeds work out at 5 units a second and 20 ms a frame, or
 * 0.1 units a frame.
 */
#include "maps/map2d_walker.h"

#include "maps/map_fixture.h"

namespace {

// The map is loaded before the hero is made. The hero starts in the middle of cell (0, 0), so
// positions end in .5 and a cell index is the position rounded down.
class Map2DWalkerTest : public MapFixture {
protected:
    Map2DWalkerTest() {
        map = LoadDemo();
        hero = NewWalker("Hero", {0.5f, 0.5f, 0});
    }

    Ref<Map2DWalker> NewWalker(std::string name, Vector3 at) {
        auto walker = world.Add<Map2DWalker>();
        walker->gameObject()->SetName(std::move(name));
        walker->moveTransform = walker->transform();
        // Turning acts on a child, so that the rotation of the body leaves the transform that is
        // being moved alone.
        walker->rotateTransform = world.NewObject("Body", walker->gameObject())->transform();
        walker->moveTransform->SetPosition(at);
        walker->SetMoveSpeed(5);
        walker->SetWalkStartCallback([this, walker] { events.push_back("start " + walker->name()); });
        walker->SetWalkEndCallback([this, walker] { events.push_back("end " + walker->name()); });
        return walker;
    }

    /// Frames until the walker stops, at most `limit`.
    int WalkFrames(const Ref<Map2DWalker>& walker, int limit = 500) {
        int frames = 0;
        // The first frame is always stepped, because a searched walk is not pathing until its
        // answer arrives; without this the loop would return 0 for it. A walker that never stops
        // gives `limit`, so callers also check where it ended.
        while (frames < limit && (walker->isPathing() || frames == 0)) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    /// Each cell the walker passes through, checked every frame.
    testing::AssertionResult WalksOnlyOnGround(const Ref<Map2DWalker>& walker) {
        // A walker that is not pathing yet passes at once with nothing checked, so a searched walk
        // must have started before this is called. After 500 frames it gives up without a failure,
        // and the position has to be checked separately.
        for (int frame = 0; frame < 500 && walker->isPathing(); ++frame) {
            world.Step();
            const Vector3 at = walker->transform()->position();
            if (!map->IsWalkable(at.x, at.y)) return testing::AssertionFailure() << "stepped on " << ToString(at);
        }
        return testing::AssertionSuccess();
    }

    Ref<Map2D> map;
    Ref<Map2DWalker> hero;
    std::vector<std::string> events;
};

TEST_F(Map2DWalkerTest, WalksStraightWhenTheLineIsFree) {
    hero->WalkTo(9.5f, 0.5f, 0.01f, true);
    EXPECT_THAT(events, ElementsAre("start Hero"));
    EXPECT_EQ(WalkFrames(hero), 91);  // 9 units at 5 a second, 20 ms a frame, and the frame that ends it
    EXPECT_THAT(hero->transform()->position(), testing::Field(&Vector3::x, testing::FloatNear(9.5f, 0.011f)));
    EXPECT_THAT(events, ElementsAre("start Hero", "end Hero"));
    EXPECT_EQ(hero->transform()->position().z, 0.5f) << "the depth is the height";
}

TEST_F(Map2DWalkerTest, SearchesRoundWallsAndCachesTheSecondSearch) {
    // The straight test looks at whole cells only, and lets this line through the corner of a wall.
    EXPECT_TRUE(map->IsLinePath({0.5f, 0.5f}, {2.5f, 3.5f}));
    hero->WalkTo(2.5f, 3.5f, 0.01f, false);
    EXPECT_TRUE(events.empty()) << "the answer comes in a later frame";
    world.Step();
    ASSERT_THAT(events, ElementsAre("start Hero"));
    // The key holds the goal's cell first and then the start's: (2, 3) from (0, 0).
    EXPECT_EQ(hero->posRecord, (std::vector<int>{2, 3, 0, 0}));
    EXPECT_TRUE(WalksOnlyOnGround(hero));
    EXPECT_LT(glm::distance(Vector2(hero->transform()->position()), Vector2(2.5f, 3.5f)), 0.02f);

    // Together with the walk above this makes three walks over one key. The first search only
    // leaves a note of the key, the second in round 0 still takes a frame and stores its path, and
    // round 1 finds that path.
    for (int round = 0; round < 2; ++round) {
        hero->Warp({0.5f, 0.5f, 0});
        events.clear();
        hero->WalkTo(2.5f, 3.5f, 0.01f, false);
        // The second search is cached, so the third walk starts in the same frame.
        EXPECT_EQ(events.size(), round == 0 ? 0u : 1u) << round;
        if (round == 0) world.Step();
        EXPECT_TRUE(WalksOnlyOnGround(hero));
    }
    EXPECT_NE(map->GetCachePath({2, 3, 0, 0}), nullptr);
}

TEST_F(Map2DWalkerTest, TheShortFormFillsTheCacheKeyToo) {
    // Two searches of the same key, which is what it takes to get a path into the cache.
    for (int round = 0; round < 2; ++round) {
        hero->Warp({0.5f, 0.5f, 0});
        hero->WalkTo(2.5f, 3.5f, 0.01f, false);
        WalkFrames(hero);
    }
    ASSERT_NE(map->GetCachePath({2, 3, 0, 0}), nullptr);
    // Elsewhere, the cached path of the earlier walk must not be taken.
    hero->Warp({9.5f, 6.5f, 0});
    // If this form left the key of the earlier walk in place, the cache would answer with the path
    // from (0, 0) to (2, 3) although the hero stands in cell (9, 6).
    hero->WalkTo({9.5f, 0.5f, 0}, false);
    EXPECT_EQ(hero->posRecord, (std::vector<int>{9, 0, 9, 6}));
    EXPECT_EQ(hero->GetPath(), nullptr) << "searching, not walking a stale path";
    WalkFrames(hero);
    EXPECT_LT(glm::distance(Vector2(hero->transform()->position()), Vector2(9.5f, 0.5f)), 0.02f);
}

TEST_F(Map2DWalkerTest, FlyersCrossTheSkyAndTheirPathsAreNotCached) {
    hero->Warp({5.5f, 4.5f, 0});
    hero->SetPathMode(2);
    EXPECT_EQ(hero->traversableTags(), 1u) << "an unknown mode changes nothing";
    hero->SetPathMode(1);
    // Ground walks are cached at the second search, so three rounds would show a flyer's path in
    // the cache if it were stored. A walker on the ground with the same key could otherwise be
    // sent across the sky.
    for (int round = 0; round < 3; ++round) {
        hero->Warp({5.5f, 4.5f, 0});
        hero->WalkTo(8.5f, 4.5f, 0.01f, false);
        WalkFrames(hero);
        EXPECT_LT(glm::distance(Vector2(hero->transform()->position()), Vector2(8.5f, 4.5f)), 0.02f);
    }
    EXPECT_EQ(map->GetCachePath({8, 4, 5, 4}), nullptr);
}

TEST_F(Map2DWalkerTest, ReportsSeeThroughCells) {
    std::vector<bool> told;
    hero->onTransparent = [&](bool transparent) { told.push_back(transparent); };
    hero->Warp({5.5f, 2.5f, 0});
    hero->WalkTo(8.5f, 2.5f, 0.01f, true);
    WalkFrames(hero);
    // Only changes are told: the walk of 3 units takes about 30 frames, yet there is one report on
    // entering the see-through cells and one on leaving them.
    EXPECT_THAT(told, ElementsAre(true, false));
    EXPECT_FALSE(hero->isTransparent());
}

TEST_F(Map2DWalkerTest, StopsAndDropsALateAnswer) {
    hero->WalkTo(2.5f, 3.5f, 0.01f, false);
    // The search is still open here. Its answer arrives during the next frames and must neither
    // start the walk nor tell anyone of a start.
    hero->StopWalk();
    world.Step(5);
    EXPECT_FALSE(hero->isPathing());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Vector2(hero->transform()->position()), Vector2(0.5f, 0.5f));

    // The goal is 0.005 away and the stop distance is 0.01, so there is nothing to walk. The start
    // is told all the same, and the end one frame later, so that the two callbacks stay in pairs.
    hero->WalkTo(0.505f, 0.5f, 0.01f, true);
    EXPECT_THAT(events, ElementsAre("start Hero"));
    world.Step();
    EXPECT_THAT(events, ElementsAre("start Hero", "end Hero")) << "already there";
}

TEST_F(Map2DWalkerTest, ScalesMovementPerAxis) {
    const auto frames = [&](Vector3 from, Vector2 to) {
        hero->Warp(from);
        hero->WalkTo(to.x, to.y, 0.01f, true);
        return WalkFrames(hero);
    };
    hero->yMovementScale = 0.5f;
    const int across = frames({0.5f, 0.5f, 0}, {5.5f, 0.5f}), up = frames({9.5f, 0.5f, 0}, {9.5f, 5.5f});
    // One frame is taken off each count for the frame that ends the walk. Five units across take
    // about 50 frames at 0.1 a frame, and five units up about 100 at half of that; the 2 allows
    // for rounding.
    EXPECT_NEAR(up - 1, 2 * (across - 1), 2);
    // The depth is the height divided by the scale, so at y = 5.5 it is about 11.
    EXPECT_FLOAT_EQ(hero->transform()->position().z, hero->transform()->position().y / 0.5f);
}

TEST_F(Map2DWalkerTest, FollowsBehindItsLeaderAtItsSpeed) {
    const auto pet = NewWalker("Pet", {0.5f, 6.5f, 0});
    hero->Warp({6.5f, 6.5f, 0});
    // Offsets are in the leader's facing: z is behind it. Facing nowhere yet, behind is down the map's z.
    pet->Follow(hero, {0, 0, 1}, true);
    // Placed at once, without a walk. The offset lies wholly in z, so on the map's plane the
    // follower stands exactly on its leader.
    EXPECT_EQ(Vector2(pet->transform()->position()), Vector2(6.5f, 6.5f));
    EXPECT_TRUE(pet->isFollowing());

    hero->WalkTo(9.5f, 6.5f, 0.01f, true);
    // The leader needs 0.6 s for its 3 units; the rest of the time lets the follower catch up and
    // settle.
    world.Run(3s);
    const Vector3 at = pet->transform()->position();
    EXPECT_NEAR(at.x, 8.5f, 0.05f) << "one unit behind a leader that faces +x";
    EXPECT_NEAR(at.y, 6.5f, 0.05f);
    EXPECT_EQ(pet->moveSpeed(), 5);
    // The follower's own speed is kept aside while it follows, and comes back into force when
    // following ends.
    pet->SetMoveSpeed(1);
    EXPECT_EQ(pet->moveSpeed(), 5) << "the leader's speed while following";

    pet->Follow(nullptr, {}, false);
    EXPECT_EQ(pet->moveSpeed(), 1);
    EXPECT_FALSE(pet->isFollowing());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map2DWalkerTest, MirrorsTheOffsetWhenTheGoalIsBlocked) {
    const auto pet = NewWalker("Pet", {2.5f, 0.5f, 0});
    hero->Warp({2.5f, 3.5f, 0});
    // One unit to the leader's right of the goal is the wall at (1, 3).
    pet->Follow(hero, {1, 0, 0}, false);
    world.Run(0.5s);
    EXPECT_EQ(pet->followOffset.x, -1);
    world.Run(0.5s);
    // Checked again after more time, since a walker that mirrored its offset at each new plan
    // would swing from side to side.
    EXPECT_EQ(pet->followOffset.x, -1) << "and it stays mirrored";
}

TEST_F(Map2DWalkerTest, AFollowDistanceOfZeroGivesNoNaN) {
    const auto pet = NewWalker("Pet", {0.5f, 0.5f, 0});
    hero->Warp({3.5f, 0.5f, 0});
    // An empty offset makes the distance to keep 0. A follow rate that divides by that distance
    // would be infinite or not a number, and would spread into the position.
    pet->Follow(hero, {}, false);
    world.Run(2s);
    const Vector3 at = pet->transform()->position();
    EXPECT_TRUE(IsFinite(at));
    EXPECT_LT(glm::distance(Vector2(at), Vector2(3.5f, 0.5f)), 0.05f);
    EXPECT_TRUE(std::isfinite(pet->followRate));
}

}  // namespace

namespace {

TEST_F(Map2DWalkerTest, TheStraightFormsWalkThroughWallsInsideTheGridOrAnywhere) {
    struct Case {
        // A pointer to the member function lets one loop run both forms; it takes the walker to
        // call it on, hence the ->* below.
        void (Map2DWalker::*walk)(Vector3);
        Vector3 to;
        bool walks;
    };
    const Case cases[] = {
        {&Map2DWalker::WalkTo2, {2.5f, 2.5f, 0}, true},  // across the wall at (1, 1)
        {&Map2DWalker::WalkTo2, {12, 0.5f, 0}, false},   // off the grid
        {&Map2DWalker::WalkTo3, {12, 0.5f, 0}, true},
    };
    for (const auto& [walk, to, walks] : cases) {
        hero->Warp({0.5f, 0.5f, 0});
        events.clear();
        (hero.get()->*walk)(to);
        EXPECT_EQ(hero->isPathing(), walks) << ToString(to);
        WalkFrames(hero);
        // A refused walk must leave the hero where it was warped to, so the start is the expected
        // end.
        const Vector2 end = walks ? Vector2(to) : Vector2(0.5f, 0.5f);
        EXPECT_LT(glm::distance(Vector2(hero->transform()->position()), end), 0.02f) << ToString(to);
        EXPECT_EQ(events.size(), walks ? 2u : 0u);
    }
    // The current map is static and outlives the cases above, so it is cleared last. Even the form
    // that ignores the grid needs a map.
    Map2D::CurrentMap = nullptr;
    hero->WalkTo3({1, 1, 0});
    EXPECT_FALSE(hero->isPathing()) << "no map, no walk";
}

TEST_F(Map2DWalkerTest, TurnsTowardItsMotionAndFliesAboveItsDepth) {
    hero->SetFlyOffset(2);
    hero->Warp({0.5f, 3.5f, 0});
    // The fly offset is taken off the depth: a hero at y = 3.5 gets 1.5.
    EXPECT_FLOAT_EQ(hero->transform()->position().z, 3.5f - 2);
    const auto yaw = [&] { return hero->rotateTransform->localEulerAngles().y; };
    hero->WalkTo(0.5f, 6.5f, 0.01f, true);
    world.Step(40);
    EXPECT_NEAR(yaw(), 0, 0.5f) << "up the map is ahead";
    hero->WalkTo(9.5f, 6.5f, 0.01f, true);
    // Two frames are enough to begin the turn from 0 to 90 degrees but not to end it, so the yaw
    // must lie strictly between.
    world.Step(2);
    EXPECT_GT(yaw(), 0.5f) << "turning takes frames";
    EXPECT_LT(yaw(), 89.5f);
    world.Step(40);
    EXPECT_NEAR(yaw(), 90, 0.5f) << "to the right";
    EXPECT_EQ(hero->rotateTransform->localEulerAngles().x, 0);
    // After 42 frames the hero has gone about 4.2 of its 9 units and is still walking, so this
    // checks the depth in motion: 6.5 less 2.
    EXPECT_NEAR(hero->transform()->position().z, 6.5f - 2, 1e-4f);
}

TEST_F(Map2DWalkerTest, DisablingStopsTheWalkAndAnUnreachableGoalStartsNone) {
    hero->WalkTo(9.5f, 0.5f, 0.01f, true);
    world.Step(10);
    hero->SetEnabled(false);
    const Vector3 stopped = hero->transform()->position();
    EXPECT_FALSE(hero->isPathing());
    world.Step(10);
    EXPECT_EQ(hero->transform()->position(), stopped);
    EXPECT_THAT(events, ElementsAre("start Hero")) << "no end is told";

    // A searched walk whose answer would come while disabled is never heard.
    hero->SetEnabled(true);
    hero->WalkTo(2.5f, 3.5f, 0.01f, false);
    hero->SetEnabled(false);
    world.Step(5);
    // Enabled again before the check, so that an answer that was merely held back while disabled
    // would show up as a walk now.
    hero->SetEnabled(true);
    world.Step(5);
    EXPECT_FALSE(hero->isPathing());

    // Into the wall at (1, 1): the search answers with an error.
    hero->WalkTo(1.5f, 1.5f, 0.01f, false);
    world.Step(5);
    EXPECT_FALSE(hero->isPathing());
    // The one start belongs to the first walk. Neither the dropped search nor the failed one adds
    // an event, and the failed one is not logged as an error either.
    EXPECT_THAT(events, ElementsAre("start Hero"));
    EXPECT_EQ(hero->transform()->position(), stopped);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
