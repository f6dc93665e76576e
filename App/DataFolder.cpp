/*
 * Settles where progress is kept before the game starts and decides whether the run may go on. The
 * path comes first, then the lock on it, then the cleaning of that folder. A failure to set the
 * path or take the lock goes to one helper, which stops a headless run and asks a windowed player.
 */
#include "App/DataFolder.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FolderLock.h"
#include <cstdio>
#include <string>

namespace app {

namespace {
constexpr int kExitCannotSave = 1;
constexpr int kExitAlreadyRunning = 3;

// False when the player (or a headless run) stops here.
bool GoOnWithoutSaving(const Options& o, const std::string& why) {
    std::string text = "Progress cannot be saved: ";
    text += why;
    if (o.headless) {
        std::fprintf(stderr, "pizzeria: %s\n", text.c_str());
        return false;
    }
    std::fprintf(stderr, "pizzeria: %s\n", text.c_str());
    text += "\n\nYou can play, but nothing you do is kept.";
    if (!engine::Application::ShowStartupMessage("Progress cannot be saved", text, "Play without saving"))
        return false;
    engine::Debug::LogError("Playing without saving: " + why);
    return true;
}
} // namespace

int PrepareDataFolder(const Options& o, engine::fs::FolderLock& lock) {
    const std::string problem = engine::Application::SetPersistentDataPath(o.dataDir);
    const std::string folder = engine::Application::persistentDataPath();
    // Going on from here leaves the lock untaken and the temp files untouched.
    if (!problem.empty()) return GoOnWithoutSaving(o, problem) ? 0 : kExitCannotSave;

    std::string error;
    switch (lock.Acquire(folder, &error)) {
    case engine::fs::FolderLock::Result::Locked:
        break;
    case engine::fs::FolderLock::Result::HeldElsewhere: {
        std::string text = "The game is already running with the data folder ";
        text += folder;
        std::fprintf(stderr, "pizzeria: %s\n", text.c_str());
        if (!o.headless)
            engine::Application::ShowStartupMessage("Pizzeria is already running", text, nullptr);
        return kExitAlreadyRunning;
    }
    case engine::fs::FolderLock::Result::Failed:
        if (!GoOnWithoutSaving(o, "cannot lock the data folder (" + error + ")")) return kExitCannotSave;
        return 0;
    }
    // Reached only with the lock held, so a temp file found here does not belong to another
    // instance that holds this lock and is still writing.
    if (const int removed = engine::fs::RemoveStaleTempFiles(folder); removed > 0)
        engine::Debug::Log("Removed " + std::to_string(removed) + " temp files left by an earlier run");
    return 0;
}

} // namespace app
