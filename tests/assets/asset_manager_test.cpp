/*
 * Tests AssetManager from the caller's side: the fixture's small content is packed into bundles,
 * loaded blocking or by callback, fetched through a fake resource checker, and released again.
 * Objects come back as return values or through Collect, which fills delivered once the world has
 * been stepped. Content must be written before Start, which packs it. Tests that call Pack
 * themselves do so to damage the packed files before StartPacked reads them.
 */
#include <random>

#include "assets/asset_fixture.h"
#include "engine/content/resources.h"

namespace {

class Facade : public AssetFixture {};

/// A file list in which every file is missing until its download is let through.
struct SlowDownloads final : IResourceChecker {
    bool HasFileList() const override { return true; }
    bool CheckResourceExist(const std::string& path, bool localExist) override {
        asked = {path};
        // Without localExist the file list alone answers, so the result is true even before the
        // download. With it, the answer follows present.
        return present || !localExist;
    }
    bool CheckResourceExist(const std::vector<std::string>& pathList, std::function<void(bool)> callback,
                            bool checkOnly) override {
        asked = pathList;
        // Only a real request for a missing file waits for Finish. A mere check, or a file already
        // present, is answered before this call returns.
        present || checkOnly ? callback(present) : waiting.push_back(callback);
        return present;
    }
    // The order matters: present is set first so that a callback which asks again sees the new
    // state, and the list is emptied before the loop so that a callback may queue another request
    // without disturbing the iteration.
    void Finish(bool succeeded) {
        present = succeeded;
        for (const auto& callback : std::exchange(waiting, {})) callback(succeeded);
    }

    bool present = false;
    std::vector<std::string> asked;
    std::vector<std::function<void(bool)>> waiting;
};

TEST_F(Facade, BlockingLoadGivesANewCloneWithItsReferences) {
    content.Start();
    const auto first = AssetManager::LoadAsset(kHero, true).As<GameObject>();
    // Backslash, upper case and the lack of an extension must all lead to the same template as
    // kHero.
    const auto second = AssetManager::LoadAsset("actors\\HERO", {5, 0, 0}, Quaternion(), true).As<GameObject>();

    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "Hero");
    EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(second->transform()->position(), Vector3(5, 0, 0));
    // Clones share the texture: the sprite points at the very object that a direct load of the
    // picture returns.
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->sprite->texture.get(), AssetManager::LoadAsset(kFace, true).get());

    // The clones have to keep their texture usable after the bundle loaders are gone, so an
    // instance does not depend on its loader staying around.
    AssetManager::GC(true);
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty());
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->sprite->texture->width(), 4);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Facade, CallbacksGetTheirOwnClonesAfterTheUpdates) {
    content.Start();
    LoaderDelgate handle;
    for (const float x : {1.0f, 2.0f}) {
        EXPECT_FALSE(AssetManager::LoadAsset(kHero, "", Collect(), handle, {x, 0, 0}, Quaternion()));
    }
    EXPECT_FALSE(AssetManager::LoadAsset(kHero)) << "it is loading for somebody else";
    // The call writes handle anew, so it now names this third request alone. The unload below
    // withdraws just that one, which leaves the two deliveries with x 1 and 2.
    AssetManager::LoadAsset(kHero, "", Collect(), handle);
    AssetManager::UnLoadAsset(kHero, true, false, handle);
    content.Settle();

    ASSERT_EQ(delivered.size(), 2);
    EXPECT_EQ(delivered[0].As<GameObject>()->transform()->position().x, 1);
    EXPECT_EQ(delivered[1].As<GameObject>()->transform()->position().x, 2);

    // Once the asset is loaded, the call returns the shared template at once, but the callback
    // still waits for the next step and then gets a clone that lives in a scene.
    const auto asset = AssetManager::LoadAsset(kHero, "", Collect()).As<GameObject>();
    EXPECT_FALSE(asset->scene().IsValid()) << "the template itself";
    EXPECT_EQ(delivered.size(), 2);
    content.Step();
    EXPECT_TRUE(delivered.at(2).As<GameObject>()->scene().IsValid());
}

TEST_F(Facade, QueueGroupsByObjectAndOutlastsBadCallbacks) {
    AsyncCallQueue queue;
    std::string order;
    const auto note = [&](char mark) { return [&, mark](auto&, auto) { order += mark; }; };
    const auto text = std::make_shared<TextAsset>();
    // This callback runs first and queues mark 4 in the middle of a check, so the queue must
    // accept additions while it is being worked through.
    queue.AddAsynCall("a", text, [&](auto&, auto) { queue.AddAsynCall("c", nullptr, note('4')); });
    queue.AddAsynCall("a", nullptr, note('3'));
    queue.AddAsynCall("a", text, note('1'));
    queue.AddAsynCall("a", text, [](auto&, auto) { throw Exception("no"); });
    queue.AddAsynCall("a", text, note('2'));
    queue.AddAsynCall("a", text, nullptr);
    // The text group runs together: the adding callback, then 1, then the throw, which reaches the
    // caller. The next check resumes behind the thrower with 2, skips the empty callback, and goes
    // on to 3 and 4 of the null object.
    EXPECT_THROW(queue.CheckAsynCall(), Exception);
    EXPECT_EQ(order, "1");
    queue.CheckAsynCall();
    EXPECT_EQ(order, "1234");

    // This callback queues itself again whenever it runs. A check that also worked through what is
    // added meanwhile would never return, so additions have to wait for a later check, and mark 5
    // must still get its turn, once.
    const AssetCallback retry = [&](auto& path, auto) { queue.AddAsynCall(path, nullptr, retry); };
    queue.AddAsynCall("gone", nullptr, retry);
    queue.AddAsynCall("b", nullptr, note('5'));
    queue.CheckAsynCall();
    queue.CheckAsynCall();
    EXPECT_EQ(order, "12345");
}

TEST_F(Facade, FetchesWhatIsMissingAndCallsBackOnce) {
    content.Start();
    const auto downloads = std::make_shared<SlowDownloads>();
    AssetManager::SetResourceChecker(downloads);
    EXPECT_TRUE(AssetManager::CheckAssetExist(kParty));
    EXPECT_FALSE(AssetManager::CheckAssetExist(kParty, true));
    // A blocking load cannot wait for a download, so it gives null, yet it asks for the bundle and
    // everything below it: party needs hero, and hero needs face.
    EXPECT_FALSE(AssetManager::LoadAsset(kParty, true));
    EXPECT_THAT(downloads->asked,
                ElementsAre("AssetBundles/actors/party.vq", "AssetBundles/actors/hero.vq", "AssetBundles/art/face.vq"));

    AssetManager::LoadAsset(kParty, "", Collect(), true);
    // A failed download must still answer the caller, with a null object, and must not spoil the
    // second attempt. Two requests therefore make exactly two deliveries.
    downloads->Finish(false);
    content.Settle();
    AssetManager::LoadAsset(kParty, "", Collect(), true);
    downloads->Finish(true);
    content.Settle();
    ASSERT_EQ(delivered.size(), 2);
    EXPECT_FALSE(delivered[0]);
    EXPECT_EQ(delivered[1].As<GameObject>()->GetComponent<Spawner>()->what->name(), "Hero");

    // With present off again, a fresh question would be answered with no, so a yes can only come
    // from the remembered result, which is also found under another letter case.
    downloads->present = false;
    EXPECT_TRUE(AssetManager::CheckAssetLoadable(ToUpper(kParty))) << "once loadable, never asked again";
    AssetManager::GC(true);
    EXPECT_THAT(Keys<AssetFileLoader>(), IsEmpty());
}

TEST_F(Facade, TimedCollectionWaitsOutTheLingerTime) {
    content.Start();
    // Long frames keep the number of steps low: 29 seconds take 116 of them.
    world.frameTime = 250ms;
    AssetManager::LoadAsset(kHero, true);
    world.Run(29s);
    EXPECT_EQ(Keys<AssetFileLoader>().size(), 1);
    // The loader is still there after 29 seconds and gone after 41. The gap leaves room for the
    // collection pass, which comes at intervals and not at the moment the linger time ends.
    world.Run(12s);
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty());

    // A negative interval turns the timed passes off, so even 60 seconds leave the loader in
    // place.
    AssetManager::GCIntervalTime = -1;
    AssetManager::LoadAsset(kHero, true);
    world.Run(60s);
    EXPECT_EQ(Keys<AssetFileLoader>().size(), 1);
}

TEST_F(Facade, LoadsScenesFromTheBuiltInListAndFromBundles) {
    // A scene outside Res goes into the built-in list, while one under Res is packed into a
    // bundle.
    content.Write("Scenes/Menu.scene", R"({"objects": [{"name": "Title"}]})");
    content.Write(
        "Res/scene/scenes/Game.scene",
        R"({"objects": [{"name": "Stage", "components": [{"$type": "Spawner", "what": "asset:Actors/Hero.template"}]}]})");
    content.Start();

    // Only the last part of the path counts for a built-in scene, and no bundle loader is made for
    // it.
    const Scene menu = AssetManager::LoadScene("anywhere/Menu");
    content.Step();
    EXPECT_EQ(menu.buildIndex(), 0);
    EXPECT_TRUE(GameObject::Find("Title"));
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty());

    // Mode -1 makes the scene loadable without opening it, so the returned scene is the invalid
    // one and unloading takes the name away again.
    EXPECT_EQ(AssetManager::LoadScene("scene/scenes/Game", {}, -1), Scene());
    EXPECT_TRUE(SceneManager::CanLoad("Game"));
    AssetManager::UnloadScene("scene/scenes/Game", true, true);
    EXPECT_FALSE(SceneManager::CanLoad("Game"));

    Scene game;
    EXPECT_EQ(AssetManager::LoadScene(
                  "scene/scenes/Game", [&](auto&, Scene scene) { game = scene; }, 1),
              Scene());
    content.Settle();
    // Dropping the bundle after the scene has opened must close neither the scene nor the template
    // that its Spawner refers to.
    AssetManager::UnloadScene("scene/scenes/Game", true, true);
    EXPECT_THAT(SceneManager::GetLoadedScenes(), ElementsAre(menu, game));
    EXPECT_TRUE(GameObject::Find("Stage")->GetComponent<Spawner>()->what);

    // The optional tells a callback that never ran (empty) from one that reported failure (false).
    std::optional<bool> outcome;
    SceneLoader::Load("scene/scenes/Lost", [&](bool isOk, Scene scene) { outcome = isOk || scene.IsValid(); });
    content.Settle();
    EXPECT_EQ(outcome, false);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Facade, ReadsRawDataFromTheIndexThenTheDownloadsThenThePackage) {
    content.Write("Res/pathconfig.asset", R"({"$type": "Zentho.Asset.PathConfig", "AssetBundleGroupFolders": "Lua&All",
        "PreloadedAssetBundles": ["Art/Face", "Lost"], "PreloadTextAssets": ["Lua/any"]})");
    content.Write("Res/Lua/UI/Bag.lua", "bundled");
    // The same file exists in a bundle and as raw data, and the bundle has to win.
    content.Write("Data/Lua/UI/Bag.lua", "shadowed");
    content.Write("Data/Lua/Main.lua", "\xEF\xBB\xBFshipped");
    content.Write("Data/Config/Items.bytes", "old");
    // Downloaded files lie under "files" and take precedence over the package, so Items reads
    // "new".
    world.folder.Write("files/Data/Config/Items.bytes", "new");
    world.folder.Write("files/Data/Config/notes.txt", "");
    content.Start();
    world.ClearLog();

    EXPECT_EQ(AssetManager::LoadDataString("Lua", "UI\\Bag.lua", ".bytes"), "bundled");
    // The leading byte order mark is handed over untouched.
    EXPECT_EQ(AssetManager::LoadDataString("Lua", "Main.lua"), "\xEF\xBB\xBFshipped");
    EXPECT_EQ(AssetManager::LoadDataString("Config", "Items"), "new");
    // An empty file gives an empty string. Only a missing one gives nullopt, and that is also the
    // only read here that logs a line.
    EXPECT_EQ(AssetManager::LoadDataString("", "Config/notes.txt", ""), "");
    EXPECT_EQ(AssetManager::LoadData("Config", "Lost"), std::nullopt);
    EXPECT_THAT(world.Lines(), ElementsAre(HasSubstr(" web request error : ")));

    AssetManager::GC(true);
    // Preloaded bundles outlast even a forced collection, and lost.vq keeps its loader although no
    // content was written for it.
    EXPECT_THAT(Keys<AssetBundleLoader>(), UnorderedElementsAre("art/face.vq", "lost.vq", "lua/lua.vq"));
}

// One start-up file to spoil: it is removed when isRemoved is set and otherwise replaced by junk.
// The two cases report different errors for the path configuration.
struct BrokenStart {
    const char* file;
    bool isRemoved;
    const char* error;
};

class StartUp : public AssetFixture, public testing::WithParamInterface<BrokenStart> {};

TEST_P(StartUp, EndsWithAReportedFailure) {
    content.Pack();
    const std::string file = world.folder.Write(std::string("package/AssetBundles/") + GetParam().file, "junk");
    if (GetParam().isRemoved) std::filesystem::remove(file);

    EXPECT_FALSE(content.StartPacked());
    EXPECT_THAT(world.Errors(), testing::Contains(HasSubstr(GetParam().error)));
}

// Cases are named by index because GoogleTest allows only letters, digits and underscores in these
// names, which rules out the file paths and messages.
INSTANTIATE_TEST_SUITE_P(, StartUp,
                         testing::Values(BrokenStart{"pathconfig.vq", true, "PathConfig Load Failed"},
                                         BrokenStart{"pathconfig.vq", false, "PathConfig Asset Load Failed"},
                                         BrokenStart{"textures/atlas_config.vq", true, "Atlas Config Load Failed"}),
                         [](const auto& given) { return std::to_string(given.index); });

TEST_F(Facade, ADamagedDownloadedManifestGivesWayToThePackagesCopy) {
    content.Pack();
    world.folder.Write("files/AssetBundles/AssetBundles", "junk");
    ASSERT_TRUE(content.StartPacked());
    EXPECT_TRUE(AssetBundleLoader::Manifest());
    EXPECT_THAT(world.Warnings(), testing::Contains(HasSubstr("so the package's copy is used")));
    // One dependency, the face bundle, proves that the package's manifest was really read and not
    // merely found.
    EXPECT_THAT(AssetBundleLoader::Load(kHero, {}, LoaderMode::Sync)->DepLoaders(), testing::SizeIs(1));
}

TEST_F(Facade, WithoutAnyManifestStartsAndLoadsBundlesWithoutDependencies) {
    content.Pack();
    world.folder.Write("package/AssetBundles/AssetBundles", "junk");
    ASSERT_TRUE(content.StartPacked());
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("AssetBundleManifest Load Failed")));

    const auto hero = AssetBundleLoader::Load(kHero, {}, LoaderMode::Sync);
    EXPECT_TRUE(hero->Bundle());
    // Dependencies are known only from the manifest, so the hero's bundle loads alone even though
    // its sprite lies in another one.
    EXPECT_THAT(hero->DepLoaders(), IsEmpty());
    EXPECT_THAT(world.Errors(), testing::SizeIs(1)) << "it is not tried again for each bundle";
}

TEST_F(Facade, WithoutForcedBundlesStartsWithThePathConfigurationAlone) {
    content.Write("Res/pathconfig.asset",
                  R"({"$type": "Zentho.Asset.PathConfig", "PreloadedAssetBundles": ["Art/Face"]})");
    // This must be set before Start, since it decides whether the preload list is followed. Here
    // the listed face bundle stays unloaded.
    AssetManager::ForceBundle = false;
    content.Start();

    std::vector<std::string> loaded;
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) loaded.push_back(bundle->name());
    EXPECT_THAT(loaded, testing::Contains("pathconfig.vq")) << "it stays loaded";
    EXPECT_THAT(loaded, testing::Not(testing::Contains("art/face.vq")));
    EXPECT_THAT(world.Infos(), testing::Contains("AssetManager Preload Finish"));
}

TEST_F(Facade, ARandomRunLeavesNothingBehind) {
    content.Start();
    // Start-up keeps some bundles loaded for good, so the end is compared with this number and not
    // with zero.
    const size_t bundlesAtStart = AssetBundle::GetAllLoadedAssetBundles().size();
    const std::string paths[] = {kHero, kParty, kFace};
    // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::vector<std::pair<std::string, LoaderDelgate>> holds;
    std::vector<Held<Object>> spawned;
    // Swaps a random element to the end and pops it, which avoids shifting the rest. The list must
    // not be empty, or the remainder would divide by zero.
    const auto takeAny = [&](auto& list) {
        std::swap(list[random() % list.size()], list.back());
        auto taken = list.back();
        list.pop_back();
        return taken;
    };
    const auto unloadOne = [&] {
        const auto [path, handle] = takeAny(holds);
        AssetManager::UnLoadAsset(path, true, random() % 2 == 0, handle);
    };

    for (int turn = 0; turn < 3000; ++turn) {
        const std::string& path = paths[random() % 3];
        switch (random() % 12) {
            // Cases 0 and 1 take a count that stays until it is given back, so they record a hold.
            // The other loads pass true and leave nothing to return.
            case 0: delivered.push_back(AssetManager::LoadAsset(holds.emplace_back(path, nullptr).first)); break;
            case 1: AssetManager::LoadAsset(path, "", Collect(), holds.emplace_back(path, nullptr).second); break;
            case 2: AssetManager::LoadAsset(path, "", Collect(), true); break;
            case 3: AssetManager::LoadAssetBundle(path, Collect(), true); break;
            case 4: spawned.push_back(ObjectPoolManager::Spawn(path, 2)); break;
            case 5: ObjectPoolManager::Recycle(spawned.empty() ? nullptr : takeAny(spawned)); break;
            case 6: ObjectPoolManager::DestroyPool(path); break;
            case 7: AssetManager::GC(true); break;
            case 8: Resources::UnloadUnusedAssets(); break;
            case 9: content.Step(); break;
            // Draws 10 and 11 both land here, so releasing a hold is as likely as taking one. With
            // none left, the turn empties the pools instead.
            default: holds.empty() ? ObjectPoolManager::DestroyAll() : unloadOne();
        }
    }
    while (!holds.empty()) unloadOne();
    ObjectPoolManager::DestroyAll();
    // Settling comes before the collection because a loader that is still loading would survive
    // it.
    content.Settle();
    AssetManager::GC(true);

    // These references do not keep their objects alive, so they can show afterwards whether
    // anything survived. They must be taken before the two owning lists are emptied.
    std::vector<Ref<Object>> everything(delivered.begin(), delivered.end());
    everything.insert(everything.end(), spawned.begin(), spawned.end());
    for (const auto& object : std::exchange(delivered, {})) Destroy(object.As<GameObject>());
    spawned.clear();
    content.Step(4);

    EXPECT_THAT(Keys<AssetFileLoader>(), IsEmpty());
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty());
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), bundlesAtStart);
    EXPECT_EQ(std::ranges::count_if(everything, [](Ref<Object> object) { return static_cast<bool>(object); }), 0);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
