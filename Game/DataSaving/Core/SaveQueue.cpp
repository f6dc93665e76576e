#include "Game/DataSaving/Core/SaveQueue.h"
#include "Engine/Core/EngineContext.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileOps.h"
#include "Engine/Platform/FileWriter.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Presentation/Messages/SaveMessages.h"
#include <algorithm>
#include <utility>

namespace DataManagementX {

SaveQueue& SaveQueue::Get() {
    static SaveQueue queue;
    return queue;
}

SaveQueue::SaveQueue() = default;

// Static teardown: only the writer's pending buffers are finished here (nothing is serialised or
// logged this late); orderly shutdown calls Shutdown() first.
SaveQueue::~SaveQueue() = default;

SaveQueue::Entry& SaveQueue::EntryFor(Serialiser serialise, const std::string& path) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.serialise == serialise; });
    if (it == entries_.end()) {
        entries_.push_back({serialise, path});
        return entries_.back();
    }
    it->path = path;
    return *it;
}

engine::FileWriter& SaveQueue::Writer() {
    if (!writer_)
        writer_ = std::make_unique<engine::FileWriter>(ops_ ? *ops_ : engine::fs::FileOps::System());
    return *writer_;
}

// Checked on every save (a few look-ups), since tests reset the loop and the events.
void SaveQueue::InstallHooks() {
    // System ids are numbered per engine context: a new context needs the system again.
    engine::EngineContext* context = &engine::EngineContext::Current();
    if (systemContext_ != context || !engine::PlayerLoop::HasSystem(systemId_)) {
        systemContext_ = context;
        systemId_ =
            engine::PlayerLoop::AddSystem(engine::PlayerLoop::Phase::EndOfFrame,
                                          engine::PlayerLoop::Priority::Default, [] { Get().EndFrame(); });
    }
    auto& flush = engine::AppEvents::flushRequested();
    if (!flushConnection_.connected()) flushConnection_ = flush.Subscribe([] { Get().Flush(); });
    auto& unload = engine::SceneManager::sceneUnloaded();
    if (!unloadConnection_.connected()) unloadConnection_ = unload.Subscribe([] { Get().Flush(); });
}

bool SaveQueue::MarkDirty(const std::string& path, Serialiser serialise) {
    Entry& e = EntryFor(serialise, path);
    e.dirty = true;
    anyDirty_ = true;
    InstallHooks();
    return !e.failed;
}

bool SaveQueue::WriteNow(const std::string& path, Serialiser serialise) {
    InstallHooks();
    EntryFor(serialise, path).dirty = false;
    std::optional<std::string> text = serialise();
    if (!text) {
        EntryFor(serialise, path).failed = true;
        return false;
    }
    engine::FileWriter& w = Writer();
    w.WaitFor(w.Submit(path, std::move(*text)));
    CollectResults();
    return !EntryFor(serialise, path).failed;
}

// Entries are looked up by index: serialising may load another record, which adds an entry.
void SaveQueue::Submit(bool retryFailed) {
    anyDirty_ = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].dirty && !(retryFailed && entries_[i].failed)) continue;
        entries_[i].dirty = false;
        std::optional<std::string> text = entries_[i].serialise();
        if (!text) {
            entries_[i].failed = true;
            continue;
        }
        Writer().Submit(entries_[i].path, std::move(*text));
    }
}

void SaveQueue::CollectResults() {
    if (!writer_) return;
    for (const auto& r : writer_->TakeResults())
        Apply(r.path, r.ok, r.error);
}

void SaveQueue::Apply(const std::string& path, bool ok, const std::string& error) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    const bool failedBefore = it != entries_.end() && it->failed;
    if (it != entries_.end()) it->failed = !ok;
    if (!ok && !failedBefore) {
        engine::Debug::LogError("Could not write saved data (" + error +
                                "); it is written again with the next change");
        if (!failureReported_) {
            failureReported_ = true;
            // Only the reason ("No space left on device"): the step and path are in the log.
            const auto reason = error.rfind(": ");
            engine::Application::ReportToPlayer(engine::PlayerReport::Kind::SaveFailed,
                                                reason == std::string::npos ? error
                                                                            : error.substr(reason + 2));
        }
    } else if (ok && failedBefore) {
        engine::Debug::Log("Saved data written again to " + path);
        if (std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.failed; }))
            failureReported_ = false; // a later failure is news again
    }
}

// Once the HUD can show them: what the file layer had to tell the player, as one toast.
void SaveQueue::ShowPlayerReports() {
    if (!GameFeedback::Current()) return;
    std::string text;
    for (const engine::PlayerReport& r : engine::Application::TakePlayerReports()) {
        if (!text.empty()) text += "\n";
        text += Messages::PlayerReportLang(r);
    }
    if (!text.empty()) GameFeedback::ShowToast(text, GameFeedback::Red);
}

bool SaveQueue::AllWritten() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dirty || e.failed; });
}

// Never waits for the writer: while it is busy, what this frame hands over waits in its queue, where a
// newer text of the same file replaces an older one.
void SaveQueue::EndFrame() {
    CollectResults();
    if (anyDirty_) Submit(false);
    ShowPlayerReports();
}

bool SaveQueue::Flush() {
    Submit(true);
    if (writer_) writer_->Drain();
    CollectResults();
    ShowPlayerReports();
    return AllWritten();
}

bool SaveQueue::Shutdown() {
    const bool ok = Flush();
    writer_.reset();
    return ok;
}

void SaveQueue::UseFileOps(std::shared_ptr<engine::fs::FileOps> ops) {
    Flush();
    writer_.reset();
    ops_ = std::move(ops);
}

void SaveQueue::ResetForTests() {
    UseFileOps(nullptr);
    entries_.clear();
    anyDirty_ = false;
    failureReported_ = false;
    engine::Application::TakePlayerReports();
}

} // namespace DataManagementX
