/*
 * Keeps one shared object for each built-in name. A lookup hands out that same object, or after a
 * warning the one for `kMissing`, so callers need not check for null. A shader read from a file is
 * an object of its own, into which the stored name copies the shading and the name of a built-in
 * one.
 */
#include "engine/render/shader.h"

#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

using enum RenderQueue;

constexpr std::string_view kMissing = "Missing";

// Members left out keep the defaults of `Shading`, so "Sprite" blends by alpha in the
// `Transparent` queue, unlit. The `kMissing` entry has to stay: `Find` falls back on it, and would
// call itself without end if it were not there.
constexpr std::pair<std::string_view, Shading> kBuiltIn[] = {
    {"Sprite", {}},
    {"Additive", {.blend = Blend::Additive}},
    {"Unlit", {.queue = Opaque, .blend = Blend::Replace, .cullsBack = true, .isFogged = true}},
    {"Lit", {.queue = Opaque, .blend = Blend::Replace, .cullsBack = true, .isLit = true, .isFogged = true}},
    {"LitCutout", {.queue = Opaque, .blend = Blend::Replace, .isLit = true, .isFogged = true, .cutsOut = true}},
    {"LitTransparent", {.cullsBack = true, .isLit = true, .isFogged = true}},
    {"Mask", {.queue = Mask, .cutsOut = true}},
    {"Background", {.queue = Background}},
    {"Foreground", {.queue = Foreground}},
    {"QX/Role/Xray", {.blend = Blend::Additive, .cullsBack = true, .isRim = true}},
    {kMissing, {.queue = Opaque, .blend = Blend::Replace}},
};

struct Shaders : TextMap<std::shared_ptr<Shader>> {
    Shaders() {
        for (const auto& [name, shading] : kBuiltIn)
            emplace(name, std::make_shared<Shader>(shading)).first->second->SetName(std::string(name));
    }
};

}  // namespace

void Shader::Describe(TypeBuilder<Shader>& type) {
    const auto shaderName = [](const Shader& self) { return self.name(); };
    const auto copyBuiltIn = [](Shader& self, std::string_view name) {
        self.shading = Find(name)->shading;
        // Takes the name of the shader that was found, so an unknown name leaves "Missing" here
        // and `IsMissing` holds for the copy as well.
        self.SetName(Find(name)->name());
    };
    type.Static("Find", Find).Property("shaderName", shaderName, copyBuiltIn, Stored | Hidden);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    const Shaders& shaders = Immortal<Shaders>();
    if (const auto found = shaders.find(name); found != shaders.end()) return found->second;
    Log::WarningOnce("There is no shader \"{0}\"", name);
    return Find(kMissing);
}

bool Shader::IsMissing() const {
    return name() == kMissing;
}

}  // namespace Engine
