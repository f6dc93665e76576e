#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fuzz {

// Turns a valid seed file into a damaged or hostile one: byte flips, truncation, deep nesting, huge
// numbers, NaN/Infinity text, bad UTF-8, byte-order marks, duplicate keys, wrong-typed fields, giant
// arrays and files past the size limit. The same (seed, case) pair always gives the same file.
class Mutator {
public:
    Mutator(uint64_t seed, uint64_t caseIndex);

    // One to three mutations of `seed`, text-level and structural mixed.
    std::string Mutate(const std::string& seed);

    // Uniform in [0, n); n > 0.
    uint64_t Below(uint64_t n);

private:
    uint64_t Next();
    template <class T> const T& Pick(const std::vector<T>& v) { return v[Below(v.size())]; }

    void FlipBits(std::string& s);
    void SetBytes(std::string& s);
    void CutOrCopy(std::string& s);
    void Truncate(std::string& s);
    void AddByteOrderMark(std::string& s);
    void BadUtf8InString(std::string& s);
    void ReplaceNumber(std::string& s);
    void NestDeeply(std::string& s);
    void DuplicateKey(std::string& s);
    // Structural mutations; false when the text is not JSON (or too large to walk).
    bool Structural(std::string& s);
    nlohmann::ordered_json OtherTypedValue(const nlohmann::ordered_json& old);
    nlohmann::ordered_json HugeNumber();

    uint64_t state_;
};

} // namespace fuzz
