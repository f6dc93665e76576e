/*
 * Checks the ownership rule of Event: a handler lives as long as the Connection returned by
 * Subscribe, and either side may go first. Handlers log what they ran, and the tests compare the
 * log after ending connections, clearing or destroying the event, some of it from inside a running
 * raise.
 */
#include "Engine/Core/Event.h"
#include "Engine/Core/Connections.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Connection;
using engine::Event;

TEST(EventTest, AConnectionEndsItsHandlerWhenDestroyedDisconnectedOrReplaced) {
    Event<int> e;
    std::vector<std::string> ran;
    Connection kept = e.Subscribe([&](int v) { ran.push_back("kept" + std::to_string(v)); });
    {
        Connection scoped = e.Subscribe([&](int) { ran.push_back("scoped"); });
        e.Invoke(1);
    }
    e.Invoke(2);
    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.connected());
    EXPECT_TRUE(moved.connected());
    e.Invoke(3);
    moved = e.Subscribe([&](int) { ran.push_back("next"); }); // the earlier handler goes
    e.Invoke(4);
    moved.Disconnect();
    e.Invoke(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept1", "scoped", "kept2", "kept3", "next"}));
    EXPECT_FALSE(e.HasSubscribers());
    // An empty handler is not subscribed, so its connection is never connected.
    EXPECT_FALSE(e.Subscribe(nullptr).connected());
}

TEST(EventTest, ConnectionsOutlivingTheirEventAreHarmless) {
    engine::Connections held;
    {
        Event<> e;
        held += e.Subscribe([] {});
        Connection c = e.Subscribe([] {});
        e.Clear();
        EXPECT_FALSE(c.connected());
    }
    held.DisconnectAll();
    EXPECT_TRUE(held.empty());
}

struct RaiseLinks {
    Event<>& event;
    Connection first, second, added;
    std::string log;
};

TEST(EventTest, ChangesDuringARaise) {
    struct Case {
        const char* name;
        void (*during)(RaiseLinks& l); // what the first handler does after logging
        const char* firstRaise;
        const char* secondRaise;
    };
    const Case cases[] = {
        {"removing a later handler stops it at once", [](RaiseLinks& l) { l.second.Disconnect(); }, "a c",
         "a c"},
        {"a handler removing itself finishes its run",
         [](RaiseLinks& l) {
             l.first.Disconnect();
             // The handler's closure must survive its own removal, as it still uses l afterwards.
             l.log += "!";
         },
         "a! b c", "b c"},
        {"an added handler waits for the next raise",
         [](RaiseLinks& l) {
             // Without the guard the second raise would replace the connection, ending the handler
             // that was due and leaving a new one that waits; the d would not appear.
             if (!l.added.connected()) l.added = l.event.Subscribe([&l] { l.log += "d "; });
         },
         "a b c", "a b c d"},
        {"clearing stops the rest", [](RaiseLinks& l) { l.event.Clear(); }, "a", ""},
    };
    for (const Case& c : cases) {
        Event<> e;
        RaiseLinks l{e};
        l.first = e.Subscribe([&] {
            l.log += "a";
            c.during(l);
            l.log += " ";
        });
        l.second = e.Subscribe([&] { l.log += "b "; });
        Connection third = e.Subscribe([&] { l.log += "c "; });
        e.Invoke();
        const std::string firstRaise = l.log;
        l.log.clear();
        e.Invoke();
        // Cuts trailing spaces: "a b c " becomes "a b c". An empty log gives npos + 1 = 0 and so
        // stays empty, which the clearing case relies on.
        EXPECT_EQ(firstRaise.substr(0, firstRaise.find_last_not_of(' ') + 1), c.firstRaise) << c.name;
        EXPECT_EQ(l.log.substr(0, l.log.find_last_not_of(' ') + 1), c.secondRaise) << c.name;
    }
}

TEST(EventTest, AHandlerMayDestroyTheEventThatRaisesIt) {
    auto e = std::make_unique<Event<>>();
    int later = 0;
    // Destroys the event while its Invoke is still on the stack; Invoke must return without
    // touching it or calling the second handler.
    Connection first = e->Subscribe([&] { e.reset(); });
    Connection second = e->Subscribe([&] { ++later; });
    e->Invoke();
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(second.connected());
}

TEST(EventTest, AHandlerWhoseCapturesDisconnectOnRemovalIsSafe) {
    // The handler owns the connection of another handler on the same event.
    Event<> e;
    int runs = 0;
    auto other = std::make_shared<Connection>(e.Subscribe([&] { ++runs; }));
    Connection owner = e.Subscribe([other] {});
    // The closure now holds the last reference, so removing it destroys the other connection,
    // which disconnects from the same event during that removal.
    other.reset();
    owner.Disconnect(); // ends the handler, which ends `other`
    EXPECT_EQ(e.count(), 0u);
    e.Invoke();
    EXPECT_EQ(runs, 0);
}
