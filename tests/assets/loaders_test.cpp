/*
 * Tests the loaders beneath AssetManager: how they are shared by path, counted, revived, collected
 * and disposed, and how they treat dependencies and broken content. A load adds a reference and
 * Release gives it back. At zero a loader lingers until a collection takes it, and a new load
 * before then revives it. Asset loaders hold bundle loaders, which in turn hold those of their
 * dependencies, so the tests often look at the remaining keys after a forced collection.
 */
#include <nlohmann/json.hpp>

#include "assets/asset_fixture.h"
#include "assets/audio_loader.h"
#include "assets/loader_debugger.h"
#include "engine/content/bundle_archive.h"

namespace {

using Loader = AbstractResourceLoader;

class Loaders : public AssetFixture {
protected:
    /// Four 16-bit samples of one channel at 8 kHz.
    static constexpr char kWave[] =
        "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0"
        "data\x08\0\0\0\1\0\xff\xff\xff\x7f\0\x80";
};

TEST_F(Loaders, AreSharedCountedAndRevived) {
    content.Start();
    const auto loader = AssetFileLoader::Load(kFace, {}, LoaderMode::Sync);
    bool calledAtOnce = false;
    // Another spelling of the path finds the same loader. It has already finished, so the callback
    // runs inside this call, and the count is now 2.
    EXPECT_EQ(AssetFileLoader::Load("art\\FACE.png", [&](bool isOk, auto&) { calledAtOnce = isOk; }), loader);
    EXPECT_TRUE(calledAtOnce);
    EXPECT_EQ(loader->Url(), kFace);
    EXPECT_EQ(Loader::GetLoader<AssetBundleLoader>(kFace)->Url(), "art/face.vq");

    loader->Release();
    loader->DisposeImmediately();
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty()) << "a held loader only gives its bundle back";
    loader->Release();
    // The count had dropped to 0, and this load brings the same object back with a count of 1, so
    // even a forced collection finds nothing to take.
    EXPECT_EQ(AssetFileLoader::Load(kFace), loader);
    EXPECT_FALSE(Loader::DoGarbageCollect(true));

    loader->Release();
    // One release too many takes the count to -1, which is reported and set back to 0. The loader
    // stays usable, as the next load shows.
    loader->Release();
    AssetFileLoader::Load(kFace)->Release();
    // An ordinary collection respects the linger time, while a forced one does not.
    EXPECT_FALSE(Loader::DoGarbageCollect());
    EXPECT_TRUE(Loader::DoGarbageCollect(true));
    EXPECT_TRUE(loader->IsDisposed());

    AssetManager::UnLoadAsset(kFace);
    EXPECT_FALSE(AssetManager::LoadAsset(""));
    EXPECT_THAT(world.Errors(), ElementsAre("[incorrect RefCount = -1, AssetFileLoader : Art/Face.png",
                                            "RefCount fix to 0 : Art/Face.png", "GetLoader not find : art/face.png",
                                            "[Zentho.Asset.AssetFileLoader:AutoNew]url为空"));
}

TEST_F(Loaders, ACallbackThatCancelsItselfSkipsNobodyElse) {
    content.Start();
    std::string order;
    const LoaderDelgate cancelled = [&](bool, auto&) { order += 'x'; };
    // The callback refers to itself in order to withdraw while the list of callbacks is being run.
    // That must neither skip the next one, which adds 2, nor let the withdrawn one add x.
    const LoaderDelgate first = [&](bool, auto&) {
        order += '1';
        AssetManager::UnLoadAsset(kFace, true, false, first);
        AssetManager::UnLoadAsset(kFace, true, false, cancelled);
    };
    AssetFileLoader::Load(kFace, first);
    AssetFileLoader::Load(kFace, [&](bool, auto&) { order += '2'; });
    AssetFileLoader::Load(kFace, cancelled);
    content.Settle();
    EXPECT_EQ(order, "12");
}

TEST_F(Loaders, OneThatIsLoadingOutlastsACollectionButNotForcedDisposal) {
    content.Start();
    const auto loader = AssetFileLoader::Load(kParty, [](bool, auto&) { ADD_FAILURE(); });
    // The count is 0 from here on, but a load in progress is not collected. Only the forced
    // disposal ends it, and the callback must then stay silent.
    loader->Release();
    AssetManager::GC(true);
    EXPECT_FALSE(loader->IsDisposed());

    loader->DisposeImmediately(true);
    content.Settle();
    AssetManager::GC(true);
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty());
}

TEST_F(Loaders, ABlockingLoadWaitsForADependencyThatIsLoading) {
    content.Start();
    AssetBundleLoader::Load(kFace);
    const auto hero = AssetFileLoader::Load(kHero, {}, LoaderMode::Sync);
    // The face bundle was already loading in the background, and a blocking load cannot hurry it,
    // so the hero completes only after settling.
    EXPECT_FALSE(hero->IsCompleted());
    content.Settle();
    EXPECT_TRUE(hero->IsSuccess());
    // One count belongs to the direct load and one to the hero, which depends on the bundle.
    EXPECT_EQ(Loader::GetLoader<AssetBundleLoader>(kFace)->RefCount(), 2);
}

TEST_F(Loaders, TakeTheNamedObjectAndDropListedBundlesAtOnce) {
    content.Write("Res/pathconfig.asset", R"({"$type": "Zentho.Asset.PathConfig",
        "AssetBundleGroupFolders": "Notes&All", "ImmediatelyDisposeBundles": ["notes/"]})");
    content.Write("Res/Notes/a/Read.txt", "first");
    content.Write("Res/Notes/b/Read.txt", "second");
    content.Write("Res/Notes/Other.txt", "other");
    content.Start();

    // One bundle holds two files named Read. The full path picks the right one, a path that fits
    // neither falls back to the first of that name, and an explicit asset name wins over the path.
    EXPECT_EQ(AssetManager::LoadAsset("Notes/b/Read.txt").As<TextAsset>()->text(), "second");
    EXPECT_EQ(AssetManager::LoadAsset("Notes/Read.asset").As<TextAsset>()->text(), "first");
    EXPECT_EQ(AssetManager::LoadAsset("Notes/any", "OTHER").As<TextAsset>()->text(), "other");
    EXPECT_FALSE(AssetManager::LoadAsset("Notes/None"));
    // No collection was run: bundles under a listed prefix go as soon as their load is done.
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Loaders, ASoundClipKeepsItsBundle) {
    // The wave data contains zero bytes, so its length is given explicitly, less the terminator
    // that the literal adds.
    content.Write("Res/Ding.wav", {kWave, sizeof kWave - 1});
    content.Start();
    std::shared_ptr<AudioClip> clip;
    const auto loader = AudioLoader::Load("Ding.wav", [&](bool, auto loaded) { clip = loaded; });
    content.Settle();

    ASSERT_TRUE(clip);
    EXPECT_THAT(clip->pcm(), ElementsAre(1, -1, 32767, -32768));
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000);
    loader->Release();
    AssetManager::GC(true);
    EXPECT_THAT(Keys<AssetFileLoader>(), IsEmpty());
    // The clip's bundle stays although the loader was released and collected.
    EXPECT_THAT(Keys<AssetBundleLoader>(), ElementsAre("ding.vq"));
}

TEST_F(Loaders, BadContentFailsItsOwnLoadOnly) {
    content.Write("Res/Blot.png", "no picture");
    content.Start();
    const std::string whole = world.folder.Read("package/AssetBundles/art/face.vq");
    // Half a bundle in the download folder hides the whole one in the package.
    world.folder.Write("files/AssetBundles/art/face.vq", whole.substr(0, whole.size() / 2));

    AssetManager::LoadAsset(kFace, "", Collect(), true);
    content.Settle();
    EXPECT_FALSE(delivered.at(0));
    EXPECT_THAT(world.Warnings(), testing::Contains("Load AssetBundle failed : art/face.vq"));
    // The hero's own bundle is sound, but its sprite cannot be resolved, so the load fails and the
    // error names the component's field.
    EXPECT_FALSE(AssetManager::LoadAsset(kHero, true));
    EXPECT_FALSE(AssetManager::LoadAsset("Blot.png", true));
    EXPECT_THAT(world.Errors(),
                ElementsAre("[AssetFileLoader]Load BundleLoader Failed(Error) when Finished: Art/Face.png",
                            HasSubstr("Actors/Hero.template: components[0].sprite"), HasSubstr("Blot.png: ")));

    // Removing the file uncovers the package's copy, and the collection clears away the loaders of
    // the failed attempts, so the next load starts afresh.
    std::filesystem::remove(world.folder / "files/AssetBundles/art/face.vq");
    AssetManager::GC(true);
    EXPECT_TRUE(AssetManager::LoadAsset(kHero));
}

TEST_F(Loaders, ABundleOnACycleFails) {
    content.Pack();
    // Party and hero need each other, which must fail instead of waiting forever. The face lists
    // itself in another case and an empty name, and both entries have to be ignored.
    const Json cycle = ParseJson(R"({"dependencies": {"actors/party.vq": ["actors/hero.vq"],
        "actors/hero.vq": ["actors/party.vq"], "art/face.vq": ["ART/face.vq", ""]}})",
                                 "");
    const BundleArchive manifest{
        "AssetBundles",
        {{"", "m", "AssetBundleManifest", "Engine.AssetBundleManifest", std::make_shared<Json>(cycle)}}};
    world.folder.Write("files/AssetBundles/AssetBundles", AsText(manifest.Write()));
    ASSERT_TRUE(content.StartPacked());

    EXPECT_FALSE(AssetManager::LoadAsset(kParty, true));
    EXPECT_THAT(world.Warnings(), ElementsAre("Load AssetBundle failed : actors/party.vq"));
    EXPECT_TRUE(AssetManager::LoadAsset(kFace, true));
    AssetManager::GC(true);
    EXPECT_THAT(Keys<AssetBundleLoader>(), IsEmpty());
}

TEST_F(Loaders, OnTheWebBundlesComeByRequestAndScenesNeverBlock) {
    Application::platform = RuntimePlatform::WebPlayer;
    content.Write("Res/Game.scene", R"({"objects": []})");
    content.Write("Data/a.bytes", "");
    content.Start();

    EXPECT_TRUE(AssetManager::LoadAsset(kHero));
    // The file exists, but raw data cannot be read in a blocking way on this platform, so the
    // result is nullopt and not an empty string.
    EXPECT_EQ(AssetManager::LoadData("", "a"), std::nullopt);
    EXPECT_EQ(AssetManager::LoadScene("Game"), Scene());
    EXPECT_TRUE(world.RunUntil([] { return SceneManager::GetActiveScene().name() == "Game"; }));
}

TEST_F(Loaders, AreMirroredInEditorModeOnly) {
    content.Start();
    EXPECT_FALSE(FindObjectOfType<LoaderDebugger>());

    Application::isEditor = true;
    AssetManager::LoadAsset(kParty);
    AssetManager::LoadAsset(kFace);
    Loader::GetLoader<AssetFileLoader>(kFace)->SetDesc("note");
    content.Step();
    EXPECT_TRUE(GameObject::Find("__LoadedAssetDebugger__/AssetBundle(3)"));
    // The picture has 4 by 2 pixels of 4 bytes, which makes 32 bytes, or 0.03125 KB.
    EXPECT_EQ(GameObject::Find("Texture(1)")->GetComponentInChildren<LoadedAssetDebugger>()->MemorySize, "0.03125KB");
    const auto bundles = GameObject::Find("__ResourceLoaderDebuger__/AssetBundleLoader(3)");
    // The last entry is the face bundle, counted once for the hero and once for its own load.
    EXPECT_EQ(bundles->GetComponentsInChildren<LoaderDebugger>().back()->RefCount, 2);
    EXPECT_EQ(GameObject::Find("AssetFileLoader(2)")->transform()->GetChild(1)->name(),
              "AssetFileLoader-art/face.png-note");

    AssetManager::UnLoadAsset(kParty, true, true);
    content.Step();
    // Unloading the party also frees the hero's bundle, while the face remains through its own
    // load.
    EXPECT_EQ(bundles->name(), "AssetBundleLoader(1)");
    EXPECT_EQ(GameObject::Find("AssetBundle(1)")->transform()->childCount(), 1);

    // Once the application is quitting, the mirror is left as it is, so the entry stays although
    // its loader goes.
    LoaderDebugger::IsApplicationQuit = true;
    AssetManager::UnLoadAsset(kFace, true, true);
    content.Step();
    EXPECT_EQ(bundles->transform()->childCount(), 1);
}

}  // namespace

TEST_F(Loaders, BundleAndSceneLoadersLingerTheirOwnTimes) {
    content.Write("Res/scene/scenes/Game.scene", R"({"objects": []})");
    content.Start();
    // With the timed passes off, only the explicit collections below can dispose of anything.
    AssetManager::GCIntervalTime = -1;
    world.frameTime = 250ms;
    const auto bundle = AssetBundleLoader::Load("art/face.vq", {}, LoaderMode::Sync);
    const auto scene = SceneLoader::Load("scene/scenes/Game", {}, LoaderMode::Sync, -1);
    ASSERT_TRUE(bundle->IsSuccess() && scene->IsCompleted());
    bundle->Release();
    scene->Release();

    // The waits add up to 4.5, 5.5, 9.5 and 10.5 seconds. The scene loader goes between the first
    // two and the bundle loader between the last two. The pair names the bundle first.
    const std::pair<std::chrono::milliseconds, std::pair<bool, bool>> steps[] = {
        {4500ms, {false, false}}, {1000ms, {false, true}}, {4000ms, {false, true}}, {1000ms, {true, true}}};
    for (const auto& [wait, disposed] : steps) {
        world.Run(wait);
        Loader::DoGarbageCollect();
        EXPECT_EQ(std::pair(bundle->IsDisposed(), scene->IsDisposed()), disposed) << wait.count();
    }
}

TEST_F(Loaders, TheFirstBundleThatNeedsTheManifestLoadsItThere) {
    content.Pack();
    RegisterRenderTypes();
    Zentho::Utilities::SingletonInitializer::Initialize<AssetManager>();
    AssetManager::ForceBundle = false;
    // The lambda must not capture anything: it is destroyed at the end of this statement, while
    // its coroutine runs on.
    const auto starting = world.Start([]() -> Routine {
        co_yield PathConfigManager::Initialize();
        co_yield AssetManager::Initialize();
    }());
    ASSERT_TRUE(world.RunUntil([&] { return starting->isDone(); }));
    ASSERT_FALSE(AssetBundleLoader::Manifest());

    // The list starts with the bundle itself, followed by what it needs. Asking for it is what
    // loads the manifest.
    EXPECT_THAT(AssetBundleLoader::GetAllDependencies(kHero), ElementsAre("actors/hero.vq", "art/face.vq"));
    EXPECT_TRUE(AssetBundleLoader::Manifest());
    EXPECT_THAT(world.Errors(), IsEmpty());
}
