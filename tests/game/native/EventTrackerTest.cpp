// The analytics event log: its log line per build and the JSON line beside the settings store.
#include "game/native/EventTracker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/Json.h"
#include "tests/game/GameTestSupport.h"

using native::EventProperties;
using native::EventTracker;

namespace {

class EventTrackerTest : public game_test::GameTest {
protected:
    std::vector<nlohmann::json> Journal() {
        std::vector<nlohmann::json> out;
        std::ifstream in(EventTracker::JournalPath());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(EventTrackerTest, PropertiesAreWrittenInTheirOrder) {
    struct Case {
        EventProperties properties;
        std::string text;
    };
    const Case cases[] = {
        {{{"item_id", 12}, {"item_category", 3}}, "{ item_id: 12, item_category: 3 }"},
        {{}, "{ }"},
        {{{"map_id", 2}}, "{ map_id: 2 }"},
        {{{"name", std::string("b")}, {"on", true}}, "{ name: b, on: True }"},
        // Only the separators are the writer's: a value's own commas and blanks stay, the last
        // value's included.
        {{{"note", std::string("a, ")}}, "{ note: a,  }"},
        {{{"list", std::string("1,2,")}, {"tail", std::string(" ")}}, "{ list: 1,2,, tail:   }"},
        {{{"empty", std::string("")}}, "{ empty:  }"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventTracker::FormatProperties(c.properties), c.text);
}

TEST_F(EventTrackerTest, EachEventIsLoggedForTheBuildAndAppendedAsAJsonLine) {
    engine::WallClock::SetFixed(1'700'000'123);
    EventTracker::Instance().LogEvent("item_generate", {{"item_id", 2001}, {"item_category", 1}});
    EventTracker::Instance().LogEvent("rope_click");
    if (engine::Log::IsDevelopmentBuild()) {
        EXPECT_TRUE(
            log.Contains("<color=#00FF00>[EventTracker Debug]</color> Event: item_generate, Params: { "
                         "item_id: 2001, item_category: 1 }"));
        EXPECT_TRUE(
            log.Contains("<color=#00FF00>[EventTracker Debug]</color> Event: rope_click, Params: empty"));
    } else {
        EXPECT_TRUE(
            log.Contains("[EventTracker] No SDK implementation for current platform. Event: item_generate"));
        EXPECT_TRUE(
            log.Contains("[EventTracker] No SDK implementation for current platform. Event: rope_click"));
    }
    auto lines = Journal();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(engine::DumpCompact(lines[0]),
              R"({"event":"item_generate","params":{"item_category":1,"item_id":2001},"time":1700000123})");
    EXPECT_EQ(lines[1]["event"], "rope_click");
    EXPECT_TRUE(lines[1]["params"].is_null());
}

TEST_F(EventTrackerTest, TheJournalSitsBesideTheStoreAndIsSkippedWithoutOne) {
    EXPECT_EQ(EventTracker::JournalPath(), store.folder + "/events.jsonl");
    engine::SettingsStore::SetCurrent(nullptr);
    EXPECT_EQ(EventTracker::JournalPath(), "");
    EventTracker::Instance().LogEvent("nail_click");  // no store: only the log line
    EXPECT_FALSE(std::filesystem::exists(store.folder + "/events.jsonl"));
    engine::SettingsStore::SetCurrent(&*store);
}

// The journal is capped: at the limit it moves to the older file (replacing the previous one) and
// a new file starts, so at most two files of about the cap lie beside the store.
TEST_F(EventTrackerTest, AFullJournalMakesWayForANewOneKeepingOneOlderFile) {
    const std::string path = EventTracker::JournalPath();
    const std::string older = EventTracker::OlderJournalPath();
    EXPECT_EQ(older, store.folder + "/events.1.jsonl");
    const std::string filler = R"({"time":1,"event":"filler","params":null})" + std::string("\n");
    for (const char* round : {"first", "second"}) {
        SCOPED_TRACE(round);
        {
            std::ofstream out(path, std::ios::trunc);
            while (static_cast<uintmax_t>(out.tellp()) < EventTracker::kMaxJournalBytes) out << filler;
        }
        const uintmax_t full = std::filesystem::file_size(path);
        EventTracker::Instance().LogEvent(std::string("after_") + round);
        auto lines = Journal();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["event"], std::string("after_") + round);
        EXPECT_EQ(std::filesystem::file_size(older), full) << "the full file is kept whole, once";
    }
    EventTracker::Instance().LogEvent("small");  // far below the cap: appended
    EXPECT_EQ(Journal().size(), 2u);
}

}  // namespace
