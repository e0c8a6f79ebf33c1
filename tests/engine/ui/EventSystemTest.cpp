// Pointer events: what a pointer hits, in what order, what blocks it, and the events that follow
// from scripted pointer input (through engine::Input, one event per frame like a real device).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;
using namespace ui_test;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every pointer event it gets into the journal as "<object>.<event>".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
    TY_TYPE(PointerRecorder)
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { Journal().push_back(gameObject()->name + "." + what); }
};
TY_REGISTER(PointerRecorder) {
    type.Base<Behaviour>();
}

// Writes the press, drag and scroll events it gets into the journal.
class DragRecorder : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
    TY_TYPE(DragRecorder)
public:
    void OnPointerDown(PointerEventData&) override { Journal().push_back("down"); }
    void OnPointerUp(PointerEventData&) override { Journal().push_back("up"); }
    void OnBeginDrag(PointerEventData&) override { Journal().push_back("begin drag"); }
    void OnDrag(PointerEventData&) override { Journal().push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { Journal().push_back("end drag"); }
    void OnScroll(PointerEventData&) override { Journal().push_back("scroll"); }
};
TY_REGISTER(DragRecorder) {
    type.Base<Behaviour>();
}

// Targets of persistent listeners.
class ClickTarget : public Behaviour {
    TY_TYPE(ClickTarget)
public:
    void Clicked() { Journal().push_back(gameObject()->name + ".Clicked"); }
    void Say(const std::string& word) { Journal().push_back(gameObject()->name + ".Say(" + word + ")"); }
};
TY_REGISTER(ClickTarget) {
    type.Base<Behaviour>();
    type.Method("Clicked", &ClickTarget::Clicked);
    type.Method("Say", &ClickTarget::Say);
}

// Runs after the event system in the frame, like the game's world input catcher.
class WorldInput : public Behaviour {
    TY_TYPE(WorldInput)
public:
    void Update() override {
        for (const PointerEvent& e : Input::FrameEvents())
            if (e.phase == PointerPhase::Down)
                (Input::IsPointerConsumed(e.id) ? taken : reached).push_back(e.id);
    }
    std::vector<int> reached, taken;
};
TY_REGISTER(WorldInput) {
    type.Base<Behaviour>();
}

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Journal().clear();
        canvas = MakeCanvas("HUD", 0);
    }
    Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size) {
        UIImage* img = MakeImage(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([name] { Journal().push_back(name + ".onClick"); });
        return b;
    }
    static std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject->name);
        return out;
    }
    Canvas* canvas = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastAllListsEveryTargetFrontToBack) {
    UIImage* panel = MakeImage("panel", canvas->rectTransform(), {0, 0}, {800, 600});
    MakeImage("icon", panel->rectTransform(), {0, 0}, {200, 200});
    UIImage* label = MakeImage("label", panel->rectTransform(), {0, 0}, {100, 40});
    label->raycastTarget = false;
    Canvas* popups = MakeCanvas("Popups", 5);
    MakeImage("toast", popups->rectTransform(), {50, 0}, {100, 100});
    Canvas* behind = MakeCanvas("Behind", -1);
    MakeImage("backdrop", behind->rectTransform(), {0, 0}, {1920, 1080});
    rt.Tick(1.0 / 60);

    EXPECT_EQ(Names(EventSystem::RaycastAll({1010, 540})), (Strings{"toast", "icon", "panel", "backdrop"}));
    EXPECT_EQ(Names(EventSystem::RaycastAll({900, 540})), (Strings{"icon", "panel", "backdrop"}));
    EXPECT_EQ(Names(EventSystem::RaycastAll({1300, 540})), (Strings{"panel", "backdrop"}));
    EXPECT_EQ(Names(EventSystem::RaycastAll({1500, 1000})), (Strings{"backdrop"}));
    // Sibling order is draw order: moving the panel behind the icon's sibling changes nothing
    // within the panel, but raising a sibling raises it in the results.
    UIImage* cover = MakeImage("cover", canvas->rectTransform(), {0, 0}, {300, 300});
    cover->transform()->SetAsFirstSibling();
    EXPECT_EQ(Names(EventSystem::RaycastAll({900, 540}))[2], "cover");
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsPointersThrough) {
    Button* below = MakeButton("below", canvas->rectTransform(), {0, 0}, {400, 400});
    UIImage* overlay = MakeImage("overlay", canvas->rectTransform(), {0, 0}, {600, 600});
    overlay->color = Color::Clear();  // invisible, but still in the way
    rt.Tick(1.0 / 60);
    Tap({960, 540});
    EXPECT_TRUE(Journal().empty()) << "the overlay takes the tap";

    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(Names(EventSystem::RaycastAll({960, 540})), (Strings{"below"}));
    Tap({960, 540});
    EXPECT_EQ(Journal(), (Strings{"below.onClick"}));

    // A group over the button that blocks but does not allow interaction: no click, no pass-through.
    Journal().clear();
    auto* buttonGroup = below->gameObject()->AddComponent<CanvasGroup>();
    buttonGroup->interactable = false;
    Tap({960, 540});
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(below->IsInteractable());
    EXPECT_EQ(below->currentState(), SelectionState::Disabled);
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOverTheSameButton) {
    MakeButton("ok", canvas->rectTransform(), {-200, 0}, {200, 100});
    MakeButton("cancel", canvas->rectTransform(), {200, 0}, {200, 100});
    rt.Tick(1.0 / 60);
    struct Case {
        const char* name;
        Vector2 down, move, up;
        Strings journal;
    };
    const Case cases[] = {
        {"tap inside", {760, 540}, {765, 545}, {765, 545}, {"ok.onClick"}},
        {"dragged off and released outside", {760, 540}, {960, 800}, {960, 800}, {}},
        {"dragged onto another button", {760, 540}, {1160, 540}, {1160, 540}, {}},
        {"pressed outside, released inside", {960, 900}, {760, 540}, {760, 540}, {}},
        {"dragged out and back in", {1160, 540}, {1500, 540}, {1160, 540}, {"cancel.onClick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        Down(c.down);
        Move(c.move);
        Up(c.up);
        EXPECT_EQ(Journal(), c.journal);
    }
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndHoverFollows) {
    UIImage* card = MakeImage("card", canvas->rectTransform(), {0, 0}, {400, 400});
    card->gameObject()->AddComponent<PointerRecorder>();
    UIImage* icon = MakeImage("icon", card->rectTransform(), {0, 0}, {100, 100});  // no handlers
    (void)icon;
    UIImage* other = MakeImage("other", canvas->rectTransform(), {500, 0}, {100, 100});
    other->gameObject()->AddComponent<PointerRecorder>();
    rt.Tick(1.0 / 60);
    Down({960, 540});  // on the icon: the card handles it
    Move({1000, 540});
    Move({1460, 540});  // onto the other element
    Up({1460, 540});
    EXPECT_EQ(Journal(),
              (Strings{"card.enter", "card.down", "card.exit", "other.enter", "card.up", "other.exit"}));
}

TEST_F(EventSystemTest, PointersTheUiTakesNeverReachTheWorld) {
    MakeButton("button", canvas->rectTransform(), {0, 0}, {200, 200});
    auto* world = GameObject::Create("World")->AddComponent<WorldInput>();
    rt.Tick(1.0 / 60);
    Down({960, 540}, 1);
    Down({100, 100}, 2);
    EXPECT_EQ(world->taken, (std::vector<int>{1}));
    EXPECT_EQ(world->reached, (std::vector<int>{2}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(2));
}

// The desktop host draws its advert panels over the game and takes their clicks before the UI looks:
// closing an interstitial with its cross must not press, drag or release anything under it, for the
// mouse and a finger alike. Once the panel is gone the same place reaches the game again.
TEST_F(EventSystemTest, APanelThePlatformDrawsKeepsItsPointerFromTheUi) {
    UIImage* pad = MakeImage("pad", canvas->rectTransform(), {0, 0}, {1920, 1080});
    pad->gameObject()->AddComponent<DragRecorder>();
    auto* world = GameObject::Create("World")->AddComponent<WorldInput>();
    DesktopHostConfig config;
    config.readInput = true;
    DesktopHost host(config);
    AndroidBridge::SetCurrent(&host);
    rt.Tick(1.0 / 60);
    for (int pointer : {0, 1}) {
        SCOPED_TRACE("pointer " + std::to_string(pointer));
        Journal().clear();
        ASSERT_TRUE(host.CallStatic(config.sdkClass, "showInsert").ok());
        Vector2 cross;
        for (const OverlayBox& box : host.overlays().Layout(Screen::width(), Screen::height()))
            if (box.button == OverlayButton::InterstitialClose) cross = box.rect.center();
        ASSERT_TRUE(host.overlays().interstitialOpen());
        Down(cross, pointer);
        Move(cross + Vector2{60, 0}, pointer);
        Up(cross + Vector2{60, 0}, pointer);
        EXPECT_FALSE(host.overlays().interstitialOpen());
        EXPECT_EQ(Journal(), Strings{});
        Down(cross, pointer);
        Up(cross, pointer);
        EXPECT_EQ(Journal(), (Strings{"down", "up"}));
    }
    EXPECT_EQ(world->reached, std::vector<int>{}) << "the pad lies over the whole world";
    AndroidBridge::SetCurrent(nullptr);
}

// Ticks without a new input frame still show the last frame's events: they are not handled again.
// A new frame is handled even when its events repeat the last frame's (a finger held still that
// reports the same place twice).
TEST_F(EventSystemTest, EachInputFrameIsHandledOnce) {
    UIImage* pad = MakeImage("pad", canvas->rectTransform(), {0, 0}, {400, 400});
    pad->gameObject()->AddComponent<DragRecorder>();
    rt.Tick(1.0 / 60);
    Down({960, 540});
    rt.Tick(1.0 / 60);
    Move({1000, 540});  // past the drag threshold
    Move({1000, 540});
    rt.Tick(1.0 / 60);
    Up({1000, 540});  // drags to the release point, then releases
    rt.Tick(1.0 / 60);
    Input::PushMousePosition({960, 540});
    Input::PushScroll({0, 1});
    Frame();
    rt.Tick(1.0 / 60);
    Input::PushScroll({0, 1});
    Frame();
    EXPECT_EQ(Journal(),
              (Strings{"down", "begin drag", "drag", "drag", "drag", "up", "end drag", "scroll", "scroll"}));
}

TEST_F(EventSystemTest, PersistentListenersCallRegisteredMethods) {
    Button* b = MakeButton("save", canvas->rectTransform(), {0, 0}, {200, 100});
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<ClickTarget>();
    b->onClick.AddPersistentCall(panel, "ClickTarget", "Clicked");
    b->onClick.AddPersistentCall(panel, "ClickTarget", "Missing");
    b->onClick.AddPersistentCall(panel, "ClickTarget", "Say", "saved");
    EXPECT_EQ(b->onClick.GetPersistentEventCount(), 3);
    rt.Tick(1.0 / 60);
    CaptureLog log;
    Tap({960, 540});
    EXPECT_EQ(Journal(), (Strings{"Panel.Clicked", "Panel.Say(saved)", "save.onClick"}));
    EXPECT_TRUE(
        log.Contains("[UIEvent] save: listener ClickTarget.Missing: ClickTarget has no method 'Missing'"));
}

TEST_F(EventSystemTest, ListenersAddedAndRemovedAtRunTime) {
    Button* b = MakeButton("b", canvas->rectTransform(), {0, 0}, {200, 100});
    b->onClick.RemoveAllListeners();
    ListenerId second;
    b->onClick.AddListener([&] {
        Journal().push_back("first");
        b->onClick.RemoveListener(second);  // removed while the event runs: not called this time
    });
    second = b->onClick.AddListener([] { Journal().push_back("second"); });
    b->Press();
    b->Press();
    EXPECT_EQ(Journal(), (Strings{"first", "first"}));
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);
}

TEST_F(EventSystemTest, ClonedButtonKeepsPersistentCallsAimedInsideTheClone) {
    GameObject* proto = GameObject::CreatePrototype("Item");
    proto->AddComponent<RectTransform>();
    proto->AddComponent<UIImage>();
    auto* button = proto->AddComponent<Button>();
    proto->AddComponent<ClickTarget>();
    button->onClick.AddPersistentCall(proto, "ClickTarget", "Say", "picked");
    GameObject* a = Instantiate(proto, canvas->transform());
    a->name = "A";
    a->GetComponent<Button>()->Press();
    EXPECT_EQ(Journal(), (Strings{"A.Say(picked)"}));
    EXPECT_EQ(a->GetComponent<Button>()->onClick.persistentCalls[0].target.Get(), a);
}

}  // namespace
