// Recorded sessions: a session played through a scenario is recorded and played again into a fresh
// app, and the game sees the same input in the same frames with the same frame lengths and clock;
// the file reads back exactly; a damaged file is refused with its line and why.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/ScenarioPlayer.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/platform/SessionReplayer.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine::test {

// Writes down what each frame gives the game: its pointer events, keys, wheel, length and clock.
class FrameLog : public Behaviour {
    TY_TYPE(FrameLog)
public:
    // One line for each frame, so comparing two of these lists compares two sessions frame by
    // frame.
    std::vector<std::string> lines;
    void Update() override {
        std::ostringstream out;
        out << Time::frameCount() << " dt=" << Time::unscaledDeltaTime()
            << " clock=" << WallClock::NowSecondsPrecise();
        for (const PointerEvent& e : Input::FrameEvents())
            out << " p" << e.id << ":" << int(e.phase) << "@" << e.position.x << "," << e.position.y;
        // Presses only, and just the keys listed here; a key added to the session must be added
        // here too, or a replay that loses it would go unnoticed.
        for (Key k : {Key::Space, Key::Period, Key::S, Key::Escape})
            if (Input::GetKeyDown(k)) out << " key" << int(k);
        if (Input::GetMouseButtonDown(1)) out << " right";
        if (Input::mouseScrollDelta().y != 0) out << " wheel" << Input::mouseScrollDelta().y;
        lines.push_back(out.str());
    }
    std::string Hash() const { return std::to_string(lines.size()) + (lines.empty() ? "" : lines.back()); }
};
TY_REGISTER(FrameLog) {
    type.Base<Behaviour>();
}

class SessionRecordingTest : public PlatformFixture {
protected:
    FrameLog* StartLogging() {
        StartApp();
        // Input is static and outlives the app, so keys, touches or queued events from the session
        // before would otherwise leak into the new one.
        Input::Reset();
        return GameObject::Create("log")->AddComponent<FrameLog>();
    }
    static SessionRecording Start() {
        SessionRecording s;
        s.seed = 99;
        s.scene = "Test";
        s.width = 320;
        s.height = 240;
        s.dpi = 160;
        s.frameSeconds = 0.02;
        s.wallClock = 1766700000.25;
        s.utcOffsetMinutes = 480;
        s.hostArgs = {"--host", "market=EN"};
        // One whole number, one fraction and one string, the last with quotes inside that the file
        // format has to escape and restore.
        s.settings = {
            {"LastSelectedMap", int64_t{2}}, {"Volume", 0.5}, {"MapSave_0", std::string("{\"x\": 1}")}};
        return s;
    }
};

TEST_F(SessionRecordingTest, AReplayGivesTheGameTheSameFramesAsTheRecordedSession) {
    auto scenario = Scenario::Parse(R"({"frameTime": 0.02, "steps": [
        {"tap": [100, 100]}, {"drag": {"from": [10, 10], "to": [200, 150], "seconds": 0.1}, "id": 2},
        {"key": "Space"}, {"wait": 0.5}, {"key": "Period"}, {"frames": 3}, {"key": "S"}, {"wait": 1.2}]})",
                                    "session.json");
    ASSERT_TRUE(scenario);
    FrameLog* log = StartLogging();
    // The text given as the game's hash is simply the number of frames logged so far. Its decimal
    // digits are also valid hexadecimal ones, so the parser accepts them when the file is read
    // back.
    SessionRecorder recorder(Start(), [&] { return std::to_string(log->lines.size()); });
    std::vector<std::string> recordedLines;
    int frame = 0;
    // Given a frame function instead of an app, the player leaves the running of each frame to the
    // test, which can then wrap the recorder around it.
    ScenarioPlayer player(
        *scenario,
        [&](double seconds) {
            // Frames of the session's own lengths, as a window's would vary.
            const double length = frame % 7 == 3 ? seconds * 1.5 : seconds;
            // The recorder is called on both sides of the frame, before BeginFrame and after Tick.
            // The replay loop below keeps the same order, so both see the game at the same points.
            recorder.BeforeFrame(frame, length);
            Input::BeginFrame();
            runtime->Tick(length);
            if (std::string line = recorder.AfterFrame(frame); !line.empty()) recordedLines.push_back(line);
            ++frame;
            return true;
        },
        nullptr);
    // Input that doesn't come from the scenario, pushed after the recorder was made but before any
    // frame ran; it has to turn up in the first frame of the replay as well.
    Input::PushScroll({0, 2});  // before the first frame
    Input::PushMouseButton(1, true);
    ASSERT_TRUE(player.Run());
    // A copy, because the replays start new apps and the log goes with the old one.
    const std::vector<std::string> seen = log->lines;
    // frame was raised after the last frame ran, so here it is the number of frames, not the last
    // index.
    const std::string text = recorder.Finish(frame).ToText();
    ASSERT_FALSE(recordedLines.empty());

    std::string error;
    auto read = SessionRecording::Parse(text, "session.txt", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ToText(), text) << "the file reads back exactly";
    EXPECT_EQ(read->seed, 99u);
    EXPECT_EQ(read->settings.size(), 3u);
    EXPECT_EQ(std::get<std::string>(read->settings[2].second), "{\"x\": 1}");

    // Two runs from the same recording show that a replay neither uses up the recording nor leaves
    // anything behind that changes the next one.
    for (int run = 0; run < 2; ++run) {
        FrameLog* again = StartLogging();
        SessionReplayer replayer(*read, [&] { return std::to_string(again->lines.size()); });
        std::vector<std::string> lines;
        for (uint64_t f = 0; f < replayer.frames(); ++f) {
            // The replayer is the only source of input here, so it must come before BeginFrame for
            // its events to land in this frame. It also hands back the recorded length to tick
            // with.
            const double length = replayer.BeforeFrame(f);
            Input::BeginFrame();
            runtime->Tick(length);
            if (std::string line = replayer.AfterFrame(f); !line.empty()) lines.push_back(line);
        }
        EXPECT_EQ(again->lines, seen) << "run " << run;
        EXPECT_EQ(lines, recordedLines) << "run " << run;
        EXPECT_TRUE(replayer.mismatches().empty());
    }
}

TEST_F(SessionRecordingTest, AReplayThatComesOutDifferentlySaysWhichSecond) {
    SessionRecording s = Start();
    s.frames = 100;
    SessionEvent hash;
    hash.kind = SessionEvent::Kind::Hash;
    // Frames count from 0, so frame 49 is the fiftieth and closes the first second: 50 * 0.02 = 1.
    hash.frame = 49;
    hash.second = 1;
    hash.hash = "abc";
    s.events.push_back(hash);
    StartApp();
    // Answers "def" whenever it is asked, so the one recorded hash, "abc", can't match and exactly
    // one mismatch is due.
    SessionReplayer replayer(s, [] { return std::string("def"); });
    for (uint64_t f = 0; f < replayer.frames(); ++f) {
        runtime->Tick(replayer.BeforeFrame(f));
        replayer.AfterFrame(f);
    }
    ASSERT_EQ(replayer.mismatches().size(), 1u);
    EXPECT_EQ(replayer.mismatches()[0], "second 1: recorded abc, replayed def");
}

TEST_F(SessionRecordingTest, ADamagedFileIsRefusedWithItsLineAndWhy) {
    const std::string head =
        "tumbleyard-session "
        "1\n{\"seed\":1,\"scene\":\"\",\"size\":[320,240],\"dpi\":160,\"frameSeconds\":0.02,"
        "\"wallClock\":0,\"utcOffsetMinutes\":0,\"host\":[],\"settings\":{}}\n";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"not a session\n", "s.txt:1: not a recorded session"},
        {"tumbleyard-session 2\n{}\nend 0\n", "s.txt:1: not a recorded session"},
        {"tumbleyard-session 1\n{\"seed\":1}\nend 0\n", "s.txt:2: header:"},
        {head + "0 pointer 1 down 5 5\n", "s.txt:3: the session has no 'end' line"},
        {head + "0 pointer 1 sideways 5 5\nend 1\n", "s.txt:3: a pointer phase is"},
        {head + "0 pointer 99 down 5 5\nend 1\n", "s.txt:3: a pointer id from 0 to 64"},
        {head + "0 pointer 1 down nan 5\nend 1\n", "s.txt:3: a pointer position is two finite numbers"},
        {head + "0 key Hyper 1\nend 1\n", "s.txt:3: unknown key 'Hyper'"},
        {head + "0 frame 5\nend 1\n", "s.txt:3: a frame lasts more than 0 and at most 1 s"},
        {head + "5 key S 1\n2 key S 0\nend 9\n", "s.txt:4: frame 2 comes after frame 5"},
        {head + "0 teleport 1\nend 1\n", "s.txt:3: unknown record 'teleport'"},
        {head + "9 key S 1\nend 3\n", "s.txt:4: a record of frame 9 past the end"},
        {head + "end 3\n0 key S 1\n", "s.txt:4: nothing may follow 'end'"},
        {head + "0 hash 1 XYZ\nend 3\n", "s.txt:3: a hash is up to 64 lower-case hexadecimal digits"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SessionRecording::Parse(c.text, "s.txt", &error)) << c.error;
        // rfind from position 0 finds the text only at the very start, so the message must begin
        // with the expected words but may go on after them.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    // The same head with a good record is accepted, so the refusals above are due to the lines
    // added and not to the head.
    EXPECT_TRUE(SessionRecording::Parse(head + "0 key S 1\nend 3\n", "s.txt", &error)) << error;
}

}  // namespace engine::test
