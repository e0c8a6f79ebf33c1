// The clip table built from the sound tool's sound table.
#include "game/Core/Data/AudioData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/SoundTable.h"
#include "engine/data/ContentPaths.h"
#include "tests/game/GameTestSupport.h"

using Core::Data::AudioData;
using Core::Data::AudioName;
using Core::Data::MusicName;

namespace {

// Fixture for the clip table tests. The base supplies the store, whose folder also holds the sound
// table file that one test writes.
class AudioDataTest : public game_test::GameTest {};

TEST_F(AudioDataTest, TheShippedTableHasEveryEffectAndTheDanceTrack) {
    auto data = engine::Assets::Load<AudioData>(AudioData::kShippedKey);
    ASSERT_NE(data, nullptr);
    // The loop below indexes SfxList by enum value, so a wrong size has to stop the test here.
    ASSERT_EQ(data->SfxList.size(), static_cast<size_t>(Core::Data::kAudioNameCount));
    for (int i = 0; i < Core::Data::kAudioNameCount; ++i) {
        auto name = static_cast<AudioName>(i);
        // The list is kept in enum order: position i holds the effect whose value is i.
        EXPECT_EQ(data->SfxList[i].name, name);
        auto clip = data->GetSFX(name);
        ASSERT_NE(clip, nullptr) << Core::Data::AudioNameText(name);
        EXPECT_GT(clip->length(), 0) << Core::Data::AudioNameText(name);
    }
    auto funk = data->GetMusic(MusicName::UwUFunk);
    ASSERT_NE(funk, nullptr);
    EXPECT_GT(funk->length(), 10);  // a loop, not an effect
}

// The text offers Boom alone, so the table must be refused as a whole, with a single error that
// lists the absent sounds. Music is marked as such in that list, and Boom, which is present, must
// not appear in it.
TEST_F(AudioDataTest, ATableWithoutOneOfTheGamesSoundsIsRefusedByName) {
    const std::string path = store.folder + "/sounds.json";
    std::ofstream(path) << R"({"sfx": [{"name": "Boom", "file": "sfx/Boom.wav"}], "music": []})";
    std::string error;
    auto table = engine::SoundTable::LoadFile(path, &error);
    // The file itself loads; the refusal has to come from FromSoundTable, which compares the table
    // with the names the game uses.
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(AudioData::FromSoundTable(*table, &error), nullptr);
    EXPECT_NE(error.find("Click"), std::string::npos) << error;
    EXPECT_NE(error.find("Larsersword1"), std::string::npos) << error;
    EXPECT_NE(error.find("UwUFunk (music)"), std::string::npos) << error;
    EXPECT_EQ(error.find("Boom"), std::string::npos) << error;
}

TEST_F(AudioDataTest, NamesReadBackToTheirValues) {
    for (int i = 0; i < Core::Data::kAudioNameCount; ++i) {
        auto name = static_cast<AudioName>(i);
        EXPECT_EQ(Core::Data::ParseAudioName(Core::Data::AudioNameText(name)), name);
    }
    EXPECT_EQ(Core::Data::AudioNameText(AudioName::Exp_Merge2), "Exp_Merge2");
    // A value one past the last name has no text of its own and comes out as its decimal number.
    EXPECT_EQ(Core::Data::AudioNameText(static_cast<AudioName>(Core::Data::kAudioNameCount)),
              std::to_string(Core::Data::kAudioNameCount));
    // Text that matches no name gives no value, not some default sound.
    EXPECT_EQ(Core::Data::ParseAudioName("LaserGun"), std::nullopt);
}

}  // namespace
