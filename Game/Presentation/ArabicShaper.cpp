#include "Game/Presentation/ArabicShaper.h"
#include "Engine/UI/Text/BidiShaper.h"

namespace {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (ok) {
            const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : len == 4 ? 0x10000 : 0;
            ok = c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// One line: logical code points in, visual-order shaped code points out.
std::u32string ShapeLine(const std::u32string& logical) {
    std::u32string kept;
    kept.reserve(logical.size());
    for (char32_t c : logical)
        if (!ArabicShaper::IsDroppedMark(c)) kept.push_back(c);
    return engine::BidiShaper::ShapeRtlLine(kept);
}

} // namespace

bool ArabicShaper::IsDroppedMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

std::string ArabicShaper::Shape(std::string_view logicalUtf8) {
    const std::u32string all = Decode(logicalUtf8);
    std::string out;
    out.reserve(logicalUtf8.size() * 2);
    size_t start = 0;
    while (true) {
        const size_t nl = all.find(U'\n', start);
        const std::u32string line =
            all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        for (char32_t c : ShapeLine(line))
            Encode(c, out);
        if (nl == std::u32string::npos) break;
        out.push_back('\n');
        start = nl + 1;
    }
    return out;
}
