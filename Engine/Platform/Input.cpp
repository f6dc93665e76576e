/*
 * Turns SDL events and injected input into per-frame state for touches, keys, mouse and named
 * axes. HandleEvent and the Inject methods change the shared InputState between frames, and the
 * getters read it. BeginFrame ages that state by one frame, so it has to run before the frame's
 * own events are fed in; run after them, it would wipe their key presses and mouse movement.
 * Positions are in screen pixels with y pointing up, while SDL reports y pointing down.
 */
#include "Engine/Platform/Input.h"
#include "Engine/Core/EngineSubsystems.h"
#include <SDL.h>
#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace engine {

// KeyCode values are used directly as SDL scancodes to index the key arrays, so the two numberings
// must agree.
static_assert(KeyCode::Escape == SDL_SCANCODE_ESCAPE && KeyCode::F11 == SDL_SCANCODE_F11);

namespace {
struct InputState : EngineContext::Subsystem {
    std::vector<Touch> touches;
    std::set<int> endNextFrame; // lifted in the frame it went down: ends after one frame as Began
    // keys holds what is pressed now; down holds what went down since the last BeginFrame, and
    // stays set even if the key is released in the same frame.
    std::array<bool, SDL_NUM_SCANCODES> keys{};
    std::array<bool, SDL_NUM_SCANCODES> down{};
    Vector2 mouse{0.f}, mouseDelta{0.f};
    float wheel = 0.f;
    uint32_t buttons = 0;
    bool look = false; // right button held since a press away from the widgets
    Vector2 screen{1280.f, 720.f};
    Vector2 window{0.f}; // in window points; zero: same as the screen
    // heldAxes keep their value until it is set again, while frameAxes are emptied by BeginFrame.
    // std::less<> lets both be searched by string_view without building a string.
    std::map<std::string, float, std::less<>> heldAxes;
    std::map<std::string, float, std::less<>> frameAxes;
    std::map<std::string, bool, std::less<>> buttonsVirtual;
    float mouseLookScale = 0.1f;
    bool mouseAsTouch = true;
    std::function<bool(const Vector2&)> pointOverUI;
};
InputState& S() {
    return EngineContext::Current().get<InputState>(EngineContext::Slot::Input);
}
Touch* Find(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
void Begin(int id, const Vector2& p) {
    auto& s = S();
    // A finger lifted and put down again within one frame has an end pending; left in place, it
    // would end the new touch in the next frame.
    s.endNextFrame.erase(id);
    if (Touch* t = Find(id))
        *t = Touch{id, p, Vector2(0.f), TouchPhase::Began, false};
    else
        s.touches.push_back({id, p, Vector2(0.f), TouchPhase::Began, false});
}
void Move(int id, const Vector2& p) {
    Touch* t = Find(id);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Adds up over all moves of a frame: going from x = 10 to 14 and then to 20 leaves a delta of
    // 10.
    t->deltaPosition += p - t->position;
    t->position = p;
    // A touch that moves in its first frame still reads as Began, so the press isn't missed.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}
void End(int id, bool canceled) {
    Touch* t = Find(id);
    if (!t) return;
    // A quick tap is Began in frame 1, turned to Ended by the next BeginFrame for frame 2, and
    // removed at the start of frame 3.
    if (t->phase == TouchPhase::Began)
        S().endNextFrame.insert(id); // keep the Began visible this frame
    else
        t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}
float Key(int sc) {
    return Input::GetKey(sc) ? 1.f : 0.f;
}
float Held(std::string_view name) {
    auto it = S().heldAxes.find(name);
    return it == S().heldAxes.end() ? 0.f : it->second;
}
float Frame(std::string_view name) {
    auto it = S().frameAxes.find(name);
    return it == S().frameAxes.end() ? 0.f : it->second;
}
} // namespace

void Input::HandleEvent(const SDL_Event& e) {
    auto& s = S();
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.keysym.scancode < SDL_NUM_SCANCODES) {
            // SDL repeats key-down events while a key is held; only the change from up to down
            // counts as a press.
            if (!s.keys[e.key.keysym.scancode]) s.down[e.key.keysym.scancode] = true;
            s.keys[e.key.keysym.scancode] = true;
        }
        break;
    case SDL_KEYUP:
        if (e.key.keysym.scancode < SDL_NUM_SCANCODES) s.keys[e.key.keysym.scancode] = false;
        break;
    case SDL_MOUSEMOTION: {
        // A look hides the pointer: it stays where the look began.
        if (!s.look)
            s.mouse = WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                                     s.window, s.screen);
        const Vector2 scale = DrawableScale(s.window, s.screen);
        // Relative motion is scaled to pixels like positions are, with y negated because the
        // screen's y points up.
        s.mouseDelta += Vector2(static_cast<float>(e.motion.xrel) * scale.x,
                                -static_cast<float>(e.motion.yrel) * scale.y);
        // SDL also makes mouse events out of touches. Those are skipped, since the finger events
        // already supply the touch. Without a pressed button there is no mouse touch, and Move
        // does nothing.
        if (s.mouseAsTouch && e.motion.which != SDL_TOUCH_MOUSEID) Move(mouseFingerId, s.mouse);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // The bit is SDL's own button number: left is 1, so it sets bit 1 and GetMouseButton(1)
        // reports it.
        s.buttons |= 1u << e.button.button;
        if (s.mouseAsTouch && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            s.mouse = WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                     s.window, s.screen);
            Begin(mouseFingerId, s.mouse);
        }
        if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID) {
            const Vector2 at = WindowToScreen(
                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, s.window, s.screen);
            // A right press on a widget belongs to the UI and must not start turning the view.
            s.look = !IsPointOverUI(at);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        s.buttons &= ~(1u << e.button.button);
        if (e.button.button == SDL_BUTTON_RIGHT) s.look = false;
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            End(mouseFingerId, false);
        break;
    case SDL_MOUSEWHEEL: {
        // Fractional notches from touchpads; "flipped" (natural scrolling) reports the other way round.
        const float notches = e.wheel.preciseY != 0.f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        s.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.look = false; // the release goes elsewhere
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = static_cast<int>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions from the top left. On a 720 pixel high screen, y
        // = 0.25 becomes 0.75 * 720 = 540.
        const Vector2 p{e.tfinger.x * s.screen.x, (1.f - e.tfinger.y) * s.screen.y};
        if (e.type == SDL_FINGERDOWN) {
            Begin(id, p);
        } else {
            // The lift carries a position too, so it is applied before the touch ends; Move
            // ignores a touch that has ended.
            Move(id, p);
            if (e.type == SDL_FINGERUP) End(id, false);
        }
        break;
    }
    default:
        break;
    }
}

void Input::BeginFrame() {
    auto& s = S();
    // Removal comes before the phases advance, so a touch that becomes Ended below stays visible
    // for a whole frame.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    // Touches with a pending end become Ended; the others that began or moved become Stationary
    // until a new move arrives.
    for (auto& t : s.touches) {
        if (s.endNextFrame.count(t.fingerId))
            t.phase = TouchPhase::Ended;
        else if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
            t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.f);
    }
    s.endNextFrame.clear();
    s.down.fill(false);
    s.mouseDelta = Vector2(0.f);
    s.wheel = 0.f;
    s.frameAxes.clear();
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
const Touch& Input::GetTouch(int i) {
    // at() throws for an index out of range, and a negative one turns into a huge size_t and
    // throws as well. The reference holds only until the touch list changes.
    return S().touches.at(static_cast<size_t>(i));
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
const Touch* Input::FindTouch(int fingerId) {
    // The pointer leads into the touches vector, so it must not be kept across events or
    // BeginFrame.
    return Find(fingerId);
}
bool Input::GetKey(int sc) {
    return sc >= 0 && sc < SDL_NUM_SCANCODES && S().keys[static_cast<size_t>(sc)];
}
bool Input::GetKeyDown(int sc) {
    return sc >= 0 && sc < SDL_NUM_SCANCODES && S().down[static_cast<size_t>(sc)];
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
Vector2 Input::mouseDelta() {
    return S().mouseDelta;
}
float Input::mouseWheel() {
    return S().wheel;
}
bool Input::GetMouseButton(int b) {
    // The range check also keeps the shift within the 32 bits of the mask.
    return b >= 0 && b < 32 && ((S().buttons >> b) & 1u);
}
Vector2 Input::screenSize() {
    return S().screen;
}
void Input::SetScreenSize(const Vector2& v) {
    S().screen = v;
}
void Input::SetWindowSize(const Vector2& points) {
    S().window = points;
}

Vector2 Input::DrawableScale(const Vector2& windowSize, const Vector2& drawableSize) {
    const auto axis = [](float window, float drawable) {
        // An unknown size, such as the zero window before SetWindowSize, counts as scale 1. A 1280
        // point window with a 2560 pixel drawable gives 2.
        return window > 0.f && drawable > 0.f ? drawable / window : 1.f;
    };
    return {axis(windowSize.x, drawableSize.x), axis(windowSize.y, drawableSize.y)};
}

Vector2 Input::WindowToScreen(const Vector2& windowPoint, const Vector2& windowSize,
                              const Vector2& drawableSize) {
    const Vector2 scale = DrawableScale(windowSize, drawableSize);
    // With a 1280x720 window on a 2560x1440 drawable, the point (100, 50) becomes (200, 1440 -
    // 100) = (200, 1340).
    return {windowPoint.x * scale.x, drawableSize.y - windowPoint.y * scale.y};
}

float Input::GetAxis(std::string_view name) {
    auto& s = S();
    if (name == "Horizontal") {
        const float keys =
            Key(SDL_SCANCODE_D) + Key(SDL_SCANCODE_RIGHT) - Key(SDL_SCANCODE_A) - Key(SDL_SCANCODE_LEFT);
        // The keys are limited first, so D and Right together count as 1, not 2. With a virtual
        // axis at -0.4 the result is then 0.6; without the inner clamp it would be 1.
        return std::clamp(std::clamp(keys, -1.f, 1.f) + Held(name) + Frame(name), -1.f, 1.f);
    }
    if (name == "Vertical") {
        const float keys =
            Key(SDL_SCANCODE_W) + Key(SDL_SCANCODE_UP) - Key(SDL_SCANCODE_S) - Key(SDL_SCANCODE_DOWN);
        return std::clamp(std::clamp(keys, -1.f, 1.f) + Held(name) + Frame(name), -1.f, 1.f);
    }
    // Mouse movement feeds these axes only during a look, and the sum is not clamped: 12 pixels at
    // the default scale give 1.2.
    const bool look = s.look;
    if (name == "Mouse X") return Held(name) + Frame(name) + (look ? s.mouseDelta.x * s.mouseLookScale : 0.f);
    if (name == "Mouse Y") return Held(name) + Frame(name) + (look ? s.mouseDelta.y * s.mouseLookScale : 0.f);
    return Held(name) + Frame(name);
}

void Input::SetVirtualAxis(const std::string& name, float value) {
    // Zero removes the entry, which reads back as 0 anyway, so released axes don't pile up in the
    // map.
    if (value == 0.f)
        S().heldAxes.erase(name);
    else
        S().heldAxes[name] = value;
}

void Input::AddAxisDelta(const std::string& name, float delta) {
    // Several deltas within a frame add up; a missing entry starts at 0.
    S().frameAxes[name] += delta;
}

bool Input::GetButton(std::string_view name) {
    auto& s = S();
    if (name == "Jump" && GetKey(SDL_SCANCODE_SPACE)) return true;
    auto it = s.buttonsVirtual.find(name);
    return it != s.buttonsVirtual.end() && it->second;
}

void Input::SetVirtualButton(const std::string& name, bool isDown) {
    S().buttonsVirtual[name] = isDown;
}
void Input::SetMouseLookScale(float v) {
    S().mouseLookScale = v;
}

bool Input::mouseLookHeld() {
    return S().look;
}

void Input::SetMouseAsTouch(bool on) {
    S().mouseAsTouch = on;
    // Motion no longer moves the mouse touch once this is off, so one still held is ended here
    // rather than left standing at its last position.
    if (!on) End(mouseFingerId, true);
}

void Input::SetTouchClaimed(int fingerId, bool claimed) {
    // The claim stays with the touch until it is changed here, the touch is removed, or the same
    // id begins again.
    if (Touch* t = Find(fingerId)) t->claimedByUI = claimed;
}

bool Input::IsPointerOverUI(int fingerId) {
    const Touch* t = Find(fingerId);
    return t && t->claimedByUI;
}

bool Input::IsPointOverUI(const Vector2& p) {
    // Without a query set, no point counts as being over the UI.
    return S().pointOverUI && S().pointOverUI(p);
}

void Input::SetPointOverUIQuery(std::function<bool(const Vector2&)> q) {
    S().pointOverUI = std::move(q);
}

void Input::InjectTouch(const Touch& t) {
    if (Touch* existing = Find(t.fingerId)) {
        // The rest of the touch is overwritten, but a claim made by the UI survives an update that
        // doesn't carry it.
        const bool claimed = existing->claimedByUI || t.claimedByUI;
        *existing = t;
        existing->claimedByUI = claimed;
    } else {
        S().touches.push_back(t);
    }
}

void Input::InjectTouchBegin(int fingerId, const Vector2& p) {
    Begin(fingerId, p);
}
void Input::InjectTouchMove(int fingerId, const Vector2& p) {
    Move(fingerId, p);
}
void Input::InjectTouchEnd(int fingerId, bool canceled) {
    End(fingerId, canceled);
}

void Input::InjectKey(int sc, bool isDown) {
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    auto& s = S();
    // Follows the same press rule as the SDL key events, so repeated injection of a held key
    // doesn't report new presses.
    if (isDown && !s.keys[static_cast<size_t>(sc)]) s.down[static_cast<size_t>(sc)] = true;
    s.keys[static_cast<size_t>(sc)] = isDown;
}

void Input::Reset() {
    auto& s = S();
    const Vector2 screen = s.screen, window = s.window;
    // Moved out before the state is overwritten; sizes and query describe the surroundings rather
    // than input, so they are put back.
    auto query = std::move(s.pointOverUI);
    s = InputState{};
    s.screen = screen;
    s.window = window;
    s.pointOverUI = std::move(query); // owned by the UI system, which outlives a reset
}

namespace detail {
SubsystemPtr MakeInputState() {
    return std::make_unique<InputState>();
}
} // namespace detail

} // namespace engine
