/*
 * Packs small content folders into bundles and loads them back through the bundle and resource
 * interfaces. The fixture registers the types and writes a common kit; a test adds its own files,
 * packs, and only then opens the result. Other tests build an archive in memory or damage its
 * bytes, to show that bad input ends in an error and leaves the rest usable. Ownership matters
 * throughout: a Held keeps an asset alive, while a Ref only watches it.
 */
#include "engine/content/asset_bundle.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "assets/packed_content.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace {

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

/// A kind of asset that neither the engine nor the packer knows.
struct Recipe final : Asset {
    // The name given here is what a document's $type must say to become a Recipe, and the fields
    // are filled from the keys of the same names.
    static void Describe(TypeBuilder<Recipe>& type) {
        type.Name("Recipe").Field("next", &Recipe::next, Stored).Field("data", &Recipe::data, Stored);
    }
    std::shared_ptr<Asset> next;
    Bytes data;
};

class Bundles : public testing::Test {
protected:
    Bundles() {
        // Types are registered before anything is packed or loaded, because assets are made by the
        // name of their type.
        RegisterRenderTypes();
        RegisterTypes<Recipe>();
        content.Write("Res/pathconfig.asset",
                      R"({"$type": "Zentho.Asset.PathConfig", "AssetBundleGroupFolders": "Kit&All"})");
        content.WritePicture("Res/Kit/Coin.png", 4, 2);
        content.Write("Res/Kit/Coin.png.import", R"({"filterMode": "Point", "sprite": {"border": [1, 1, 1, 1]}})");
        content.Write("Res/Kit/Toy.template", "{}");
    }

    // Packs what has been written so far, so a test must write its own files before calling this.
    std::string PackKit() const {
        content.Pack();
        return world.folder / "package/AssetBundles/kit/kit.vq";
    }

    static BundleEntry RecipeEntry(const std::string& name, const Json& document) {
        return {"", name, name, "Recipe", std::make_shared<Json>(document)};
    }

    // The content is built from the world, so the world must be declared first.
    TestWorld world;
    PackedContent content{world};
};

TEST_F(Bundles, GiveEachKindOfAssetByNameAndType) {
    // The three leading bytes are the UTF-8 byte order mark, which must not show up in the loaded
    // text.
    content.Write("Resources/Note.txt", "\xEF\xBB\xBFhello");
    content.Write("Res/Kit/Soup.json", R"({"$type": "Recipe", "next": "resource:note.txt"})");
    content.Write("Res/Kit/Plain.json", "[1]");
    content.Write("Res/Kit/Glow.asset", R"({"$type": "Engine.Material", "shaderName": "Additive"})");
    content.Write("Res/Kit/Rim.asset", R"({"$type": "Engine.Shader", "shaderName": "QX/Role/Xray"})");
    content.Write("Res/Kit/Dot.asset", R"({"$type": "Engine.Mesh", "vertices": [[0, 0, 1]]})");
    const auto request = AssetBundle::LoadFromFileAsync(PackKit());
    // The request is finished by a step, so its bundle is read only afterwards.
    content.Step();
    const auto bundle = request->assetBundle;
    ASSERT_TRUE(bundle);

    // One picture gives two assets under one name. Asked for by type it is a sprite; asked for
    // without one, as in the loop below, it is the texture that the sprite uses.
    const auto sprite = bundle->LoadAsset<Sprite>("coin");
    EXPECT_EQ(sprite->border, Vector4(1));
    EXPECT_EQ(sprite->texture->filterMode, FilterMode::Point);
    // Case, the kind of slash, the extension and the full path make no difference. Comparing
    // pointers shows that the same object comes back and no second copy is made.
    for (const char* name : {"COIN", "Kit\\Coin", "kit/coin.png", "assets/res/kit/coin.png"}) {
        EXPECT_EQ(bundle->LoadAsset(name).get(), sprite->texture.get()) << name;
    }
    EXPECT_EQ(AssetBundle::Resolve(sprite->address, TypeOf<Sprite>()).get(), sprite.get());
    EXPECT_EQ(bundle->LoadAllAssets(TypeOf<Sprite>()).size(), 1);
    EXPECT_EQ(bundle->LoadAsset<GameObject>("toy")->name(), "Toy");
    // A JSON file without a $type is kept as plain text.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("plain")->text(), "[1]");
    EXPECT_EQ(bundle->LoadAsset<Material>("glow")->shader()->name(), "Additive");
    EXPECT_TRUE(bundle->LoadAsset<Shader>("rim")->shading.isRim);
    EXPECT_EQ(bundle->LoadAsset<Mesh>("dot")->vertices().size(), 1);
    EXPECT_EQ(bundle->LoadAsset<Recipe>("soup")->next.get(), Resources::Load("NOTE").get());
    EXPECT_EQ(Resources::Load<TextAsset>("Note")->text(), "hello");
    // A wrong type and an unknown name both give null, and the empty log below shows that neither
    // counts as an error.
    EXPECT_FALSE(bundle->LoadAsset<Sprite>("toy") || bundle->LoadAsset("lost") || Resources::Load("lost"));
    EXPECT_THAT(world.Lines(), IsEmpty());
}

TEST_F(Bundles, UnloadingKeepsOrDestroysWhatIsHeld) {
    const std::string file = PackKit();
    for (const bool destroyAll : {false, true}) {
        const auto bundle = AssetBundle::LoadFromFile(file);
        // Held objects outlive Unload(false) but not Unload(true), which destroys them even while
        // they are held.
        const Held<Object> coin = bundle->LoadAsset("coin"), toy = bundle->LoadAsset("toy");
        // This request is still open when the bundle is unloaded. It must finish without an asset,
        // or whoever waits for it would wait for ever.
        const auto late = bundle->LoadAssetAsync("coin");
        bundle->Unload(destroyAll);
        content.Step();

        EXPECT_EQ(static_cast<bool>(coin), !destroyAll);
        EXPECT_EQ(static_cast<bool>(toy), !destroyAll);
        EXPECT_TRUE(late->isDone() && !late->asset);
        EXPECT_THAT(AssetBundle::GetAllLoadedAssetBundles(), IsEmpty());
    }
}

TEST_F(Bundles, UnusedAssetsAreFreedAndCanBeHadAgain) {
    const auto bundle = AssetBundle::LoadFromFile(PackKit());
    const Held<Texture> held = bundle->LoadAsset<Texture>("coin");
    // These are only references, so nothing keeps the sprite and the toy alive when unused assets
    // are freed.
    const Ref<Object> sprite = bundle->LoadAsset<Sprite>("coin"), toy = bundle->LoadAsset("toy");
    EXPECT_TRUE(sprite && toy);

    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(sprite || toy);
    // The sprite is made anew but must take up the texture that was held all along, not load a
    // second one.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("coin")->texture.get(), held.get());
    EXPECT_TRUE(bundle->LoadAsset("toy"));
}

TEST_F(Bundles, NoDamageGoesUnnoticed) {
    PackKit();
    const Bytes whole = ToBytes(world.folder.Read("package/AssetBundles/kit/kit.vq"));
    // A damaged file passes if it is refused, or if what was read writes out to the undamaged
    // bytes again. Anything read differently without an exception fails.
    const auto readsAsWholeOrNotAtAll = [&](const Bytes& file) {
        try {
            return BundleArchive::Read(file).Write() == whole;
        } catch (const std::exception&) {
            return true;
        }
    };
    // Each length short of the whole must be refused, from zero bytes up, and each byte in turn
    // gets one bit flipped.
    for (size_t place = 0; place < whole.size(); ++place) {
        EXPECT_ANY_THROW(BundleArchive::Read(ByteView(whole).first(place)));
        Bytes damaged = whole;
        damaged[place] ^= 0x10;
        EXPECT_TRUE(readsAsWholeOrNotAtAll(damaged)) << place;
    }
}

TEST_F(Bundles, HostileEntriesFailOneByOne) {
    // One entry refers to itself, one lacks the asset: prefix, one names a type that is no asset,
    // and one carries raw bytes instead of a document.
    BundleArchive archive{"hostile",
                          {RecipeEntry("self", {{"next", "asset:self"}}),
                           RecipeEntry("bare", {{"next", "self"}}),
                           {"", "part", "part", "Engine.Transform"},
                           {"", "raw", "raw", "Recipe", nullptr, std::make_shared<Bytes>(3, 7)}}};
    // Entry 0 leads to 1, 1 to 2 and so on for 2000 links. Following them without a limit could
    // use up the stack.
    for (int link = 0; link < 2000; ++link) {
        archive.entries.push_back(RecipeEntry(std::to_string(link), {{"next", Format("asset:{0}", link + 1)}}));
    }
    const auto bundle = AssetBundle::LoadFromMemory(archive.Write());

    for (const char* name : {"self", "bare", "part", "0"}) EXPECT_FALSE(bundle->LoadAsset(name));
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("refers to itself"), HasSubstr("\"asset:\""),
                                            HasSubstr("no kind of asset"), HasSubstr("too long a chain")));
    // The raw entry still loads after four failures in the same bundle, and its bytes land in
    // data.
    EXPECT_THAT(bundle->LoadAsset<Recipe>("raw")->data, ElementsAre(7, 7, 7));
}

TEST_F(Bundles, BuiltInScenesStandInTheOrderOfTheirList) {
    // Only Title is listed. It gets index 0 though Credits was written first and sorts first, and
    // the unlisted scene follows it.
    content.Write("Resources/PathConfig.json", R"({"AssetBundleExt": ".vq", "BuildScenes": "Title"})");
    for (const char* file : {"Scenes/Credits.scene", "Scenes/Title.scene"}) content.Write(file, R"({"objects": []})");
    // Before packing there is nothing to open, and that is reported as false, not thrown.
    EXPECT_FALSE(Resources::Open());
    content.Pack();
    ASSERT_TRUE(Resources::Open());

    EXPECT_EQ(SceneManager::LoadScene("Title").buildIndex(), 0);
    EXPECT_EQ(SceneManager::LoadScene("Credits").buildIndex(), 1);
}

}  // namespace
