// The sound table: names to clips, and what a broken table reports.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentPaths.h"
#include "tests/engine/audio/AudioTestFiles.h"

using namespace engine;

namespace {

class SoundTableTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    // Undoes the content folder a test sets, so the next Shipped() does not look in a deleted one.
    void TearDown() override { SetContentDir(""); }
    Runtime rt;
    test::TempAudioFolder folder;
};

TEST_F(SoundTableTest, ShippedTableNamesEffectsAndMusic) {
    std::string error;
    const SoundTable* table = SoundTable::Shipped(&error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->KeyOf(AudioGroup::Effects, "Boom"), "sfx/Boom");
    // Names belong to a group: an effect asked for as music has no key.
    EXPECT_EQ(table->KeyOf(AudioGroup::Music, "Boom"), "");
    EXPECT_FALSE(table->Names(AudioGroup::Music).empty());
    // Every listed sound loads.
    for (AudioGroup g : {AudioGroup::Effects, AudioGroup::Music})
        for (const std::string& name : table->Names(g)) {
            auto clip = table->Clip(g, name, &error);
            EXPECT_TRUE(clip) << name << ": " << error;
        }
    EXPECT_EQ(table->Clip(AudioGroup::Effects, "Kazoo", &error), nullptr);
    // The message calls the Effects group by its name in the table, "sfx".
    EXPECT_EQ(error, "no sfx sound named 'Kazoo'");
}

TEST_F(SoundTableTest, TableInATestFolderResolvesItsFiles) {
    folder.Write("audio/sfx/Pop.wav", test::WavBytes(22050, 1, 2205));
    // Shipped() reads audio/sounds.json under the content folder, and file paths in it start from
    // audio, so both files are written before the folder is set.
    folder.Write("audio/sounds.json", R"({"sfx": [{"name": "Pop", "file": "sfx/Pop.wav"}], "music": []})");
    SetContentDir(folder.path());
    const SoundTable* table = SoundTable::Shipped();
    ASSERT_TRUE(table);
    auto pop = table->Clip(AudioGroup::Effects, "Pop");
    ASSERT_TRUE(pop);
    // 2205 frames at 22050 Hz.
    EXPECT_NEAR(pop->length(), 0.1f, 1e-5f);
}

TEST_F(SoundTableTest, BrokenTableNamesEveryBadEntry) {
    // Four faults in one table: a name used twice, an entry without a file, a path that leaves the
    // folder, an unknown group.
    std::string path = folder.Write("sounds.json", R"({
        "sfx": [{"name": "A", "file": "sfx/A.wav"}, {"name": "A", "file": "sfx/A2.wav"},
                {"name": "B"}, {"name": "C", "file": "../../etc/passwd"}],
        "musik": []
    })");
    std::string error;
    EXPECT_FALSE(SoundTable::LoadFile(path, &error));
    // Entries are numbered from 0, so /sfx/1 is the second A. One error text must carry every
    // fault, not just the first.
    EXPECT_NE(error.find("/sfx/1/name: sound 'A' is listed twice"), std::string::npos) << error;
    EXPECT_NE(error.find("/sfx/2"), std::string::npos) << error;
    EXPECT_NE(error.find("/sfx/3/file"), std::string::npos) << error;
    EXPECT_NE(error.find("musik"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;

    std::string bad = folder.Write("bad.json", "{\"sfx\": [");
    EXPECT_FALSE(SoundTable::LoadFile(bad, &error));
    EXPECT_NE(error.find(bad + ":1:"), std::string::npos) << error;
}

}  // namespace
