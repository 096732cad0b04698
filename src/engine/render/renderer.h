#pragma once

#include "engine/render/drawable.h"
#include "engine/render/mesh.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// A component that cameras draw. A kind of renderer says how big it is (`LocalBounds`) and hands in its triangles
/// (`Draw`, starting from `NewItem`); one that overrides `OnEnable` or `OnDisable` calls these too.
class Renderer : public Behaviour, public Drawable {
public:
    static void Describe(TypeBuilder<Renderer>& type);

    using Materials = std::vector<std::shared_ptr<Material>>;

    /// One for each sub-mesh. The first decides the queue. None draws as `Material::Default()`.
    Materials sharedMaterials;
    std::string sortingLayerName = SortingLayer::kDefault;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    /// Only what lies inside, on the world's x and y, is drawn.
    std::optional<Rect> clipRect;
    /// Into `LightmapSettings::lightmaps()`; no lightmap when out of range.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// These first replace the shared materials by copies that are this renderer's own. They are never none.
    std::shared_ptr<Material> material();
    const Materials& materials();
    /// What is given counts as its own.
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(Materials materials);

    /// The renderer keeps a copy.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { mOverrides = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return mOverrides; }

    /// In the world.
    virtual Bounds bounds();

protected:
    Renderer() = default;

    virtual Bounds LocalBounds() = 0;
    bool MayAppearIn(const Camera* camera) const override;
    DrawOrder Order() override;
    void OnEnable() override { SetShown(true); }
    void OnDisable() override { SetShown(false); }

    /// An item with all that this class knows, and no triangles yet. The last material serves all later sub-meshes.
    DrawItem NewItem(size_t subMesh = 0) const;
    void DrawMesh(Batcher& batcher, const Mesh& mesh) const;

private:
    const Material& MaterialFor(size_t subMesh) const;

    std::vector<Ref<Material>> mOwnMaterials;
    MaterialPropertyBlock mOverrides;
};

}  // namespace Engine
