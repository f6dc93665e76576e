#pragma once
#include "Engine/Core/Connection.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class EngineContext;
class FileWriter;
namespace fs {
class FileOps;
}
} // namespace engine

namespace DataManagementX {

// The records waiting to be written, and the writer thread that writes them. Save() only marks its
// record here; at the end of the frame every marked record is serialised on the main thread (the writer
// never reads game state) and its text handed to the writer, so a record changed many times in a frame
// is written once. A frame never waits for the writer: texts handed over while it is still writing wait
// for its next batch, the newest text of each file replacing older ones. So what reaches a file is
// always the state at the end of a frame that saved it, in order, and a crash loses at most what was
// saved since the batch under way was taken. Entering the background, quitting, a scene unload and
// shutdown write everything at once and wait for it. Main thread only.
class SaveQueue {
public:
    // The record's file text from its live instance; nothing when it cannot be serialised.
    using Serialiser = std::optional<std::string> (*)();

    static SaveQueue& Get();
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Marks the record kept at `path` for writing at the end of the frame. False while its last write
    // failed (it is written again all the same).
    bool MarkDirty(const std::string& path, Serialiser serialise);
    // Writes the record at once and waits for it; false when it could not be written.
    bool WriteNow(const std::string& path, Serialiser serialise);
    // Runs the end-of-frame step from now on (also when nothing is saved): it shows the player what the
    // file layer reported (Application::ReportToPlayer) once the HUD can.
    void Watch() { InstallHooks(); }
    // The end-of-frame step (a PlayerLoop system).
    void EndFrame();
    // Writes every marked record and retries every failed one, and waits; true when all are on disk.
    bool Flush();
    // Flush, then join the writer thread. A later save starts a new one.
    bool Shutdown();

    // Tests: after what is pending is written, writes go through `ops` (null: the real file calls).
    void UseFileOps(std::shared_ptr<engine::fs::FileOps> ops);
    // Tests: flush, forget every record and go back to the real file calls.
    void ResetForTests();

private:
    struct Entry {
        Serialiser serialise = nullptr;
        std::string path;
        bool dirty = false;
        bool failed = false;
    };

    SaveQueue();
    Entry& EntryFor(Serialiser serialise, const std::string& path);
    engine::FileWriter& Writer();
    void InstallHooks();
    void Submit(bool retryFailed);
    // Takes the writer's results into the entries; logs a record's first failure and its recovery.
    void CollectResults();
    // A first failure is also reported to the player, once until everything is written again.
    void Apply(const std::string& path, bool ok, const std::string& error);
    void ShowPlayerReports();
    bool AllWritten() const;

    std::vector<Entry> entries_;
    bool anyDirty_ = false;
    bool failureReported_ = false;
    std::shared_ptr<engine::fs::FileOps> ops_; // declared first: outlives writer_, which uses it
    std::unique_ptr<engine::FileWriter> writer_;
    engine::EngineContext* systemContext_ = nullptr; // where systemId_ was added
    int systemId_ = 0;
    engine::Connection flushConnection_;
    engine::Connection unloadConnection_;
};

} // namespace DataManagementX
