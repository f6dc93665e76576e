#include "Engine/Audio/ClipBank.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/Synth.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}
std::set<std::string>& Missing() {
    static std::set<std::string> m;
    return m;
}

std::vector<int16_t> Resample(const std::vector<int16_t>& in, float pitch) {
    const auto n = static_cast<size_t>(static_cast<double>(in.size()) / pitch);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double src = static_cast<double>(i) * pitch;
        const auto k = static_cast<size_t>(src);
        const double frac = src - static_cast<double>(k);
        const double a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
        out[i] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
    }
    return out;
}

std::shared_ptr<AudioClip> Store(const std::string& key, std::shared_ptr<AudioClip> clip) {
    if (AudioSystem::hasDevice()) clip->CreateChunk();
    Cache()[key] = clip;
    return clip;
}

} // namespace

bool ClipBank::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<SynthRecipe> ClipBank::LoadRecipe(const std::string& name) {
    std::string current = name;
    for (int depth = 0; depth < 4; ++depth) {
        if (!IsValidName(current)) return std::nullopt;
        auto j = Resources::LoadJson("Audio/" + current);
        if (!j || !j->is_object()) return std::nullopt;
        SynthRecipe r = SynthRecipe::FromJson(*j);
        if (r.alias.empty()) return r;
        current = r.alias;
    }
    return std::nullopt; // alias chain too long (or circular)
}

std::shared_ptr<const AudioClip> ClipBank::Get(const std::string& name, float pitch) {
    if (!std::isfinite(pitch)) pitch = 1.f;
    pitch = std::round(std::clamp(pitch, 0.25f, 4.f) * 100.f) / 100.f;
    const std::string key =
        pitch == 1.f ? name : name + "@" + std::to_string(static_cast<int>(pitch * 100.f));
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    if (Missing().count(name)) return nullptr;

    if (pitch != 1.f) {
        auto base = Get(name, 1.f);
        if (!base) return nullptr;
        return Store(key,
                     std::make_shared<AudioClip>(name, Resample(base->samples(), pitch), base->frequency()));
    }
    auto recipe = LoadRecipe(name);
    if (!recipe) {
        Missing().insert(name);
        Debug::LogWarning("No sound recipe for clip \"" + name.substr(0, 64) + "\"");
        return nullptr;
    }
    const int rate = AudioSystem::sampleRate();
    return Store(key, std::make_shared<AudioClip>(name, Synth::ToPcm16(Synth::Render(*recipe, rate)), rate));
}

void ClipBank::Clear() {
    for (auto& [key, clip] : Cache())
        clip->ReleaseChunk();
    Cache().clear();
    Missing().clear();
}

} // namespace engine
