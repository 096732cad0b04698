/*
 * Checks how pooled instances are handed out, parked, bounded and destroyed, using a real package
 * that `content.Start()` packs and loads. Tests keep handles to what they spawned, and a handle
 * turns false once its object is destroyed. They step the world between recycling and looking, so
 * that pending destruction has been carried out.
 */
#include "assets/asset_fixture.h"

namespace {

using Pools = ObjectPoolManager;

class ObjectPools : public AssetFixture {
protected:
    static Held<GameObject> Spawn(int maxSize = -1) { return Pools::Spawn(kHero, maxSize).As<GameObject>(); }

    /// How many of five instances survive being recycled.
    int Capacity(int maxSize) {
        // All five are out at once before the first is recycled; recycling each in turn would
        // reuse one instance and never test the bound. Parked instances are children of the
        // manager, so its child count is what was kept.
        std::vector<Held<GameObject>> instances(5);
        std::ranges::generate(instances, [&] { return Spawn(maxSize); });
        for (const auto& instance : instances) Pools::Recycle(instance);
        world.Step();
        return Pools::Instance()->transform()->childCount();
    }
};

TEST_F(ObjectPools, HandOutTheOldestParkedInstance) {
    content.Start();
    const auto first = Spawn(), second = Spawn(), third = Spawn();
    // Parked as second, third, first, so the spawns below must follow that order and not the order
    // of creation.
    for (const auto& instance : {second, third, first}) Pools::Recycle(instance);
    EXPECT_FALSE(first->activeSelf());
    DestroyImmediate(third);

    EXPECT_EQ(Spawn().get(), second.get());
    EXPECT_TRUE(second->activeInHierarchy() && !second->transform()->parent());
    EXPECT_FALSE(Spawn()) << "the destroyed one's turn";
    EXPECT_EQ(Spawn().get(), first.get());

    Pools::Recycle(first);
    Pools::Recycle(first);
    world.Step();
    EXPECT_FALSE(first);
}

TEST_F(ObjectPools, ABoundOnlyGrows) {
    content.Start();
    // A bound of 2 stays when 1 or -1 is asked for, and rises only with the 3.
    for (const auto& [asked, parked] : {std::pair{0, 0}, {2, 2}, {1, 2}, {-1, 2}, {3, 3}}) {
        EXPECT_EQ(Capacity(asked), parked) << asked;
    }
    Pools::DestroyPool(kHero);
    // A pool made without a bound has no limit, so asking for 1 afterwards does not lower it and
    // all five are kept.
    EXPECT_TRUE(Pools::CreatePool(kHero));
    EXPECT_EQ(Capacity(1), 5);
}

TEST_F(ObjectPools, DestroyingOneTakesAllItsInstancesAndHolds) {
    content.Start();
    const Held<Object> asset = AssetManager::LoadPersistentAsset(kHero, "", {}, true);
    // The asset, the constant and the plain path lead to the same pool: destroying it by the asset
    // ends all three instances.
    const auto parked = Pools::Spawn(asset), out = Pools::Spawn(kHero), other = Pools::Spawn("actors/hero");
    const auto party = Pools::Spawn(kParty);
    Pools::Recycle(parked);
    Pools::Recycle(asset);

    Pools::DestroyPool(asset);
    world.Step();
    AssetManager::GC(true);
    EXPECT_FALSE(parked || out || other);
    EXPECT_TRUE(asset && party);
    EXPECT_THAT(Keys<AssetFileLoader>(), ElementsAre("actors/party.template"));

    Pools::DestroyAll();
    world.Step();
    AssetManager::GC(true);
    EXPECT_FALSE(party);
    EXPECT_THAT(Keys<AssetFileLoader>(), IsEmpty());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(ObjectPools, ShareWhatIsNoTemplateAndRefuseWhatIsNotThere) {
    const Ref<GameObject> stray = world.NewObject();
    EXPECT_FALSE(Spawn());
    Pools::Recycle(stray);
    content.Start();
    EXPECT_FALSE(stray);

    const auto picture = Pools::Spawn(kFace, 0);
    EXPECT_EQ(Pools::Spawn(kFace).get(), picture.get());
    Pools::Recycle(picture);
    Pools::Recycle(nullptr);
    world.Step();
    EXPECT_TRUE(picture);

    EXPECT_FALSE(Pools::CreatePool("Lost"));
    EXPECT_THAT(Keys<AssetFileLoader>(), ElementsAre("art/face.png"));
}

TEST_F(ObjectPools, SurviveAnInstanceThatDestroysItsPool) {
    struct Saboteur final : Behaviour {
        // Recycling deactivates the instance, so this runs in the middle of `Recycle` and removes
        // the pool under it.
        void OnDisable() override { Pools::DestroyAll(); }
    };
    content.Start();
    const auto instance = Spawn();
    instance->AddComponent<Saboteur>();
    Pools::Recycle(instance);
    world.Step();
    EXPECT_FALSE(instance);
    EXPECT_TRUE(Spawn());
}

}  // namespace
