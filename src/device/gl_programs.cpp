/*
 * Builds shader programs to fit each draw call and feeds them their uniforms. Use turns a
 * DrawState into a set of bits and looks up the program for it, and Build compiles one on a miss,
 * with a #define for each feature. What a whole pass shares goes through one uniform buffer that
 * BeginPass fills before the draws, while colour, clip and cutoff are set per draw.
 */
#include "device/gl_programs.h"

#include <GLES3/gl3.h>

#include "engine/core/format.h"
#include "engine/render/lighting.h"

namespace Device {
namespace {

using namespace Engine;

struct Feature {
    const char* macro;
    bool (*isNeededBy)(const DrawState&);
};

// A feature's place here is its bit, both in the key that Use makes and in the macros that Build
// defines: CLIPPED with FOGGED is 1 + 32 = 33. LIT gives way to LIGHTMAPPED, so the two never meet
// in one program.
constexpr Feature kFeatures[] = {
    {"CLIPPED", [](const DrawState& state) { return state.clip.has_value(); }},
    {"CUT_OUT", [](const DrawState& state) { return state.shading.cutsOut; }},
    {"LIGHTMAPPED", [](const DrawState& state) { return state.lightmap != nullptr; }},
    {"LIT", [](const DrawState& state) { return state.shading.isLit && !state.lightmap; }},
    {"RIM", [](const DrawState& state) { return state.shading.isRim; }},
    {"FOGGED", [](const DrawState& state) { return state.shading.isFogged && RenderSettings::fog; }},
    {"SOLID", [](const DrawState& state) { return state.shading.blend == Blend::Replace; }},
};

/// The same bytes as the block in `kPassBlock`.
struct PassUniforms {
    // Matrices and groups of four floats need no padding under std140. A lone float or a group of
    // three could shift what follows it. With four lights the block takes 304 bytes.
    Matrix4x4 worldToClip;
    Vector4 eye, forward;
    Color sky, equator, ground;
    Color fogColor;
    Vector4 fog;
    std::array<Vector4, Light::kMaxShining> lightPlaces;
    std::array<Color, Light::kMaxShining> lightColors;
};

constexpr const char* kPassBlock = R"(
precision highp float;
layout(std140) uniform Pass {
    mat4 worldToClip;
    vec4 eye;             // w is 1 in an orthographic view
    vec4 forward;
    vec4 sky, equator, ground;
    vec4 fogColor;
    vec4 fog;             // start, end, density, and the power of the exponent or 0 for linear fog
    vec4 lightPlaces[4];  // a position and a range, or the direction towards the light and 0
    vec4 lightColors[4];
};
)";

// Positions arrive in world space, since only worldToClip is applied to them. The locations must
// match the order of GlPrograms::Attribute. The floor under the square root leaves a zero normal
// at zero instead of dividing by zero.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec3 inNormal;
layout(location = 4) in vec2 inLightmapUv;
out vec3 position, normal;
out vec2 uv, lightmapUv;
out vec4 vertexColor;

void main() {
    position = inPosition;
    normal = inNormal * inversesqrt(max(dot(inNormal, inNormal), 1e-30));
    uv = inUv;
    lightmapUv = inLightmapUv;
    vertexColor = inColor;
    gl_Position = worldToClip * vec4(inPosition, 1);
}
)";

// A facing.y of -0.5 mixes equator and ground half and half. A point light fades with the square
// of its reach, so at distance 5 of a range of 10 it gives a quarter. Linear fog from 10 to 50
// leaves 0.75 of the colour at depth 20. RIM replaces the textured and lit colour, so fog has to
// come after it.
constexpr const char* kFragmentShader = R"(
uniform sampler2D mainTexture, lightmap;
uniform vec4 color, clip;
uniform float cutoff;
in vec3 position, normal;
in vec2 uv, lightmapUv;
in vec4 vertexColor;
out vec4 pixel;

vec3 unit(vec3 v) {
    return v * inversesqrt(max(dot(v, v), 1e-12));
}

vec3 lightOn(vec3 facing) {
    vec3 sum = mix(equator, facing.y > 0.0 ? sky : ground, abs(facing.y)).rgb;
    for (int i = 0; i < 4; ++i) {
        vec3 towards = lightPlaces[i].xyz;
        float reach = 1.0;
        if (lightPlaces[i].w > 0.0) {
            towards -= position;
            reach = max(1.0 - length(towards) / lightPlaces[i].w, 0.0);
        }
        sum += lightColors[i].rgb * reach * reach * max(dot(facing, unit(towards)), 0.0);
    }
    return sum;
}

float clearness(float depth) {
    if (fog.w == 0.0) return clamp((fog.y - depth) / max(fog.y - fog.x, 1e-4), 0.0, 1.0);
    return exp(-pow(max(fog.z * depth, 0.0), fog.w));
}

void main() {
    pixel = texture(mainTexture, uv) * vertexColor * color;
#ifdef CLIPPED
    if (any(lessThan(position.xy, clip.xy)) || any(greaterThanEqual(position.xy, clip.zw))) discard;
#endif
#ifdef CUT_OUT
    if (pixel.a < cutoff) discard;
#endif
#ifdef LIGHTMAPPED
    pixel.rgb *= texture(lightmap, lightmapUv).rgb;
#endif
#ifdef LIT
    pixel.rgb *= lightOn(unit(normal));
#endif
#ifdef RIM
    // A little is left where the surface faces the eye, or a flat model would vanish.
    vec3 sight = eye.w > 0.0 ? forward.xyz : unit(position - eye.xyz);
    pixel = vec4(color.rgb * mix(1.0, 0.25, abs(dot(unit(normal), sight))), color.a);
#endif
#ifdef FOGGED
    pixel.rgb = mix(fogColor.rgb, pixel.rgb, clearness(dot(position - eye.xyz, forward.xyz)));
#endif
#ifdef SOLID
    pixel.a = 1.0;
#endif
}
)";

// The preamble goes first because #version must open the source. A shader that does not compile
// makes the link fail, which CheckLinked reports. Deleting it here only marks it, as it lives on
// while attached.
void Attach(GLuint program, GLenum stage, const std::string& preamble, const char* body) {
    const GLuint shader = glCreateShader(stage);
    const char* const pieces[] = {preamble.c_str(), kPassBlock, body};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

void CheckLinked(GLuint program) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 1024> reason = {};
    glGetProgramInfoLog(program, reason.size(), nullptr, reason.data());
    glDeleteProgram(program);
    throw Exception(Format("The graphics driver refused a shader: {0}", reason.data()));
}

void FillAmbience(PassUniforms& uniforms) {
    using Settings = RenderSettings;
    const auto ambient = [](Color side) {
        return (Settings::ambientMode == AmbientMode::Flat ? Settings::ambientLight : side) *
               Settings::ambientIntensity;
    };
    uniforms.sky = ambient(Settings::ambientSkyColor);
    uniforms.equator = ambient(Settings::ambientEquatorColor);
    uniforms.ground = ambient(Settings::ambientGroundColor);
    uniforms.fogColor = Settings::fogColor;
    // Linear becomes 0, which the shader takes as the sign for linear fog. A mode one or two
    // places after it becomes 1 or 2, the power inside the exponent.
    const int power = static_cast<int>(Settings::fogMode) - static_cast<int>(FogMode::Linear);
    uniforms.fog = {Settings::fogStartDistance, Settings::fogEndDistance, Settings::fogDensity, power};
}

void FillLights(PassUniforms& uniforms) {
    size_t slot = 0;
    for (const Light* light : Light::Shining()) {
        // The shader tells the two kinds apart by the fourth number, so a point light's range is
        // kept above 0; at 0 its position would be taken for a direction.
        uniforms.lightPlaces[slot] = light->type == LightType::Point
                                         ? Vector4(light->transform()->position(), Clamp(light->range, 1e-4f, 1e9f))
                                         : Vector4(-light->transform()->forward(), 0);
        uniforms.lightColors[slot++] = light->color * light->intensity;
    }
}

}  // namespace

GlPrograms::GlPrograms() {
    glGenBuffers(1, &mPassBuffer);
    // This binds the buffer to the general target as well, where glBufferData in BeginPass finds
    // it. Uniform blocks use binding 0 by default.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, mPassBuffer);
}

void GlPrograms::BeginPass(const Pass& pass) {
    PassUniforms uniforms{pass.worldToClip, {pass.eye, pass.isOrthographic}, {pass.forward, 0}};
    FillAmbience(uniforms);
    FillLights(uniforms);
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

void GlPrograms::Use(const DrawState& state) {
    unsigned features = 0;
    for (size_t bit = 0; bit < std::size(kFeatures); ++bit) features |= kFeatures[bit].isNeededBy(state) << bit;
    Program& program = mPrograms[features];
    // A name of 0 marks an entry that the lookup has just made. If Build throws, it stays 0 and
    // the next use tries again.
    if (!program.name) program = Build(features);

    glUseProgram(program.name);
    glUniform4f(program.color, state.color.r, state.color.g, state.color.b, state.color.a);
    glUniform1f(program.cutoff, state.cutoff);
    if (const auto& clip = state.clip) glUniform4f(program.clip, clip->x, clip->y, clip->xMax(), clip->yMax());
}

GlPrograms::Program GlPrograms::Build(unsigned features) {
    std::string preamble = "#version 300 es\n";
    for (size_t bit = 0; bit < std::size(kFeatures); ++bit) {
        if (features >> bit & 1) preamble += Format("#define {0}\n", kFeatures[bit].macro);
    }
    const GLuint name = glCreateProgram();
    Attach(name, GL_VERTEX_SHADER, preamble, kVertexShader);
    Attach(name, GL_FRAGMENT_SHADER, preamble, kFragmentShader);
    glLinkProgram(name);
    CheckLinked(name);

    glUseProgram(name);
    // A program keeps its sampler units, so setting them once is enough. A uniform that these
    // features leave unused has location -1, which OpenGL ignores.
    glUniform1i(glGetUniformLocation(name, "mainTexture"), MainUnit);
    glUniform1i(glGetUniformLocation(name, "lightmap"), LightmapUnit);
    return {name, glGetUniformLocation(name, "color"), glGetUniformLocation(name, "clip"),
            glGetUniformLocation(name, "cutoff")};
}

}  // namespace Device
