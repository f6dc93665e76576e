#include "Engine/Platform/Input.h"
#include <SDL.h>
#include <algorithm>
#include <array>

namespace engine {

namespace {
struct InputState {
    std::vector<Touch> touches;
    std::array<bool, SDL_NUM_SCANCODES> keys{};
    std::array<bool, SDL_NUM_SCANCODES> down{};
    Vector2 mouse{0.f}, mouseDelta{0.f};
    float wheel = 0.f;
    uint32_t buttons = 0;
    Vector2 screen{1280.f, 720.f};
};
InputState& S() {
    static InputState s;
    return s;
}
Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
} // namespace

void Input::HandleEvent(const SDL_Event& e) {
    auto& s = S();
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.keysym.scancode < SDL_NUM_SCANCODES) {
            if (!s.keys[e.key.keysym.scancode]) s.down[e.key.keysym.scancode] = true;
            s.keys[e.key.keysym.scancode] = true;
        }
        break;
    case SDL_KEYUP:
        if (e.key.keysym.scancode < SDL_NUM_SCANCODES) s.keys[e.key.keysym.scancode] = false;
        break;
    case SDL_MOUSEMOTION:
        s.mouse = {static_cast<float>(e.motion.x), s.screen.y - static_cast<float>(e.motion.y)};
        s.mouseDelta += Vector2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
        break;
    case SDL_MOUSEBUTTONDOWN: s.buttons |= 1u << e.button.button; break;
    case SDL_MOUSEBUTTONUP: s.buttons &= ~(1u << e.button.button); break;
    case SDL_MOUSEWHEEL: s.wheel += static_cast<float>(e.wheel.y); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = static_cast<int>(e.tfinger.fingerId);
        const Vector2 p{e.tfinger.x * s.screen.x, (1.f - e.tfinger.y) * s.screen.y};
        Touch* t = FindTouch(id);
        if (e.type == SDL_FINGERDOWN) {
            s.touches.push_back({id, p, Vector2(0.f), TouchPhase::Began, false});
        } else if (t) {
            t->deltaPosition += p - t->position;
            t->position = p;
            t->phase = e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        }
        break;
    }
    default: break;
    }
}

void Input::BeginFrame() {
    auto& s = S();
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.f);
    }
    s.down.fill(false);
    s.mouseDelta = Vector2(0.f);
    s.wheel = 0.f;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const Touch& Input::GetTouch(int i) { return S().touches.at(static_cast<size_t>(i)); }
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKey(int sc) { return sc >= 0 && sc < SDL_NUM_SCANCODES && S().keys[static_cast<size_t>(sc)]; }
bool Input::GetKeyDown(int sc) { return sc >= 0 && sc < SDL_NUM_SCANCODES && S().down[static_cast<size_t>(sc)]; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
float Input::mouseWheel() { return S().wheel; }
bool Input::GetMouseButton(int b) { return (S().buttons >> b) & 1u; }
Vector2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(const Vector2& v) { S().screen = v; }

void Input::InjectTouch(const Touch& t) {
    if (Touch* existing = FindTouch(t.fingerId)) *existing = t;
    else S().touches.push_back(t);
}

void Input::InjectKey(int sc, bool isDown) {
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    auto& s = S();
    if (isDown && !s.keys[static_cast<size_t>(sc)]) s.down[static_cast<size_t>(sc)] = true;
    s.keys[static_cast<size_t>(sc)] = isDown;
}

void Input::Reset() {
    const Vector2 screen = S().screen;
    S() = InputState{};
    S().screen = screen;
}

} // namespace engine
