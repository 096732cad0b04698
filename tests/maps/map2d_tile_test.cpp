/*
 * Exercises the tiles that show a 2D map's pictures: the pool they are taken from, and loads that
 * overlap, fail or are overtaken by a newer request. The fixture writes its extra pictures before
 * content.Start(), then tests take tiles with Get, ask for pictures with Load and let Settle or
 * single frames bring the answers in. The pool, its root object and the limit on loads at once are
 * shared between tiles, so the order of Recycle, Load and Step is part of what is checked. A
 * renderer that is still disabled means that the tile has no picture to show.
 */
#include "assets/asset_file_loader.h"
#include "maps/map_fixture.h"

namespace {

class Map2DTileTest : public MapFixture {
protected:
    Map2DTileTest() {
        for (const char* name : {"tile_Caps_1_1", "tile_Caps_1_10"})
            content.WritePicture(Format("Res/Scene/Map2d/Caps/tilemap/{0}.png", name));
        for (int x = 0; x < kFarTiles; ++x) content.WritePicture(FarPicture(x, true));
        content.Start();
    }

    // Three times the limit, so that one third of the tiles can start loading while the other two
    // thirds have to wait.
    static constexpr int kFarTiles = 3 * Map2DTile::kLoadsAtOnce;
    // Files are written with the Res/ prefix and asked for without it, so the same picture needs
    // both forms.
    static std::string FarPicture(int x, bool source = false) {
        return Format("{0}Scene/Map2d/far/tilemap/tile_far_{1}_0.png", source ? "Res/" : "", x);
    }

    static constexpr const char* kPicture11 = "Scene/Map2d/demo/tilemap/tile_demo_1_1.png";
    static constexpr const char* kPicture21 = "Scene/Map2d/demo/tilemap/tile_demo_2_1.png";
};

TEST_F(Map2DTileTest, HandsOutTheLastRecycledTileFirst) {
    const auto a = Map2DTile::Get(true), b = Map2DTile::Get(true);
    a->Recycle();
    b->Recycle();
    // Recycling a tile that is already pooled has to change nothing; if b were in the pool twice,
    // two later calls of Get would hand the same tile to two owners.
    b->Recycle();
    EXPECT_EQ(Map2DTile::pooled(), 2u) << "recycling twice pools once";
    EXPECT_EQ(Map2DTile::Get(true), b);
    EXPECT_EQ(Map2DTile::Get(true), a);
    EXPECT_FALSE(a->isRecycle);
    EXPECT_EQ(a->transform->parent(), Map2DTile::mapTileTrans);
    EXPECT_FALSE(Map2DTile::mapTileGo->activeSelf());

    a->Recycle();
    const auto own = Map2DTile::Get(false);
    EXPECT_NE(own, a) << "Get(false) never takes from the pool";
    own->Recycle();
    EXPECT_FALSE(own->gameObject) << "and such a tile is destroyed";
    EXPECT_EQ(Map2DTile::pooled(), 1u);

    // Only a is in the pool here, so its object shows whether clearing the pool also destroys what
    // was in it.
    Map2DTile::Destroy();
    world.Step();
    EXPECT_EQ(Map2DTile::pooled(), 0u);
    EXPECT_FALSE(a->gameObject);
}

TEST_F(Map2DTileTest, APooledTileWhoseObjectIsGoneIsNotHandedOut) {
    // As when a scene change takes the pool root with it.
    const auto tile = Map2DTile::Get(true);
    tile->Recycle();
    Engine::Destroy(Map2DTile::mapTileGo);
    world.Step();
    // Get comes upon the entry whose object is gone, drops it and makes a new tile, which is why
    // the pool is at 0 afterwards and not at 1.
    const auto fresh = Map2DTile::Get(true);
    EXPECT_NE(fresh, tile);
    ASSERT_TRUE(fresh->gameObject);
    EXPECT_EQ(Map2DTile::pooled(), 0u);
}

TEST_F(Map2DTileTest, ShowsOnlyThePictureAskedForLast) {
    const auto tile = Map2DTile::Get(true);
    const auto renderer = tile->gameObject->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->enabled());
    tile->Load(kPicture11, false);
    EXPECT_TRUE(tile->holdsLoader());
    // Replaces the first request while it is still loading. The answer for tile_demo_1_1 may come
    // in after this call and must not be shown.
    tile->Load(kPicture21, false);
    content.Settle();
    ASSERT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->material()->mainTexture()->name(), "tile_demo_2_1");
    // Clamping keeps a tile's edge from blending with the opposite edge of its own picture, which
    // would show as seams between neighbours.
    EXPECT_EQ(renderer->material()->mainTexture()->wrapMode, TextureWrapMode::Clamp);

    tile->Load(kPicture11, true);
    EXPECT_FALSE(tile->holdsLoader()) << "a picture loaded at once holds no loader";
    EXPECT_EQ(renderer->material()->mainTexture()->name(), "tile_demo_1_1");

    // A map name with capitals, and a picture whose name holds another's.
    for (const char* name : {"tile_Caps_1_10", "tile_Caps_1_1"}) {
        // The longer name goes first: with tile_Caps_1_10 already loaded, a lookup that matched
        // only part of a name could return it for tile_Caps_1_1.
        tile->Load(Format("Scene/Map2d/Caps/tilemap/{0}.png", name), false);
        content.Settle();
        EXPECT_EQ(renderer->material()->mainTexture()->name(), name);
    }
}

TEST_F(Map2DTileTest, ARecycledTileGivesItsLoaderBackAndIgnoresTheLateAnswer) {
    const auto tile = Map2DTile::Get(true);
    tile->Load(kPicture11, false);
    tile->Recycle();
    EXPECT_FALSE(tile->holdsLoader());
    EXPECT_TRUE(tile->loadPath.empty());
    // Lets the load that was under way at the time of recycling finish, so that the checks below
    // run after its answer and not before it.
    content.Settle();
    EXPECT_FALSE(tile->gameObject->GetComponent<MeshRenderer>()->enabled());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map2DTileTest, ManyBackgroundLoadsAtOnceAllArrive) {
    // Each tile asks while the others are still loading; one gives its picture up half way, and another tile asks
    // for that picture again before the first answer is in.
    std::vector<std::shared_ptr<Map2DTile>> tiles;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            tiles.push_back(Map2DTile::Get(true));
            tiles.back()->Load(Format("Scene/Map2d/demo/tilemap/tile_demo_{0}_{1}.png", x, y), false);
            // Without waiting for the loading thread, so that the loads overlap as they do on a device.
            world.Step();
        }
    tiles.front()->Recycle();
    const auto again = Map2DTile::Get(false);
    again->Load("Scene/Map2d/demo/tilemap/tile_demo_0_0.png", false);
    content.Settle();

    // The recycled tile has no picture any more, so the tile that asked for the same picture again
    // takes its place in the checks.
    tiles.front() = again;
    for (const auto& tile : tiles) {
        const auto renderer = tile->gameObject->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer->enabled()) << tile->loadPath;
        // The path a tile asked for must contain the name of the texture it shows. With x up to 3
        // and y up to 2 no name is part of another, so a mixed-up answer cannot pass.
        EXPECT_THAT(tile->loadPath, HasSubstr(renderer->material()->mainTexture()->name()));
    }
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map2DTileTest, ATileDroppedBeforeItsTurnNeverReachesTheLoadingThread) {
    // The camera jumps: every tile of the old view asked for its picture in the same frame, and all but the last are
    // dropped before the loading thread could get to them.
    std::vector<std::shared_ptr<Map2DTile>> tiles;
    for (int x = 0; x < kFarTiles; ++x) {
        tiles.push_back(Map2DTile::Get(true));
        tiles.back()->Load(FarPicture(x), false);
    }
    const auto wanted = tiles.back();
    EXPECT_TRUE(wanted->waiting());
    // Drops the tiles that are loading as well as those that wait, and leaves the last one as the
    // only tile that still wants a picture.
    for (size_t i = 0; i + 1 < tiles.size(); ++i) tiles[i]->Recycle();
    EXPECT_TRUE(wanted->waiting()) << "until the frame has dropped all that it drops";
    world.Step();
    EXPECT_FALSE(wanted->waiting()) << "the dropped tiles made way in the next frame";
    EXPECT_TRUE(wanted->holdsLoader());

    content.Settle();
    const auto renderer = wanted->gameObject->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->material()->mainTexture()->name(), Format("tile_far_{0}_0", kFarTiles - 1));
    // The first kLoadsAtOnce pictures may have begun to load and are left out, as is the last,
    // which was wanted. For those in between there must be no loader at all.
    for (int x = Map2DTile::kLoadsAtOnce; x + 1 < kFarTiles; ++x)
        EXPECT_EQ(Zentho::Asset::AbstractResourceLoader::GetLoader<Zentho::Asset::AssetFileLoader>(FarPicture(x), true),
                  nullptr)
            << FarPicture(x);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Map2DTileTest, PicturesThatFailToLoadMakeWayForTheRest) {
    std::vector<std::shared_ptr<Map2DTile>> missing;
    // Exactly as many missing pictures as may load at once, so the good picture can get its turn
    // only if a failed load frees its place.
    for (int x = 0; x < Map2DTile::kLoadsAtOnce; ++x) {
        missing.push_back(Map2DTile::Get(true));
        missing.back()->Load(Format("Scene/Map2d/none/tilemap/tile_none_{0}_0.png", x), false);
    }
    const auto wanted = Map2DTile::Get(true);
    wanted->Load(FarPicture(0), false);
    EXPECT_TRUE(wanted->waiting());
    content.Settle();
    EXPECT_FALSE(wanted->waiting());
    const auto renderer = wanted->gameObject->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->material()->mainTexture()->name(), "tile_far_0_0");
    EXPECT_FALSE(missing.front()->gameObject->GetComponent<MeshRenderer>()->enabled()) << "a failure stays blank";
}

}  // namespace

namespace {

// Looks at root objects only, and compares whole names. A count rather than a yes or no also tells
// how many copies were left behind.
size_t RootsNamed(std::string_view name) {
    const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    return std::ranges::count_if(roots, [&](const auto& root) { return root->name() == name; });
}

TEST_F(Map2DTileTest, APathThatNamesATemplateIsAnErrorAndLeavesNoCopy) {
    for (const bool sync : {true, false}) {
        const auto tile = Map2DTile::Get(true);
        // The path names a template and not a picture. Both ways of loading are tried, as each has
        // to reject the result and clean up after it.
        tile->Load("Effects/Glow.template", sync);
        content.Settle();
        world.Step();
        EXPECT_EQ(RootsNamed("Glow"), 0u) << sync;
        EXPECT_FALSE(tile->gameObject->GetComponent<MeshRenderer>()->enabled());
        // The pool hands out the last recycled tile first, so the second round runs on this same
        // tile.
        tile->Recycle();
    }
    // One error for each round: a tile that reported twice, or only when loading at once, would
    // fail here.
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("Effects/Glow.template"), HasSubstr("Effects/Glow.template")));
}

}  // namespace
