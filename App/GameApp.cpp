#include "App/GameApp.h"
#include "App/CommandLine.h"
#include "App/DataFolder.h"
#include "App/Startup.h"
#include "Engine/Core/EngineContext.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/ContentLocator.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FolderLock.h"
#include "Engine/Platform/WindowLoop.h"
#include "Game/DataSaving/Core/SaveQueue.h"
#include "Game/Player/Autoplay/AutoplaySession.h"
#include <cstdio>
#include <exception>
#include <optional>

namespace app {

int RunGame(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "pizzeria: %s\n%s", parsed.error.c_str(), Usage());
        return 2;
    }
    Options o = *parsed.options;
    // The scripted player accepts the privacy policy as a player would on the first run.
    if (o.autoplay) o.acceptPolicy = true;
    if (o.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    const std::string content = engine::ContentLocator::Find(o.contentDir);
    if (content.empty() || !engine::fs::IsDirectory(content)) {
        std::fprintf(stderr, "pizzeria: no content folder found%s%s\n", content.empty() ? "" : ": ",
                     content.c_str());
        return 1;
    }
    // Held for the life of the process: no second instance writes the same saves.
    static engine::fs::FolderLock dataLock;
    if (const int code = PrepareDataFolder(o, dataLock); code != 0) return code;
    // The run's engine: whatever StopGame leaves (or an exception skips) it tears down in order.
    engine::EngineContext context;
    context.MakeCurrent();
    try {
        std::optional<AutoplaySession> autoplay;
        if (o.autoplay) autoplay.emplace();
        StartGame(o, content);
        engine::RunOptions run;
        run.headless = o.headless;
        run.width = o.width;
        run.height = o.height;
        run.maxFrames = o.frames;
        run.maxSeconds = o.seconds;
        run.screenshotPath = o.screenshot;
        run.frameStats = o.frameStats;
        int code = o.headless ? engine::RunHeadless(run) : engine::RunWindowed(run);
        if (autoplay && autoplay->Finish() != 0) code = 1;
        StopGame();
        return code;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Fatal: ") + e.what());
        DataManagementX::SaveQueue::Get().Shutdown();
        return 1;
    }
}

} // namespace app
