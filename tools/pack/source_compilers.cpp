#include "pack/source_compilers.h"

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
};

/// The first ending that fits decides.
constexpr SourceCompiler kCompilers[] = {
    {".lua", ".lua.bytes", ToBytes},
    {".grid", ".bytes", [](std::string_view rows) { return ReadGridRows(rows).Write(); }},
    {".sequence.txt", ".dat", Ravo::CompileSequenceText},
    {".settings.txt", ".dat", Ravo::CompileSettingsText},
};

}  // namespace

void Compile(SourceFile& file) {
    const auto* compiler =
        std::ranges::find_if(kCompilers, [&](const SourceCompiler& each) { return file.path.ends_with(each.ending); });
    if (compiler == std::end(kCompilers)) return;
    try {
        file.bytes = compiler->compile(AsText(file.bytes));
    } catch (const std::exception& failure) {
        Fail(file.origin, failure.what());
    }
    file.path.replace(file.path.size() - compiler->ending.size(), compiler->ending.size(), compiler->compiledEnding);
}

}  // namespace Zentho::Pack
