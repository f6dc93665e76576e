/*
 * Draws a whole frame with OpenGL ES: it collects the scenes once, draws the cameras in depth
 * order, optionally through a smaller off-screen target that is stretched to the window, and puts
 * the UI on top at full resolution. The GL objects live in Impl, while the render scale, UI
 * provider, pending screenshot and live renderer sit in a context-wide subsystem that the static
 * functions reach. Each camera re-sorts the shared queue and uploads its instances in exactly the
 * order the batches are then drawn. The warm-up runs the same passes on tiny geometry ahead of
 * time and puts back what it borrowed.
 */
#include "Engine/Render/Renderer.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GpuMeshCache.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/ShaderProgram.h"
#include "Engine/Render/Shaders.h"
#include "Engine/Render/TextureCache.h"
#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

namespace engine {

namespace {
// State behind the static Renderer functions. It exists independently of any Renderer, so scale
// and UI provider can be set before one is created. `live` is a non-owning pointer that the
// Renderer constructor sets and its destructor clears.
struct Shared : EngineContext::Subsystem {
    float scale = 1.f;
    std::function<const UIDrawList*()> ui;
    Renderer* live = nullptr;
    std::string pendingScreenshot;
};
Shared& S() {
    return EngineContext::Current().get<Shared>(EngineContext::Slot::Render);
}

// Enabled components of type T, persistent scene first and then the active scene if there is one.
// The order matters where callers cut the list off or break ties.
template <class T> std::vector<T*> ActiveComponents() {
    std::vector<T*> out = SceneManager::persistentScene().FindObjectsOfType<T>();
    if (Scene* s = SceneManager::activeScene()) {
        auto more = s->FindObjectsOfType<T>();
        out.insert(out.end(), more.begin(), more.end());
    }
    std::erase_if(out, [](T* c) { return !c->enabled(); });
    return out;
}

void SetVec3(GLint loc, const Vector4& c, float k = 1.f) {
    glUniform3f(loc, c.r * k, c.g * k, c.b * k);
}
} // namespace

// Owns the GL objects, so a GL context must be current from construction to destruction.
struct Renderer::Impl {
    ShaderProgram lit, solid, outline, sky, ui;
    bool ok = false;
    GLuint instanceVbo = 0, emptyVao = 0, uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int targetW = 0, targetH = 0;
    std::unique_ptr<GpuMeshCache> meshes;
    std::unique_ptr<TextureCache> textures;
    RenderQueue queue;
    std::vector<DrawInstance> instanceData;
    FrameStats stats;

    Impl() {
        // The chain stops at the first program that fails, leaving the rest unbuilt. With `ok`
        // false, Render and WarmUpStep return before drawing anything.
        ok = lit.Build("lit", shaders::kLitVertex, shaders::kLitFragment) &&
             solid.Build("solid", shaders::kSolidVertex, shaders::kSolidFragment) &&
             outline.Build("outline", shaders::kOutlineVertex, shaders::kSolidFragment) &&
             sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
             ui.Build("ui", shaders::kUIVertex, shaders::kUIFragment);
        glGenBuffers(1, &instanceVbo);
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiIbo);
        // The vertex array records the attribute layout and the index buffer binding, so uiVao
        // must stay bound during this setup. Binding uiVao later brings uiIbo back with it; the
        // GL_ARRAY_BUFFER binding is not recorded and has to be bound again for uploads.
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                              reinterpret_cast<void*>(offsetof(UIVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                              reinterpret_cast<void*>(offsetof(UIVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                              reinterpret_cast<void*>(offsetof(UIVertex, color)));
        glBindVertexArray(0);
        // The mesh cache is handed the instance buffer's name, so that buffer has to be generated
        // first.
        meshes = std::make_unique<GpuMeshCache>(instanceVbo);
        textures = std::make_unique<TextureCache>();
    }

    ~Impl() {
        // The caches go before the buffers, since the mesh cache was built around instanceVbo.
        meshes.reset();
        textures.reset();
        DestroyTarget();
        glDeleteBuffers(1, &instanceVbo);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteBuffers(1, &uiIbo);
    }

    void DestroyTarget() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorRb) glDeleteRenderbuffers(1, &colorRb);
        if (depthRb) glDeleteRenderbuffers(1, &depthRb);
        // Zeroed names let this run repeatedly and make EnsureTarget rebuild the target.
        fbo = colorRb = depthRb = 0;
        targetW = targetH = 0;
    }

    // Makes the off-screen target exactly w by h, reusing it when the size is unchanged. On
    // failure nothing is kept, the window framebuffer is bound and the caller draws straight to
    // the window; the next frame tries again.
    bool EnsureTarget(int w, int h) {
        if (fbo && w == targetW && h == targetH) return true;
        DestroyTarget();
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorRb);
        glGenRenderbuffers(1, &depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogError("Off-screen render target is incomplete; drawing at full resolution");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            DestroyTarget();
            return false;
        }
        targetW = w;
        targetH = h;
        return true;
    }

    // Counts as it draws: 36 indices and 10 instances add one draw call, 10 instances and 36 / 3 *
    // 10 = 120 triangles. The mesh's vertex array must already be bound, which BindInstances does
    // for the callers.
    void Draw(const GpuMesh& g, GLsizei instances) {
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instances);
        ++stats.drawCalls;
        stats.instances += instances;
        stats.triangles += g.indexCount / 3 * instances;
    }

    // Draws batches from the shared instance buffer. `offset` counts instances, not bytes, and
    // carries over between calls: after opaque batches of 3 and 2 instances, the first transparent
    // batch starts at instance 5. This holds only while batches are visited in the order
    // DrawCamera copied them.
    void DrawBatches(const std::vector<DrawBatch>& batches, size_t& offset) {
        for (const auto& b : batches) {
            if (b.instances.empty()) continue;
            const GpuMesh& g = meshes->Get(b.mesh);
            glBindTexture(GL_TEXTURE_2D, textures->File(b.texture));
            meshes->BindInstances(g, offset * sizeof(DrawInstance));
            Draw(g, static_cast<GLsizei>(b.instances.size()));
            offset += b.instances.size();
        }
    }

    // Covers the screen with one triangle whose corners the vertex shader must produce itself, as
    // emptyVao supplies no attributes. It changes the current program, so lit drawing afterwards
    // has to select its own again.
    void DrawSky(const Matrix4& viewProj, const Vector3& camPos) {
        const RenderEnvironment& env = RenderSettings::current();
        sky.Use();
        glUniformMatrix4fv(sky.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
        glUniform3fv(sky.Uniform("uCameraPos"), 1, glm::value_ptr(camPos));
        SetVec3(sky.Uniform("uTop"), env.skyTop);
        SetVec3(sky.Uniform("uHorizon"), env.skyHorizon);
        SetVec3(sky.Uniform("uBottom"), env.skyBottom);
        glEnable(GL_DEPTH_TEST);
        // A sky at the far plane has the same depth as a cleared pixel, so equality must pass;
        // nearer opaque pixels still reject it. Depth writes are off because the sky only fills
        // the background.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        ++stats.drawCalls;
    }

    // Uploads everything the lit program needs for one camera and leaves that program in use. The
    // opaque pass relies on this, as it does not select the program itself.
    void SetLitUniforms(const Matrix4& viewProj, const Vector3& camPos) {
        const RenderEnvironment& env = RenderSettings::current();
        lit.Use();
        glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(lit.Uniform("uCameraPos"), 1, glm::value_ptr(camPos));
        glUniform1i(lit.Uniform("uTex"), 0);
        SetVec3(lit.Uniform("uAmbientSky"), env.ambientSky);
        SetVec3(lit.Uniform("uAmbientGround"), env.ambientGround);
        SetVec3(lit.Uniform("uFogColor"), env.fogColor);
        // The shader gets the fog mode as a float: 0 for no fog, then 1 linear, 2 exponential, 3
        // exponential squared. Switching fog off sends 0 whatever mode is set.
        const float mode = !env.fog                                                 ? 0.f
                           : env.fogMode == RenderEnvironment::FogMode::Linear      ? 1.f
                           : env.fogMode == RenderEnvironment::FogMode::Exponential ? 2.f
                                                                                    : 3.f;
        glUniform4f(lit.Uniform("uFog"), mode, env.fogStart, env.fogEnd, env.fogDensity);
        Vector3 dirs[4];
        Vector3 colors[4];
        int n = 0;
        for (Light* l : ActiveComponents<Light>()) {
            // The arrays hold four lights. Further ones are ignored, and persistent-scene lights
            // come first in the list, so they take slots before those of the active scene.
            if (n == 4) break;
            dirs[n] = l->direction();
            colors[n] = Vector3(l->color) * l->intensity;
            ++n;
        }
        glUniform1i(lit.Uniform("uLightCount"), n);
        // Without lights only the count of 0 is sent; the arrays keep older values.
        if (n > 0) {
            glUniform3fv(lit.Uniform("uLightDir[0]"), n, glm::value_ptr(dirs[0]));
            glUniform3fv(lit.Uniform("uLightColor[0]"), n, glm::value_ptr(colors[0]));
        }
    }

    // Draws each outline in two passes: the first writes 1 into the stencil where the object is,
    // the second draws a widened shell only where the stencil is not 1. What remains is a rim
    // around the object.
    void DrawOutlines(const Matrix4& viewProj, int w, int h, float scale) {
        if (queue.outlines.empty()) return;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glDisable(GL_CULL_FACE);
        for (const OutlineDraw& o : queue.outlines) {
            const bool all = o.mode == Outline::Mode::OutlineAll;
            // Cleared for each outline, otherwise the mark of one object would cut holes in the
            // rim of the next. The clear respects the stencil mask, which is why it was opened
            // above.
            glClear(GL_STENCIL_BUFFER_BIT);
            // Mark the object's own pixels.
            solid.Use();
            glUniformMatrix4fv(solid.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            // This pass writes only the stencil; colour and depth stay as the scene left them.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            if (all)
                glDisable(GL_DEPTH_TEST);
            else
                glEnable(GL_DEPTH_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            // The mark is written only where the depth test passes. With OutlineAll that test is
            // off, so parts behind other objects are marked too, and the rim shows through them.
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            for (const auto& [mesh, model] : o.parts) {
                const GpuMesh& g = meshes->Get(mesh);
                meshes->BindInstances(g, 0);
                glUniformMatrix4fv(solid.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
            }
            // Widened shell wherever the object is not.
            outline.Use();
            glUniformMatrix4fv(outline.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform2f(outline.Uniform("uViewport"), static_cast<float>(w), static_cast<float>(h));
            // The width is given in window pixels: 4 at a render scale of 0.5 becomes 2 target
            // pixels, which the upscale stretches back to about 4. Negative widths count as 0.
            glUniform1f(outline.Uniform("uWidth"), std::max(0.f, o.width) * scale);
            glUniform4fv(outline.Uniform("uColor"), 1, glm::value_ptr(o.color));
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            // The shell must leave the marks alone, since later parts of the same outline still
            // test against them.
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            for (const auto& [mesh, model] : o.parts) {
                const GpuMesh& g = meshes->Get(mesh);
                glBindVertexArray(g.vao);
                glUniformMatrix4fv(outline.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
            }
            glDisable(GL_BLEND);
        }
        // Culling stays off here; the passes that need it switch it on themselves.
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    // Draws one camera into the bound framebuffer: clear, opaque, sky, transparent, outlines. It
    // re-sorts the shared queue and refills the instance buffer, because both depend on this
    // camera's position.
    void DrawCamera(const Camera& cam, int w, int h, float scale) {
        const Matrix4 viewProj =
            cam.projectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * cam.viewMatrix();
        const Vector3 camPos = cam.transform()->position();
        // Clears obey the write masks, so both must be open before the switch below.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        switch (cam.clearFlags) {
        case Camera::ClearFlags::Skybox: // the sky fills what the opaque pass leaves at the far plane
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case Camera::ClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        // Keeps the colour of the cameras below but forgets their depth, so this camera's objects
        // draw over them.
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        // Depth is kept as well, so this camera's objects can be hidden by those of earlier
        // cameras.
        case Camera::ClearFlags::Nothing:
            break;
        }

        queue.SortForCamera(camPos);
        instanceData.clear();
        // Opaque first, then transparent, matching the two DrawBatches calls below that share one
        // offset. Sorting must be finished by now, since the copy fixes where each instance lies
        // in the buffer.
        for (auto* list : {&queue.opaque, &queue.transparent})
            for (const auto& b : *list)
                instanceData.insert(instanceData.end(), b.instances.begin(), b.instances.end());
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(DrawInstance)),
                     instanceData.data(), GL_STREAM_DRAW);

        SetLitUniforms(viewProj, camPos);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
        size_t offset = 0;
        DrawBatches(queue.opaque, offset);
        // After the opaque pass, so covered sky pixels are rejected by depth, and before the
        // transparent pass, so glass and the like blend over the sky.
        if (cam.clearFlags == Camera::ClearFlags::Skybox) DrawSky(viewProj, camPos);
        // DrawSky may have switched programs.
        lit.Use();
        glEnable(GL_BLEND);
        // Alpha has its own factors so a solid target stays solid: source alpha 0.5 over 1 gives
        // 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but write no depth, so they cannot
        // block other transparent surfaces drawn after them.
        glDepthMask(GL_FALSE);
        DrawBatches(queue.transparent, offset);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        DrawOutlines(viewProj, w, h, scale);
    }

    void DrawUI(int w, int h) { DrawUIList(S().ui ? S().ui() : nullptr, w, h); }

    // Draws a UI list over the bound framebuffer, where w and h give its size in pixels. A null
    // list, or one without commands or vertices, draws nothing.
    void DrawUIList(const UIDrawList* list, int w, int h) {
        if (!list || list->commands.empty() || list->vertices.empty()) return;
        // Geometry is reused only if both the list's address and its version match the last
        // upload. Version 0 opts out and uploads every time, so a list that changes in place must
        // change its version or use 0.
        const bool uploaded = list->version != 0 && list == uiUploaded && list->version == uiUploadedVersion;
        if (!uploaded) {
            // Forgotten before the check, so a rejected list is examined again next time. A reused
            // list skips the loop because it passed before its upload.
            uiUploaded = nullptr;
            const uint32_t vertexCount = static_cast<uint32_t>(list->vertices.size());
            for (uint32_t i : list->indices)
                if (i >= vertexCount) {
                    Debug::LogError("UI draw list has an index past its vertices; skipped");
                    return;
                }
        }
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Must come before the index upload below: GL_ELEMENT_ARRAY_BUFFER belongs to the bound
        // vertex array, so otherwise the data would go into another mesh's index buffer.
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        if (!uploaded) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->vertices.size() * sizeof(UIVertex)),
                         list->vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list->indices.size() * sizeof(uint32_t)),
                         list->indices.data(), GL_STREAM_DRAW);
            uiUploaded = list;
            uiUploadedVersion = list->version;
        }
        ui.Use();
        glUniform2f(ui.Uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
        glUniform1i(ui.Uniform("uTex"), 0);
        glUniform1i(ui.Uniform("uShapeOnly"), 0);
        glActiveTexture(GL_TEXTURE0);
        // Stencil masks start from 0 everywhere, whatever marks the outlines left in the window.
        if (list->usesStencil) {
            glStencilMask(0xFF);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            glEnable(GL_STENCIL_TEST);
        }
        for (const UIDrawCommand& c : list->commands) {
            // Commands that are empty or reach past the index data are skipped. The sum is done in
            // 64 bits, since in 32 bits a huge start plus a count could wrap round to a small
            // number and pass.
            if (c.indexCount == 0 ||
                c.firstIndex + static_cast<uint64_t>(c.indexCount) > list->indices.size())
                continue;
            glBindTexture(GL_TEXTURE_2D, textures->Data(c.texture));
            // Single-channel textures are read as masks; a command without a texture counts as not
            // a mask.
            glUniform1i(ui.Uniform("uMask"), c.texture && c.texture->channels == 1 ? 1 : 0);
            if (list->usesStencil) SetUIStencil(c);
            if (c.clip) {
                const int x = static_cast<int>(std::floor(c.clipRect.x));
                const int y = static_cast<int>(std::floor(c.clipRect.y));
                const int cw = std::max(0, static_cast<int>(std::ceil(c.clipRect.z)));
                const int ch = std::max(0, static_cast<int>(std::ceil(c.clipRect.w)));
                glEnable(GL_SCISSOR_TEST);
                // Clip rectangles measure y from the top, GL from the bottom: with h = 100, y = 10
                // and a height of 20, the scissor starts at 100 - 30 = 70.
                glScissor(x, h - (y + ch), cw, ch);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // The offset into the index buffer is in bytes, so a first index of 6 becomes 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
        }
        // The state must not leak into the next frame: a leftover scissor would limit its clears,
        // and a last command with colour writes off would block them.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    // Sets up masking for one command, which draws only where the stencil equals its reference. A
    // mask shape with reference 0 and Increment raises its pixels to 1, content with reference 1
    // and Keep shows only there, and the shape drawn again with reference 1 and Decrement returns
    // them to 0. The ui program must be in use, as a uniform is set here.
    void SetUIStencil(const UIDrawCommand& c) {
        glStencilFunc(GL_EQUAL, c.stencilRef, 0xFF);
        switch (c.stencilOp) {
        case UIStencilOp::Keep:
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case UIStencilOp::Increment:
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            break;
        case UIStencilOp::Decrement:
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            break;
        }
        // Commands that change the stencil are drawn as shapes only.
        glUniform1i(ui.Uniform("uShapeOnly"), c.stencilOp == UIStencilOp::Keep ? 0 : 1);
        const GLboolean write = c.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(write, write, write, write);
    }

    void Render(int w, int h) {
        // Reset before the early return, so a skipped frame reports zeros rather than the previous
        // frame's numbers.
        stats = {};
        if (!ok || w <= 0 || h <= 0) return;
        const float scale = std::clamp(S().scale, 0.5f, 1.f);
        // At scale 0.5 a 1920x1080 window renders at 960x540. The minimum of 1 covers tiny
        // windows, where 1 * 0.5 would truncate to 0.
        const int sw = std::max(1, static_cast<int>(static_cast<float>(w) * scale));
        const int sh = std::max(1, static_cast<int>(static_cast<float>(h) * scale));
        const bool offscreen = (sw != w || sh != h) && EnsureTarget(sw, sh);
        // Back at full size, the off-screen target is freed instead of kept for later.
        if (!offscreen && fbo) DestroyTarget();
        const int vw = offscreen ? sw : w, vh = offscreen ? sh : h;
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? fbo : 0);
        glViewport(0, 0, vw, vh);

        // Collected once and shared by all cameras, which only reorder it.
        queue.CollectFromScenes();
        auto cameras = ActiveComponents<Camera>();
        // Lower depth draws first; the stable sort keeps cameras of equal depth in the order they
        // were found.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](Camera* a, Camera* b) { return a->depth < b->depth; });
        // A camera that clears colour hides every camera below it.
        size_t first = 0;
        // No early exit, so the last clearing camera wins: for Skybox, Depth, SolidColor, Depth,
        // `first` ends at 2 and the first two cameras are not drawn.
        for (size_t i = 0; i < cameras.size(); ++i)
            if (cameras[i]->clearFlags == Camera::ClearFlags::Skybox ||
                cameras[i]->clearFlags == Camera::ClearFlags::SolidColor)
                first = i;
        // With no camera, or none that fills the colour, the frame starts from black instead of
        // leftover pixels.
        if (cameras.empty() || cameras[first]->clearFlags == Camera::ClearFlags::Depth ||
            cameras[first]->clearFlags == Camera::ClearFlags::Nothing) {
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glStencilMask(0xFF);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        for (size_t i = first; i < cameras.size(); ++i)
            DrawCamera(*cameras[i], vw, vh, scale);

        if (offscreen) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Linear filtering stretches the smaller image over the window. The UI is drawn after
            // this, so it stays at full resolution.
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            ++stats.drawCalls;
        }
        glViewport(0, 0, w, h);
        DrawUI(w, h);
        // Runs after the frame's last texture lookup, once scene and UI have both asked for
        // theirs.
        textures->DropUnused();
        // WriteScreenshot reads back this size; frames skipped above leave it as it was.
        lastW = w;
        lastH = h;
    }

    // Drivers compile a program's code for each pipeline state on its first draw, which stalls that
    // frame. The warm-up draws one tiny primitive with every program in every state a frame uses,
    // into a 4x4 target of its own and into the window's corner, and waits for the driver. It runs
    // in steps so a loading screen keeps moving between them.
    struct WarmTarget {
        // fb[0] has colour rb[0] and depth-stencil rb[1]; fb[1] has only colour rb[2] and serves
        // as the destination of the trial blit.
        GLuint fb[2] = {0, 0}, rb[3] = {0, 0, 0};
        int step = 0;
    } warm;
    static constexpr int kWarmSize = 4;
    static constexpr int kWarmSteps = 4; // scene and UI, into the off-screen target and the window

    // Does one part of the warm-up and returns true while more remain. Calling it once finished,
    // or with shaders that failed to build, does nothing and returns false.
    bool WarmUpStep() {
        if (!ok || warmedUp) return false;
        GLint previousFbo = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
        if (warm.step == 0 && !MakeWarmTarget()) {
            Debug::LogWarning("Shader warm-up target is incomplete; skipped");
            // This also marks the warm-up as done, so a failed target is not tried again.
            EndWarmUp(previousFbo);
            return false;
        }
        // Steps 0 and 1 draw scene and UI into the off-screen target, 2 and 3 do the same in the
        // window: below 2 selects the target, even or odd selects the pass.
        const int step = warm.step++;
        // Compiled code also depends on the target's formats: the off-screen target's, and the
        // window's, whose corner is cleared again afterwards (every frame clears it anyway).
        glBindFramebuffer(GL_FRAMEBUFFER, step < 2 ? warm.fb[0] : 0u);
        glViewport(0, 0, kWarmSize, kWarmSize);
        glScissor(0, 0, kWarmSize, kWarmSize);
        ClearWarmCorner();
        if (step % 2 == 0)
            WarmUpScene(kWarmSize);
        else
            WarmUpUI(kWarmSize);
        ClearWarmCorner();
        // Render's upscale is a blit too, so the last step runs one as well.
        if (warm.step == kWarmSteps) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, warm.fb[0]);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, warm.fb[1]);
            glBlitFramebuffer(0, 0, kWarmSize, kWarmSize, 0, 0, kWarmSize, kWarmSize, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
        }
        // Blocks until the GPU is done, so the cost is paid in this step and not in a later frame.
        glFinish();
        if (warm.step == kWarmSteps) {
            EndWarmUp(previousFbo);
            return false;
        }
        // The caller gets its framebuffer binding back, and the trial draws do not show up in the
        // frame statistics.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
        stats = {};
        return true;
    }

    void WarmUp() {
        while (WarmUpStep()) {
        }
    }

    bool MakeWarmTarget() {
        glGenFramebuffers(2, warm.fb);
        glGenRenderbuffers(3, warm.rb);
        const GLenum formats[3] = {GL_RGBA8, GL_DEPTH24_STENCIL8, GL_RGBA8};
        for (int i = 0; i < 3; ++i) {
            glBindRenderbuffer(GL_RENDERBUFFER, warm.rb[i]);
            glRenderbufferStorage(GL_RENDERBUFFER, formats[i], kWarmSize, kWarmSize);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, warm.fb[1]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, warm.rb[2]);
        glBindFramebuffer(GL_FRAMEBUFFER, warm.fb[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, warm.rb[0]);
        // fb[0] is bound last, so the status checked below is that of the target the passes draw
        // into.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, warm.rb[1]);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void ClearWarmCorner() {
        // Clears ignore the viewport; only the scissor rectangle set in WarmUpStep keeps this from
        // wiping the whole window. The masks are opened because the passes may leave them closed,
        // and a clear obeys them.
        glEnable(GL_SCISSOR_TEST);
        glStencilMask(0xFF);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    void EndWarmUp(GLint previousFbo) {
        warmedUp = true;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
        glDeleteFramebuffers(2, warm.fb);
        glDeleteRenderbuffers(3, warm.rb);
        warm = {};
        stats = {};
    }

    // The 3D passes of DrawCamera: opaque, sky, transparent and both outline modes.
    void WarmUpScene(int size) {
        // Static, so both scene steps use the same mesh object.
        static const MeshPtr quad = std::make_shared<const Mesh>(Mesh::Quad());
        const GpuMesh& g = meshes->Get(quad);
        // A default instance has an identity matrix and white colour, enough for one lit draw.
        const DrawInstance one;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STREAM_DRAW);
        const Matrix4 viewProj(1.f);
        const Vector3 eye(0.f, 0.f, 2.f);
        SetLitUniforms(viewProj, eye);
        // Drivers key compiled code on the sampler state too: the plain white texture and one set up
        // like the image files (mipmapped, repeating).
        GLuint image = 0;
        const uint8_t px[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                255, 255, 255, 255, 255, 255, 255, 255};
        glGenTextures(1, &image);
        glBindTexture(GL_TEXTURE_2D, image);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        // Each texture is drawn with the opaque state and then the transparent state, copying the
        // blend and depth-write settings of DrawCamera.
        for (GLuint texture : {textures->white(), image}) {
            glBindTexture(GL_TEXTURE_2D, texture);
            lit.Use();
            glDisable(GL_BLEND);
            meshes->BindInstances(g, 0);
            Draw(g, 1);
            lit.Use();
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            meshes->BindInstances(g, 0);
            Draw(g, 1);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glDeleteTextures(1, &image);
        DrawSky(viewProj, eye);
        // DrawOutlines reads the queue directly, so collected outlines are set aside and put back
        // afterwards. The clear gives the moved-from vector a known empty state.
        auto kept = std::move(queue.outlines);
        queue.outlines.clear();
        for (Outline::Mode mode : {Outline::Mode::OutlineAll, Outline::Mode::OutlineVisible}) {
            OutlineDraw o;
            o.mode = mode;
            o.parts.emplace_back(quad, Matrix4(1.f));
            queue.outlines.push_back(std::move(o));
        }
        DrawOutlines(viewProj, size, size, 1.f);
        queue.outlines = std::move(kept);
    }

    // The UI pass with plain and alpha-mask textures, every stencil use and a clip rectangle.
    void WarmUpUI(int size) {
        // Glyph atlases and sprites, filtered and not.
        static const std::vector<TexturePtr> kinds = [] {
            // Four 1x1 textures: one and four channels, each with linear filtering on and off.
            std::vector<TexturePtr> out;
            for (int channels : {1, 4})
                for (bool linear : {true, false}) {
                    auto t = std::make_shared<TextureData>();
                    t->width = t->height = 1;
                    t->channels = channels;
                    t->pixels.assign(static_cast<size_t>(channels), 255);
                    t->linearFilter = linear;
                    out.push_back(t);
                }
            return out;
        }();
        UIDrawList list;
        list.vertices = {{{0.f, 0.f}, {0.f, 0.f}, Vector4(1.f)},
                         {{1.f, 0.f}, {1.f, 0.f}, Vector4(1.f)},
                         {{1.f, 1.f}, {1.f, 1.f}, Vector4(1.f)},
                         {{0.f, 1.f}, {0.f, 1.f}, Vector4(1.f)}};
        list.indices = {0, 1, 2, 0, 2, 3};
        list.usesStencil = true;
        // Every command draws the same six indices; only texture, stencil use, colour writes and
        // clipping differ.
        auto command = [&](TexturePtr texture, UIStencilOp op, bool colorWrite, bool clip) {
            UIDrawCommand c;
            c.texture = std::move(texture);
            c.indexCount = 6;
            c.stencilOp = op;
            c.colorWrite = colorWrite;
            c.clip = clip;
            c.clipRect = Vector4(0.f, 0.f, 2.f, 2.f);
            list.commands.push_back(c);
        };
        // Follows the order of real masking: raise the stencil, draw content, lower it again.
        command(nullptr, UIStencilOp::Increment, false, false);
        command(nullptr, UIStencilOp::Keep, true, false);
        for (const TexturePtr& t : kinds)
            command(t, UIStencilOp::Keep, true, true);
        command(nullptr, UIStencilOp::Decrement, false, false);
        DrawUIList(&list, size, size);
        // Without masks the stencil test is off.
        list.usesStencil = false;
        // Removes the Decrement at the end and the Increment at the front, leaving the five Keep
        // commands, which are drawn again without clipping.
        list.commands.pop_back();
        list.commands.erase(list.commands.begin());
        for (UIDrawCommand& c : list.commands)
            c.clip = false;
        DrawUIList(&list, size, size);
        uiUploaded = nullptr; // the real list uploads its own geometry again
    }

    // Set by EndWarmUp, after success and after a failed target alike.
    bool warmedUp = false;
    int lastW = 0, lastH = 0;
    // The UI list whose geometry is in uiVbo / uiIbo.
    const UIDrawList* uiUploaded = nullptr;
    uint64_t uiUploadedVersion = 0;
};

// The newest renderer becomes the live one. If shaders fail the object still exists, and ok()
// reports false.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    if (!impl_->ok) Debug::LogError("Renderer shaders failed to build: nothing will be drawn");
    S().live = this;
}

Renderer::~Renderer() {
    // A newer renderer may have taken over; its registration must survive.
    if (S().live == this) S().live = nullptr;
}

bool Renderer::ok() const {
    return impl_->ok;
}

void Renderer::Render(int width, int height) {
    impl_->Render(width, height);
    if (!S().pendingScreenshot.empty()) {
        // Read back straight after drawing, as a window's back buffer need not keep its contents
        // once presented. The request is cleared first, so it is tried once even if writing fails.
        const std::string path = std::move(S().pendingScreenshot);
        S().pendingScreenshot.clear();
        WriteScreenshot(path);
    }
}

void Renderer::WarmUp() {
    impl_->WarmUp();
}

bool Renderer::WarmUpStep() {
    return impl_->WarmUpStep();
}

bool Renderer::warmedUp() const {
    return impl_->warmedUp;
}

bool Renderer::WarmUpLive() {
    if (!S().live) return false;
    S().live->WarmUp();
    return true;
}

// False means either that nothing is left to do or that there is no live renderer, so a caller can
// simply loop until it.
bool Renderer::WarmUpLiveStep() {
    return S().live && S().live->WarmUpStep();
}

// Refers to live data that the next Render or warm-up step overwrites.
const FrameStats& Renderer::lastFrameStats() const {
    return impl_->stats;
}

// Reads the window's pixels at the size of the last drawn frame and writes them as PNG. Returns
// false if nothing was drawn yet, or if encoding or writing fails.
bool Renderer::WriteScreenshot(const std::string& path) {
    const int w = impl_->lastW, h = impl_->lastH;
    if (w <= 0 || h <= 0) {
        Debug::LogError("Screenshot: nothing rendered yet");
        return false;
    }
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom-up; PNG rows top-down. The window has no meaningful alpha.
    std::vector<uint8_t> flipped(px.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(px.data() + static_cast<size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    std::string png;
    // The encoder may deliver its output in pieces, so each is appended. Encoding into memory
    // first means the file is written in one go, and only if encoding succeeded.
    const auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &png, w, h, 4, flipped.data(), static_cast<int>(row)) ||
        !fs::WriteFileAtomic(path, png)) {
        Debug::LogError("Could not write screenshot " + path);
        return false;
    }
    Debug::Log("Screenshot written to " + path);
    return true;
}

Renderer* Renderer::Get() {
    return S().live;
}

void Renderer::SetRenderScale(float scale) {
    // NaN would pass through clamp unchanged, because its comparisons are all false, so non-finite
    // values are refused and the old scale stays.
    if (!std::isfinite(scale)) return;
    S().scale = std::clamp(scale, 0.5f, 1.f);
}

float Renderer::renderScale() {
    return S().scale;
}

void Renderer::SetUIDrawListProvider(std::function<const UIDrawList*()> provider) {
    // Called once for each drawn frame. It may return null for no UI; otherwise the list must stay
    // valid until drawing ends.
    S().ui = std::move(provider);
}

bool Renderer::Screenshot(const std::string& path) {
    if (!S().live) {
        Debug::LogWarning("Screenshot needs a window; none in this run");
        return false;
    }
    // Only queues the request: the next Render writes the file, so true does not mean it exists
    // yet. A second request before then replaces the first.
    S().pendingScreenshot = path;
    return true;
}

namespace detail {
// Creates the object that S() looks up in the Render slot, starting at full scale with no UI
// provider and no live renderer.
SubsystemPtr MakeRenderState() {
    return std::make_unique<Shared>();
}
} // namespace detail

} // namespace engine
