/*
 * Gives each record test a temporary data folder, fresh records, a fake feedback receiver and a
 * captured log, and takes them all away afterwards. The records, the receiver and the log sinks
 * are shared by the whole process, so whatever SetUp changes there TearDown has to undo before the
 * next test. The helpers read, write and list files in that folder and push marked saves to disk.
 */
#pragma once
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/Records.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/GameFeedback.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Clears only what is in memory. Files stay, so a test can call this to make the records load
// again.
inline void ResetAllRecords() {
    Records::ResetAllForTests();
}

// Records a toast or a sound in order.
struct FakeFeedback : IGameFeedback {
    // Grows together with colours, so entry i of both belongs to the same toast. Clips have their
    // own list, and their order relative to toasts is not kept.
    std::vector<std::string> toasts;
    std::vector<engine::Vector4> colours;
    std::vector<int> clips;
    void ShowToast(const std::string& text, engine::Vector4 colour) override {
        toasts.push_back(text);
        colours.push_back(colour);
    }
    void PlayClip(int clipType) override { clips.push_back(clipType); }
};

// Each test gets its own empty data folder and fresh records; log lines are captured.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/pizzeria-records-XXXXXX";
        dir = ::mkdtemp(tmpl);
        // Set before the reset, so that records loaded from then on look in the new folder.
        engine::Application::SetPersistentDataPath(dir);
        ResetAllRecords();
        GameFeedback::Install(&feedback);
        engine::Debug::SetEchoToStderr(false);
        sink = engine::Debug::AddSink([this](engine::Debug::Level l, const std::string& line) {
            // Errors go into both lists: `errors` is the part of `logs` that has that level.
            if (l == engine::Debug::Level::Error) errors.push_back(line);
            logs.push_back(line);
        });
    }
    void TearDown() override {
        // The sink writes into this fixture's lists, so it must be gone before they are.
        engine::Debug::RemoveSink(sink);
        engine::Debug::SetEchoToStderr(true);
        GameFeedback::Install(nullptr);
        ResetAllRecords();
        // With an error code, a folder that cannot be deleted does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string PathOf(const std::string& record) const { return dir + "/" + record + ".json"; }
    std::string FileText(const std::string& record) const {
        // A missing file gives a marker text, so a comparison fails with a readable message.
        return engine::fs::ReadFile(PathOf(record)).value_or("<missing>");
    }
    void WriteText(const std::string& record, const std::string& text) const {
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::fs::WriteFileAtomic(PathOf(record), text));
    }
    // Files in the data folder whose names start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // Searching backwards from position 0 can match only at the start of the name.
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }
    // Leaves the tutorial so that Save() writes.
    void EndTutorial() { EconomyData::Instance().isTutorial = false; }
    // Writes what Save() marked, as the end of a frame would, and waits for it.
    static void FlushSaves() { EXPECT_TRUE(Records::FlushAll()); }

    std::string dir;
    FakeFeedback feedback;
    int sink = 0;
    std::vector<std::string> errors;
    std::vector<std::string> logs;
};
