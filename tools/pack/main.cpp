#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/text.h"
#include "pack/packer.h"

int main(int argc, char** argv) try {
    std::string sources;
    std::string output;
    std::vector<std::string> definitions;

    CLI::App app("Packs content sources into an app package and a resource-server tree.");
    app.add_option("sources", sources, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", output, "Gets package/ and server/; whatever else is in those two goes")->required();
    app.add_option("-D,--define", definitions, "NAME=VALUE, for ${NAME} in pack.json")->allow_extra_args(false);
    CLI11_PARSE(app, argc, argv);

    Zentho::Pack::Variables variables;
    for (const std::string& definition : definitions) {
        const auto [name, value] = Engine::SplitOnce(definition, '=');
        variables.insert_or_assign(std::string(name), std::string(value));
    }
    Zentho::Pack::Pack(sources, output, variables);
    return 0;
} catch (const std::exception& failure) {
    std::cerr << "zentho-pack: " << failure.what() << '\n';
    return 1;
}
