/*
 * Tests how an image component picks a sprite by name, loads the atlas bundle behind it and lets
 * that bundle go again. The fixture writes both configurations and the pictures before Start,
 * which packs them. SetSprite then starts a request, and a later step puts the sprite on the
 * SpriteRenderer and calls OnSetSpriteAction.
 */
#include <nlohmann/json.hpp>

#include "assets/asset_fixture.h"
#include "assets/image_set_component.h"
#include "engine/core/time.h"

namespace {

class ImageSets : public AssetFixture {
protected:
    ImageSets() {
        // With "&Sub" each folder below UI/Atlas becomes one bundle, so Coin and Sheet share
        // ui/atlas/bag/bag.vq.
        content.Write("Res/pathconfig.asset",
                      R"({"$type": "Zentho.Asset.PathConfig", "AssetBundleGroupFolders": "UI/Atlas&Sub"})");
        content.Write("Res/Textures/atlas_config.asset",
                      R"({"$type": "Zentho.Asset.AtlasConfig", "AtlasPaths": ["UI/Atlas"], "SpritePaths": ["Art"]})");
        content.WritePicture("Res/UI/Atlas/Bag/Coin.png");
        content.WritePicture("Res/UI/Atlas/Bag/Sheet.png", 8, 4);
        content.Write("Res/UI/Atlas/Bag/Sheet.png.import",
                      R"({"sprites": {"Gem": {"rect": [0, 0, 4, 4]}, "Key": {"rect": [4, 0, 4, 4]}}})");
        content.Start();
    }

    Ref<ImageSetComponent> NewImage() {
        return world.Add<SpriteRenderer>()->gameObject()->AddComponent<ImageSetComponent>();
    }
    static std::string Shown(Ref<ImageSetComponent> image) {
        const auto sprite = image->GetComponent<SpriteRenderer>()->sprite;
        return sprite ? sprite->name() : "";
    }
    // Any file name in the folder leads to the shared bundle. The loader has to exist, as it still
    // does at a count of 0 until it is collected.
    static int AtlasHolders() {
        return AbstractResourceLoader::GetLoader<AssetBundleLoader>("UI/Atlas/Bag/any")->RefCount();
    }
};

TEST_F(ImageSets, ShowOnlyTheLastSpriteAskedFor) {
    const auto image = NewImage(), doomed = NewImage();
    std::vector<std::string> applied;
    image->OnSetSpriteAction = [&](const std::string& name, auto) { applied.push_back(name); };
    EXPECT_FALSE(image->SetSprite("Coin"));
    // Key overtakes Coin while the atlas is loading, and the other image dies before its answer,
    // so a single sprite is applied.
    image->SetSprite("Key");
    doomed->SetSprite("Gem");
    DestroyImmediate(doomed->gameObject());
    content.Settle();
    EXPECT_THAT(applied, ElementsAre("Key"));

    // With the atlas loaded, the sprite is returned at once, but the renderer changes only in the
    // next step.
    EXPECT_EQ(image->SetSprite("Gem")->rect(), Rect({0, 0, 4, 4}));
    EXPECT_EQ(Shown(image), "Key");
    content.Step();
    for (const char* nothing : {"", "Unknown"}) {
        EXPECT_FALSE(image->SetSprite(nothing));
        content.Step();
        EXPECT_EQ(Shown(image), "Gem");
        EXPECT_EQ(image->Key(), "");
    }

    EXPECT_TRUE(image->SetSprite("Face")) << "a loose sprite needs no load";
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(ImageSets, ARequestFromInsideAnAnswerWaitsForTheNextFrame) {
    const auto image = NewImage();
    image->SetSprite("Coin");
    content.Settle();
    // Each answer asks for the other sprite. Were such requests answered in the same frame, the
    // two would call each other without end.
    image->OnSetSpriteAction = [&](const std::string& name, auto) { image->SetSprite(name == "Gem" ? "Key" : "Gem"); };
    image->SetSprite("Gem");
    for (const char* name : {"Gem", "Key", "Gem"}) {
        content.Step();
        EXPECT_EQ(Shown(image), name);
    }
}

TEST_F(ImageSets, AnAtlasGoesAtTheFirstPassAfterItsLastUser) {
    const auto first = NewImage(), second = NewImage();
    first->SetSprite("Coin");
    second->SetSprite("Gem");
    content.Settle();
    // Stopped game time shows that the release runs on real time.
    Time::SetTimeScale(0);
    world.frameTime = 1s;

    first->SetSprite("");
    world.Run(35s);
    Destroy(second);
    world.Run(20s);
    // The last user left at 35 seconds, yet the atlas is still held at 55 and given back by 61,
    // because release comes with a periodic pass.
    EXPECT_EQ(AtlasHolders(), 1);
    world.Run(6s);
    EXPECT_EQ(AtlasHolders(), 0);

    first->SetSprite("Key");
    content.Settle();
    EXPECT_EQ(Shown(first), "Key");
}

TEST_F(ImageSets, ANameThatItsAtlasLacksIsReportedOnce) {
    const auto config = AssetManager::LoadAsset(std::string(AtlasConfig::kPath)).As<AtlasConfig>();
    // The entry points at a real atlas that has no such sprite, so the load succeeds and only the
    // lookup fails.
    config->AddSpriteConfig("Ghost", {nullptr, "ui/atlas/bag/bag.vq"});
    NewImage()->SetSprite("Ghost");
    NewImage()->SetSprite("Ghost");
    content.Settle();
    EXPECT_THAT(world.Errors(), ElementsAre("sprite not found in the atlas : Ghost"));

    EXPECT_EQ(config->Store()["_keys"], Json({"Coin", "Face", "Gem", "Ghost", "Key"}));
    EXPECT_THAT(world.Warnings(), ElementsAre("sprite not in atlas, name : Face"));
}

}  // namespace
