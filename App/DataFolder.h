#pragma once
#include "App/CommandLine.h"

namespace engine::fs {
class FolderLock;
}

namespace app {

// Fixes the data folder, checks that progress can be saved there and takes its lock for this process,
// then clears temp files a killed run left behind. Returns 0 to go on, else the exit code: a headless
// run stops when nothing can be saved; the windowed game says so before its window opens and lets the
// player go on without saving or quit. Another process using the folder stops this one either way.
int PrepareDataFolder(const Options& options, engine::fs::FolderLock& lock);

} // namespace app
