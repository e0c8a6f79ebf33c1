// Sound files: what their headers say, how bad files are reported, clips as assets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentPaths.h"
#include "tests/engine/audio/AudioTestFiles.h"

using namespace engine;
using engine::test::WavBytes;
using namespace std::string_literals;

namespace {

struct ProbeCase {
    const char* name;
    std::string bytes;
    AudioFileFormat format;
    int rate;
    int channels;
    double length;
};

TEST(AudioFileInfo, ReadsFormatRateChannelsAndLength) {
    std::string ogg = *ReadTextFile(std::string(TY_AUDIO_FIXTURES) + "/tone.ogg");
    // 800 frames at 8000 Hz make 0.1 s. The insert below goes in at offset 36, past the 12-byte
    // RIFF/WAVE start and the 24-byte format chunk, just where the data chunk began. Its size says
    // 3, yet its body takes 4 bytes, since RIFF chunks are padded to an even length; a reader that
    // skipped only 3 would miss the data chunk.
    std::string padded = WavBytes(8000, 1, 800);
    // A chunk the reader does not know, before the data: skipped.
    padded.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    const ProbeCase cases[] = {
        {"mono 16-bit", WavBytes(22050, 1, 11025), AudioFileFormat::Wav, 22050, 1, 0.5},
        {"stereo float", WavBytes(48000, 2, 12000, 32, 3), AudioFileFormat::Wav, 48000, 2, 0.25},
        {"odd-sized chunk before data", padded, AudioFileFormat::Wav, 8000, 1, 0.1},
        {"ogg vorbis", ogg, AudioFileFormat::OggVorbis, 22050, 1, 0.5},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioFileInfo info;
        std::string error;
        ASSERT_TRUE(ProbeAudioFile(c.bytes, info, &error)) << error;
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_NEAR(info.lengthSeconds, c.length, 1e-9);
    }
}

// A damaged file and the whole message it must produce.
struct BadCase {
    const char* name;
    std::string bytes;
    const char* error;
};

TEST(AudioFileInfo, BrokenFilesSayWhatIsWrong) {
    std::string wav = WavBytes(22050, 1, 100);
    // 36 bytes hold the RIFF start and the format chunk, and nothing after.
    std::string noData = wav.substr(0, 36);
    // The s suffix keeps the zero bytes; a plain literal would end at the first one.
    std::string dataFirst = "RIFF\0\0\0\0WAVEdata\0\0\0\0"s;
    // 24 bytes stop 4 bytes into the 16-byte body of the format chunk.
    std::string cutFmt = wav.substr(0, 24);
    // Format tag 2 is neither PCM (1) nor float (3).
    std::string adpcm = WavBytes(22050, 1, 100, 16, 2);
    const BadCase cases[] = {
        {"empty", "", "the file is empty"},
        {"text", "hello, I am not a sound", "not a WAV or Ogg sound file"},
        {"RIFF but not WAVE", "RIFF\0\0\0\0AVI LIST"s, "a RIFF file that is not WAVE audio"},
        {"no data chunk", noData, "WAV file has no data chunk"},
        {"data before format", dataFirst, "WAV data comes before its format chunk"},
        {"format cut short", cutFmt, "WAV format chunk is cut short"},
        {"compressed WAV", adpcm, "WAV sample encoding is not PCM or float"},
        {"ogg without codec", "OggS\0\2\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s,
         "Ogg stream is neither Vorbis nor Opus"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioFileInfo info;
        std::string error;
        EXPECT_FALSE(ProbeAudioFile(c.bytes, info, &error));
        EXPECT_EQ(error, c.error);
    }
}

class AudioClipTest : public ::testing::Test {
protected:
    // The final 0 keeps a driver already set from outside.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    // Drops the content folder a test may have set, as the temporary one is deleted with the
    // fixture.
    void TearDown() override { SetContentDir(""); }
    Runtime rt;
    test::TempAudioFolder folder;
};

TEST_F(AudioClipTest, LoadsWavAndOggWithOrWithoutADevice) {
    // 5500 frames at 22000 Hz make 0.25 s; the length comes from the header, so it is known before
    // anything is decoded.
    std::string wav = folder.Write("a.wav", WavBytes(22000, 1, 5500));
    auto silent = AudioClip::LoadFile(wav);  // no audio system yet: not decoded
    ASSERT_TRUE(silent);
    EXPECT_FLOAT_EQ(silent->length(), 0.25f);
    EXPECT_EQ(silent->name(), "a");
    // Brings in the audio system; the clip above had to load before this to cover the undecoded
    // case.
    ASSERT_TRUE(AudioSystem::Current().deviceOpen());
    EXPECT_NE(silent->Chunk(), nullptr);  // decoded on first use once the device is open
    auto ogg = AudioClip::LoadFile(std::string(TY_AUDIO_FIXTURES) + "/tone.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->format(), AudioFileFormat::OggVorbis);
    EXPECT_NEAR(ogg->length(), 0.5f, 1e-6f);
    EXPECT_NE(ogg->Chunk(), nullptr);
}

TEST_F(AudioClipTest, BadFilesAreReportedWithTheirPath) {
    std::string error;
    std::string junk = folder.Write("junk.wav", "not really a sound");
    EXPECT_EQ(AudioClip::LoadFile(junk, &error), nullptr);
    // LoadFile puts the path and a colon before the probe's own message.
    EXPECT_EQ(error, junk + ": not a WAV or Ogg sound file");
    EXPECT_EQ(AudioClip::LoadFile(folder.path() + "/missing.wav", &error), nullptr);
    EXPECT_NE(error.find(folder.path() + "/missing.wav"), std::string::npos) << error;
}

TEST_F(AudioClipTest, ClipAssetsLoadByKeyUnderContentAudio) {
    // 1103 frames at 11025 Hz last 0.10005 s, inside the 1e-4 tolerance used below.
    folder.Write("audio/sfx/Pop.wav", WavBytes(11025, 1, 1103));
    folder.Write("audio/music/Song.ogg", *ReadTextFile(std::string(TY_AUDIO_FIXTURES) + "/tone.ogg"));
    SetContentDir(folder.path());
    AssetRef<AudioClip> pop("sfx/Pop");
    ASSERT_TRUE(pop);
    // An asset is named by its key, folder included, while LoadFile names a clip after its file
    // ("a" for a.wav).
    EXPECT_EQ(pop->name(), "sfx/Pop");
    EXPECT_NEAR(pop->length(), 0.1f, 1e-4f);
    AssetRef<AudioClip> song("music/Song");  // no .wav: the .ogg is taken
    ASSERT_TRUE(song);
    EXPECT_EQ(song->format(), AudioFileFormat::OggVorbis);

    std::string error;
    EXPECT_EQ(Assets::Load<AudioClip>("sfx/Nope", &error), nullptr);
    EXPECT_EQ(error, "audio clip 'sfx/Nope': no file " + folder.path() + "/audio/sfx/Nope.wav (nor .ogg)");
    // A key that climbs out of the audio folder must load nothing and be named in the error.
    EXPECT_EQ(Assets::Load<AudioClip>("../secrets", &error), nullptr);
    EXPECT_NE(error.find("audio clip '../secrets': "), std::string::npos) << error;
}

TEST_F(AudioClipTest, ShippedEffectsLoad) {
    // No content folder is set here, so the key resolves in the game's own content.
    AssetRef<AudioClip> boom("sfx/Boom");
    ASSERT_TRUE(boom) << "content/audio/sfx/Boom.wav";
    EXPECT_GT(boom->length(), 0.5f);
    EXPECT_EQ(boom->format(), AudioFileFormat::Wav);
}

}  // namespace
