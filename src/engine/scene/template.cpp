/*
 * Turns trees of scene objects into JSON documents and back. Writing first gives each object of
 * the tree an id, then writes the nodes recursively, with references inside the tree as "#id" and
 * others as asset addresses. Reading goes over the document twice: Build makes dormant objects and
 * components and notes their ids, names and JSON nodes, then Fill reads the values into them and
 * resolves references through those notes. The resulting Template holds the roots and destroys
 * them when it goes.
 */
#include "engine/scene/template.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

// The keys that Build lets through. A member that Build or Fill reads must be listed here too, or
// the document is refused before it is read.
constexpr std::string_view kObjectMembers[] = {"name",      "id",   "tag",        "layer",   "active",
                                               "transform", "rect", "components", "children"};

// The ids are all handed out before the first node is written, so a reference can name an object
// that comes later in the document. The address callback captures this, so a Writer has to stay
// where it was made.
class Writer {
public:
    explicit Writer(Ref<GameObject> root) {
        for (const Ref<Transform> each : root->GetComponentsInChildren<Transform>(true)) {
            // Ids are the running count, "0", "1", "2" and so on, so objects that share a name
            // stay distinct. Write looks them up with at(), which throws for an object that this
            // walk did not reach.
            mIds.emplace(each->gameObject(), Format("{0}", mIds.size()));
        }
        mJson.addressOf = [this](Object& object) { return AddressOf(object); };
    }

    Json Write(const GameObject& object) {
        const bool hasRect = static_cast<bool>(object.GetComponent<RectTransform>());
        Json node = {{"name", object.name()},
                     {"id", mIds.at(object.gameObject())},
                     {"tag", object.tag},
                     {"layer", object.layer()},
                     {"active", object.activeSelf()}};
        // The transform is written against its own type, since the key already tells which of the
        // two kinds it is. The other components are written against Component, the same base that
        // Build passes to ReadType.
        node[hasRect ? "rect" : "transform"] =
            mJson.WriteMembers(ToValue(object.transform()), object.transform()->GetType());
        // The first component is the transform, which has just been written under its own key.
        for (const auto& component : object.components().subspan(1)) {
            node["components"].push_back(mJson.WriteMembers(ToValue(component), TypeOf<Component>()));
        }
        for (const Transform* child : object.transform()->children())
            node["children"].push_back(Write(*child->gameObject()));
        return node;
    }

private:
    std::string AddressOf(Object& target) const {
        const auto* component = dynamic_cast<Component*>(&target);
        // A component is looked up through its object. A target that is neither gives a null key,
        // which is not in the map, and so falls through to the asset address.
        const auto id = mIds.find(component ? component->gameObject() : dynamic_cast<GameObject*>(&target));
        if (id == mIds.end()) return target.OwningAsset() ? target.OwningAsset()->address : "";
        if (!component) return "#" + id->second;
        const auto all = id->first->components();
        // The position counts the transform as 0: the third component of the object with id "4"
        // becomes "#4:2".
        return Format("#{0}:{1}", id->second,
                      std::ranges::find(all, component, [](auto& each) { return each.get(); }) - all.begin());
    }

    std::unordered_map<Ref<GameObject>, std::string> mIds;
    JsonWriter mJson;
};

}  // namespace

/// Makes every object and component first and fills them in afterwards, so that references may point forwards.
class Template::Reader {
public:
    Reader(std::string source, ObjectResolver resolve)
        : mJson(std::move(source), std::bind_front(&Reader::Resolve, this)), mResolveAsset(std::move(resolve)) {}

    std::shared_ptr<Template> ReadTemplate(const Json& document) {
        mJson.Within({}, [&] { Build(document, nullptr); });
        // Filling starts only once the whole tree exists, as a reference may point at its last
        // object.
        Fill(document, *mResult->mRoots.front());
        mResult->SetName(mResult->root()->name());
        return mResult;
    }

    std::shared_ptr<Template> ReadScene(const Json& document) {
        mJson.Within({}, [&] {
            if (!document.contains("objects") || document.size() != 1) throw Exception("expected only \"objects\"");
        });
        // Every tree is built before the first is filled, since objects may refer to each other
        // across trees. Build adds exactly one root for each entry, in order, so the index of an
        // entry is also that of its root.
        ForEach(document, "objects", [&](const Json& node, size_t) { Build(node, nullptr); });
        ForEach(document, "objects", [&](const Json& node, size_t index) { Fill(node, *mResult->mRoots[index]); });
        return mResult;
    }

private:
    // A missing list counts as an empty one. The nested Within calls build up the place, such as
    // "children" and then "[2]".
    void ForEach(const Json& node, const char* member, const std::function<void(const Json&, size_t)>& visit) {
        const auto list = node.find(member);
        if (list == node.end()) return;
        mJson.Within(member, [&] {
            if (!list->is_array()) throw Exception("expected a list");
            for (size_t index = 0; index < list->size(); ++index) {
                mJson.Within(Format("[{0}]", index), [&] { visit((*list)[index], index); });
            }
        });
    }

    template <class T>
    T Member(const Json& node, const char* member, T fallback) {
        if (node.contains(member)) mJson.Within(member, [&] { fallback = mJson.Read<T>(node[member]); });
        return fallback;
    }

    void Build(const Json& node, Ref<Transform> parent) {
        if (!node.is_object()) throw Exception("expected an object");
        for (const auto& entry : node.items()) {
            // An unknown key is an error, so that a misspelled member does not silently leave its
            // default in place.
            if (std::ranges::count(kObjectMembers, entry.key()) == 0)
                throw Exception(Format("an object has no \"{0}\"", entry.key()));
        }

        const Ref<GameObject> object =
            GameObject::NewDormant(Member<std::string>(node, "name", "GameObject"), parent, mResult.get());
        // Registered before anything below can throw: if the reading fails, the unfinished
        // template still destroys this root in its destructor.
        if (!parent) mResult->mRoots.push_back(object);
        object->tag = Member(node, "tag", object->tag);
        object->SetLayer(Member(node, "layer", 0));
        object->SetActive(Member(node, "active", true));
        // The rectangle transform is in place before the other components and the children are
        // made, and object->transform() is asked for afresh when the children need their parent.
        if (node.contains("rect")) object->AddComponent<RectTransform>();

        // Names may repeat here. That becomes an error in Named, and only if a reference depends
        // on such a name.
        mByName.emplace(object->name(), object);
        if (node.contains("id") && !mById.emplace(Member<std::string>(node, "id", {}), object).second) {
            throw Exception("another object has the same id");
        }

        ForEach(node, "components", [&](const Json& component, size_t) {
            const TypeInfo& type = mJson.ReadType(component, TypeOf<Component>());
            if (type.Is(TypeOf<Transform>())) throw Exception("a transform belongs under \"transform\" or \"rect\"");
            // Keyed by the address of the JSON node, so Fill must be given the very same document,
            // unmoved and unchanged.
            mComponents[&component] = object->AddComponent(type);
        });
        ForEach(node, "children", [&](const Json& child, size_t) { Build(child, object->transform()); });
    }

    // Walks the document in the same order as Build did: the child at an index in the list is the
    // child at that index of the transform, while components are found by their node.
    void Fill(const Json& node, const GameObject& object) {
        // If both keys are present, both are read into the object's one transform, "rect" last.
        for (const char* member : {"transform", "rect"}) {
            if (node.contains(member))
                mJson.Within(member, [&] { mJson.ReadMembers(node[member], ToValue(object.transform())); });
        }
        ForEach(node, "components",
                [&](const Json& component, size_t) { mJson.ReadMembers(component, ToValue(mComponents[&component])); });
        ForEach(node, "children", [&](const Json& child, size_t index) {
            Fill(child, *object.transform()->GetChild(static_cast<int>(index))->gameObject());
        });
    }

    Held<Object> Resolve(std::string_view address, const TypeInfo& wanted) const {
        // A game object that does not suit the wanted type is exchanged for its component of that
        // type. Whatever else was found passes unchanged.
        const auto fit = [&](Ref<Object> found) -> Ref<Object> {
            const Ref<GameObject> object = found.As<GameObject>();
            if (!object || wanted.Accepts(*object)) return found;
            return object->GetComponent(wanted);
        };
        if (!address.starts_with('#')) {
            const Held<Object> asset = mResolveAsset ? mResolveAsset(address, wanted) : nullptr;
            return fit(asset);
        }

        // "#Planet:2" gives the key "Planet" and the position "2"; "#Planet" leaves the position
        // empty and goes through fit.
        const auto [key, position] = SplitOnce(address.substr(1), ':');
        const Ref<GameObject> object = Named(std::string(key));
        // Without a share, or the template would keep itself alive.
        if (!object || position.empty()) return {fit(object), nullptr};
        // A position that is no number or lies past the last component resolves to null and does
        // not throw.
        const auto index = ParseInteger<size_t>(position);
        if (!index || *index >= object->components().size()) return nullptr;
        return {object->components()[*index], nullptr};
    }

    // An id wins over names, so "#Planet" finds the object with that id even if several are named
    // Planet. Without such an id, two objects of that name throw, and none gives null.
    Ref<GameObject> Named(const std::string& key) const {
        if (const auto found = mById.find(key); found != mById.end()) return found->second;
        if (mByName.count(key) > 1) throw Exception(Format("several objects are named \"{0}\"; give one an id", key));
        const auto found = mByName.find(key);
        return found == mByName.end() ? nullptr : found->second;
    }

    // Uses new because the constructor is private, which std::make_shared could not reach.
    std::shared_ptr<Template> mResult{new Template};
    JsonReader mJson;
    ObjectResolver mResolveAsset;
    TextMap<Ref<GameObject>> mById;
    std::unordered_multimap<std::string, Ref<GameObject>> mByName;
    std::unordered_map<const Json*, Ref<Component>> mComponents;
};

std::shared_ptr<Template> Template::Read(const Json& document, std::string source, ObjectResolver resolve) {
    return Reader(std::move(source), std::move(resolve)).ReadTemplate(document);
}

std::shared_ptr<Template> Template::ReadScene(const Json& document, std::string source, ObjectResolver resolve) {
    return Reader(std::move(source), std::move(resolve)).ReadScene(document);
}

Json Template::Write(Ref<GameObject> root) {
    return Writer(root).Write(*root);
}

Template::~Template() {
    for (const Ref<GameObject> root : mRoots) DestroyImmediate(root);
}

}  // namespace Engine
