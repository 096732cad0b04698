#pragma once

#include "pack/file_trees.h"

namespace Zentho::Pack {

/// Turns a source that people edit into the file that the client reads, under that file's name. Leaves a file of any
/// other kind as it is. Bundled assets and built-in resources pass through here.
void Compile(SourceFile& file);
/// The same for a raw data file, which is then stored under the name that the game reads it by followed by the
/// extension that the asset layer's data loader adds when it is given none: "Scene/demo/map2d.json" becomes
/// "Scene/demo/map2d.json.bytes", and "Timeline/SETTINGS.settings.txt" "Timeline/SETTINGS.dat.bytes".
void CompileRawData(SourceFile& file);

}  // namespace Zentho::Pack
