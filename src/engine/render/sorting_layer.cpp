/*
 * Turns a layer's name into its distance from "Default" in one shared, ordered list.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

#include "engine/core/immortal.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

void SortingLayer::Describe(TypeBuilder<SortingLayer>& type) {
    type.StaticField("layers", &layers()).Static("ValueOf", ValueOf);
}

std::vector<std::string>& SortingLayer::layers() {
    struct Layers {
        std::vector<std::string> names{"Background", kDefault, "Foreground", "UI"};
    };
    return Immortal<Layers>().names;
}

int SortingLayer::ValueOf(std::string_view name) {
    const auto found = std::ranges::find(layers(), name);
    // With the first names, "UI" at place 3 gives 3 - 1 = 2, and "Background" at place 0 gives -1,
    // behind "Default".
    return found == layers().end() ? 0 : static_cast<int>(found - std::ranges::find(layers(), kDefault));
}

}  // namespace Engine
