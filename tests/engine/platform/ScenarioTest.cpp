// Scenarios: precise errors for bad files, input landing at the frames and places the script
// says, screenshots, checks, and identical pictures when a run is repeated.
#include <fstream>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/ScenarioPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine::test {

// Records every pointer event with its frame and world position, and moves its sprite there.
class PointerRecorder : public Behaviour {
    TY_TYPE(PointerRecorder)
public:
    // The world position is worked out when the event is seen, so a later camera change doesn't
    // alter what was recorded.
    struct Seen {
        int frame;
        PointerPhase phase;
        int id;
        Vector2 world;
    };
    std::vector<Seen> seen;
    int frame = 0;
    bool escape = false;
    std::vector<std::string> shortcuts;  // "Control+Z" as the keys read on the frame Z went down
    void Update() override {
        // Counted before anything is noted, so the first frame is 1, as in the expected tables
        // below.
        ++frame;
        // Stays true once Back has been pressed, because the press itself is visible for a single
        // frame.
        escape = escape || Input::GetKeyDown(Key::Back);
        if (Input::GetKeyDown(Key::Z))
            shortcuts.push_back(std::string(Input::GetKey(Key::Control) ? "Control+" : "") +
                                (Input::GetKey(Key::Shift) ? "Shift+" : "") + "Z");
        for (const PointerEvent& e : Input::FrameEvents()) {
            Vector2 w = Camera::main()->ScreenToWorldPoint(e.position);
            seen.push_back({frame, e.phase, e.id, w});
            // With several events in one frame the last one decides where the sprite ends up.
            transform()->SetPosition(w);
        }
    }
};
TY_REGISTER(PointerRecorder) {
    type.Base<Behaviour>();
}

namespace {

// A text that isn't valid JSON is reported by line, while a wrong step is reported by its path,
// counted from 0: /steps/1/key is the key of the second step.
TEST(ScenarioParse, ErrorsNameTheFileAndTheStep) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The key cases fix the form of a shortcut: modifiers first, then one key. 'Z+Control' has
    // them the wrong way round, 'Control+' lacks the key, and Space is no modifier. The error
    // repeats the whole text as written.
    const Case cases[] = {
        {R"({"steps": [{"wait": 1}, ]})", "s.json:1:"},
        {R"({"steps": [{"wait": 1, "tap": [1, 2]}]})", "s.json: /steps/0: a step has one action, found 2"},
        {R"({"steps": [{"tap": [1]}]})", "/steps/0/tap"},
        {R"({"steps": [{"tap": {"wrold": [1, 2]}}]})", "/steps/0/tap/wrold"},
        {R"({"steps": [{}, {"key": "Esc"}]})", "/steps/1/key: unknown key 'Esc'"},
        {R"({"steps": [{"key": "Z+Control"}]})", "/steps/0/key: unknown key 'Z+Control'"},
        {R"({"steps": [{"key": "Control+"}]})", "/steps/0/key: unknown key 'Control+'"},
        {R"({"steps": [{"key": "Space+Z"}]})", "/steps/0/key: unknown key 'Space+Z'"},
        {R"({"steps": [{"wait": -1}]})", "/steps/0/wait"},
        {R"({"steps": [{"screenshot": "a.png", "size": [10]}]})", "/steps/0/size"},
        {R"({"stepz": []})", "steps"},
        {R"({"frameTime": 5, "steps": []})", "/frameTime"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(Scenario::Parse(c.text, "s.json", &err)) << c.text;
        // Only a part of the message is compared, so the rest of its wording may change freely.
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.text << "\n" << err;
    }
    std::string err;
    EXPECT_FALSE(Scenario::Load("/no/such/scenario.json", &err));
    EXPECT_NE(err.find("/no/such/scenario.json"), std::string::npos) << err;
}

// Plays script text against a new app and keeps what the test needs afterwards: the recorder in
// the scene, the number of frames and, if asked for, the errors.
class ScenarioRun : public PlatformFixture {
protected:
    // Runs `text` in a fresh headless app with a recorder; returns the player's result.
    bool Play(const std::string& text, std::vector<std::string>* errors = nullptr) {
        StartApp(320, 240);  // 10 world units tall: 24 pixels per unit, origin at (160, 120)
        GameObject* go = GameObject::Create("recorder");
        recorder = go->AddComponent<PointerRecorder>();
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::FromTexture(Texture::FromImage(Image(50, 50, {255, 200, 0, 255}))));
        std::string err;
        auto sc = Scenario::Parse(text, "test.json", &err);
        EXPECT_TRUE(sc) << err;
        // ASSERT_TRUE would not compile here, as it returns nothing from a method that returns
        // bool; so the check is an EXPECT followed by a return.
        if (!sc) return false;
        ScenarioPlayer player(*sc, *app);
        // The place is compared as printed text, so a script has to write it the way a stream
        // prints it: "0,0", without spaces or trailing zeros.
        player.RegisterCall("RecorderAt", [this](const std::string& arg, std::string* error) {
            Vector2 p = recorder->transform()->position();
            std::ostringstream s;
            s << p.x << "," << p.y;
            if (s.str() == arg) return true;
            *error = "recorder at " + s.str();
            return false;
        });
        bool ok = player.Run();
        // The player ends with this method, so its results are copied out now.
        frames = player.frames();
        if (errors) *errors = player.errors();
        return ok;
    }
    // A file that can't be opened reads as an empty string, so two missing files would compare
    // equal; callers must also check that the result isn't empty.
    std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Set anew by each Play, which starts a fresh runtime; read what you need before playing
    // again.
    PointerRecorder* recorder = nullptr;
    int frames = 0;
};

TEST_F(ScenarioRun, InputLandsAtTheScriptedFramesAndPlaces) {
    // Nothing here makes the "pictures" folder; the screenshot step has to create it.
    const std::string shot = folder + "/pictures/end.png";
    // With frames of 0.02 s, "time" 0.5 lets 25 frames pass, so pointer 2 goes down in frame 26.
    // The drag lasts 0.1 / 0.02 = 5 moves: it starts at (40 - 160) / 24 = -5 units and goes 24
    // pixels, one unit, each frame. It is released in frame 35, and the steps after it bring the
    // run to 37 frames.
    const std::string text = R"({"frameTime": 0.02, "steps": [
        {"tap": {"world": [2, 1]}},
        {"wait": 0.1},
        {"time": 0.5, "down": [160, 120], "id": 2},
        {"move": {"world": [-3, -2]}, "id": 2},
        {"up": true, "id": 2},
        {"drag": {"from": [40, 120], "to": [160, 120], "seconds": 0.1}, "id": 0},
        {"key": "Escape"},
        {"call": "RecorderAt", "arg": "0,0"},
        {"screenshot": ")" + shot +
                             R"("}
    ]})";
    std::vector<std::string> errors;
    EXPECT_TRUE(Play(text, &errors)) << (errors.empty() ? "" : errors[0]);
    using P = PointerPhase;
    struct Expect {
        int frame;
        P phase;
        int id;
        Vector2 world;
    };
    const Expect expected[] = {
        {1, P::Down, 1, {2, 1}},    {2, P::Up, 1, {2, 1}},     // tap: press, release
        {26, P::Down, 2, {0, 0}},                              // waited until 0.5 s (25 frames)
        {27, P::Move, 2, {-3, -2}}, {28, P::Up, 2, {-3, -2}},  // released where it was
        {29, P::Down, 0, {-5, 0}},                             // drag: 5 moves over 0.1 s
        {30, P::Move, 0, {-4, 0}},  {34, P::Move, 0, {0, 0}}, {35, P::Up, 0, {0, 0}},
    };
    std::vector<PointerRecorder::Seen> got;
    // Leaves out the drag's middle moves in frames 31 to 33 to keep the table short; the total of
    // 12 below still notices if one is missing or doubled.
    for (auto& s : recorder->seen)
        if (s.frame <= 29 || s.frame == 30 || s.frame >= 34) got.push_back(s);
    // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].frame, expected[i].frame);
        EXPECT_EQ(got[i].phase, expected[i].phase);
        EXPECT_EQ(got[i].id, expected[i].id);
        EXPECT_NEAR(got[i].world.x, expected[i].world.x, 1e-4f);
        EXPECT_NEAR(got[i].world.y, expected[i].world.y, 1e-4f);
    }
    EXPECT_EQ(recorder->seen.size(), 12u);  // tap 2, pointer 2 three, drag 1 + 5 + 1
    EXPECT_TRUE(recorder->escape);
    EXPECT_EQ(frames, 37);
    auto img = Image::LoadFile(shot);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->GetPixel(160, 120), (Color32{255, 200, 0, 255}));  // the sprite followed the drag
    // 60 pixels, or 2.5 units, left of the sprite's centre: plain background shows that the sprite
    // didn't leave a trail or fill the picture.
    EXPECT_EQ(img->GetPixel(100, 120), Color32::From(Color::Hex(0x204060)));
}

TEST_F(ScenarioRun, ShortcutsHoldTheirModifiersAroundTheKey) {
    // The plain Z at the end shows that Control and Shift were let go after the shortcut before
    // it.
    EXPECT_TRUE(Play(R"({"steps": [{"key": "Z"}, {"key": "Control+Z"}, {"key": "Control+Shift+Z"},
                                   {"key": "Z"}]})"));
    EXPECT_EQ(recorder->shortcuts, (std::vector<std::string>{"Z", "Control+Z", "Control+Shift+Z", "Z"}));
}

TEST_F(ScenarioRun, ARunRepeatsPixelForPixelAndFailuresAreReported) {
    // Both runs get the same text except for the picture's name, so a difference between the
    // pictures comes from the run itself.
    auto script = [&](const std::string& file) {
        return R"({"frameTime": 0.02, "seed": 11, "steps": [
            {"drag": {"from": {"world": [-4, -3]}, "to": {"world": [3.3, 2.7]}, "seconds": 0.3}},
            {"frames": 2}, {"screenshot": ")" +
               file + R"(", "size": [160, 90]}]})";
    };
    ASSERT_TRUE(Play(script(folder + "/a.png")));
    // Drawn after the run, so it depends on the seed and on how many numbers were drawn meanwhile;
    // an equal value in the second run confirms both.
    const float firstRandom = Random::value();
    ASSERT_TRUE(Play(script(folder + "/b.png")));
    EXPECT_EQ(Random::value(), firstRandom);  // the seed was applied again
    EXPECT_EQ(Bytes(folder + "/a.png"), Bytes(folder + "/b.png"));
    EXPECT_FALSE(Bytes(folder + "/a.png").empty());

    std::vector<std::string> errors;
    EXPECT_FALSE(Play(
        R"({"steps": [{"call": "Nobody"}, {"call": "RecorderAt", "arg": "9,9"}, {"frames": 1}]})", &errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "test.json: /steps/0: no check named 'Nobody' is registered");
    EXPECT_EQ(errors[1], "test.json: /steps/1: 'RecorderAt' failed: recorder at 0,0");
    // Only {"frames": 1} takes a frame; the two failed calls take none.
    EXPECT_EQ(frames, 1);  // the run went on after the failures
}

}  // namespace
}  // namespace engine::test
