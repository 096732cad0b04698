#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

/// Says which bundles must be loaded before the assets of another can be. An unknown bundle needs none.
class AssetBundleManifest final : public Asset {
public:
    static void Describe(TypeBuilder<AssetBundleManifest>& type);

    /// For each bundle, those that its assets refer to.
    std::map<std::string, std::vector<std::string>> dependencies;

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    /// Direct and indirect ones, each once, the nearest first. A bundle on a cycle is among its own.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
    bool DependsOnItself(const std::string& bundle) const;
};

}  // namespace Engine
