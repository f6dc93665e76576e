#pragma once
#include "../Render/RenderWindowFixture.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/UISystem.h"
#include "PlayerFixture.h"
#include <memory>

// The player's world drawn in a real W x H window; skips where no OpenGL ES 3.0 window can be made.
template <int W, int H> class WindowedPlayerWorld : public PlayerWorld {
protected:
    static constexpr int kW = W, kH = H;

    void SetUp() override {
        PlayerWorld::SetUp();
        if (!display_.Enter()) GTEST_SKIP() << "no display";
        for (int attempt = 0; attempt < 2 && !window_; ++attempt)
            window_ = engine::Window::Create({"world", kW, kH, false, false});
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
        renderer_ = std::make_unique<engine::Renderer>();
        ASSERT_TRUE(renderer_->ok());
        engine::Input::SetScreenSize({float(kW), float(kH)});
        engine::Renderer::SetUIDrawListProvider([] { return engine::UISystem::drawList(); });
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        engine::Renderer::SetUIDrawListProvider(nullptr);
        rendertest::RemoveTempDir();
        PlayerWorld::TearDown();
    }

    rendertest::DisplayGuard display_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
};
