/*
 * Packs small source trees, written from a map of paths to texts, into a temporary output folder
 * and inspects the result. The tests cover the generated documents, the names under which data
 * files are stored, repeated packing into the same output, and the refusal of bad sources.
 * Documents are compared through XPath queries, not as text, so their layout may change freely.
 */
#include "pack/packer.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include "foundation/lzma.h"
#include "support/folders.h"

namespace {

using namespace Engine;
using namespace std::chrono_literals;
using testing::AllOf, testing::HasSubstr, testing::ThrowsMessage;
using Files = std::map<std::string, std::string>;
namespace fs = std::filesystem;

// The host given here is only a default: a variable passed to Pack replaces it, also inside the
// nested server document. The ampersand in the name checks that text is escaped in the XML.
constexpr const char* kSettings = R"({"variables": {"host": "http://a"}, "resVersion": "2.10.3", "resServerId": "main",
    "servers": [{"id": "main", "name": "A & B", "root": "${host}/r",
                 "document": {"server": {"android": {"res_url": "${host}"}, "download": {"thread_num": 4}}}}],
    "serverOnly": ["Res/Extra", "Data/Late.bytes"], "dynamic": ["Res/Extra/"]})";

// Res/ExtraLarge.txt begins with the same letters as the folder Res/Extra but lies outside it, so
// the serverOnly and dynamic rules must not catch it.
const Files kSources = {
    {"pack.json", kSettings},     {"Res/Extra/Map.txt", "map"}, {"Res/ExtraLarge.txt", "large"},
    {"Data/Lua/Main.lua", "abc"}, {"Data/Late.bytes", "late"},  {"Data/.hidden", ""},
    {"Server/GM/list.txt", "gm"},
};

// The sources are written anew into a fresh folder on each call, so neither their path nor their
// file times carry over from one packing to the next.
void Pack(const Files& files, const TempFolder& output, const Zentho::Pack::Variables& variables = {}) {
    const TempFolder sources;
    for (const auto& [path, text] : files) sources.Write(path, text);
    Zentho::Pack::Pack(sources.Path(), output.Path(), variables);
}

// Numbers come back as text, so count() compares with "5"; a path gives the text of its first
// match, or an empty string if nothing matches.
std::string Select(const std::string& xml, const char* query) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str()));
    return pugi::xpath_query(query).evaluate_string(document);
}

std::string Unpacked(const std::string& file) {
    return std::string(AsText(Zentho::IO::Lzma::Decode(AsBytes(file))));
}

TEST(Packer, WritesTheDocumentsOfAnUpdate) {
    const TempFolder output;
    Pack(kSources, output, {{"host", "http://b"}});
    const std::string embedded = Unpacked(output.Read("package/embed.info"));
    const std::string listed = Unpacked(output.Read("server/update.info"));
    const std::string config = output.Read("package/config.info");
    const std::string server = output.Read("server/Servers/main.info");

    // The server's list has 7 files and the embedded one 5, as the two serverOnly sources are left
    // out of the package. The digest and size belong to the source text "abc". The version 2.10.3
    // gives 10 as its middle number.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {embedded, "/FileList/*[path='Data/Lua/Main.lua.bytes']/md5", "900150983cd24fb0d6963f7d28e17f72"},
        {embedded, "/FileList/*[path='Data/Lua/Main.lua.bytes']/size", "3"},
        {embedded, "count(/FileList/*)", "5"},
        {listed, "count(/FileList/*)", "7"},
        {listed, "/FileList/*[type=2]/path", "AssetBundles/extra/map.vq"},
        {listed, "count(/FileList/*[type=0])", "6"},
        {config, "/BuildConfig/Config/ResServerId", "main"},
        {config, "/BuildConfig/ServerInfo/Server[Id='main' and Name='A & B']/ResRootUrl", "http://b/r"},
        {server, "/zentho/server/android/res_url", "http://b"},
        {server, "/zentho/server/download/thread_num", "4"},
        {output.Read("server/VersionData/ResVersion.info"), "/VersionInfo/Version[Platform='Android']/Small", "10"},
    };
    for (const auto& [document, query, expected] : cases) EXPECT_EQ(Select(document, query), expected) << query;

    EXPECT_FALSE(fs::exists(output / "package/AssetBundles/extra/map.vq"));
    EXPECT_TRUE(fs::exists(output / "package/AssetBundles/extralarge.vq"));
    EXPECT_EQ(output.Read("server/Data/Late.bytes.bytes"), "late");
    EXPECT_EQ(output.Read("server/GM/list.txt"), "gm");
}

TEST(Packer, StoresARawDataFileUnderTheNameThatItIsReadByWithTheDefaultExtension) {
    const TempFolder output;
    Pack({{"Data/Lua/Main.lua", ""},
          {"Data/Config/Scene/demo/map2d.json", "{}"},
          {"Data/Config/Scene/demo/nav.grid", "1"},
          {"Data/Config/Map3d/1/map3d_config_1.bytes", "{}"},
          {"Data/Config/Timeline/SETTINGS.settings.txt", ""},
          {"Data/Config/Timeline/volley.sequence.txt", "file_name: \"volley\""}},
         output);
    for (const char* stored : {"Lua/Main.lua.bytes", "Config/Scene/demo/map2d.json.bytes",
                               "Config/Scene/demo/nav.bytes.bytes", "Config/Map3d/1/map3d_config_1.bytes.bytes",
                               "Config/Timeline/SETTINGS.dat.bytes", "Config/Timeline/volley.dat.bytes"}) {
        EXPECT_TRUE(fs::exists(fs::path(output / "package/Data") / stored)) << stored;
    }
}

TEST(Packer, TouchesOnlyWhatHasChanged) {
    const TempFolder output;
    Pack(kSources, output);
    // Whole hours survive a file system that keeps times coarsely, so the comparison for equality
    // below holds for files left alone.
    const auto longAgo = std::chrono::floor<std::chrono::hours>(fs::file_time_type::clock::now() - 48h);
    for (const auto& entry : fs::recursive_directory_iterator(output.Path())) fs::last_write_time(entry, longAgo);

    // A zip archive would note the local time.
    setenv("TZ", "Asia/Tokyo", 1);
    Files changed = kSources;
    changed["Res/Extra/Map.txt"] = "new map";
    changed.erase("Server/GM/list.txt");
    Pack(changed, output);

    std::vector<std::string> touched;
    for (const auto& entry : fs::recursive_directory_iterator(output.Path())) {
        if (entry.is_regular_file() && entry.last_write_time() != longAgo) touched.push_back(entry.path().filename());
    }
    // The new map text changes its bundle and the server's list. The embedded list stays untouched
    // because Res/Extra is server only. The removed source must also vanish from the output.
    EXPECT_THAT(touched, testing::UnorderedElementsAre("map.vq", "update.info"));
    EXPECT_FALSE(fs::exists(output / "server/GM/list.txt"));
}

TEST(Packer, RefusesBadSourcesByName) {
    // The reference sits inside an object in a list, so it is found only if the whole document is
    // searched.
    const auto needing = [](const std::string& address) {
        return R"({"$type": "X", "a": [{"b": ")" + address + "\"}]}";
    };
    // Each case holds the sources, the file that the message must name and a phrase from the
    // reason. References ignore case: asset:a.asset leads back to Res/A.asset. In the case with
    // a.vq and b.vq, no file refers back to itself, but A.asset and A.txt share the bundle a.vq,
    // so A.asset to B.asset to A.txt is still a cycle between bundles. In nav.grid the first row
    // has 2 cells and the second has 1. The misspelt key verison must be refused by name, not
    // ignored.
    const std::tuple<Files, const char*, const char*> cases[] = {
        {{{"Res/A.template", "{\n,"}}, "Res/A.template", "line 2"},
        {{{"Res/A.json", "{"}}, "Res/A.json", "line 1"},
        {{{"Res/A.asset", "{}"}}, "Res/A.asset", "$type"},
        {{{"Res/A.asset", needing("asset:B.png")}}, "Res/A.asset", "\"asset:B.png\" cannot be found"},
        {{{"Res/A.asset", needing("asset:B.png#C")}, {"Res/B.png", ""}}, "Res/A.asset", "cannot be found"},
        {{{"Resources/A.asset", needing("asset:B.txt")}, {"Res/B.txt", ""}}, "Resources/A.asset", "built in"},
        {{{"Res/A.asset", needing("asset:A.asset")}}, "Res/A.asset", "cycle"},
        {{{"Res/A.asset", needing("asset:B.asset")}, {"Res/B.asset", needing("asset:a.asset")}},
         "Res/A.asset",
         "Res/A.asset -> Res/B.asset -> Res/A.asset"},
        {{{"Res/A.asset", needing("asset:B.asset")}, {"Res/B.asset", needing("asset:A.txt")}, {"Res/A.txt", ""}},
         "Res/A.asset",
         "a.vq -> b.vq -> a.vq"},
        {{{"Res/A.txt", ""}, {"Res/a.txt", ""}}, "Res/a.txt", "same address"},
        {{{"Res/A.scene", R"({"objects": []})"}, {"Res/A.txt", ""}}, "Res/A.txt", "scene"},
        {{{"Res/A.png.import", "{}"}}, "Res/A.png", "no such file"},
        {{{"Res/Shader.txt", ""}}, "Res/Shader.txt", "no usable name"},
        {{{"Data/a.dat", ""}, {"Data/a.settings.txt", ""}}, "Data/a.dat.bytes", "two sources"},
        {{{"Data/nav.grid", "01\n2"}}, "Data/nav.grid", "first row has 2"},
        {{{"Res/Textures/atlas_config.asset", R"({"$type": "Zentho.Asset.AtlasConfig", "AtlasPaths": ["UI"]})"},
          {"Res/UI/A/Coin.png", ""},
          {"Res/UI/B/Coin.png", ""}},
         "Res/UI/B/Coin.png",
         "named Coin"},
        {{{"pack.json", R"({"dynamic": ["Res/Typo"]})"}}, "pack.json", "Res/Typo"},
        {{{"pack.json", R"({"version": "${what}"})"}}, "pack.json", "not defined"},
        {{{"pack.json", R"({"verison": "1"})"}}, "pack.json", "verison"},
        {{{"Resources/PathConfig.json", R"({"AssetBundleExt": ".VQ"})"}}, "Resources/PathConfig.json", "lower case"},
    };
    for (const auto& bad : cases) {
        const TempFolder output;
        EXPECT_THAT([&] { Pack(std::get<0>(bad), output); },
                    ThrowsMessage<std::exception>(AllOf(HasSubstr(std::get<1>(bad)), HasSubstr(std::get<2>(bad)))));
        // A refusal must come before the first write, so that bad sources never leave a
        // half-packed output behind.
        EXPECT_TRUE(fs::is_empty(output.Path()));
    }
}

}  // namespace
