// A child process saves every record in a loop and reports each save it has seen on disk; it is killed
// with SIGKILL at random moments, many times. After each kill every record file must load cleanly and
// hold one whole save, never older than the last one the child confirmed and never newer than the one
// it was writing.
#include "Game/DataSaving/Core/SaveQueue.h"
#include "RecordFixture.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Generation `gen` of a record: its lists get gen % 5 + 1 entries, each placed at x = gen.
float X(const DroppedPizza& p) {
    return p.TransformValue.pos.x;
}
template <class E> float X(const E& e) {
    return e.Position.x;
}
void SetX(DroppedPizza& p, float x) {
    p.TransformValue.pos.x = x;
}
template <class E> void SetX(E& e, float x) {
    e.Position.x = x;
}

template <class E> void Stamp(std::vector<E>& v, int gen) {
    v.resize(static_cast<size_t>(gen % 5 + 1));
    for (auto& e : v)
        SetX(e, static_cast<float>(gen));
}

// The generation a list holds, or nothing when its entries disagree (a torn save).
template <class E> std::optional<int> GenerationOf(const std::vector<E>& v) {
    if (v.empty()) return std::nullopt;
    const int gen = static_cast<int>(X(v[0]));
    if (v.size() != static_cast<size_t>(gen % 5 + 1)) return std::nullopt;
    for (const auto& e : v)
        if (X(e) != static_cast<float>(gen)) return std::nullopt;
    return gen;
}

struct Marked {
    const char* name;
    void (*stamp)(int gen);
    std::optional<int> (*generation)();
};

const Marked kRecords[] = {
    {"EconomyData",
     [](int gen) {
         EconomyData& e = EconomyData::Instance();
         e.isTutorial = false;
         e.CustomersServedCount = gen;
         e.cash = gen;
         e.Pizzas.assign(static_cast<size_t>(gen % 5 + 1),
                         PizzaPrice{PizzaTypes::CheesePizza, double(gen), true});
     },
     []() -> std::optional<int> {
         const EconomyData& e = EconomyData::Instance();
         if (e.cash != e.CustomersServedCount ||
             e.Pizzas.size() != static_cast<size_t>(e.CustomersServedCount % 5 + 1))
             return std::nullopt;
         return e.CustomersServedCount;
     }},
    {"BakedPizzaData", [](int gen) { Stamp(BakedPizzaData::Instance().Pizzas, gen); },
     [] { return GenerationOf(BakedPizzaData::Instance().Pizzas); }},
    {"BakingOvensData", [](int gen) { Stamp(BakingOvensData::Instance().BakingOvens, gen); },
     [] { return GenerationOf(BakingOvensData::Instance().BakingOvens); }},
    {"DeliverableData", [](int gen) { Stamp(DeliverableData::Instance().AvailableBoxes, gen); },
     [] { return GenerationOf(DeliverableData::Instance().AvailableBoxes); }},
    {"DiningTablesData", [](int gen) { Stamp(DiningTablesData::Instance().Tables, gen); },
     [] { return GenerationOf(DiningTablesData::Instance().Tables); }},
    {"HeatedRacksData", [](int gen) { Stamp(HeatedRacksData::Instance().HeatedRacks, gen); },
     [] { return GenerationOf(HeatedRacksData::Instance().HeatedRacks); }},
    {"RefrigeratorsData", [](int gen) { Stamp(RefrigeratorsData::Instance().Refrigerators, gen); },
     [] { return GenerationOf(RefrigeratorsData::Instance().Refrigerators); }},
};

void SaveEverything() {
    EconomyData::Save();
    BakedPizzaData::Save();
    BakingOvensData::Save();
    DeliverableData::Save();
    DiningTablesData::Save();
    HeatedRacksData::Save();
    RefrigeratorsData::Save();
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

} // namespace

// PIZZERIA_KILL_ROUNDS and PIZZERIA_KILL_SEED change the number of kills and their moments.
TEST_F(RecordTest, SavesSurviveSigkillAtAnyMoment) {
    const int rounds = EnvInt("PIZZERIA_KILL_ROUNDS", 200);
    const unsigned seed = static_cast<unsigned>(EnvInt("PIZZERIA_KILL_SEED", 1));
    std::printf("kill test: %d rounds, seed %u\n", rounds, seed);
    // How long one save of every record takes here: kills are spread over about that long.
    const auto t0 = std::chrono::steady_clock::now();
    for (int gen = 1; gen <= 3; ++gen) {
        for (const Marked& r : kRecords)
            r.stamp(gen);
        SaveEverything();
        FlushSaves();
    }
    const auto saveTime = std::max<std::chrono::steady_clock::duration>(
        (std::chrono::steady_clock::now() - t0) / 3, std::chrono::microseconds(200));
    DataManagementX::SaveQueue::Get().Shutdown(); // no writer thread across the fork

    int confirmedEver = 3; // every file holds at least this generation
    int newest = 3;        // the newest generation any file held so far
    int tornOrAhead = 0;   // kills that left some file one save ahead of the child's last confirmation
    uint64_t moment = seed;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int round = 0;
    for (; round < rounds && std::chrono::steady_clock::now() < until; ++round) {
        SCOPED_TRACE(round);
        int confirmations[2];
        ASSERT_EQ(::pipe(confirmations), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(confirmations[0]);
            engine::Debug::SetEchoToStderr(false);
            ResetAllRecords();
            int gen = 0;
            for (const Marked& r : kRecords)
                gen = std::max(gen, r.generation().value_or(0));
            const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < stop) {
                ++gen;
                for (const Marked& r : kRecords)
                    r.stamp(gen);
                SaveEverything();
                if (!Records::FlushAll()) ::_exit(3);
                if (::write(confirmations[1], &gen, sizeof gen) != sizeof gen) break;
            }
            ::_exit(0);
        }
        ::close(confirmations[1]);
        // Kill while the child starts, or after it confirmed one or two saves, at a random point of the
        // save that follows.
        moment = moment * 6364136223846793005ull + 1442695040888963407ull;
        const int waitFor = static_cast<int>((moment >> 40) % 3);
        int confirmed = 0;
        for (int seen = 0; seen < waitFor; ++seen) {
            pollfd p{confirmations[0], POLLIN, 0};
            if (::poll(&p, 1, 5000) != 1 ||
                ::read(confirmations[0], &confirmed, sizeof confirmed) != sizeof confirmed)
                break;
        }
        moment = moment * 6364136223846793005ull + 1442695040888963407ull;
        std::this_thread::sleep_for(saveTime * static_cast<int>((moment >> 33) % 1200) / 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill, status " << status;
        for (int g = 0; ::read(confirmations[0], &g, sizeof g) == sizeof g;)
            confirmed = g;
        ::close(confirmations[0]);
        confirmedEver = std::max(confirmedEver, confirmed);
        // The child went on from the newest file; the save under way is at most one past what it saw.
        const int before = std::max(newest, confirmed);

        ResetAllRecords();
        errors.clear();
        bool ahead = false;
        for (const Marked& r : kRecords) {
            SCOPED_TRACE(r.name);
            const std::optional<int> gen = r.generation();
            ASSERT_TRUE(gen.has_value()) << "not one whole save: " << FileText(r.name).substr(0, 300);
            EXPECT_GE(*gen, confirmedEver) << "rolled back past a confirmed save";
            EXPECT_LE(*gen, before + 1);
            ahead = ahead || *gen > before;
            newest = std::max(newest, *gen);
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        for (const Marked& r : kRecords)
            ASSERT_TRUE(FilesStartingWith(std::string(r.name) + ".json.corrupt").empty()) << r.name;
        tornOrAhead += ahead;
        ResetAllRecords();
        DataManagementX::SaveQueue::Get().Shutdown();
    }
    std::printf(
        "kill test: %d kills, %d saves confirmed, %d kills during a save (one save: %lld us)\n", round,
        confirmedEver, tornOrAhead,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count()));
    EXPECT_GE(round, std::min(rounds, 20)) << "too few kills in the time allowed";
    EXPECT_GE(confirmedEver, round / 2) << "the children hardly saved";
    EXPECT_GT(tornOrAhead, 0) << "no kill landed between a save and its confirmation";
}
