/*
 * Merges neighbouring items into shared draw calls. `Add` works out the state an item needs, and
 * sends what has gathered to the device only when that state changes. Vertices are moved to world
 * space and tinted here, so place and tint do not split a batch. `Begin` must come first, as it
 * sets the device and the target that textures are checked against; `End` sends the remainder and
 * returns the count.
 */
#include "engine/render/batcher.h"

#include <utility>

namespace Engine {
namespace {

constexpr Color kMagenta{1, 0, 1};

/// A material's properties, seen through a renderer's overrides.
struct Properties {
    const Material& material;
    const MaterialPropertyBlock* overrides;

    float Float(std::string_view name, float fallback) const {
        // The material's own value is the fallback, so a block that lacks the name leaves it in
        // force.
        const float own = material.GetFloat(name, fallback);
        return overrides ? overrides->GetFloat(name, own) : own;
    }
    Color Tint(std::string_view name) const {
        const Color own = material.GetColor(name);
        return overrides ? overrides->GetColor(name, own) : own;
    }
    const Texture* MainTexture() const {
        const Texture* texture = overrides ? overrides->GetTexture("_MainTex").get() : nullptr;
        return texture ? texture : material.mainTexture().get();
    }
};

Color32 Multiply(Color32 a, Color32 b) {
    // Adding 127 rounds to the nearest: 128 * 128 gives 16511 / 255 = 64, and 255 * 255 stays 255.
    const auto channel = [](int x, int y) { return static_cast<unsigned char>((x * y + 127) / 255); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

bool Mirrors(const Matrix4x4& matrix) {
    // A scale of (-1, 1, 1) gives a negative determinant. A flattened object gives 0 and counts as
    // not mirrored.
    return glm::determinant(glm::mat3(matrix)) < 0;
}

/// The inverse transpose but for its size, which unlike it exists for a flattened object too.
glm::mat3 NormalMatrix(const Matrix4x4& matrix) {
    const Vector3 x = matrix[0], y = matrix[1], z = matrix[2];
    // The cross products equal the inverse transpose times the determinant, so a mirrored matrix
    // needs its sign turned back. With scale (2, 1, 0), a normal along z becomes (0, 0, 2): the
    // direction survives, the length does not.
    return glm::mat3(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)) * (Mirrors(matrix) ? -1.0f : 1.0f);
}

}  // namespace

void Batcher::Begin(GraphicsDevice& device, const Pass& pass, const Camera* camera) {
    mDevice = &device;
    mCamera = camera;
    mTarget = pass.target;
    mVertices.clear();
    mIndices.clear();
    device.BeginPass(pass);
}

int Batcher::End() {
    Flush();
    // Also resets the count, so the next pass starts from 0.
    return std::exchange(mDrawCalls, 0);
}

void Batcher::Add(const DrawItem& item) {
    if (item.indices.empty()) return;
    const Material& material = item.material ? *item.material : Material::Default();
    // The flush must come before the new state is stored, because `Flush` draws with `mState`.
    if (const DrawState state = StateOf(item, material); state != mState) {
        Flush();
        mState = state;
    }
    // Indices go first: they are offset by the number of vertices gathered before this item.
    AppendIndices(item);
    AppendVertices(item, material);
}

DrawState Batcher::StateOf(const DrawItem& item, const Material& material) const {
    // A target cannot be read while it is drawn into.
    const auto usable = [&](const Texture* texture) {
        return texture && texture != mTarget && !texture->IsDestroyed() ? texture : nullptr;
    };
    const Properties properties{material, item.overrides};
    DrawState state{.shading = material.shader()->shading,
                    .clip = item.clip,
                    .maskInteraction = item.maskInteraction,
                    .isLines = item.isLines};
    if (material.shader()->IsMissing()) {
        state.color = kMagenta;
    } else if (state.shading.isRim) {
        const Color rim = properties.Tint("_RimColor");
        state.color = (rim * properties.Float("_RimIntensity", 1)).WithAlpha(rim.a);
    } else {
        // The choice comes before the check, so an item texture that is destroyed or is the target
        // gives white, not "_MainTex".
        state.texture = usable(item.texture ? item.texture : properties.MainTexture());
        // "_ColorAlpha" is how a character is faded without touching its own colour.
        state.color = properties.Tint("_Color") * properties.Tint("_ColorAlpha") *
                      kWhite.WithAlpha(properties.Float("_Alpha", 1));
    }
    // Lightmap and cutoff are filled in only where the shading uses them; otherwise differences
    // without effect would split batches.
    if (state.shading.isLit) state.lightmap = usable(item.lightmap);
    if (state.shading.cutsOut) state.cutoff = properties.Float("_Cutoff", 0.5f);
    return state;
}

void Batcher::AppendIndices(const DrawItem& item) {
    const size_t first = mIndices.size();
    for (const Index index : item.indices) mIndices.push_back(static_cast<Index>(mVertices.size()) + index);
    // Mirroring reverses the winding, and culling would then drop the front faces. Swapping two
    // corners restores it: 0, 1, 2 becomes 1, 0, 2.
    if (mState.shading.cullsBack && Mirrors(item.localToWorld)) {
        for (size_t corner = first; corner + 2 < mIndices.size(); corner += 3)
            std::swap(mIndices[corner], mIndices[corner + 1]);
    }
}

void Batcher::AppendVertices(const DrawItem& item, const Material& material) {
    const Color32 tint = Color32::From(item.tint);
    Vector2 uvScale = material.mainTextureScale;
    // Turns pixels into fractions: on a texture 256 wide, 128 becomes 0.5. The offset added below
    // is not divided.
    if (mState.texture && mState.texture->usesPixelCoordinates) uvScale /= glm::max(mState.texture->size(), 1.0f);

    const size_t first = mVertices.size();
    for (const Vertex& vertex : item.vertices) {
        mVertices.push_back({{MultiplyPoint(item.localToWorld, vertex.position),
                              vertex.uv * uvScale + material.mainTextureOffset, Multiply(vertex.color, tint)}});
    }
    if (!mState.shading.isLit && !mState.shading.isRim) return;

    const glm::mat3 normalMatrix = NormalMatrix(item.localToWorld);
    const Vector4 place = item.lightmapScaleOffset;
    for (size_t index = 0; index < item.vertices.size(); ++index) {
        const Surface surface = index < item.surfaces.size() ? item.surfaces[index] : Surface();
        mVertices[first + index].surface = {normalMatrix * surface.normal,
                                            surface.lightmapUv * Vector2(place) + Vector2(place.z, place.w)};
    }
}

void Batcher::Flush() {
    if (mIndices.empty()) return;
    mDevice->Draw(mState, mVertices, mIndices);
    ++mDrawCalls;
    mVertices.clear();
    mIndices.clear();
}

}  // namespace Engine
