/*
 * Describes materials and property blocks to the reflection system, and looks after a material's
 * shader and its copying. A material is itself a property block, so both types share the three
 * tables and one description of them. What a material adds is a shader that is never null and the
 * placement of its main texture.
 */
#include "engine/render/material.h"

#include "engine/core/immortal.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

template <class Self>
void MaterialPropertyBlock::DescribeProperties(TypeBuilder<Self>& type) {
    type.Field("floats", &Self::floats, Stored | Hidden)
        .Field("colors", &Self::colors, Stored | Hidden)
        .Field("textures", &Self::textures, Stored | Hidden)
        .Method("HasProperty", &Self::HasProperty)
        .Method("GetFloat", &Self::GetFloat, Defaults(0))
        .Method("GetColor", &Self::GetColor, Defaults(kWhite))
        .Method("GetTexture", &Self::GetTexture)
        .Method("SetFloat", &Self::SetFloat)
        .Method("SetColor", &Self::SetColor)
        .Method("SetTexture", &Self::SetTexture);
}

void MaterialPropertyBlock::Describe(TypeBuilder<MaterialPropertyBlock>& type) {
    DescribeProperties(type);
    type.Constructor<>()
        .Property("isEmpty", &MaterialPropertyBlock::isEmpty)
        .Method("Clear", &MaterialPropertyBlock::Clear);
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    // A name counts whichever table holds it, so a true answer does not say which getter will find
    // it: a name set only as a colour still gives `GetFloat` its fallback. A texture that was set
    // to null counts as well.
    return floats.contains(name) || colors.contains(name) || textures.contains(name);
}

void Material::Describe(TypeBuilder<Material>& type) {
    // The shader is stored by its name and found again through `Shader::Find`; the `shader`
    // property itself is not stored.
    const auto shaderName = [](const Material& self) { return self.mShader->name(); };
    const auto setShaderName = [](Material& self, std::string_view name) { self.SetShader(Shader::Find(name)); };
    DescribeProperties(type);
    type.Constructor<std::shared_ptr<Shader>>()
        .Property("shaderName", shaderName, setShaderName, Stored | Hidden)
        .Property("shader", &Material::shader, &Material::SetShader)
        .Field("mainTextureOffset", &Material::mainTextureOffset, Stored)
        .Field("mainTextureScale", &Material::mainTextureScale, Stored)
        .Property("color", &Material::color, &Material::SetMainColor)
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture);
}

const Material& Material::Default() {
    return Immortal<Material>();
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // `shaderName` and `Renderer::Order` use the pointer without a test, so null must not get past
    // this point.
    mShader = shader ? std::move(shader) : Shader::Find("");
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(mShader);
    // The cast picks the assignment of the base class, which copies just the three tables. Shader
    // and textures stay shared, as only their pointers are copied. A field added to `Material`
    // must be copied here by hand.
    static_cast<MaterialPropertyBlock&>(*copy) = *this;
    copy->mainTextureOffset = mainTextureOffset;
    copy->mainTextureScale = mainTextureScale;
    copy->SetName(name());
    return copy;
}

}  // namespace Engine
