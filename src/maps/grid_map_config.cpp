/*
 * Turns the JSON text of a map configuration into a GridMapConfig. Parse passes each member to
 * Reader::Member, which finds it by name and lets the type of the destination choose a Read
 * overload; lists and nested objects lead back into Read and Member. A missing or null member
 * leaves the destination as it was, so the initial values in the structs serve as defaults.
 * Failures leave as Exception, and the caller never sees a half-filled configuration.
 */
#include "maps/grid_map_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/json.h"

using namespace Engine;

namespace Zentho {
namespace {

/// Reads members by name and says which one did not fit.
class Reader {
public:
    explicit Reader(std::string_view source) : mSource(source) {}

    // Library errors are caught at the innermost member and rethrown as Exception, which outer
    // levels let through. An effect whose name is 5 is therefore reported under "name", not under
    // the list that holds it.
    template <class T>
    void Member(const Json& object, std::string_view key, T& into) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) return;
        try {
            Read(*found, into);
        } catch (const nlohmann::json::exception& failure) {
            throw Exception(Format("{0}: \"{1}\": {2}", mSource, key, failure.what()));
        }
    }

private:
    void Read(const Json& node, std::string& into) { into = node.get<std::string>(); }
    // Reading a double first accepts 3.0 as well as 3, and lets the range be tested before the
    // conversion, while the value surely fits an int. The negated comparison would also refuse
    // NaN; 1e9 itself is out.
    void Read(const Json& node, int& into) {
        const double number = node.get<double>();
        if (!(std::abs(number) < 1e9)) throw Exception(Format("{0}: the number {1} is out of range", mSource, number));
        into = ToInt(number);
    }
    void Read(const Json& node, float& into) { into = node.get<float>(); }
    template <int N>
    void Read(const Json& node, glm::vec<N, float>& into) {
        if (!node.is_object()) throw Exception(Format("{0}: a vector is an object of \"x\", \"y\" and \"z\"", mSource));
        constexpr const char* kAxes[] = {"x", "y", "z"};
        // Absent axes keep their value: {"x": 2} read into a scale of (1, 1, 1) gives (2, 1, 1). A
        // two-part vector never looks at "z".
        for (int axis = 0; axis < N; ++axis) Member(node, kAxes[axis], into[axis]);
    }
    template <class T>
    void Read(const Json& node, std::vector<T>& into) {
        if (!node.is_array()) throw Exception(Format("{0}: a list is wanted", mSource));
        into.clear();
        // Each element is created with its defaults inside the vector and then filled in place, so
        // omitted members are well defined.
        for (const Json& each : node) Read(each, into.emplace_back());
    }
    void Read(const Json& node, GridMapEffectData& into) {
        Member(node, "name", into.name);
        Member(node, "pos", into.pos);
        Member(node, "rotation", into.rotation);
        Member(node, "scale", into.scale);
    }
    void Read(const Json& node, GridMapTransferData& into) {
        Member(node, "idx", into.idx);
        Member(node, "pos", into.pos);
        Member(node, "size", into.size);
    }

    // This is a view, so the text it names must outlive the reader, as Parse's argument does.
    std::string_view mSource;
};

}  // namespace

void GridMapEffectData::Describe(TypeBuilder<GridMapEffectData>& type) {
    // Scripts find it in the global module.
    type.Name("GridMapEffectData")
        .Constructor<>()
        .Field("name", &GridMapEffectData::name)
        .Field("pos", &GridMapEffectData::pos)
        .Field("rotation", &GridMapEffectData::rotation)
        .Field("scale", &GridMapEffectData::scale);
}

void GridMapTransferData::Describe(TypeBuilder<GridMapTransferData>& type) {
    // Scripts find it in the global module.
    type.Name("GridMapTransferData")
        .Field("idx", &GridMapTransferData::idx)
        .Field("pos", &GridMapTransferData::pos)
        .Field("size", &GridMapTransferData::size);
}

void GridMapConfig::Describe(TypeBuilder<GridMapConfig>& type) {
    // Scripts find it in the global module.
    type.Name("GridMapConfig")
        .Field("id", &GridMapConfig::id)
        .Field("mipMap", &GridMapConfig::mipMap)
        .Field("xTile", &GridMapConfig::xTile)
        .Field("yTile", &GridMapConfig::yTile)
        .Field("fgEffectList", &GridMapConfig::fgEffectList)
        .Field("bgEffectList", &GridMapConfig::bgEffectList)
        .Field("tfEffectList", &GridMapConfig::tfEffectList)
        .Field("transferList", &GridMapConfig::transferList);
}

// The tile counts are checked together once both are read. The product is taken in 64 bits, since
// 60000 × 60000 would overflow an int; 1024 × 1024 = 1048576 is just allowed, and 1025 × 1024 is
// not.
GridMapConfig GridMapConfig::Parse(std::string_view text, std::string_view source) {
    const Json document = ParseJson(text, source);
    if (!document.is_object()) throw Exception(Format("{0}: the configuration is an object", source));
    GridMapConfig config;
    Reader reader(source);
    reader.Member(document, "id", config.id);
    reader.Member(document, "mipMap", config.mipMap);
    reader.Member(document, "xTile", config.xTile);
    reader.Member(document, "yTile", config.yTile);
    reader.Member(document, "fgEffectList", config.fgEffectList);
    reader.Member(document, "bgEffectList", config.bgEffectList);
    reader.Member(document, "tfEffectList", config.tfEffectList);
    reader.Member(document, "transferList", config.transferList);
    // A negative count would make no grid; a huge one would take the memory of the tile slots.
    if (config.xTile < 0 || config.yTile < 0 || int64_t(config.xTile) * config.yTile > 1 << 20)
        throw Exception(Format("{0}: {1} × {2} tiles is out of range", source, config.xTile, config.yTile));
    return config;
}

}  // namespace Zentho
