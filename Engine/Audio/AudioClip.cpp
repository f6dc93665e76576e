/*
 * Holds a clip's samples and, on request, loads them into SDL_mixer as a chunk the clip owns and
 * frees on destruction.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/WavFile.h"
#include "Engine/Platform/Debug.h"
#include <SDL2/SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency) {}

AudioClip::~AudioClip() {
    ReleaseChunk();
}

bool AudioClip::CreateChunk() {
    ReleaseChunk();
    if (samples_.empty()) return false;
    // The mixer converts a WAV image to the device's format and keeps its own copy.
    const auto wav = WavFile::Encode(samples_, frequency_);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!rw) return false;
    // The 1 makes the mixer close rw, even when loading fails. rw only points into wav, so wav
    // must live until this call returns.
    chunk_ = Mix_LoadWAV_RW(rw, 1);
    if (!chunk_) Debug::LogWarning("Audio clip " + name_ + " was refused by the mixer: " + Mix_GetError());
    return chunk_ != nullptr;
}

void AudioClip::ReleaseChunk() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

} // namespace engine
