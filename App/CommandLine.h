/*
 * Carries the parsed command line from the parser to the start-up code; a failed parse has an
 * error and no options.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string contentDir;
    std::optional<uint64_t> seed;
    // Negative means not given, here and in seconds; 0 can be asked for.
    long long frames = -1;
    double seconds = -1;
    bool acceptPolicy = false;
    bool skipIntro = false;
    bool autoplay = false;
    int width = 1280;
    int height = 720;
    std::string screenshot;
    bool frameStats = false;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options; // empty on error
    std::string error;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
const char* Usage();

} // namespace app
