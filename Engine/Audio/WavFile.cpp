/*
 * Builds a WAV image in memory, a 44-byte header followed by the samples, and can pass it to an
 * atomic file write. The Put helpers append numbers low byte first, as the format demands,
 * whatever the byte order of the machine.
 */
#include "Engine/Audio/WavFile.h"
#include "Engine/Platform/FileSystem.h"

namespace engine {

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(tag[i]));
}
} // namespace

std::vector<uint8_t> WavFile::Encode(const std::vector<int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The size of what follows this field: the 44 header bytes less the first 8, plus the data.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, 1); // mono
    Put32(b, static_cast<uint32_t>(sampleRate));
    // Bytes per second, at two bytes per sample: 44100 gives 88200.
    Put32(b, static_cast<uint32_t>(sampleRate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int16_t s : samples)
        Put16(b, static_cast<uint16_t>(s));
    return b;
}

bool WavFile::Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    const auto bytes = Encode(samples, sampleRate);
    return fs::WriteFileAtomic(path, std::string(bytes.begin(), bytes.end()));
}

} // namespace engine
