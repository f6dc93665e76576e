#pragma once
#include "App/CommandLine.h"

namespace app {

// Data and content folders, log, seed, engine systems, the monetization layer and the first scene.
void StartGame(const Options& options, const std::string& contentDir);
// Saves nothing by itself (records save as they change); unloads scenes and closes the log.
void StopGame();

} // namespace app
