/*
 * Converts between UTF-8 bytes and code points. Decode reads the lead byte to learn the length,
 * checks the bytes that follow and emits one code point per sequence, valid or replaced; Encode
 * passes code points one by one to Append. Both directions put ReplacementChar in place of bad
 * input, so neither reports an error.
 */
#include "Engine/Core/Utf8.h"

namespace engine::utf8 {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // Allowed range of the second byte; it excludes overlong forms, surrogates and > U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4, cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        }
        // Counts the accepted bytes. A bad byte is left out so that it is read again as a lead: E2
        // 82 41 gives one U+FFFD for the first two bytes, then the letter A.
        size_t used = 1;
        // A length of 0 means the byte cannot start a sequence: a lone continuation byte, C0, C1,
        // or F5 and above.
        bool ok = len > 0;
        for (int k = 1; ok && k < len; ++k) {
            const size_t at = i + k;
            const unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
            if (at >= n || s[at] < min || s[at] > max) {
                ok = false;
            } else {
                cp = (cp << 6) | (s[at] & 0x3F);
                ++used;
            }
        }
        out.push_back(ok ? cp : ReplacementChar);
        i += used;
    }
    return out;
}

void Append(char32_t c, std::string& out) {
    // Replaced before the length is chosen, so the three-byte branch writes it as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementChar;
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

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        Append(c, out);
    return out;
}

} // namespace engine::utf8
