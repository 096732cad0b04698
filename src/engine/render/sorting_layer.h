#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/described.h"

namespace Engine {

/// The named layers that drawing is sorted by, before the sorting order.
class SortingLayer {
public:
    static void Describe(TypeBuilder<SortingLayer>& type);

    static constexpr const char* kDefault = "Default";

    /// The hindmost first. To begin with: "Background", "Default", "Foreground", "UI".
    static std::vector<std::string>& layers();
    /// How many places the layer is in front of "Default". An unknown one counts as that.
    static int ValueOf(std::string_view name);
};

}  // namespace Engine
