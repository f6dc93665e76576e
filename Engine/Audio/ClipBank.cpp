/*
 * Turns clip names into cached audio clips. Get looks in the cache first; on a miss it collects
 * finished renders, follows the recipe's aliases, queues the render and waits a limited time for
 * it. Pitch variants are resampled from the plain clip and cached under their own keys. The cache,
 * the alias map and the missing set are shared by the whole process and have no lock, so these
 * functions must stay on one thread; the workers hand results back through the queue.
 */
#include "Engine/Audio/ClipBank.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipRenderQueue.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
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
ClipRenderQueue& Queue() {
    static ClipRenderQueue q; // joined by Clear(), or at exit
    return q;
}

// Reads the input at steps of `pitch` and interpolates between neighbours, so a higher pitch gives
// a shorter clip. At pitch 1.5, 3000 samples become 2000, and output 3 reads position 4.5, the
// mean of inputs 4 and 5. Indexes are capped at the last sample; empty input gives n = 0 and never
// reaches the size() - 1.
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

// The mixer chunk is made only when a device is open; without one the clip carries just its
// samples and length.
std::shared_ptr<AudioClip> Store(const std::string& key, std::shared_ptr<AudioClip> clip) {
    if (AudioSystem::hasDevice()) clip->CreateChunk();
    Cache()[key] = clip;
    return clip;
}

std::map<std::string, std::string>& Aliases() {
    // A clip that is not an alias maps to itself.
    static std::map<std::string, std::string> a; // clip name -> the recipe it renders
    return a;
}

void Adopt(ClipRenderQueue::Result r) {
    Store(r.key, std::make_shared<AudioClip>(r.key, std::move(r.samples), r.rate));
}

// The recipe `name` renders (aliases followed) and that recipe's own name.
std::optional<std::pair<std::string, SynthRecipe>> Resolve(const std::string& name) {
    std::string current = name;
    // Reads at most four recipes, so up to three aliases may lead to the real one: a, b, c, d
    // works when d is no alias.
    for (int depth = 0; depth < 4; ++depth) {
        // Checked at each step, because an alias taken from a recipe also becomes part of a
        // resource path.
        if (!ClipBank::IsValidName(current)) return std::nullopt;
        auto j = Resources::LoadJson("Audio/" + current);
        if (!j || !j->is_object()) return std::nullopt;
        SynthRecipe r = SynthRecipe::FromJson(*j);
        if (r.alias.empty()) return std::make_pair(current, std::move(r));
        current = r.alias;
    }
    return std::nullopt; // alias chain too long (or circular)
}

// Queues what `name` renders unless it is cached, queued or known missing; false when it has no recipe.
bool Enqueue(const std::string& name) {
    if (Cache().count(name)) return true;
    if (auto it = Aliases().find(name); it != Aliases().end())
        if (Cache().count(it->second) || Queue().Has(it->second)) return true;
    // A missing recipe is looked up and logged once; Clear empties the set, after which the name
    // is tried again.
    if (Missing().count(name)) return false;
    auto resolved = Resolve(name); // content is read on the main thread only
    if (!resolved) {
        Missing().insert(name);
        Debug::LogWarning("No sound recipe for clip \"" + name.substr(0, 64) + "\"");
        return false;
    }
    auto& [target, recipe] = *resolved;
    Aliases()[name] = target;
    // The job is keyed by the target, so several aliases of one recipe share a single render.
    if (!Cache().count(target)) Queue().Submit(target, std::move(recipe), AudioSystem::sampleRate());
    return true;
}

std::shared_ptr<AudioClip> Synthesized(const std::string& name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    // Takes in all finished renders, not just this one, so the cache lookup below finds them
    // without waiting.
    for (auto& r : Queue().TakeFinished())
        Adopt(std::move(r));
    if (!Enqueue(name)) return nullptr;
    const std::string target = Aliases()[name];
    auto it = Cache().find(target);
    if (it == Cache().end()) {
        // On a timeout the job stays with the queue, so a later call can pick up its result.
        auto r = Queue().Wait(target, ClipBank::kReadyWait);
        if (!r) {
            Debug::LogWarning("Sound \"" + name + "\" is not synthesized yet; skipped this once");
            return nullptr;
        }
        Adopt(std::move(*r));
        it = Cache().find(target);
    }
    if (target == name) return it->second;
    // An alias plays under its own name with the samples of its recipe.
    return Store(name, std::make_shared<AudioClip>(name, it->second->samples(), it->second->frequency()));
}

} // namespace

bool ClipBank::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<SynthRecipe> ClipBank::LoadRecipe(const std::string& name) {
    auto resolved = Resolve(name);
    if (!resolved) return std::nullopt;
    return std::move(resolved->second);
}

std::shared_ptr<const AudioClip> ClipBank::Get(const std::string& name, float pitch) {
    if (!std::isfinite(pitch)) pitch = 1.f;
    // Rounding to hundredths lets nearby pitches share one cached variant: 1.504 becomes 1.5 with
    // the key "name@150", and 1.004 becomes 1 and uses the plain clip.
    pitch = std::round(std::clamp(pitch, 0.25f, 4.f) * 100.f) / 100.f;
    if (pitch == 1.f) return Synthesized(name);
    // IsValidName does not allow '@', so a variant's key cannot equal a valid clip name.
    const std::string key = name + "@" + std::to_string(static_cast<int>(pitch * 100.f));
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    auto base = Synthesized(name);
    if (!base) return nullptr;
    // The variant keeps the plain clip name, which is what the play history then shows.
    return Store(key, std::make_shared<AudioClip>(name, Resample(base->samples(), pitch), base->frequency()));
}

void ClipBank::PreloadAll() {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path dir = fs::Join(Application::contentPath(), "Audio");
    // With an error code passed in, a missing folder gives an empty listing and the warning below
    // instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".json") continue;
        names.push_back(e.path().stem().string());
    }
    if (ec) Debug::LogWarning("Sound recipes could not be listed: " + ec.message());
    // Directory order is unspecified; sorting fixes it, and the stable partition keeps names in
    // order within the looping and the other group.
    std::sort(names.begin(), names.end());
    // Looping clips first: the music is what a scene starts with.
    std::stable_partition(names.begin(), names.end(), [](const std::string& n) {
        // LoadRecipe follows aliases, so an alias of a looping recipe also moves forward; a recipe
        // that cannot be resolved counts as not looping.
        auto r = LoadRecipe(n);
        return r && r->loop;
    });
    Preload(names);
}

void ClipBank::Preload(const std::vector<std::string>& names) {
    for (const auto& name : names)
        Enqueue(name);
}

// Only looks: a name that was never requested gives false and is not queued.
bool ClipBank::IsReady(const std::string& name) {
    if (Cache().count(name)) return true;
    auto it = Aliases().find(name);
    return it != Aliases().end() && (Cache().count(it->second) || Queue().Finished(it->second));
}

size_t ClipBank::pendingCount() {
    return Queue().pending();
}

void ClipBank::Clear() {
    // Joins the workers and discards their results first, so nothing rendered at the old rate can
    // enter the cache afterwards.
    Queue().Stop();
    for (auto& [key, clip] : Cache())
        clip->ReleaseChunk();
    Cache().clear();
    Missing().clear();
    Aliases().clear();
}

} // namespace engine
