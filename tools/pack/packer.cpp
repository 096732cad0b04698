#include "pack/packer.h"

#include <nlohmann/json.hpp>

#include "assets/path_config_manager.h"
#include "engine/content/resources.h"
#include "engine/core/text.h"
#include "pack/bundling.h"
#include "pack/documents.h"
#include "pack/references.h"
#include "pack/source_compilers.h"

namespace Zentho::Pack {

using namespace Engine;
using Asset::PathConfigManager;

namespace {

constexpr std::string_view kDefaultPathConfig = R"({"AssetBundleExt": ".vq", "BundleFolders": "Res"})";

/// The built-in resource "PathConfig", which is added if it is missing.
Asset::PathConfigData TakePathConfig(std::vector<SourceFile>& resources) {
    auto found = std::ranges::find_if(
        resources, [](const SourceFile& file) { return EqualsIgnoreCase(WithoutExtension(file.path), "PathConfig"); });
    if (found == resources.end()) {
        found = resources.insert(found, SourceFile::Generated("Resources", "PathConfig.json", kDefaultPathConfig));
    }
    auto config = Asset::PathConfigData::Parse(AsText(found->bytes), found->origin);
    if (!config.AssetBundleExt.starts_with('.')) Fail(found->origin, "AssetBundleExt must start with a dot");
    // The client lower-cases the bundle names it asks for, so it could open no bundle of such a name.
    if (config.AssetBundleExt != ToLower(config.AssetBundleExt)) {
        Fail(found->origin,
             "AssetBundleExt must be in lower case, as the client looks bundles up by lower-cased names");
    }
    return config;
}

/// Those that `BuildScenes` lists come first, in its order.
std::vector<PackedAsset> ImportBuiltInScenes(const std::filesystem::path& sources, std::string_view buildScenes) {
    std::vector<PackedAsset> scenes = Import(ReadSources(sources, "Scenes"), Scheme::BuiltIn);
    for (const PackedAsset& scene : scenes) {
        if (scene.entry.type != kSceneEntry) Fail(scene.origin, "it is no scene");
    }
    const std::vector<std::string> order = PathConfigManager::GetArrayData(buildScenes);
    std::ranges::stable_sort(scenes, {}, [&](const PackedAsset& scene) {
        return std::ranges::find(order, scene.entry.name, StemOf) - order.begin();
    });
    return scenes;
}

Bytes PackBuiltIn(const std::vector<PackedAsset>& assets) {
    BundleArchive archive{std::string(Resources::kFileName)};
    std::ranges::transform(assets, std::back_inserter(archive.entries), &PackedAsset::entry);
    return archive.Write();
}

std::vector<ContentFile> PackRawData(const std::filesystem::path& sources) {
    std::vector<ContentFile> files;
    for (SourceFile& source : ReadSources(sources, PathConfigManager::DataFolder)) {
        CompileRawData(source);
        files.push_back({PathConfigManager::DataFolder + "/" + source.path, std::move(source.bytes), {source.origin}});
    }
    return files;
}

/// Puts the files that an update can replace on the server and, unless they are marked, into the package.
void Distribute(const std::vector<ContentFile>& files, const PackSettings& settings, OutputTree& package,
                OutputTree& server) {
    settings.serverOnly.CheckAllUsed(files);
    settings.dynamic.CheckAllUsed(files);

    FileList embedded;
    FileList all;
    for (const ContentFile& file : files) {
        const bool isDynamic = settings.dynamic.Covers(file);
        server.Add(file.path, file.bytes);
        all.Add(file, isDynamic);
        if (settings.serverOnly.Covers(file)) continue;
        package.Add(file.path, file.bytes);
        embedded.Add(file, isDynamic);
    }
    package.Add(PathConfigManager::EmbedInfoFileName, embedded.Write());
    server.Add(PathConfigManager::UpdateInfoFileName, all.Write());
}

void AddDocuments(const PackSettings& settings, OutputTree& package, OutputTree& server) {
    package.Add("config.info", BuildConfigDocument(settings));
    server.Add(PathConfigManager::VersionFilePath, VersionDocument(settings));
    for (const ResourceServer& each : settings.servers)
        server.Add("Servers/" + each.id + ".info", ServerDocument(each));
}

void AddAsTheyAre(std::vector<SourceFile> files, OutputTree& tree) {
    for (SourceFile& file : files) tree.Add(file.path, std::move(file.bytes));
}

}  // namespace

void Pack(const std::filesystem::path& sources, const std::filesystem::path& output, const Variables& variables) {
    const PackSettings settings = PackSettings::Read(sources, variables);
    std::vector<SourceFile> resources = ReadSources(sources, "Resources");
    const Asset::PathConfigData config = TakePathConfig(resources);

    std::vector<PackedAsset> builtIn = Import(std::move(resources), Scheme::BuiltIn);
    std::ranges::move(ImportBuiltInScenes(sources, config.BuildScenes), std::back_inserter(builtIn));
    const std::vector<PackedAsset> bundled = ImportBundled(sources, config);

    std::vector<ContentFile> files = PackBundles(bundled, CheckReferences(builtIn, bundled));
    std::ranges::move(PackRawData(sources), std::back_inserter(files));

    OutputTree package;
    OutputTree server;
    package.Add(std::string(Resources::kFileName), PackBuiltIn(builtIn));
    Distribute(files, settings, package, server);
    AddDocuments(settings, package, server);
    AddAsTheyAre(ReadSources(sources, "Package"), package);
    AddAsTheyAre(ReadSources(sources, "Server"), server);

    package.WriteTo(output / "package");
    server.WriteTo(output / "server");
}

}  // namespace Zentho::Pack
