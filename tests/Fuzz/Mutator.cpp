/*
 * Damages a seed text with random edits that all draw from one 64-bit state, so the seed and case
 * number alone decide the result. Mutate applies its steps to the same string in turn, and each
 * step has to cope with whatever the one before left, including an empty string. Most steps edit
 * raw text and need no valid JSON; Structural parses the text, changes one node and writes it
 * back, and hands over to FlipBits when it can't. Adding, removing or reordering a draw changes
 * the files that a known seed and case produce.
 */
#include "Mutator.h"
#include <algorithm>
#include <cctype>
#include <limits>

namespace fuzz {

namespace {

using Json = nlohmann::ordered_json;

// A mix of spellings JSON does not allow (NaN, 01, .5, +1) and valid ones at the edge of a type:
// 2147483648 is one past a 32-bit int, 3.5e38 fits a double but not a float, and 1e309 fits
// neither.
const std::vector<std::string> kNumberTexts = {"NaN",
                                               "nan",
                                               "Infinity",
                                               "-Infinity",
                                               "inf",
                                               "1e309",
                                               "-1e309",
                                               "1e-400",
                                               "3.5e38",
                                               "-3.5e38",
                                               "2147483648",
                                               "-2147483649",
                                               "4294967296",
                                               "9223372036854775807",
                                               "9223372036854775808",
                                               "-9223372036854775809",
                                               "18446744073709551616",
                                               "1" + std::string(400, '0'),
                                               "-0",
                                               "-0.0",
                                               "0.1e1000000",
                                               "1.7976931348623157e308",
                                               "4.9e-324",
                                               "01",
                                               "1.",
                                               ".5",
                                               "+1",
                                               "0x10",
                                               "1e",
                                               "--1",
                                               "1e+",
                                               "12a"};

// Entries written with a doubled backslash reach the file as escape text for the JSON parser to
// decode; the others are raw bytes.
const std::vector<std::string> kBadUtf8 = {
    "\xff",     "\xfe", "\xc3\x28", "\xc0\xaf", "\xe0\x80\xaf",   "\xed\xa0\x80", "\xf4\x90\x80\x80",
    "\xe2\x82", "\x80", "\\ud800",  "\\udfff",  "\\ud800\\u0041", "\\u0000",      "\\uZZZZ",
    "\\",       "\x01"};

const std::vector<std::string> kByteOrderMarks = {"\xef\xbb\xbf", "\xef\xbb\xbf\xef\xbb\xbf", "\xff\xfe",
                                                  "\xfe\xff", "\xef\xbb"};

// Every node's path in the document, the root included.
void Paths(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // The parent goes in before its children, so the list holds at least the root and Pick never
    // gets an empty one.
    out.push_back(at);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            Paths(it.value(), at / it.key(), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            Paths(j[i], at / i, out);
    }
}

} // namespace

// The multiplier is odd, so different seeds stay different after wrapping at 64 bits, and within
// one seed each case number gets its own starting state. A case can therefore be replayed without
// running those before it.
Mutator::Mutator(uint64_t seed, uint64_t caseIndex) : state_(seed * 0x9E3779B97F4A7C15ull ^ (caseIndex + 1)) {
    for (int i = 0; i < 4; ++i)
        Next();
}

// splitmix64: the same sequence with every standard library.
uint64_t Mutator::Next() {
    // Only the addition is stored; the mixing below works on a copy. Unsigned wraparound is part
    // of the algorithm.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// n must not be 0, as the remainder would be undefined. Callers rule out empty text and lists
// first, or pass size() + 1 when the end is a valid position too.
uint64_t Mutator::Below(uint64_t n) {
    return Next() % n;
}

std::string Mutator::Mutate(const std::string& seed) {
    std::string s = seed;
    // Now and then a valid file padded past the loaders' size limit.
    if (Below(128) == 0) return s + std::string((16u << 20) + 1, ' ');
    const int count = 1 + static_cast<int>(Below(3));
    for (int i = 0; i < count; ++i) {
        // Cases 0 to 8 get one draw in twelve each; the remaining three go to Structural, a
        // quarter of all steps.
        switch (Below(12)) {
        case 0:
            FlipBits(s);
            break;
        case 1:
            SetBytes(s);
            break;
        case 2:
            CutOrCopy(s);
            break;
        case 3:
            Truncate(s);
            break;
        case 4:
            AddByteOrderMark(s);
            break;
        case 5:
            BadUtf8InString(s);
            break;
        case 6:
            ReplaceNumber(s);
            break;
        case 7:
            NestDeeply(s);
            break;
        case 8:
            DuplicateKey(s);
            break;
        default:
            if (!Structural(s)) FlipBits(s);
            break;
        }
    }
    return s;
}

void Mutator::FlipBits(std::string& s) {
    if (s.empty()) return;
    const int flips = 1 + static_cast<int>(Below(4));
    // Two flips can hit the same bit and cancel out, so the text may come back unchanged.
    for (int i = 0; i < flips; ++i)
        s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
}

void Mutator::SetBytes(std::string& s) {
    // The length 17 covers the 16 characters and the literal's terminator. It must follow the
    // literal when that changes, since a larger number would read past its end.
    static const std::string kSpecial = std::string("\"{}[],:\\-.eE0 \t\n", 17) + std::string(1, '\0');
    if (s.empty()) return;
    const size_t at = Below(s.size());
    s[at] = Below(2) ? kSpecial[Below(kSpecial.size())] : static_cast<char>(Below(256));
}

void Mutator::CutOrCopy(std::string& s) {
    if (s.size() < 2) return;
    const size_t from = Below(s.size());
    // from is below size(), so at least one byte remains and Below never gets 0. With 100 bytes
    // and from = 90, len is 1 to 10; far from the end it is capped at 64.
    const size_t len = 1 + Below(std::min<size_t>(s.size() - from, 64));
    if (Below(2)) {
        s.erase(from, len);
    } else {
        const std::string piece = s.substr(from, len);
        s.insert(Below(s.size() + 1), piece);
    }
}

void Mutator::Truncate(std::string& s) {
    // The new length is at most size() - 1, so at least one byte goes, and sometimes all of them.
    if (!s.empty()) s.resize(Below(s.size()));
}

void Mutator::AddByteOrderMark(std::string& s) {
    const std::string& bom = Pick(kByteOrderMarks);
    // Mostly in front, where readers look for one; sometimes in the middle of the text.
    s.insert(Below(4) ? 0 : Below(s.size() + 1), bom);
}

void Mutator::BadUtf8InString(std::string& s) {
    std::vector<size_t> quotes;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '"') quotes.push_back(i);
    // Closing quotes are in the list too, so the bytes land either at the start of a string or
    // just behind one, between tokens.
    const size_t at = quotes.empty() ? Below(s.size() + 1) : Pick(quotes) + 1;
    s.insert(at, Pick(kBadUtf8));
}

void Mutator::ReplaceNumber(std::string& s) {
    std::vector<std::pair<size_t, size_t>> numbers;
    for (size_t i = 0; i < s.size();) {
        // The character in front decides, so digits inside a word are left alone. Strings are not
        // told apart: in "2024-05-01 10:00:00" the 10 and both 00 count as numbers, the date does
        // not.
        const bool start =
            (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-') &&
            (i == 0 || s[i - 1] == ':' || s[i - 1] == '[' || s[i - 1] == ',' || s[i - 1] == ' ');
        if (!start) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.' ||
                                s[j] == 'e' || s[j] == 'E' || s[j] == '-' || s[j] == '+'))
            ++j;
        numbers.emplace_back(i, j - i);
        i = j;
    }
    if (numbers.empty()) return;
    const auto [at, len] = Pick(numbers);
    s.replace(at, len, Pick(kNumberTexts));
}

void Mutator::NestDeeply(std::string& s) {
    // The two largest depths also make a later Structural step decline, as they are beyond its
    // limit of 64.
    static const std::vector<int> kDepths = {31, 32, 33, 64, 1000, 100000};
    const int depth = Pick(kDepths);
    std::string value;
    if (Below(2)) {
        value =
            std::string(static_cast<size_t>(depth), '[') + "1" + std::string(static_cast<size_t>(depth), ']');
    } else {
        for (int i = 0; i < depth; ++i)
            value += "{\"x\":";
        value += "1" + std::string(static_cast<size_t>(depth), '}');
    }
    // After a colon (in place of a field's value) when there is one, else anywhere.
    std::vector<size_t> colons;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == ':') colons.push_back(i);
    if (colons.empty()) {
        s.insert(Below(s.size() + 1), value);
        return;
    }
    // The old value is taken to end at the first comma or closing brace. In {"a":[1,2]} that
    // replaces only [1 and leaves ,2]} behind.
    const size_t at = Pick(colons) + 1;
    size_t end = at;
    while (end < s.size() && s[end] != ',' && s[end] != '}')
        ++end;
    // Unbalanced cuts are fine too: they are just one more damaged file.
    s.replace(at, end - at, value);
}

void Mutator::DuplicateKey(std::string& s) {
    // A key already in the file, again in front of its object with another value.
    std::vector<std::pair<size_t, std::string>> keys;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        // A key must directly follow a brace or comma, or start the text, so only compactly
        // written objects match.
        if (s[i] != '"' || (i > 0 && s[i - 1] != '{' && s[i - 1] != ',')) continue;
        const size_t close = s.find('"', i + 1);
        if (close == std::string::npos || close + 1 >= s.size() || s[close + 1] != ':') continue;
        keys.emplace_back(i, s.substr(i, close - i + 1));
    }
    if (keys.empty()) return;
    const auto& [at, key] = Pick(keys);
    static const std::vector<std::string> kValues = {"0",  "-1", "1e30",    "true",      "null", "\"x\"",
                                                     "[]", "{}", "[1,2,3]", "{\"x\":1}", "3.6"};
    const std::string pair = key + ":" + Pick(kValues);
    // In {"a":1,"b":2} with key a this finds the comma at 6. A new value of -1 then gives
    // {"a":-1,"a":1,"b":2} from the first branch or {"a":1,"a":-1,"b":2} from the second.
    const size_t end = s.find_first_of(",}", at);
    if (Below(2) || end == std::string::npos)
        s.insert(at, pair + ","); // the file's own value comes last
    else if (s[end] == ',')
        s.insert(end + 1, pair + ","); // the new value comes last
    else
        s.insert(end, "," + pair);
}

// Every value is finite, because the library writes NaN and infinity as null and the number would
// be lost.
Json Mutator::HugeNumber() {
    switch (Below(8)) {
    case 0:
        return std::numeric_limits<double>::max();
    case 1:
        return -std::numeric_limits<double>::max();
    case 2:
        return std::numeric_limits<int64_t>::max();
    case 3:
        return std::numeric_limits<int64_t>::min();
    case 4:
        return std::numeric_limits<uint64_t>::max();
    case 5:
        // The cast comes before the addition, which would overflow in int; the result is
        // 2147483648.
        return static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    case 6:
        return 1e-320;
    default:
        return 3.5e38;
    }
}

Json Mutator::OtherTypedValue(const Json& old) {
    // The library's type() tells signed, unsigned and floating numbers apart, so a parsed 12
    // (unsigned) may be replaced by a signed 0 or -1. After eight draws of the same type null is
    // returned, whatever the old type.
    for (int tries = 0; tries < 8; ++tries) {
        Json v;
        switch (Below(10)) {
        case 0:
            v = nullptr;
            break;
        case 1:
            v = Below(2) == 1;
            break;
        case 2:
            v = "text";
            break;
        case 3:
            // Cast to signed first, so that 0 - 1 gives -1 and does not wrap.
            v = static_cast<int64_t>(Below(2)) - 1;
            break;
        case 4:
            v = 1.5;
            break;
        case 5:
            v = Json::array();
            break;
        case 6:
            v = Json::object();
            break;
        case 7:
            v = Json::array({1, 2, 3});
            break;
        case 8:
            v = Json::object({{"x", 1}});
            break;
        default:
            v = HugeNumber();
            break;
        }
        if (v.type() != old.type()) return v;
    }
    return nullptr;
}

// s is written only at the very end, so a false return leaves the text untouched for the caller's
// fallback.
bool Mutator::Structural(std::string& s) {
    // Copying and walking a document recurses: deep ones stay text.
    int depth = 0, deepest = 0;
    for (char c : s) {
        if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        if (c == ']' || c == '}') --depth;
    }
    if (s.size() > (256u << 10) || deepest > 64) return false;
    // With exceptions turned off, a syntax error gives a discarded value instead of throwing.
    Json doc = Json::parse(s, nullptr, false);
    if (doc.is_discarded()) return false;
    std::vector<Json::json_pointer> paths;
    Paths(doc, Json::json_pointer(), paths);
    const Json::json_pointer at = Pick(paths);
    Json& node = doc[at];
    switch (Below(6)) {
    case 0:
        node = OtherTypedValue(node);
        break;
    case 1:
        if (node.is_number())
            node = HugeNumber();
        else
            node = OtherTypedValue(node);
        break;
    case 2: // a giant array, past the loader's list cap
        if (node.is_array() && !node.empty()) {
            // A copy, because node is emptied before the entries are added.
            const Json first = node[0];
            const size_t n = Below(2) ? 4097 : 20000;
            node = Json::array();
            for (size_t i = 0; i < n; ++i)
                node.push_back(first);
        } else {
            node = Json::array();
            for (int i = 0; i < 100000; ++i)
                node.push_back(i);
        }
        break;
    case 3: // drop the node
        // The root has no parent to be erased from, so an empty object takes its place.
        if (at.empty()) {
            doc = Json::object();
        } else {
            // The paths were collected from this same doc, so the parent exists and an array index
            // is in range. The erase invalidates node, which must not be used after it.
            Json& parent = doc[at.parent_pointer()];
            if (parent.is_object())
                parent.erase(at.back());
            else if (parent.is_array())
                parent.erase(parent.begin() + static_cast<std::ptrdiff_t>(std::stoul(at.back())));
        }
        break;
    case 4: // another node's value in its place
        // The value is copied before node is overwritten, as it may contain node or lie inside it.
        // In {"a":{"b":1}}, putting the root in place of a gives {"a":{"a":{"b":1}}}.
        node = Json(doc[Pick(paths)]);
        break;
    default: // an array grows or shrinks by one entry
        if (node.is_array()) {
            if (!node.empty() && Below(2))
                node.erase(node.begin());
            else
                node.push_back(node.empty() ? Json::object() : Json(node[Below(node.size())]));
        } else {
            // A value that is no array is wrapped in one: 3 becomes [3].
            node = Json::array({node});
        }
        break;
    }
    // One time in four the text is indented, otherwise compact, which is the form DuplicateKey
    // finds its keys in.
    s = doc.dump(Below(4) == 0 ? 2 : -1);
    return true;
}

} // namespace fuzz
