#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// 16-bit mono PCM as a RIFF/WAVE file image.
class WavFile {
public:
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int sampleRate);
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
};

} // namespace engine
