/*
 * Queues what producers push and turns it, at each BeginFrame, into a snapshot that readers query
 * until the next one. Pointer events that would put a press and a release of one pointer into the
 * same frame go back in the queue; keys and buttons become held state plus edges with no such
 * delay. The snapshot and queues sit in one shared InputState, while the frame counter, hook and
 * push observer stand apart and outlive Reset.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace engine {

namespace {

// A released pointer keeps its entry, with phase Up or Cancel, until the next BeginFrame, so
// readers can see the release.
struct PointerState {
    Vector2 position;
    Vector2 previous;
    PointerPhase phase = PointerPhase::Down;
};

struct InputState {
    // Pushed, waiting for the next BeginFrame.
    std::vector<PointerEvent> pendingPointers;
    std::vector<std::pair<Key, bool>> pendingKeys;
    std::vector<std::pair<int, bool>> pendingButtons;
    Vector2 pendingScroll;
    // This frame.
    std::vector<PointerEvent> frame;
    std::map<int, PointerState> pointers;  // by id: the mouse (0) first, then fingers
    int primary = -1;
    Vector2 mousePosition;
    std::set<Key> held, down, up;
    bool buttonHeld[3] = {}, buttonDown[3] = {}, buttonUp[3] = {};
    Vector2 scroll;
    std::set<int> consumed;
    bool scrollConsumed = false;
};

InputState& S() {
    static InputState s;
    return s;
}

// Apart from InputState, which Reset replaces.
uint64_t gFrameIndex = 0;
std::function<void()> gFrameInputHook;
std::function<void(const InputPush&)> gPushObserver;

// Back is the phone's name for Escape: both read as one key.
Key Canonical(Key k) {
    return k == Key::Back ? Key::Escape : k;
}

bool Ended(PointerPhase p) {
    return p == PointerPhase::Up || p == PointerPhase::Cancel;
}

// Ends last frame's releases and turns last frame's presses into holds.
void AgePointers(InputState& s) {
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (Ended(it->second.phase)) {
            // The mark outlasts the release by design of this order: in the frame of the Up the
            // pointer still reads as consumed, and only now is its id clean for a new press.
            s.consumed.erase(it->first);
            // Fingers still down are not promoted: if finger 1 lifts while 2 holds, button 0 reads
            // as not held until a new pointer goes down.
            if (s.primary == it->first) s.primary = -1;
            it = s.pointers.erase(it);
            continue;
        }
        // Set once a frame, before new events apply, so deltaPosition covers all moves of the
        // frame: from x 100, moves to 110 and 130 give 30.
        it->second.previous = it->second.position;
        it->second.phase = PointerPhase::Move;
        ++it;
    }
}

// Applies one event; false when it must wait for the next frame.
bool ApplyPointer(InputState& s, const PointerEvent& e, std::set<int>& wentDown, std::set<int>& deferred) {
    // Once one event of a pointer waits, its later ones wait too, or they would overtake it. Down,
    // Up, Down queued together play as Down in the first frame, Up in the second and the new Down
    // in the third.
    if (deferred.count(e.id)) return false;
    auto it = s.pointers.find(e.id);
    switch (e.phase) {
        case PointerPhase::Down:
            if (it != s.pointers.end()) {
                if (Ended(it->second.phase)) {  // released earlier this frame: the new press waits
                    deferred.insert(e.id);
                    return false;
                }
                it->second.position = e.position;  // a repeated press reads as a move
                s.frame.push_back({e.id, PointerPhase::Move, e.position});
                return true;
            }
            s.pointers[e.id] = {e.position, e.position, PointerPhase::Down};
            wentDown.insert(e.id);
            if (s.primary < 0) s.primary = e.id;
            break;
        case PointerPhase::Move:
            if (it == s.pointers.end() || Ended(it->second.phase)) {
                if (e.id == 0) s.mousePosition = e.position;  // hover
                return true;
            }
            // The phase is left alone, so a pointer pressed and dragged in one frame still reads
            // as Down.
            it->second.position = e.position;
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (it == s.pointers.end()) return true;  // never went down: nothing to release
            if (wentDown.count(e.id)) {
                deferred.insert(e.id);
                return false;
            }
            it->second.position = e.position;
            it->second.phase = e.phase;
            break;
    }
    s.frame.push_back(e);
    return true;
}

}  // namespace

void Input::PushPointer(const PointerEvent& e) {
    S().pendingPointers.push_back(e);
    if (gPushObserver) gPushObserver({InputPush::Kind::Pointer, e, Key::Other, 0, false, {}});
}
void Input::PushKey(Key key, bool isDown) {
    S().pendingKeys.emplace_back(Canonical(key), isDown);
    if (gPushObserver) gPushObserver({InputPush::Kind::Key, {}, Canonical(key), 0, isDown, {}});
}
void Input::PushMouseButton(int button, bool isDown) {
    if (button < 0 || button >= 3) return;
    S().pendingButtons.emplace_back(button, isDown);
    if (gPushObserver) gPushObserver({InputPush::Kind::Button, {}, Key::Other, button, isDown, {}});
}
void Input::PushMousePosition(Vector2 position) {
    PushPointer({0, PointerPhase::Move, position});
}
void Input::PushScroll(Vector2 delta) {
    S().pendingScroll += delta;
    if (gPushObserver) gPushObserver({InputPush::Kind::Scroll, {}, Key::Other, 0, false, delta});
}

void Input::SetPushObserver(std::function<void(const InputPush&)> observer) {
    gPushObserver = std::move(observer);
}

void Input::BeginFrame() {
    ++gFrameIndex;
    InputState& s = S();
    s.frame.clear();
    // Has to come before the queue is applied: last frame's release must leave the map, or a
    // waiting press of the same id would be deferred again.
    AgePointers(s);
    std::vector<PointerEvent> later;
    std::set<int> wentDown, deferred;
    for (const PointerEvent& e : s.pendingPointers)
        if (!ApplyPointer(s, e, wentDown, deferred)) later.push_back(e);
    s.pendingPointers = std::move(later);

    s.down.clear();
    s.up.clear();
    // A press and release in one frame set both down and up and leave the key out of held, so
    // GetKeyDown is true while GetKey is false. Repeats of the current state make no edge.
    for (auto [k, isDown] : s.pendingKeys) {
        if (isDown && !s.held.count(k)) {
            s.held.insert(k);
            s.down.insert(k);
        } else if (!isDown && s.held.count(k)) {
            s.held.erase(k);
            s.up.insert(k);
        }
    }
    s.pendingKeys.clear();

    for (int b = 0; b < 3; ++b) s.buttonDown[b] = s.buttonUp[b] = false;
    for (auto [b, isDown] : s.pendingButtons) {
        if (isDown && !s.buttonHeld[b]) s.buttonDown[b] = true;
        if (!isDown && s.buttonHeld[b]) s.buttonUp[b] = true;
        s.buttonHeld[b] = isDown;
    }
    s.pendingButtons.clear();

    s.scroll = s.pendingScroll;
    s.scrollConsumed = false;
    s.pendingScroll = {};
    // The primary pointer overrides hover, even in the frame of its release, when mousePosition
    // gives the point where it was let go.
    if (auto it = s.pointers.find(s.primary); it != s.pointers.end()) s.mousePosition = it->second.position;
    if (gFrameInputHook) gFrameInputHook();
}

void Input::SetFrameInputHook(std::function<void()> hook) {
    gFrameInputHook = std::move(hook);
}

void Input::Reset() {
    // Held keys and pointers vanish without an Up.
    S() = InputState();
}

uint64_t Input::frameIndex() {
    return gFrameIndex;
}

const std::vector<PointerEvent>& Input::FrameEvents() {
    return S().frame;
}

// Includes pointers released this frame.
int Input::touchCount() {
    return int(S().pointers.size());
}

Touch Input::GetTouch(int index) {
    InputState& s = S();
    // The default Touch has fingerId 0, the same as the mouse, so an index has to be checked
    // against touchCount to tell them apart.
    if (index < 0 || index >= int(s.pointers.size())) return {};
    auto it = std::next(s.pointers.begin(), index);
    return {it->first, it->second.position, it->second.position - it->second.previous, it->second.phase};
}

namespace {
const PointerState* Primary() {
    InputState& s = S();
    auto it = s.pointers.find(s.primary);
    return it == s.pointers.end() ? nullptr : &it->second;
}
}  // namespace

bool Input::GetMouseButton(int button) {
    if (button != 0) return button > 0 && button < 3 && S().buttonHeld[button];
    const PointerState* p = Primary();
    return p && !Ended(p->phase);
}

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return button > 0 && button < 3 && S().buttonDown[button];
    const PointerState* p = Primary();
    return p && p->phase == PointerPhase::Down;
}

bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return button > 0 && button < 3 && S().buttonUp[button];
    const PointerState* p = Primary();
    return p && Ended(p->phase);
}

Vector2 Input::mousePosition() {
    return S().mousePosition;
}
bool Input::GetKeyDown(Key key) {
    return S().down.count(Canonical(key)) > 0;
}
bool Input::GetKey(Key key) {
    return S().held.count(Canonical(key)) > 0;
}
bool Input::GetKeyUp(Key key) {
    return S().up.count(Canonical(key)) > 0;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

void Input::ConsumePointer(int id) {
    // Marks are removed only when their pointer leaves the map, so one set for an absent id would
    // pass to a later pointer.
    if (S().pointers.count(id)) S().consumed.insert(id);
}
void Input::ConsumeKeyDown(Key key) {
    // Only the press edge goes: GetKey stays true while the key is held, and GetKeyUp still shows
    // its release.
    S().down.erase(Canonical(key));
}
void Input::ConsumeScroll() {
    // mouseScrollDelta still returns the movement, so readers have to ask IsScrollConsumed.
    S().scrollConsumed = true;
}
bool Input::IsScrollConsumed() {
    return S().scrollConsumed;
}
bool Input::IsPointerConsumed(int id) {
    return S().consumed.count(id) > 0;
}

size_t Input::PendingCount() {
    InputState& s = S();
    // Waiting scroll is not counted; pointer events that BeginFrame put back are.
    return s.pendingPointers.size() + s.pendingKeys.size() + s.pendingButtons.size();
}

}  // namespace engine
