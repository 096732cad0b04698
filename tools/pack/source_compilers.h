#pragma once

#include "pack/file_trees.h"

namespace Zentho::Pack {

/// Turns a source that people edit into the file that the client reads, under that file's name. Leaves a file of any
/// other kind as it is. Raw data files, bundled assets and built-in resources all pass through here.
void Compile(SourceFile& file);

}  // namespace Zentho::Pack
