/*
 * Runs UI tests against real engine systems that are global, so SetUp and TearDown both wipe them
 * and one test's scenes, routines and touches don't reach the next. SetUp fixes the screen size
 * and installs the UI system; a test then builds canvases from JSON, injects touches and reads the
 * widgets back by path. A derived fixture has to call this SetUp before it builds objects, because
 * the wipe shuts the scenes down.
 */
#pragma once
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/UISystem.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Headless UI world: the UI system in the player loop, widgets built from JSON into the persistent
// scene, touches injected frame by frame.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        // Set after Clean, so that its Input::Reset can't undo the size.
        engine::Input::SetScreenSize({1280.f, 720.f});
        engine::UISystem::Install();
    }
    void TearDown() override {
        engine::UISystem::Uninstall();
        Clean();
    }
    static void Clean() {
        engine::SceneManager::Shutdown();
        engine::PlayerLoop::Reset();
        engine::RoutineScheduler::Get().Clear();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::UISystem::Reset();
    }

    engine::Scene& scene() { return engine::SceneManager::persistentScene(); }

    // Builds and wakes a hierarchy described like a scene file object.
    engine::GameObject* Build(const nlohmann::json& desc) {
        scene().BeginBuild();
        engine::GameObject* g = engine::BuildObject(scene(), desc, nullptr);
        scene().EndBuild(g);
        return g;
    }
    // A root canvas (1920x1080 reference, matching height) with the given children.
    engine::GameObject* BuildCanvas(nlohmann::json children, int sortOrder = 0, const char* name = "Canvas") {
        if (children.is_object()) children = nlohmann::json::array({children}); // `{one}` braces collapse
        // Matching height gives a scale of 720 / 1080 = 2/3, so a 300x150 button covers 200x100 px
        // around its centre.
        return Build({{"name", name},
                      {"components",
                       {{{"type", "Canvas"},
                         {"referenceResolution", {1920, 1080}},
                         {"matchWidthOrHeight", 1},
                         {"sortOrder", sortOrder}}}},
                      {"children", children}});
    }
    template <class T> T* Get(const std::string& path) { return engine::UISystem::Find<T>(path); }

    // BeginFrame opens the input frame and RunFrame lets the widgets see it, so a touch has to be
    // injected between the two. Down, Move and Up each spend a whole frame; fingers that must act
    // in the same frame need the three steps written out in the test.
    void Frame() {
        engine::Input::BeginFrame();
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Down(int finger, engine::Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::InjectTouchBegin(finger, p);
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
    }
    void Move(int finger, engine::Vector2 p) {
        engine::Input::BeginFrame();
        engine::Input::InjectTouchMove(finger, p);
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
    }
    void Up(int finger) {
        engine::Input::BeginFrame();
        engine::Input::InjectTouchEnd(finger);
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
    }
    void Tap(int finger, engine::Vector2 p) {
        Down(finger, p);
        Up(finger);
        Frame(); // the ended touch leaves Input
    }
    const engine::Touch* TouchOf(int finger) { return engine::Input::FindTouch(finger); }
};

// Widget descriptions.
inline nlohmann::json RectAt(engine::Vector2 pos, engine::Vector2 size,
                             engine::Vector2 anchor = {0.5f, 0.5f}) {
    // Equal anchors make sizeDelta the plain size in canvas units. With the default anchor, pos
    // counts from the parent's centre: {-480, -180} on the canvas is (640 - 320, 360 - 120) =
    // (320, 240) px.
    return {{"type", "RectTransform"},
            {"anchorMin", {anchor.x, anchor.y}},
            {"anchorMax", {anchor.x, anchor.y}},
            {"anchoredPosition", {pos.x, pos.y}},
            {"sizeDelta", {size.x, size.y}}};
}
inline nlohmann::json ButtonAt(const std::string& name, engine::Vector2 pos, engine::Vector2 size) {
    return {{"name", name}, {"components", {RectAt(pos, size), {{"type", "Image"}}, {{"type", "Button"}}}}};
}
