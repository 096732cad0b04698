/*
 * Turns the command line into a client run, a printed reference or an early exit code, and reports
 * exceptions as exit code 1.
 */
#include <iostream>

#include "app/client.h"
#include "app/reference.h"
#include "app/registries.h"

int main(int count, char** arguments) {
    using namespace Zentho::App;
    try {
        const auto parsed = ParseCommandLine(count, arguments);
        const auto* options = std::get_if<Options>(&parsed);
        if (!options) return std::get<int>(parsed);
        if (options->printReference) {
            // ScriptReference reads the registries, and RunClient, which fills them otherwise, is
            // not called here.
            InstallRegistries();
            std::cout << ScriptReference();
            return 0;
        }
        return RunClient(*options);
    } catch (const std::exception& failure) {
        std::cerr << "zentho: " << failure.what() << '\n';
        return 1;
    }
}
