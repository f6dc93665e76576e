/*
 * Prepares a gameplay scene from hand-written save records and gives the customer tests ways to
 * measure it. The scene has to be loaded before the shop and shelf helpers are used, because they
 * go through singletons. Stock can be counted in three places: the records in memory, the text of
 * a saved file and the live objects on the shelves. Comparing those counts shows whether an item
 * was lost or taken twice. RunUntil then moves the game on frame by frame until a condition holds.
 */
#pragma once
#include "../World/WorldFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Storage/Storage_Shelfs.h"
#include <array>
#include <nlohmann/json.hpp>
#include <string>

// The gameplay scene after the tutorial, open, with two stocked heated racks and a stocked fridge.
class CustomersWorld : public WorldTest {
protected:
    // `stocked`: which of rack 0, rack 1 and the fridge hold items; `economy`: the saved books.
    void
    OpenStockedShop(uint64_t seed, int perPortion = 8, std::array<bool, 3> stocked = {true, true, true},
                    const std::string& economy = R"({"isTutorial":false,"isShopOpen":true,"cash":100})") {
        // An unstocked store still gets its four portions, with a count of 0, so the layout is the
        // same whichever stores hold items.
        auto count = [&](int which) {
            return std::to_string(stocked[static_cast<size_t>(which)] ? perPortion : 0);
        };
        WriteText("EconomyData", economy);
        auto pizzas = [&](int which) {
            std::string out = "[";
            // The four portions get types 1, 2, 3 and 1. With the default of 8 per portion, one
            // rack holds 32 items.
            for (int p = 0; p < 4; ++p) {
                if (p) out += ",";
                out += R"({"ItemType":2,"Type":)";
                out += std::to_string(1 + p % 3);
                out += R"(,"ItemCount":)";
                out += count(which);
                out += "}";
            }
            return out + "]";
        };
        std::string racks =
            R"({"HeatedRacks":[{"Position":{"x":4.23,"y":0,"z":-5.6},"Rotation":{"x":0,"y":180,"z":0},"Racks":)";
        racks += pizzas(0);
        racks += R"(},{"Position":{"x":0.5,"y":0,"z":-5.6},"Rotation":{"x":0,"y":180,"z":0},"Racks":)";
        racks += pizzas(1);
        racks += "}]}";
        WriteText("HeatedRacksData", racks);
        std::string drinks =
            R"({"Refrigerators":[{"Position":{"x":4.5,"y":0,"z":2},"Rotation":{"x":0,"y":0,"z":0},"Portions":[)";
        for (int p = 0; p < 4; ++p) {
            if (p) drinks += ",";
            drinks += R"({"sideOrderType":)";
            drinks += std::to_string(1 + p % 2);
            drinks += R"(,"ItemCount":)";
            drinks += count(2);
            drinks += "}";
        }
        drinks += "]}]}";
        WriteText("RefrigeratorsData", drinks);
        AcceptPolicy();
        // Seeding comes before the load so that random draws made while the scene starts repeat
        // from run to run too.
        engine::Random::InitState(seed);
        ASSERT_TRUE(LoadGameplay());
        ASSERT_NE(CustomersManager::Instance(), nullptr);
        ASSERT_NE(Queue(), nullptr);
    }

    static CustomersManager* Manager() { return CustomersManager::Instance(); }
    static CounterQueue* Queue() {
        PizzaShopManager* shop = PizzaShopManager::Instance();
        return shop && shop->CounterQueue ? shop->CounterQueue->GetComponent<CounterQueue>() : nullptr;
    }
    // Items in the saved records and live on the display furniture.
    static int RecordItems() {
        int n = 0;
        for (const auto& r : HeatedRacksData::Instance().HeatedRacks)
            for (const auto& p : r.Racks)
                n += p.ItemCount;
        for (const auto& f : RefrigeratorsData::Instance().Refrigerators)
            for (const auto& p : f.Portions)
                n += p.ItemCount;
        return n;
    }
    static int RecordItemsIn(const std::string& text) {
        // With exceptions turned off, malformed text gives a discarded value; contains() is then
        // false for both keys and the count is 0.
        const auto j = nlohmann::json::parse(text, nullptr, false);
        int n = 0;
        if (j.contains("HeatedRacks"))
            for (const auto& r : j["HeatedRacks"])
                for (const auto& p : r["Racks"])
                    n += p.value("ItemCount", 0);
        if (j.contains("Refrigerators"))
            for (const auto& f : j["Refrigerators"])
                for (const auto& p : f["Portions"])
                    n += p.value("ItemCount", 0);
        return n;
    }
    static int ShelfObjects() {
        int n = 0;
        for (auto& s : PizzaShopManager::Instance()->PizzaRacks)
            if (s)
                for (auto& r : s->Racks)
                    n += r.LiveCount();
        return n;
    }
    // Runs frames until `done` holds; false after `seconds` of game time.
    template <class F> bool RunUntil(F done, double seconds) {
        // At 60 frames a second, 30 seconds become 1800 frames. The condition is tested before
        // each frame and once more after the last one, so a condition that already holds costs no
        // frame.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};
