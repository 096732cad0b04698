#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/json_mapping.h"
#include "engine/scene/game_object.h"

// A template file is one object, a scene file is {"objects": [object, ...]}. Every member may be left out:
//
//   {"name": "Moon", "id": "moon", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"localPosition": [2, 0, 0]},          or "rect": {...} for a rectangle transform
//    "components": [{"$type": "Zentho.Orbit", "target": "#Planet"}],
//    "children": [object, ...]}
//
// "#Planet" is the object of the same file with that id or, failing that, with that name. A member that wants a
// component gets that object's first one that fits; "#Planet:2" is its third, counting the transform.
// Any other text is the address of an asset.

namespace Engine {

/// Trees of scene objects that never wake and exist to be cloned: a template's one tree, or the trees of a scene.
/// A `Held` of any of its objects or components keeps it alive. Main thread only.
class Template final : public Asset {
public:
    /// Both throw for a malformed document, naming `source` and the place. `resolve` finds assets by address.
    static std::shared_ptr<Template> Read(const Json& document, std::string source, ObjectResolver resolve = nullptr);
    static std::shared_ptr<Template> ReadScene(const Json& document, std::string source,
                                               ObjectResolver resolve = nullptr);

    /// The document from which `Read` would make a copy of this tree.
    static Json Write(Ref<GameObject> root);

    ~Template() override;

    /// The first tree.
    Held<GameObject> root() const { return mRoots.empty() ? nullptr : mRoots.front(); }
    const std::vector<Ref<GameObject>>& roots() const { return mRoots; }

private:
    class Reader;

    Template() = default;

    std::vector<Ref<GameObject>> mRoots;
};

}  // namespace Engine
