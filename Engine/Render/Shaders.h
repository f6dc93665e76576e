/*
 * Holds the GLSL text for lit meshes, outlines, flat fills, the sky gradient and the UI. The lit
 * vertex stage works out the light sum and fog factor, and the lit fragment stage combines them
 * with the texture and an optional highlight. Vertex attribute locations are fixed in the text, so
 * the buffers bound for a draw must follow them. Names and types passed between paired stages must
 * agree or linking fails. Each string starts directly with its #version line, because GLSL ES 3.00
 * accepts nothing before it.
 */
#pragma once

// GLSL ES 3.00 sources of the renderer's passes.
namespace engine::shaders {

// Diffuse light and fog are computed per vertex: the meshes are low-poly with flat faces and the lights
// are directional, so this matches per-pixel results and keeps the fill cost low on software rasterisers.
// Only materials with a highlight do per-pixel work.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
layout(location = 9) in vec4 iExtra;
uniform mat4 uViewProj;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform int uLightCount;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec4 uFog; // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vLight;
out vec3 vMat; // emission, specular, fog factor
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 wp = model * vec4(aPos, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of rotation * scale without shear: divide by the squared axis lengths.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    vec2 uv = aUV;
    if (iExtra.x > 0.5) {
        vec3 an = abs(n);
        uv = an.y >= max(an.x, an.z) ? wp.xz : (an.x >= an.z ? wp.zy : wp.xy);
    }
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
    }
    float fog = 1.0;
    if (uFog.x > 0.5) {
        float d = length(wp.xyz - uCameraPos);
        if (uFog.x < 1.5) fog = clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
        else if (uFog.x < 2.5) fog = exp(-uFog.w * d);
        else fog = exp(-(uFog.w * d) * (uFog.w * d));
    }
    vWorldPos = wp.xyz;
    vNormal = n;
    vUV = uv * iParams.xy;
    vColor = iColor;
    vLight = light;
    vMat = vec3(iParams.zw, fog);
    gl_Position = uViewProj * wp;
}
)";

// Multiplies the base colour by the vertex light, adds the highlight, blends towards the unlit
// base by emission and applies fog last, so glowing surfaces fade into fog too. A highlight also
// makes see-through surfaces more opaque: with base.a 0.2, vMat.y 1 and a specular length of 1,
// alpha grows by 0.25 * 0.8 to 0.4. The highp int line is needed because uLightCount is declared
// in both stages and must have the same precision in each.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp int;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vLight;
in vec3 vMat;
uniform sampler2D uTex;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform int uLightCount;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTex, vUV);
    vec3 c = base.rgb * vLight;
    float alpha = base.a;
    if (vMat.y > 0.0) {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCameraPos - vWorldPos);
        vec3 specular = vec3(0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            vec3 h = normalize(v - uLightDir[i]);
            specular += uLightColor[i] * pow(max(dot(n, h), 0.0), 48.0);
        }
        c += specular * vMat.y;
        alpha += vMat.y * 0.25 * length(specular) * (1.0 - base.a);
    }
    c = mix(c, base.rgb, clamp(vMat.x, 0.0, 1.0));
    fragColor = vec4(mix(uFogColor, c, vMat.z), alpha);
}
)";

// Outline shell: pushes each vertex out from the part's centre by a fixed number of pixels.
inline constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 p = uViewProj * uModel * vec4(aPos, 1.0);
    vec4 c = uViewProj * uModel * vec4(0.0, 0.0, 0.0, 1.0);
    vec2 d = p.xy / max(p.w, 1e-4) - c.xy / max(c.w, 1e-4);
    d *= uViewport;
    float len = length(d);
    d = len > 1e-5 ? d / len : vec2(0.0);
    p.xy += d * uWidth * 2.0 / uViewport * p.w;
    gl_Position = p;
}
)";

// Reads only attribute 0 and passes nothing on, so a mesh's other attributes do not matter here.
inline constexpr const char* kSolidVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// Has no inputs from the vertex stage, so it can be linked with the solid or the outline vertex
// shader.
inline constexpr const char* kSolidFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the whole screen. With z equal to w it lies on the far plane, so a strict less-than
// depth test against a buffer cleared to 1 would reject it.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = w.xyz / w.w - uCameraPos; // view rays are linear across the screen
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray is normalised per pixel because interpolation does not keep its length. Its y is 0 at
// the horizon and 1 or -1 straight up or down. The square root moves the colour away from the
// horizon quickly: t = 0.25, about 14 degrees up, is already halfway to uTop.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float t = normalize(vDir).y;
    vec3 c = t >= 0.0 ? mix(uHorizon, uTop, sqrt(t)) : mix(uHorizon, uBottom, sqrt(-t));
    fragColor = vec4(c, 1.0);
}
)";

// Turns top-left pixel coordinates into clip space, flipping y because GL's points up. With
// uScreen 800 x 600, (0,0) becomes (-1,1) and (800,600) becomes (1,-1).
inline constexpr const char* kUIVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// With uMask 1 the red channel is coverage and the colour comes from the vertex alone; a
// one-channel texture reads back alpha 1, so t.a would be useless there. Otherwise texture and
// vertex colour are multiplied. The discard matters for stencil draws, since a discarded fragment
// leaves the stencil unchanged.
inline constexpr const char* kUIFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMask;
uniform int uShapeOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV);
    float coverage = uMask == 1 ? t.r : t.a;
    // A stencil shape is the texture's coverage, whatever the colour's alpha.
    if (uShapeOnly == 1 && coverage < 0.01) discard;
    fragColor = uMask == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

} // namespace engine::shaders
