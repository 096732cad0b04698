/*
 * Runs the command in a shell after changing into the folder, reads its standard output to the
 * end, and throws with that output when the exit status is not 0.
 */
#include "support/run_tool.h"

#include <cstdio>
#include <stdexcept>

std::string RunTool(const TempFolder& folder, const std::string& command) {
    std::FILE* pipe = popen(("cd '" + folder.Path().string() + "' && " + command).c_str(), "r");
    std::string output;
    for (int letter; pipe && (letter = std::fgetc(pipe)) != EOF;) output += static_cast<char>(letter);
    if (!pipe || pclose(pipe) != 0) throw std::runtime_error("This failed: " + command + "\n" + output);
    return output;
}
