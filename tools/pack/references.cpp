/*
 * Gathers the asset addresses in each document, looks each one up among the built-in or the
 * bundled assets, and records what it finds in two graphs, one between files and one between
 * bundles. Both catalogues are complete before the first document is followed, so an address may
 * lead to an asset that comes later in its list. Cycles are sought after the last document,
 * because any document can add the edge that closes one. The catalogues and the checks point into
 * the two vectors, which must stay unchanged until the check ends.
 */
#include "pack/references.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Zentho::Pack {

using namespace Engine;

namespace {

// Iterating a JSON object yields its values, so keys are not read as addresses. A string that does
// not parse as an address counts as plain text.
void CollectAddresses(const Json& node, std::vector<AssetAddress>& addresses) {
    if (node.is_structured()) {
        for (const Json& child : node) CollectAddresses(child, addresses);
    } else if (node.is_string()) {
        if (auto address = AssetAddress::Parse(node.get<std::string>())) addresses.push_back(std::move(*address));
    }
}

class Catalogue {
public:
    explicit Catalogue(const std::vector<PackedAsset>& assets) {
        for (const PackedAsset& asset : assets) {
            auto& ofPath = mByPath[NormalizedPath(asset.entry.path)];
            // Assets of one file may share a path. Comparing with the first is enough, since each
            // later one had to pass the same test.
            if (!ofPath.empty() && ofPath.front()->origin != asset.origin) {
                Fail(asset.origin, Format("it has the same address as {0}", ofPath.front()->origin));
            }
            ofPath.push_back(&asset);
        }
    }

    const PackedAsset* Find(const AssetAddress& address) const {
        const auto ofPath = mByPath.find(NormalizedPath(address.path));
        // The normalized path only finds the candidates. An address whose own path differs by more
        // than case still leads nowhere.
        if (ofPath == mByPath.end() || !EqualsIgnoreCase(ofPath->second.front()->entry.path, address.path)) {
            return nullptr;
        }
        const auto found = std::ranges::find_if(ofPath->second, [&](const PackedAsset* asset) {
            // Without a name, the first asset of the path in list order is taken.
            return address.name.empty() || EqualsIgnoreCase(asset->entry.name, address.name);
        });
        return found == ofPath->second.end() || (*found)->entry.type == kSceneEntry ? nullptr : *found;
    }

private:
    TextMap<std::vector<const PackedAsset*>> mByPath;
};

class CycleFinder {
public:
    /// The names along some cycle, the first one again at the end; none when there is none.
    static std::vector<std::string> Find(const Graph& graph) {
        CycleFinder finder(graph);
        for (const auto& [name, needed] : graph) {
            if (finder.LeadsToCycle(name)) break;
        }
        return std::move(finder.mTrail);
    }

private:
    explicit CycleFinder(const Graph& graph) : mGraph(graph) {}

    bool LeadsToCycle(const std::string& name) {
        // This must come before the test of mSeen, which also holds the names on the trail and
        // would hide the cycle. The way in is cut off: from the trail a, b, c, meeting b again
        // leaves b, c, b.
        if (const auto again = std::ranges::find(mTrail, name); again != mTrail.end()) {
            mTrail.erase(mTrail.begin(), again);
            mTrail.push_back(name);
            return true;
        }
        // A name that needs nothing has no key here and ends the search. One seen before and off
        // the trail was already followed without finding a cycle.
        if (!mGraph.contains(name) || !mSeen.insert(name).second) return false;
        mTrail.push_back(name);
        if (std::ranges::any_of(mGraph.at(name), [&](const auto& needed) { return LeadsToCycle(needed); })) return true;
        mTrail.pop_back();
        return false;
    }

    const Graph& mGraph;
    std::set<std::string> mSeen;
    std::vector<std::string> mTrail;
};

class Checker {
public:
    Checker(const std::vector<PackedAsset>& builtIn, const std::vector<PackedAsset>& bundled)
        : mBuiltIn(builtIn), mBundled(bundled) {}

    void Follow(const PackedAsset& asset) {
        std::vector<AssetAddress> addresses;
        CollectAddresses(*asset.entry.document, addresses);
        for (const AssetAddress& address : addresses) {
            const PackedAsset* target = (address.isBuiltIn ? mBuiltIn : mBundled).Find(address);
            if (!target) Fail(asset.origin, Format("\"{0}\" cannot be found", address.ToString()));
            if (asset.bundle.empty() && !address.isBuiltIn) {
                Fail(asset.origin, Format("what is built in cannot use \"{0}\" of a bundle", address.ToString()));
            }
            Link(asset, *target);
        }
    }

    Graph Finish() {
        if (const auto cycle = CycleFinder::Find(mFiles); !cycle.empty()) {
            Fail(cycle[0], fmt::format("its references form a cycle: {}", fmt::join(cycle, " -> ")));
        }
        if (const auto cycle = CycleFinder::Find(mBundles); !cycle.empty()) {
            // Each step of the cycle is an edge from Link, which stored a cause for that pair, so
            // the lookup finds a file to blame.
            Fail(mCauses[{cycle[0], cycle[1]}],
                 fmt::format("its bundle is on a dependency cycle: {}", fmt::join(cycle, " -> ")));
        }
        return std::move(mBundles);
    }

private:
    // An asset that refers to itself does give its file an edge to itself, which Finish reports as
    // a cycle.
    void Link(const PackedAsset& asset, const PackedAsset& target) {
        // A sprite may well need the picture of its own file.
        if (asset.origin != target.origin || &asset == &target) mFiles[asset.origin].insert(target.origin);
        if (target.bundle.empty() || target.bundle == asset.bundle) return;
        mBundles[asset.bundle].insert(target.bundle);
        mCauses.try_emplace({asset.bundle, target.bundle}, asset.origin);
    }

    Catalogue mBuiltIn;
    Catalogue mBundled;
    Graph mFiles;
    Graph mBundles;
    /// The first file that made one bundle need another.
    std::map<std::pair<std::string, std::string>, std::string> mCauses;
};

}  // namespace

Graph CheckReferences(const std::vector<PackedAsset>& builtIn, const std::vector<PackedAsset>& bundled) {
    Checker checker(builtIn, bundled);
    for (const PackedAsset& asset : builtIn) checker.Follow(asset);
    for (const PackedAsset& asset : bundled) checker.Follow(asset);
    return checker.Finish();
}

}  // namespace Zentho::Pack
