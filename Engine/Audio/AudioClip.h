#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A rendered sound: mono 16-bit samples, and the mixer's copy when a device is open.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_.size()) / frequency_ : 0.f; }

    // Null when no device is open (silent mode).
    Mix_Chunk* chunk() const { return chunk_; }
    // Hands the samples to the open mixer; false when there is none or it refused them.
    bool CreateChunk();
    void ReleaseChunk();

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int frequency_;
    Mix_Chunk* chunk_ = nullptr;
};

} // namespace engine
