#include "pack/importers.h"

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "pack/source_compilers.h"

namespace Zentho::Pack {

using namespace Engine;

namespace {

constexpr std::string_view kSettingsExtension = ".import";
constexpr std::string_view kTextType = "Engine.TextAsset";

/// One source file on its way to becoming entries.
struct Job {
    SourceFile file;
    Scheme scheme;
    /// Its ".import" file.
    Json settings = Json::object();
    std::vector<PackedAsset> assets;

    std::string Stem() const { return std::string(StemOf(file.path)); }

    Json ReadObject() const {
        Json document = ParseJson(AsText(file.bytes), file.origin);
        if (!document.is_object()) Fail(file.origin, "expected an object");
        return document;
    }

    BundleEntry& Add(std::string_view type, std::string name, Json document) {
        BundleEntry entry{"Assets/" + file.folder, file.path, std::move(name), std::string(type)};
        entry.document = std::make_shared<const Json>(std::move(document));
        return assets.emplace_back(PackedAsset{std::move(entry), file.origin}).entry;
    }
};

void ImportData(Job& job, std::string_view type) {
    job.Add(type, job.Stem(), job.settings).data = std::make_shared<const Bytes>(std::move(job.file.bytes));
}

void ImportPicture(Job& job, std::string_view type) {
    Json sprites = job.settings.value("sprites", Json{{job.Stem(), job.settings.value("sprite", Json::object())}});
    if (!sprites.is_object() || !std::ranges::all_of(sprites, &Json::is_object)) {
        Fail(job.file.origin, "each sprite of its settings must be an object");
    }
    job.settings.erase("sprite");
    job.settings.erase("sprites");
    ImportData(job, type);

    for (const auto& sprite : sprites.items()) {
        sprite.value()["texture"] = AssetAddress{job.scheme == Scheme::BuiltIn, job.file.path}.ToString();
        job.Add(kSpriteType, sprite.key(), sprite.value());
    }
}

void ImportTemplate(Job& job, std::string_view type) {
    Json document = job.ReadObject();
    document.emplace("name", job.Stem());
    job.Add(type, job.Stem(), std::move(document));
}

void ImportScene(Job& job, std::string_view type) {
    Json document = job.ReadObject();
    if (!document.contains("objects")) Fail(job.file.origin, "a scene needs \"objects\"");
    job.Add(type, job.Stem(), std::move(document));
}

void ImportDescribed(Job& job, std::string_view) {
    const Json document = job.ReadObject();
    if (!document.value("$type", Json()).is_string()) Fail(job.file.origin, "an asset needs a \"$type\"");
    job.Add(document["$type"].get<std::string>(), job.Stem(), document);
}

void ImportJson(Job& job, std::string_view type) {
    const bool isDescribed = ParseJson(AsText(job.file.bytes), job.file.origin).contains("$type");
    isDescribed ? ImportDescribed(job, {}) : ImportData(job, type);
}

struct Importer {
    std::string_view extension;
    void (*import)(Job&, std::string_view type);
    std::string_view type;
};

/// The last takes whatever is left.
constexpr Importer kImporters[] = {
    {".template", ImportTemplate, kTemplateEntry},
    {".scene", ImportScene, kSceneEntry},
    {".asset", ImportDescribed, {}},
    {".json", ImportJson, kTextType},
    {".png", ImportPicture, "Engine.Texture"},
    {".jpg", ImportPicture, "Engine.Texture"},
    {".jpeg", ImportPicture, "Engine.Texture"},
    {".wav", ImportData, "Engine.AudioClip"},
    {".ogg", ImportData, "Engine.AudioClip"},
    {".flac", ImportData, "Engine.AudioClip"},
    {".ttf", ImportData, "Engine.Font"},
    {".otf", ImportData, "Engine.Font"},
    {".ogv", ImportData, "Engine.VideoClip"},
    {"", ImportData, kTextType},
};

/// By the origin of the file that each is for.
std::map<std::string, Json> TakeSettings(std::vector<SourceFile>& files) {
    std::map<std::string, Json> settings;
    std::erase_if(files, [&](const SourceFile& file) {
        if (!file.path.ends_with(kSettingsExtension)) return false;
        settings.emplace(WithoutExtension(file.origin), Job{file}.ReadObject());
        return true;
    });
    return settings;
}

}  // namespace

std::vector<PackedAsset> Import(std::vector<SourceFile> files, Scheme scheme) {
    std::map<std::string, Json> settings = TakeSettings(files);
    std::vector<PackedAsset> assets;
    for (SourceFile& file : files) {
        Compile(file);
        Job job{std::move(file), scheme};
        if (const auto own = settings.extract(job.file.origin)) job.settings = own.mapped();

        const std::string path = ToLower(job.file.path);
        const Importer& importer =
            *std::ranges::find_if(kImporters, [&](const Importer& each) { return path.ends_with(each.extension); });
        importer.import(job, importer.type);
        std::ranges::move(job.assets, std::back_inserter(assets));
    }
    if (!settings.empty()) Fail(settings.begin()->first, "there are import settings for it, but no such file");
    return assets;
}

}  // namespace Zentho::Pack
