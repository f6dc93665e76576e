/*
 * Turns the argument list into an Options value or one error message. A single pass goes from left
 * to right; each branch takes and checks its own value and returns at the first error, so a caller
 * gets either complete options or a message. A repeated option keeps its last value. The rule that
 * spans two options is checked after the loop, once both are known.
 */
#include "App/CommandLine.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {
// Succeeds only when from_chars consumes the whole text, so "12x", " 12" and "+12" fail, as does a
// number too big for T. An unsigned T refuses a minus sign too, which keeps --seed non-negative.
template <class T> bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
// strtod needs a terminated string, which a string_view does not promise, hence the copy. It also
// reads "inf" and "nan", which the finite test keeps out.
bool ParseSeconds(std::string_view s, double& out) {
    if (s.empty()) return false;
    std::string copy(s);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(out) && out >= 0;
}
} // namespace

const char* Usage() {
    return "usage: pizzeria [--headless] [--data-dir DIR] [--content-dir DIR] [--seed N]\n"
           "                [--frames N | --seconds S] [--accept-policy] [--skip-intro]\n"
           "                [--autoplay] [--width W --height H]\n"
           "                [--screenshot FILE] [--frame-stats]\n"
           "  --autoplay  hand the player to the built-in scripted player: it accepts the privacy\n"
           "              policy, plays the tutorial, then whole days, printing one line per day;\n"
           "              the exit code is 1 when a day's books or the saved records do not hold\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Steps i onto the next argument, so the loop does not read a value as an option.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--accept-policy")
            o.acceptPolicy = true;
        else if (a == "--skip-intro")
            o.skipIntro = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--frame-stats")
            o.frameStats = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v) || v.empty()) return fail("--content-dir needs a folder");
            o.contentDir = v;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a non-negative integer");
            o.seed = s;
        } else if (a == "--frames") {
            // Zero is a valid count; a negative one is refused because -1 in Options stands for
            // not given.
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a count");
        } else if (a == "--seconds") {
            if (!value(v) || !ParseSeconds(v, o.seconds)) return fail("--seconds needs a number of seconds");
        } else if (a == "--width") {
            if (!value(v) || !ParseNumber(v, o.width) || o.width < 64 || o.width > 16384)
                return fail("--width needs a size in pixels");
        } else if (a == "--height") {
            if (!value(v) || !ParseNumber(v, o.height) || o.height < 64 || o.height > 16384)
                return fail("--height needs a size in pixels");
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else {
            return fail("unknown option: " + std::string(a));
        }
    }
    // Both start at -1, so 0 or more shows that the option was given.
    if (o.frames >= 0 && o.seconds >= 0) return fail("--frames and --seconds cannot be combined");
    return ParseResult{o, {}};
}

} // namespace app
