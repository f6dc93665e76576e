/*
 * Feeds hand-made SDL events to AppEvents and checks which notifications come out and what
 * Dispatch returns. Subscribers write each notification into one log, so order and repeats are
 * tested together. Only the quit event is expected to make Dispatch return true.
 */
#include "Engine/Platform/AppEvents.h"
#include "Engine/Core/Connections.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event EventOf(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(AppEvents, PublishesFocusPauseAndQuitOncePerChange) {
    // The state is static, so it is reset at both ends to keep tests apart.
    AppEvents::Reset();
    std::vector<std::string> log;
    engine::Connections listening;
    listening += AppEvents::focusChanged().Subscribe([&](bool f) { log.push_back(f ? "focus" : "blur"); });
    listening += AppEvents::pauseChanged().Subscribe([&](bool p) { log.push_back(p ? "pause" : "resume"); });
    listening += AppEvents::quitting().Subscribe([&] { log.push_back("quit"); });

    struct Step {
        SDL_Event event;
        bool quits;
    } steps[] = {
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {EventOf(SDL_APP_WILLENTERBACKGROUND), false},
        {EventOf(SDL_APP_WILLENTERBACKGROUND), false},
        {EventOf(SDL_APP_DIDENTERFOREGROUND), false},
        {Window(SDL_WINDOWEVENT_MOVED), false},
        {EventOf(SDL_KEYDOWN), false},
        {EventOf(SDL_QUIT), true},
    };
    for (const Step& s : steps)
        EXPECT_EQ(AppEvents::Dispatch(s.event), s.quits);
    // Nine events give five entries: the second focus loss and the second move to the background
    // change nothing, and the window move and key press are not published.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "focus", "pause", "resume", "quit"}));
    EXPECT_TRUE(AppEvents::hasFocus());
    EXPECT_FALSE(AppEvents::paused());
    AppEvents::Reset();
}

} // namespace
