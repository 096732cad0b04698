#pragma once

#include <map>
#include <string>

#include "engine/content/texture.h"
#include "engine/render/shader.h"

namespace Engine {

/// Shader properties by name. On a renderer, they override those of its materials.
class MaterialPropertyBlock {
public:
    static void Describe(TypeBuilder<MaterialPropertyBlock>& type);

    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    Table<float> floats;
    Table<Color> colors;
    Table<std::shared_ptr<Texture>> textures;

    bool isEmpty() const { return floats.empty() && colors.empty() && textures.empty(); }
    void Clear() { *this = {}; }
    bool HasProperty(std::string_view name) const;

    float GetFloat(std::string_view name, float fallback = 0) const { return Get(floats, name, fallback); }
    Color GetColor(std::string_view name, Color fallback = kWhite) const { return Get(colors, name, fallback); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return Get(textures, name, {}); }
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    void SetColor(std::string_view name, Color value) { colors[std::string(name)] = value; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        textures[std::string(name)] = std::move(value);
    }

protected:
    template <class Self>
    static void DescribeProperties(TypeBuilder<Self>& type);

private:
    template <class T>
    static T Get(const Table<T>& table, std::string_view name, T fallback) {
        const auto found = table.find(name);
        return found == table.end() ? fallback : found->second;
    }
};

/// A shader and values for its properties. In a file:
///
///   {"shaderName": "Lit", "textures": {"_MainTex": "address"}, "colors": {"_Color": "#ff8000"}, "floats": {...}}
class Material final : public Asset, public MaterialPropertyBlock {
public:
    static void Describe(TypeBuilder<Material>& type);

    explicit Material(std::shared_ptr<Shader> shader = Shader::Find("Sprite")) { SetShader(std::move(shader)); }

    /// What draws whatever has no material: white, with the shader "Sprite".
    static const Material& Default();

    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1};

    /// Never none: that counts as the missing shader.
    const std::shared_ptr<Shader>& shader() const { return mShader; }
    void SetShader(std::shared_ptr<Shader> shader);

    Color color() const { return GetColor("_Color"); }
    void SetMainColor(Color color) { SetColor("_Color", color); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    /// One that can be changed without changing this one.
    std::shared_ptr<Material> Copy() const;

private:
    std::shared_ptr<Shader> mShader;
};

}  // namespace Engine
