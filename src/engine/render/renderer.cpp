/*
 * Holds what renderers have in common: their materials, world bounds, place in the drawing order
 * and the making of draw items. A subclass supplies `LocalBounds` and `Draw`, and can call
 * `DrawMesh` to submit a mesh. `sharedMaterials` is what gets drawn, while `mOwnMaterials`
 * remembers which of those belong to this renderer alone, so that changing them leaves other
 * renderers as they were.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/lighting.h"

namespace Engine {

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    const auto setBlock = [](Renderer& self, const std::shared_ptr<MaterialPropertyBlock>& block) {
        // Null from a script removes the overrides.
        self.SetPropertyBlock(block ? *block : MaterialPropertyBlock());
    };
    type.Field("sharedMaterials", &Renderer::sharedMaterials, Stored)
        .Field("sortingLayerName", &Renderer::sortingLayerName, Stored)
        .Field("sortingOrder", &Renderer::sortingOrder, Stored)
        .Field("maskInteraction", &Renderer::maskInteraction, Stored)
        .Field("clipRect", &Renderer::clipRect)
        .Field("lightmapIndex", &Renderer::lightmapIndex, Stored)
        .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset, Stored)
        .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Property("material", &Renderer::material, &Renderer::SetMaterial)
        .Property("materials", &Renderer::materials, &Renderer::SetMaterials)
        .Property("bounds", &Renderer::bounds)
        .Method("SetPropertyBlock", setBlock)
        .Method("GetPropertyBlock", &Renderer::GetPropertyBlock);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials.front() = std::move(material);
}

std::shared_ptr<Material> Renderer::material() {
    // Makes sure there is a slot, since `front` needs one; `materials` then fills it with a copy
    // of the default material.
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    return materials().front();
}

const Renderer::Materials& Renderer::materials() {
    for (size_t index = 0; index < sharedMaterials.size(); ++index) {
        const Ref<Material> current = sharedMaterials[index];
        // A material counts as own in whichever slot it now stands. With A and B in the slots and
        // only A on the list, A stays and B is replaced by a copy. An empty slot gets a copy of
        // the default.
        if (!current || std::ranges::count(mOwnMaterials, current) == 0)
            sharedMaterials[index] = MaterialFor(index).Copy();
    }
    // Without this the next call would copy the copies.
    mOwnMaterials.assign(sharedMaterials.begin(), sharedMaterials.end());
    return sharedMaterials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (mOwnMaterials.empty()) mOwnMaterials.emplace_back();
    // Noted as own, so `material` later returns this very object and not a copy. It must come
    // before the line that moves the pointer away.
    mOwnMaterials.front() = material;
    SetSharedMaterial(std::move(material));
}

void Renderer::SetMaterials(Materials materials) {
    sharedMaterials = std::move(materials);
    mOwnMaterials.assign(sharedMaterials.begin(), sharedMaterials.end());
}

Bounds Renderer::bounds() {
    const Bounds local = LocalBounds();
    const Matrix4x4& matrix = transform()->localToWorldMatrix();
    Vector3 size;
    // The matrix columns are the local axes in world space, and adding up their absolute parts
    // gives the upright box around the turned one. A box of size (2,4,1) turned by 90 degrees
    // about z gets (4,2,1).
    for (int axis = 0; axis < 3; ++axis) size += glm::abs(Vector3(matrix[axis]) * local.size[axis]);
    return {MultiplyPoint(matrix, local.center), size};
}

bool Renderer::MayAppearIn(const Camera* camera) const {
    return camera && camera->SeesLayer(gameObject()->layer());
}

DrawOrder Renderer::Order() {
    // The first material alone decides the queue and the batch key, even where the sub-meshes use
    // several.
    const Material& first = MaterialFor(0);
    return {.layer = gameObject()->layer(),
            .queue = first.shader()->shading.queue,
            .sortingLayer = SortingLayer::ValueOf(sortingLayerName),
            .sortingOrder = sortingOrder,
            .bounds = bounds(),
            .isCulled = true,
            .batchKey = first.GetInstanceID()};
}

DrawItem Renderer::NewItem(size_t subMesh) const {
    const std::vector<LightmapData>& lightmaps = LightmapSettings::lightmaps();
    // An index outside the list means no lightmap. `std::ssize` is signed, so a negative index is
    // not compared as a huge positive number.
    const bool hasLightmap = lightmapIndex >= 0 && lightmapIndex < std::ssize(lightmaps);
    // The item borrows the material, the overrides and the lightmap by pointer, so they have to
    // stay in place while it is in use.
    return {.material = &MaterialFor(subMesh),
            .localToWorld = transform()->localToWorldMatrix(),
            .clip = clipRect,
            .maskInteraction = maskInteraction,
            .overrides = &mOverrides,
            .lightmap = hasLightmap ? lightmaps[lightmapIndex].lightmapColor.get() : nullptr,
            .lightmapScaleOffset = lightmapScaleOffset};
}

void Renderer::DrawMesh(Batcher& batcher, const Mesh& mesh) const {
    for (size_t subMesh = 0; subMesh < mesh.subMeshes().size(); ++subMesh) {
        DrawItem item = NewItem(subMesh);
        // Each sub-mesh refers to the whole vertex arrays, as its indices count from the start of
        // the mesh.
        item.vertices = mesh.vertexData();
        item.surfaces = mesh.surfaceData();
        item.indices = mesh.subMeshes()[subMesh];
        batcher.Add(item);
    }
}

const Material& Renderer::MaterialFor(size_t subMesh) const {
    if (sharedMaterials.empty()) return Material::Default();
    // Sub-meshes beyond the list share its last material: with two materials, sub-mesh 3 uses the
    // one at index 1. The early return above keeps `size() - 1` from wrapping around.
    const Ref<Material> material = sharedMaterials[std::min(subMesh, sharedMaterials.size() - 1)];
    return material ? *material : Material::Default();
}

}  // namespace Engine
