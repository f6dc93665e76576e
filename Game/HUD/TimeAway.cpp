/*
 * Converts stored moments to and from epoch seconds, measures the gap between two of them and
 * spends it on the delivery queue. Parse tries plain decimal seconds first and falls back to local
 * date text, while Format writes the decimal form. A moment that is absent, unreadable or in the
 * future gives a gap of zero, and a zero gap leaves the queue untouched, so bad input costs the
 * player nothing but the time away.
 */
#include "Game/HUD/TimeAway.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace TimeAway {

namespace {
// Local date and time text, read the way the device wrote it.
std::optional<int64_t> ParseLocal(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, n = 0;
    char ampm[3] = {};
    bool read = false;
    const char* s = text.c_str();
    const int len = static_cast<int>(text.size());
    // The %n stores how many characters were read and is not counted in the result. Comparing it
    // with the length rejects text with anything left over.
    if (std::sscanf(s, "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &n) == 6 && n == len)
        read = true;
    else if (std::sscanf(s, "%4d/%2d/%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &n) == 6 && n == len)
        read = true;
    else if (std::sscanf(s, "%2d.%2d.%4d %2d:%2d:%2d%n", &d, &mo, &y, &h, &mi, &sec, &n) == 6 && n == len)
        read = true;
    else if (std::sscanf(s, "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &sec, &n) == 6) {
        if (n == len) {
            read = true;
        } else {
            int m = 0;
            if (std::sscanf(s + n, " %2[AaPp]%*1[Mm]%n", ampm, &m) == 1 && n + m == len && h >= 1 &&
                h <= 12) {
                const bool pm = ampm[0] == 'P' || ampm[0] == 'p';
                // The remainder turns 12 into 0 before the afternoon's 12 is added, so 12 AM is
                // hour 0, 12 PM is 12 and 1 PM is 13.
                h = h % 12 + (pm ? 12 : 0);
                read = true;
            }
        }
    }
    if (!read || y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || sec < 0 || sec > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    // Lets mktime work out whether daylight saving applied at that local time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(t);
}
} // namespace

std::optional<double> Parse(const std::string& stored) {
    if (stored.empty() || stored.size() > 64) return std::nullopt;
    const size_t dot = stored.find('.');
    const std::string whole = stored.substr(0, dot);
    const std::string frac = dot == std::string::npos ? "" : stored.substr(dot + 1);
    auto digits = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    };
    // A day.month.year text also splits at its first dot, but what follows is not all digits, so
    // it goes on to ParseLocal.
    if (!whole.empty() && digits(whole) && digits(frac) && (dot == std::string::npos || !frac.empty())) {
        if (whole.size() > 12 || frac.size() > 9) return std::nullopt; // beyond any plausible moment
        return std::stod(stored);
    }
    if (const auto local = ParseLocal(stored)) return static_cast<double>(*local);
    return std::nullopt;
}

std::string Format(double epochSeconds) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", std::isfinite(epochSeconds) ? std::max(epochSeconds, 0.0) : 0.0);
    return buf;
}

double SecondsAway(std::optional<double> saved, double now) {
    if (!saved || !std::isfinite(*saved) || !std::isfinite(now) || now <= *saved) return 0.0;
    return now - *saved;
}

double ApplyToQueue(std::vector<DeliverableItemX>& queue, double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0.0;
    double left = seconds;
    for (auto& item : queue) {
        const double due =
            std::isfinite(item.remainingDeliveryTime) ? std::max(item.remainingDeliveryTime, 0.0) : 0.0;
        // With 100 seconds and items due in 30, 50 and 40, the first two drop to 0 and leave 20,
        // then the third drops to 20 and ends the loop. With only the first two items, 80 would be
        // returned as used.
        if (left >= due) {
            left -= due;
            item.remainingDeliveryTime = 0.0;
            continue;
        }
        item.remainingDeliveryTime = due - left;
        left = 0.0;
        break;
    }
    return seconds - left;
}

double Now() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
           1000.0;
}

} // namespace TimeAway
