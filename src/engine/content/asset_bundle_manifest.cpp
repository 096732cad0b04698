/*
 * Answers which bundles another one needs, out of a single map from each bundle to its direct
 * dependencies. The indirect ones are gathered by walking that map breadth first, and a bundle
 * that turns up in its own result lies on a cycle.
 */
#include "engine/content/asset_bundle_manifest.h"

#include <unordered_set>

#include "engine/reflect/type_builder.h"

namespace Engine {

void AssetBundleManifest::Describe(TypeBuilder<AssetBundleManifest>& type) {
    type.Field("dependencies", &AssetBundleManifest::dependencies, Stored | Hidden)
        .Method("GetAllAssetBundles", &AssetBundleManifest::GetAllAssetBundles)
        .Method("GetDirectDependencies", &AssetBundleManifest::GetDirectDependencies)
        .Method("GetAllDependencies", &AssetBundleManifest::GetAllDependencies);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> bundles;
    bundles.reserve(dependencies.size());
    for (const auto& [bundle, needed] : dependencies) bundles.push_back(bundle);
    return bundles;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
    const auto found = dependencies.find(bundle);
    return found == dependencies.end() ? std::vector<std::string>() : found->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> all;
    std::unordered_set<std::string> seen;
    const auto addThoseOf = [&](const std::string& dependent) {
        // The loop runs over a copy, so moving names out leaves the manifest intact. The copy is
        // also made before `all` can grow and invalidate `dependent`, which may refer into it.
        for (std::string& needed : GetDirectDependencies(dependent)) {
            if (seen.insert(needed).second) all.push_back(std::move(needed));
        }
    };
    addThoseOf(bundle);
    // The list is its own queue: if A needs B and C, and B needs D, it grows from B, C to B, C, D.
    // Names already seen are not added again, which ends cycles.
    for (size_t next = 0; next < all.size();) addThoseOf(all[next++]);
    return all;
}

bool AssetBundleManifest::DependsOnItself(const std::string& bundle) const {
    return std::ranges::count(GetAllDependencies(bundle), bundle) > 0;
}

}  // namespace Engine
