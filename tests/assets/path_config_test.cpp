/*
 * Checks how asset paths become bundle names, editor paths and full addresses, and how the
 * settings behind them are read from the packed `PathConfig` resource. One test only packs and
 * lets the settings load on first use, without starting the asset layer. Values such as
 * `Application::dataPath` and `platform` are set before the call under test, because they shape
 * its result.
 */
#include "assets/asset_fixture.h"

namespace {

class Paths : public AssetFixture {};

TEST_F(Paths, NameTheBundleOfAnAsset) {
    content.Start();
    const std::pair<const char*, const char*> cases[] = {
        {"AssetBundles", "AssetBundles"},
        {"assetbundles", "assetbundles.vq"},
        {"Shader/Common/Outline.shader", "shader/common/common.vq"},
        {"Shader/Unlit.shader", "shader/shader.vq"},
        {"Shaders/Water.shader", "shaders/shaders.vq"},
        {"Scene/MapLightData/map101/Lightmap-0_comp_light.exr", "scene/maplightdata/map101/map101.vq"},
        {"UI/Panels/Login/LoginPanel.asset", "ui/panels/login/loginpanel.vq"},
        {"UI\\Atlas\\Common.vq", "ui/atlas/common.vq"},
        {"scene/scenes/Game", "scene/scenes/game.vq"},
        {"UI/Skin.2/panel", "ui/skin.vq"},
        {".hidden", ".hidden.vq"},
    };
    for (const auto& [path, bundle] : cases) {
        EXPECT_EQ(PathConfigManager::GetAssetBundleName(path), bundle);
        // A bundle name maps to itself, so callers may pass an asset path or a name that was
        // already converted.
        EXPECT_EQ(PathConfigManager::GetAssetBundleName(bundle), bundle);
    }
}

TEST(BundleGroups, TheFirstThatFitsDecidesAndAMalformedOneEndsTheList) {
    std::vector<AssetGroupFolderData> groups;
    // The lower-case `sub` is malformed: the two groups before it stay in the list and `Late` is
    // not reached. `UI/Fonts` also lies under `UI`, but its own group comes first and puts the
    // whole tree, `Bold` included, into one bundle.
    EXPECT_THROW(ParseAssetGroups(" UI\\Fonts&All , UI&Sub,Art&sub,Late&All", groups), Exception);
    EXPECT_EQ(groups.size(), 2);
    EXPECT_EQ(BundleNameOf("UI/Fonts/Bold/A.ttf", groups, ".vq"), "ui/fonts/fonts.vq");
    EXPECT_EQ(BundleNameOf("UI/Icons/A.png", groups, ".vq"), "ui/icons/icons.vq");
}

TEST_F(Paths, ComeFromTheBuiltInResource) {
    EXPECT_THROW(PathConfigManager::Config(), Exception);
    // The byte order mark, the spaces around names and the unknown key are all tolerated. A
    // trailing comma does count: "A," gives "A" and an empty entry.
    content.Write("Resources/PathConfig.txt",
                  "\xEF\xBB\xBF"
                  R"({"AssetBundleExt": ".vq", "BundleFolders": "Res , Art", "BuildScenes": "A,", "DeployPath": "out",
                      "BundleFileExts": ".asset,.png", "Unknown": 1})");
    content.Pack();
    Application::dataPath = "/app";

    EXPECT_THAT(PathConfigManager::BundleAssetPaths(), ElementsAre("Assets/Res", "Assets/Art"));
    EXPECT_THAT(PathConfigManager::BuildScenes(), ElementsAre("A", ""));
    EXPECT_THAT(PathConfigManager::OptionalResourcesFolders(), IsEmpty());
    EXPECT_EQ(PathConfigManager::DeployAssetBundlePath(), "/app/out/Android/AssetBundles");
    EXPECT_EQ(PathConfigManager::GetSubAssetPath("Assets\\Art\\Effect\\Skill"), "Effect/Skill");
    // `Arts` merely begins like `Art`. A folder has to match as a whole, so only the slashes
    // change here.
    EXPECT_EQ(PathConfigManager::GetSubAssetPath("Assets\\Arts\\Skill"), "Assets/Arts/Skill");

    // The editor search uses relative `Assets/...` paths, so the working directory has to be the
    // folder that holds them.
    std::filesystem::current_path(world.folder.Path());
    world.folder.Write("Assets/Art/UI/Coin.png", "");
    for (const char* path : {"UI\\Coin", "UI/Coin.vq", "UI/Coin.png"}) {
        EXPECT_EQ(PathConfigManager::EditorCompletePath(path), "Assets/Art/UI/Coin.png");
    }
    EXPECT_EQ(PathConfigManager::EditorCompletePath("UI/Coin.jpg"), "UI/Coin.jpg");
    EXPECT_THAT(world.Errors(), ElementsAre("can not find editor path : UI/Coin.jpg"));
}

TEST_F(Paths, LeadToTheDownloadedCopyOrElseIntoThePackage) {
    std::string full;
    const std::string downloaded = world.folder.Write("files/Data/a", "");
    EXPECT_EQ(PathConfigManager::GetFullPath("Data/a", true, full), PathType::InDocument);
    EXPECT_EQ(full, "file://" + downloaded);

    Application::dataPath = "/data/base.apk";
    PathConfigManager::ReplaceStreamingAssetPath("/my app");
    // Only the iPhone address escapes the space. Android takes the package from `dataPath` and not
    // from the replaced folder.
    for (const auto& [platform, address] : {std::pair{RuntimePlatform::LinuxPlayer, "file:///my app/Data/b"},
                                            {RuntimePlatform::IPhonePlayer, "file:///my%20app/Data/b"},
                                            {RuntimePlatform::Android, "jar:file:///data/base.apk!assets/Data/b"}}) {
        Application::platform = platform;
        EXPECT_EQ(PathConfigManager::GetFullPath("Data/b", true, full), PathType::InApp);
        EXPECT_EQ(full, address);
    }
}

}  // namespace
