// Mutated save and preference files through the real load path: file in a data folder -> load (parse,
// read, normalise) -> save -> load again. Nothing may crash or trip a sanitizer, the saved text must be
// a fixed point of load+save, and a file that could not be read must survive byte for byte (left in
// place or kept aside), never be written over.
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/Prefs.h"
#include "FuzzBudget.h"
#include "Game/DataSaving/Core/RecordFile.h"
#include "Game/DataSaving/Records.h"
#include "Mutator.h"
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using Ordered = nlohmann::ordered_json;

// What one case leaves behind for the checks.
struct CaseRun {
    std::string dir;
    std::vector<std::string> complaints; // errors and warnings logged since the last Clear()
    std::vector<std::string> errors;     // the errors among them
    std::vector<std::string> failures;
    int readAsRecords = 0; // inputs that loaded in place (the rest were set aside)
    void Fail(const std::string& why) { failures.push_back(why); }
    void Clear() {
        complaints.clear();
        errors.clear();
    }
};

struct Target {
    std::string name;
    std::string file; // file name in the data folder
    std::function<std::vector<std::string>()> seeds;
    std::function<void(const std::string& input, CaseRun&)> run;
};

// Test names and messages show the target's name, not its bytes.
void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

std::string ReadOr(const std::string& path, const std::string& fallback = "<missing>") {
    return engine::fs::ReadFile(path).value_or(fallback);
}

// Removes the file and everything kept beside it (temp files, copies set aside).
void RemoveFilesOf(const std::string& dir, const std::string& file) {
    for (auto& e : stdfs::directory_iterator(dir))
        if (e.path().filename().string().rfind(file, 0) == 0) stdfs::remove(e.path());
}

// The bytes of `input` are still in the folder: in the file itself or in a copy kept aside.
bool Kept(const std::string& dir, const std::string& file, const std::string& input) {
    for (auto& e : stdfs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(file, 0) != 0 || name.find(".tmp") != std::string::npos) continue;
        if (ReadOr(e.path().string(), {}) == input && (name == file || name.size() > file.size()))
            return true;
    }
    return false;
}

bool HasNull(const nlohmann::json& j) {
    if (j.is_null()) return true;
    if (j.is_structured())
        for (const auto& v : j)
            if (HasNull(v)) return true;
    return false;
}

// The written text is a JSON object with no null in it (NaN and infinity serialise as null).
void CheckWritten(const std::string& text, CaseRun& r) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return r.Fail("the saved file is not a JSON object");
    if (HasNull(j)) r.Fail("the saved file holds null (a value that was not finite?)");
}

std::string Excerpt(const std::string& s, size_t max = 240) {
    std::string out;
    for (size_t i = 0; i < s.size() && out.size() < max; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    if (s.size() > max) out += "... (" + std::to_string(s.size()) + " bytes)";
    return out;
}

// A record's save: at the end of the frame when the tutorial allows it, else at once.
template <class R> bool Persist() {
    if (!DataManagementX::RecordFile::SavesBlockedByTutorial()) {
        R::Save();
        return DataManagementX::SaveQueue::Get().Flush();
    }
    return R::InitialSave();
}

template <class R> void RunRecord(const std::string& input, CaseRun& r) {
    const std::string file = std::string(R::kRecordName) + ".json";
    const std::string path = r.dir + "/" + file;
    RemoveFilesOf(r.dir, file);
    if (!engine::fs::WriteFileAtomic(path, input)) return r.Fail("could not write the input");
    R::ResetForTests();

    r.Clear();
    const Ordered first = R::Instance().ToJson();
    r.readAsRecords += ReadOr(path) == input;
    if (!Kept(r.dir, file, input)) r.Fail("the file that was read is gone: written over, not kept aside");
    const bool unreadable = !r.errors.empty(); // an unreadable file is logged as an error
    if (!Persist<R>()) return r.Fail("the record could not be saved");
    if (unreadable && !Kept(r.dir, file, input)) r.Fail("the save wrote over a file that could not be read");
    const std::string saved = ReadOr(path);
    CheckWritten(saved, r);

    R::ResetForTests();
    r.Clear();
    const Ordered second = R::Instance().ToJson();
    if (ReadOr(path) != saved) r.Fail("the saved file was not loaded as it is (moved aside?)");
    for (const auto& c : r.complaints)
        r.Fail("loading the saved file logged: " + c);
    if (second != first)
        r.Fail("load+save+load is not a fixed point: " + Excerpt(Ordered::diff(first, second).dump(), 400));
    if (!Persist<R>()) return r.Fail("the record could not be saved again");
    if (ReadOr(path) != saved)
        r.Fail("saving the reloaded record wrote another text: " + Excerpt(ReadOr(path)));
}

template <class R> Target RecordTarget(void (*populate)(R&)) {
    Target t;
    t.name = R::kRecordName;
    t.file = t.name + ".json";
    t.seeds = [populate] {
        R defaults;
        R full;
        populate(full);
        return std::vector<std::string>{defaults.ToJson().dump(), full.ToJson().dump(4)};
    };
    t.run = RunRecord<R>;
    return t;
}

// Preferences are written on the next change; a key set and removed again forces one.
void ForcePrefsWrite() {
    engine::Prefs::SetInt("fuzz.probe", 1);
    engine::Prefs::DeleteKey("fuzz.probe");
}

void RunPrefs(const std::string& input, CaseRun& r) {
    const std::string path = engine::Prefs::filePath();
    RemoveFilesOf(r.dir, "prefs.json");
    if (!engine::fs::WriteFileAtomic(path, input)) return r.Fail("could not write the input");
    r.Clear();
    engine::Prefs::Reload();
    r.readAsRecords += ReadOr(path) == input;
    if (!Kept(r.dir, "prefs.json", input))
        r.Fail("the file that was read is gone: written over, not kept aside");
    const bool unreadable = !r.errors.empty();
    ForcePrefsWrite();
    if (unreadable && !Kept(r.dir, "prefs.json", input))
        r.Fail("the save wrote over a file that could not be read");
    const std::string saved = ReadOr(path);
    CheckWritten(saved, r);

    r.Clear();
    engine::Prefs::Reload();
    for (const auto& c : r.complaints)
        r.Fail("loading the saved preferences logged: " + c);
    ForcePrefsWrite();
    if (ReadOr(path) != saved) r.Fail("load+save+load is not a fixed point: " + Excerpt(ReadOr(path)));
}

Target PrefsTarget() {
    Target t;
    t.name = "Prefs";
    t.file = "prefs.json";
    t.seeds = [] {
        return std::vector<std::string>{
            "{}",
            R"({"QZPrefs_PrivacyPolicy":1,"QZPrefs_SessionCount":12,"QZPrefs_PersonalizedAds":0,)"
            R"("PerformanceIndex":2,"revenue_add":0.1,"whole":3.0,"LastSavedTime":"2024-05-01 10:00:00",)"
            R"("name":"caf\u00e9 \"q\"\n"})"};
    };
    t.run = RunPrefs;
    return t;
}

std::vector<Target> Targets() {
    return {
        RecordTarget<EconomyData>([](EconomyData& e) {
            e.isTutorial = false;
            e.SetPizzaPrice(PizzaTypes::CheesePizza, 9.5f, true);
            e.SetPizzaPrice(PizzaTypes::Pepperoni, 11.25f, false);
            e.SetSideOrderPrice(static_cast<SideOrderTypes>(2), 1.2f, false);
        }),
        RecordTarget<BakedPizzaData>([](BakedPizzaData& b) { b.Pizzas.resize(2); }),
        RecordTarget<BakingOvensData>([](BakingOvensData& b) { b.BakingOvens.resize(2); }),
        RecordTarget<DeliverableData>([](DeliverableData& d) {
            d.DeliverableItems.resize(2);
            d.AvailableBoxes.resize(3);
        }),
        RecordTarget<DiningTablesData>([](DiningTablesData& d) { d.Tables.resize(2); }),
        RecordTarget<HeatedRacksData>([](HeatedRacksData& h) { h.HeatedRacks.resize(2); }),
        RecordTarget<RefrigeratorsData>([](RefrigeratorsData& r) { r.Refrigerators.resize(2); }),
        PrefsTarget(),
    };
}

class LoaderFuzz : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        // Memory-backed when there is one: every save syncs its file.
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/pizzeria-fuzz-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        run_.dir = tmpl;
        engine::Application::SetPersistentDataPath(run_.dir);
        Records::ResetAllForTests();
        engine::Prefs::Reload();
        engine::Debug::SetEchoToStderr(false);
        sink_ = engine::Debug::AddSink([this](engine::Debug::Level l, const std::string& line) {
            if (l != engine::Debug::Level::Info) run_.complaints.push_back(line);
            if (l == engine::Debug::Level::Error) run_.errors.push_back(line);
        });
        EconomyData::Instance().isTutorial = false; // other records' saves are written
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        engine::Debug::SetEchoToStderr(true);
        Records::ResetAllForTests();
        std::error_code ec;
        stdfs::remove_all(run_.dir, ec);
        engine::Prefs::Reload();
    }

    CaseRun run_;
    int sink_ = 0;
};

TEST_P(LoaderFuzz, MutatedFilesLoadSaveAndReloadTheSame) {
    const Target& t = GetParam();
    const fuzz::FuzzBudget budget = fuzz::FuzzBudget::FromEnvironment();
    const std::vector<std::string> seeds = t.seeds();
    std::printf("fuzz %s: seed %llu\n", t.name.c_str(), static_cast<unsigned long long>(budget.seed));
    RecordProperty("fuzz_seed", std::to_string(budget.seed));

    // The seeds themselves load cleanly and are fixed points.
    for (const std::string& s : seeds) {
        run_.failures.clear();
        t.run(s, run_);
        for (const auto& f : run_.failures)
            ADD_FAILURE() << t.name << " seed file: " << f << "\n  input: " << Excerpt(s);
    }

    int failed = 0;
    int done = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; budget.More(done, start) && failed < 5; ++done) {
        fuzz::Mutator m(budget.seed, static_cast<uint64_t>(done));
        const std::string input = m.Mutate(seeds[m.Below(seeds.size())]);
        run_.failures.clear();
        t.run(input, run_);
        if (run_.failures.empty()) continue;
        ++failed;
        // Kept for a closer look; the seed and case number give the same file again.
        const std::string keep = stdfs::temp_directory_path().string() + "/pizzeria-fuzz-" + t.name + "-" +
                                 std::to_string(budget.seed) + "-" + std::to_string(done) + ".json";
        engine::fs::WriteFileAtomic(keep, input);
        for (const auto& f : run_.failures)
            ADD_FAILURE() << t.name << " case " << done << " (PIZZERIA_FUZZ_SEED=" << budget.seed
                          << "): " << f << "\n  input (" << keep << "): " << Excerpt(input);
    }
    std::printf("fuzz %s: %d cases, %d read as records\n", t.name.c_str(), done, run_.readAsRecords);
}

INSTANTIATE_TEST_SUITE_P(Loaders, LoaderFuzz, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& i) { return i.param.name; });

} // namespace
