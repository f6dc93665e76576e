#pragma once
// Shared test fixture: a clean engine per test, a temp data folder, and an optional temp content
// folder for scene and template files. Header-only; derive from EngineFixture.
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Tween/Tween.h"
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace testsupport {

inline std::string MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pizzeria-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Everything global the engine keeps between frames, back to its start state.
inline void ResetEngine() {
    engine::Tween::Clear();
    engine::RoutineScheduler::Get().Clear();
    engine::SceneManager::Shutdown();
    engine::PlayerLoop::Reset();
    engine::Time::Reset();
    engine::Time::SetClock(nullptr);
    engine::Resources::ClearCache();
    engine::Application::ResetQuit();
    engine::Random::InitState(1);
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedContent_ = engine::Application::contentPath();
        ResetEngine();
        dataDir_ = MakeTempDir("data");
        engine::Application::SetPersistentDataPath(dataDir_);
        engine::Prefs::Reload();
    }

    void TearDown() override {
        ResetEngine();
        engine::Application::SetContentPath(savedContent_);
        engine::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        if (!contentDir_.empty()) std::filesystem::remove_all(contentDir_, ec);
    }

    // An empty active scene to put objects into.
    engine::Scene& EmptyScene(const std::string& name = "Test") {
        return *engine::SceneManager::LoadEmptyScene(name);
    }

    static void RunFrames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine::PlayerLoop::RunFrame(dt);
    }

    // Writes <content>/<path>.json in this test's own content folder and makes it the content path.
    void WriteContent(const std::string& path, const nlohmann::json& j) {
        if (contentDir_.empty()) {
            contentDir_ = MakeTempDir("content");
            engine::Application::SetContentPath(contentDir_);
        }
        const std::string file = engine::fs::Join(contentDir_, path + ".json");
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(engine::fs::WriteFileAtomic(file, j.dump(2)));
        engine::Resources::ClearCache();
    }
    // Content/Resources/<path>.json
    void WriteTemplate(const std::string& path, const nlohmann::json& j) {
        WriteContent("Resources/" + path, j);
    }

    const std::string& dataDir() const { return dataDir_; }
    const std::string& contentDir() const { return contentDir_; }

private:
    std::string savedContent_;
    std::string dataDir_;
    std::string contentDir_;
};

} // namespace testsupport
