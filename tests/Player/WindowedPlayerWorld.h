#pragma once
#include "../Render/RenderWindowFixture.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/UISystem.h"
#include "PlayerFixture.h"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Any world fixture drawn in a real W x H window; skips where no OpenGL ES 3.0 window can be made.
template <class Base, int W, int H> class WindowedWorld : public Base {
protected:
    static constexpr int kW = W, kH = H;

    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped()) return;
        if (!display_.Enter()) GTEST_SKIP() << "no display";
        for (int attempt = 0; attempt < 2 && !window_; ++attempt)
            window_ = engine::Window::Create({"world", kW, kH, false, false});
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
        renderer_ = std::make_unique<engine::Renderer>();
        ASSERT_TRUE(renderer_->ok());
        // Drawn as the windowed game draws: figures take their animated poses.
        wasHeadless_ = engine::Application::isHeadless();
        engine::Application::SetHeadless(false);
        engine::Input::SetScreenSize({float(kW), float(kH)});
        engine::Renderer::SetUIDrawListProvider([] { return engine::UISystem::drawList(); });
    }
    void TearDown() override {
        engine::Application::SetHeadless(wasHeadless_);
        renderer_.reset();
        window_.reset();
        engine::Renderer::SetUIDrawListProvider(nullptr);
        rendertest::RemoveTempDir();
        Base::TearDown();
    }

    // Draws the frame and reads the picture back; a copy is kept in the folder `keepEnv` names, when set.
    std::optional<rendertest::Image> Shot(const std::string& name, const char* keepEnv) {
        int w = 0, h = 0;
        window_->DrawableSize(w, h);
        renderer_->Render(w, h);
        const std::string path = rendertest::TempPng(name);
        if (!renderer_->WriteScreenshot(path)) return std::nullopt;
        if (const char* keep = std::getenv(keepEnv)) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return rendertest::ReadPng(path);
    }

    rendertest::DisplayGuard display_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool wasHeadless_ = true;
};

// The player's world in a window.
template <int W, int H> class WindowedPlayerWorld : public WindowedWorld<PlayerWorld, W, H> {};
