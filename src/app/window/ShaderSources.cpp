#include "app/window/ShaderSources.h"

namespace app::shaders {

// Instances carry their placement and material (InstanceData); a skinned part also moves each vertex
// by up to four of its skin's joints.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iTexture;
layout(location = 10) in vec4 iMaterial;
layout(location = 11) in vec4 iId;
layout(location = 12) in ivec4 aJoints;
layout(location = 13) in vec4 aWeights;
uniform mat4 uViewProj;
uniform int uSkinned;
uniform mat4 uJoints[64];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out vec4 vTexture;
flat out vec4 vMaterial;
flat out vec4 vId;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform vec3 uLightDir;
uniform float uShadowTexel;  // metres
out vec3 vShadow;
#endif

// The inverse transpose up to its scale (the cofactors), which is all a normal needs.
mat3 NormalMatrix(mat3 m) {
  mat3 c = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  return dot(m[0], c[0]) < 0.0 ? -c : c;
}

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  if (uSkinned == 1) {
    ivec4 j = min(aJoints, ivec4(63));
    model = model * (aWeights.x * uJoints[j.x] + aWeights.y * uJoints[j.y] + aWeights.z * uJoints[j.z] +
                     aWeights.w * uJoints[j.w]);
  }
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = NormalMatrix(mat3(model)) * aNormal;
#ifdef SHADOWS
  // Looked up a little off the surface, more so where the light grazes it, against acne; linear in
  // the position, so worked out per vertex.
  vec3 n = normalize(vNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  vShadow = (uShadowMatrix * vec4(vWorld + n * uShadowTexel * (1.5 + 2.0 * (1.0 - ndl)), 1.0)).xyz;
#endif
  vUv = aUv;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vTexture = iTexture;
  vMaterial = iMaterial;
  vId = iId;
  gl_Position = uViewProj * world;
})";

// Lambert diffuse plus a Blinn-Phong highlight whose size follows roughness and whose strength goes
// with (1 - roughness)^2, so matte surfaces (the built-in shapes) show colour times light exactly; metal
// trades its diffuse for a highlight in its own colour. Shadows darken the direct light only, then fog
// fades towards the horizon's colour by distance.
const char* const kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in vec4 vTexture;
flat in vec4 vMaterial;
flat in vec4 vId;
out vec4 oColor;
#if defined(LIT) || defined(SHADOWS)
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDensity;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;

// One lookup, filtered over 2x2 texels by the comparison sampler (more taps cost software rendering
// dearly); past the far side of the box nothing shades.
float Lit() { return vShadow.z >= 1.0 ? 1.0 : texture(uShadowMap, vShadow); }
#endif

void main() {
#ifdef DEPTH
  oColor = vec4(1.0);
#elif defined(IDS)
  oColor = vId;
#else
  vec4 c = vColor;
  // Desktop has no texture pictures: a textured material shows a pattern of its own (seeded by the
  // texture's name) that follows the texture's offset and tiling, so scrolling water still scrolls.
  if (vMaterial.y >= 0.0) {
    vec2 uv = vUv * vTexture.zw + vTexture.xy;
    float s = 0.5 + 0.5 * sin((uv.x * (3.0 + vMaterial.y) + uv.y * 2.0) * 6.2831853);
    c.rgb *= 0.82 + 0.18 * s;
  }
  if (vMaterial.x > 0.5) {
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float metallic = vMaterial.z, rough = vMaterial.w;
    vec3 direct = c.rgb * (1.0 - metallic) * ndl;
    float strength = (1.0 - rough) * (1.0 - rough);
    if (strength > 0.0 && ndl > 0.0) {
      vec3 h = normalize(l + normalize(uCamera - vWorld));
      float r2 = max(rough * rough, 0.03);
      float shininess = clamp(2.0 / (r2 * r2) - 2.0, 1.0, 2048.0);
      float shine = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 8.0;
      direct += mix(vec3(0.04), c.rgb, metallic) * shine * strength * ndl;
    }
#ifdef SHADOWS
    if (ndl > 0.0) direct *= Lit();
#endif
    c.rgb = c.rgb * uAmbient + uLightColor * direct + vEmission;
  }
#if defined(LIT) || defined(SHADOWS)
  float fog = 1.0 - exp(-uFogDensity * distance(uCamera, vWorld));
  c.rgb = mix(c.rgb, uFogColor, fog);
#endif
  oColor = c;
#endif
})";

// One triangle over the view; each pixel finds the direction it looks along.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
})";

// Horizon to zenith by the view's height, the sun or moon where the light comes from, and stars from a
// hash of the direction's cell, so they stay put as the camera turns.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;  // of the camera's rotation only
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uStars;
out vec4 oColor;

float Hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}

void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float h = dir.y;
  vec3 c = mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.6));
  if (uStars > 0.0 && h > 0.0) {
    vec3 q = dir * 220.0;
    vec3 cell = floor(q);
    float r = Hash(cell);
    if (r > 1.0 - 0.012 * uStars) {
      vec3 centre = cell + 0.5 + (vec3(Hash(cell + 7.1), Hash(cell + 3.7), Hash(cell + 5.3)) - 0.5) * 0.4;
      float b = (1.0 - smoothstep(0.12, 0.4, length(q - centre))) * smoothstep(0.0, 0.15, h);
      c = mix(c, vec3(1.0), b * uStars * (0.45 + 0.55 * Hash(cell + 1.9)));
    }
  }
  float up = smoothstep(-0.03, 0.01, h);
  float a = dot(dir, uSunDir);
  // The glow mixes towards the disc's colour rather than adding, so nothing outshines the disc.
  float halo = pow(smoothstep(0.970, 1.0, a), 4.0) * 0.6 * up;
  float disc = smoothstep(0.99912, 0.99961, a) * up;
  vec3 face = uSunColor / max(max(uSunColor.r, max(uSunColor.g, uSunColor.b)), 0.001) * 0.6 + 0.4;
  c = mix(mix(c, face, halo), face, disc);
  oColor = vec4(c, 1.0);
})";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The id pass draws a widget where it is mostly opaque: its colour's alpha times its picture's.
const char* const kUiFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec4 uId;
out vec4 oColor;
void main() {
#ifdef IDS
  if (uColor.a * texture(uTex, vUv).a < 0.5) discard;
  oColor = uId;
#else
  oColor = uColor * texture(uTex, vUv);
#endif
})";

const char* const kPointVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aAlpha;
uniform mat4 uViewProj;
uniform float uSize;
out float vAlpha;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  gl_PointSize = clamp(uSize / max(gl_Position.w, 0.1), 1.0, 64.0);
  vAlpha = aAlpha;
})";

const char* const kPointFragment = R"(
in float vAlpha;
uniform vec4 uColor;
out vec4 oColor;
void main() {
  vec2 d = gl_PointCoord * 2.0 - 1.0;
  if (dot(d, d) > 1.0) discard;
  oColor = vec4(uColor.rgb, uColor.a * vAlpha);
})";

}  // namespace app::shaders
