#pragma once
#include "Engine/UI/UISystem.h"

// A world fixture with the UI system installed, as the gameplay scene's canvases need it in a window.
template <class Base> class WorldWithUI : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine::UISystem::Reset();
        engine::UISystem::Install();
    }
    void TearDown() override {
        engine::UISystem::Uninstall();
        engine::UISystem::Reset();
        Base::TearDown();
    }
};
