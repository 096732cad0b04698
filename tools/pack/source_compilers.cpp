#include "pack/source_compilers.h"

#include "assets/asset_manager.h"
#include "engine/pathfinding/grid_rows.h"
#include "sequencer/data/sequence_file.h"

namespace Zentho::Pack {

using namespace Engine;

namespace {

struct SourceCompiler {
    std::string_view ending;
    std::string_view compiledEnding;
    /// Throws for a bad source; the file's name is added to the message.
    Bytes (*compile)(std::string_view source);
    /// It only gives a bundled file the name of the raw data file that it stands in for, which a raw data file gets
    /// anyway.
    bool bundledOnly = false;
};

/// The first ending that fits decides.
constexpr SourceCompiler kCompilers[] = {
    {".lua", ".lua.bytes", ToBytes, true},
    {".grid", ".bytes", [](std::string_view rows) { return ReadGridRows(rows).Write(); }},
    {".sequence.txt", ".dat", Ravo::CompileSequenceText},
    {".settings.txt", ".dat", Ravo::CompileSettingsText},
};

}  // namespace

namespace {

void Compile(SourceFile& file, bool isRawData) {
    const auto* compiler = std::ranges::find_if(kCompilers, [&](const SourceCompiler& each) {
        return file.path.ends_with(each.ending) && !(isRawData && each.bundledOnly);
    });
    if (compiler == std::end(kCompilers)) return;
    try {
        file.bytes = compiler->compile(AsText(file.bytes));
    } catch (const std::exception& failure) {
        Fail(file.origin, failure.what());
    }
    file.path.replace(file.path.size() - compiler->ending.size(), compiler->ending.size(), compiler->compiledEnding);
}

}  // namespace

void Compile(SourceFile& file) {
    Compile(file, false);
}

void CompileRawData(SourceFile& file) {
    Compile(file, true);
    file.path += Asset::AssetManager::DefaultDataExtension;
}

}  // namespace Zentho::Pack
