#include <iostream>

#include "app/client.h"

int main(int count, char** arguments) {
    using namespace Zentho::App;
    try {
        const auto parsed = ParseCommandLine(count, arguments);
        const auto* options = std::get_if<Options>(&parsed);
        return options ? RunClient(*options) : std::get<int>(parsed);
    } catch (const std::exception& failure) {
        std::cerr << "zentho: " << failure.what() << '\n';
        return 1;
    }
}
