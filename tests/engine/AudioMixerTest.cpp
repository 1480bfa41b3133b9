// The mixer heard through its tap and through SDL's disk driver, on clips the sound generator's
// writer encodes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "EngineFixture.h"
#include "engine/AudioDecoder.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/EngineLog.h"
#include "soundgen/VorbisWriter.h"

namespace engine {
namespace {

constexpr int kRate = AudioMixer::kRate;

AudioClipPtr Decoded(const std::vector<float>& mono, int rate = kRate, std::string name = "clip") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    std::string error;
    EXPECT_TRUE(AudioDecoder::Decode(soundgen::EncodeVorbis(mono, rate), *clip, &error)) << error;
    return clip;
}

std::vector<float> Tone(float seconds, int rate = kRate, float hz = 440.0f, float level = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = level * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
    return s;
}

TEST(AudioDecoder, TheLengthIsTheDecodedStreamsAtTheMixersRate) {
    for (const int rate : {kRate, 44100, 16000}) {
        const AudioClipPtr clip = Decoded(Tone(0.5f, rate), rate);
        EXPECT_FLOAT_EQ(clip->length, 0.5f) << rate;
        ASSERT_TRUE(clip->samples) << rate;
        EXPECT_NEAR(static_cast<double>(clip->samples->size()), kRate * 0.5, 1.0) << rate;
        float peak = 0.0f;
        for (float s : *clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 0.5f, 0.1f) << rate;
    }
}

TEST(AudioDecoder, WhatIsNoVorbisStreamIsRefusedWithItsReason) {
    const std::vector<std::uint8_t> ogg = soundgen::EncodeVorbis(Tone(0.3f), kRate);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "not an Ogg Vorbis stream"},
        {"the old length stub", {'{', '"', 'l', '"', ':', '1', '}'}, "not an Ogg Vorbis stream"},
        {"the headers alone", {ogg.begin(), ogg.begin() + 200}, ""},
        {"no samples", soundgen::EncodeVorbis({}, kRate), "the Vorbis stream holds no sound"},
    };
    for (const auto& c : cases) {
        for (const bool decode : {true, false}) {
            AudioClip clip;
            std::string error;
            EXPECT_FALSE(decode ? AudioDecoder::Decode(c.bytes, clip, &error) : AudioDecoder::Read(c.bytes, clip, &error))
                << c.what << (decode ? " decoded" : " read");
            EXPECT_FALSE(error.empty()) << c.what;
            if (*c.reason) {
                EXPECT_EQ(error, c.reason) << c.what;
            }
            EXPECT_FALSE(clip.samples) << c.what;
            EXPECT_FALSE(clip.stream) << c.what;
        }
    }
}

// A clip read for its length times its sources as the decoded one would, and is decoded only when
// first heard, to the same samples.
TEST(AudioDecoder, AReadClipHasTheDecodedLengthAndItsSamplesWhenFirstHeard) {
    for (const int rate : {kRate, 44100, 16000}) {
        for (const float seconds : {0.05f, 0.5f, 1.37f}) {
            const std::vector<std::uint8_t> ogg = soundgen::EncodeVorbis(Tone(seconds, rate), rate);
            AudioClip decoded, read;
            ASSERT_TRUE(AudioDecoder::Decode(ogg, decoded, nullptr));
            std::string error;
            ASSERT_TRUE(AudioDecoder::Read(ogg, read, &error)) << error;
            EXPECT_EQ(read.length, decoded.length) << rate << " " << seconds;
            EXPECT_FALSE(read.samples);
            ASSERT_TRUE(read.stream);
            AudioDecoder::DecodeKept(read);
            ASSERT_TRUE(read.samples);
            EXPECT_EQ(*read.samples, *decoded.samples) << rate << " " << seconds;
            EXPECT_FALSE(read.stream);
            EXPECT_EQ(read.length, decoded.length);
        }
    }
}

// A stream damaged past its headers reads for its length, as a whole one does; its decode fails,
// and says so on every later ask, so that a player learns of it at each load and play. An idle
// mixer decodes nothing to find it.
TEST(AudioDecoder, AStreamDamagedPastItsHeadersReadsAndFailsItsDecodeEveryTime) {
    const std::vector<std::uint8_t> ogg = soundgen::EncodeDamagedVorbis(Tone(6.0f), kRate);
    AudioClip clip, whole;
    std::string error;
    ASSERT_TRUE(AudioDecoder::Read(ogg, clip, &error)) << error;
    EXPECT_GT(clip.length, 0.0f);
    EXPECT_TRUE(AudioMixer::Prepare(clip, &error)) << "an idle mixer leaves the stream undecoded";
    EXPECT_TRUE(clip.stream);
    for (int ask = 0; ask < 2; ++ask) {
        error.clear();
        EXPECT_FALSE(AudioDecoder::DecodeKept(clip, &error)) << ask;
        EXPECT_FALSE(error.empty()) << ask;
        EXPECT_TRUE(clip.damaged);
        EXPECT_FALSE(clip.samples);
        EXPECT_FALSE(AudioMixer::Prepare(clip, nullptr)) << "known damaged, also to an idle mixer";
    }
    ASSERT_TRUE(AudioDecoder::Read(soundgen::EncodeVorbis(Tone(0.5f), kRate), whole, &error));
    EXPECT_TRUE(AudioDecoder::DecodeKept(whole, &error));
    EXPECT_TRUE(whole.samples);
    EXPECT_FALSE(whole.damaged);
}

// The mixer's stream, a sample (the left channel) a frame, as the tap hears it.
class AudioMixerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioMixer::Instance().SetTap([this](const std::int16_t* stereo, std::size_t frames, int) {
            for (std::size_t i = 0; i < frames; ++i) heard.push_back(static_cast<float>(stereo[2 * i]) / 32767.0f);
        });
    }
    void TearDown() override { AudioMixer::Instance().SetTap(nullptr); }
    AudioSource* Source(const AudioClipPtr& clip) {
        auto* source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        return source;
    }
    // Frames of exactly `frames` samples each.
    void Samples(std::size_t frames, int count = 1) {
        for (int i = 0; i < count; ++i) Frame(static_cast<double>(frames) / kRate);
    }
    float Peak(std::size_t from, std::size_t to) const {
        float peak = 0.0f;
        for (std::size_t i = from; i < std::min(to, heard.size()); ++i) peak = std::max(peak, std::fabs(heard[i]));
        return peak;
    }
    std::vector<float> heard;
};

TEST_F(AudioMixerTest, ASourceIsHeardAtItsVolumeUntilItsClipEnds) {
    const AudioClipPtr clip = Decoded(std::vector<float>(2205, 0.5f));
    AudioSource* source = Source(clip);
    source->set_volume(0.5f);
    source->Play();
    Samples(1000, 4);
    ASSERT_EQ(heard.size(), 4000u);
    EXPECT_NEAR(heard[500], 0.25f, 0.03f);
    EXPECT_NEAR(heard[2000], 0.25f, 0.03f);
    EXPECT_EQ(Peak(2300, 4000), 0.0f);
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 0u);
}

// A running mixer decodes a clip before it is played; a damaged one is not heard and its source
// says why in the log, once per play.
TEST_F(AudioMixerTest, ADamagedClipIsDecodedWhenPreparedAndNotHeardWithAWarning) {
    std::vector<std::string> warnings;
    EngineLog::MainThreadMessage().Add(Delegate<void(const std::string&, const std::string&, LogType)>{
        [&warnings](const std::string& m, const std::string&, LogType type) {
            if (type == LogType::Warning) warnings.push_back(m);
        }});
    auto damaged = std::make_shared<AudioClip>();
    damaged->name = "broken";
    std::string error;
    ASSERT_TRUE(AudioDecoder::Read(soundgen::EncodeDamagedVorbis(Tone(6.0f), kRate), *damaged, &error)) << error;
    auto whole = std::make_shared<AudioClip>();
    ASSERT_TRUE(AudioDecoder::Read(soundgen::EncodeVorbis(Tone(0.3f), kRate), *whole, &error)) << error;
    EXPECT_TRUE(AudioMixer::Prepare(*whole, &error));
    EXPECT_TRUE(whole->samples) << "decoded when prepared, before it plays";
    AudioSource* source = Source(damaged);
    source->Play();
    Samples(1000, 2);
    EXPECT_EQ(Peak(0, 2000), 0.0f);
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 0u);
    source->Play();
    EngineLog::MainThreadMessage().Clear();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("broken"), std::string::npos) << warnings[0];
}

// A constant clip looped: any sample missing at the seam would show as a dip.
TEST_F(AudioMixerTest, ALoopGoesRoundWithoutAGap) {
    AudioSource* source = Source(Decoded(std::vector<float>(1000, 0.5f)));
    source->loop = true;
    source->Play();
    Samples(735, 8);
    float lowest = 1.0f;
    for (std::size_t i = 100; i < heard.size(); ++i) lowest = std::min(lowest, heard[i]);
    EXPECT_GT(lowest, 0.4f);
}

TEST_F(AudioMixerTest, PauseMuteAndStopSilenceOneSourceAndOneShotsAddToIt) {
    AudioSource* music = Source(Decoded(std::vector<float>(22050, 0.25f)));
    music->loop = true;
    music->Play();
    Samples(500);
    music->Pause();
    Samples(500);
    music->UnPause();
    Samples(500);
    music->mute = true;
    Samples(500);
    music->mute = false;
    music->PlayOneShot(Decoded(std::vector<float>(22050, 0.25f), kRate, "shot"), 1.0f);
    Samples(500);
    music->Stop();
    Samples(500);
    ASSERT_EQ(heard.size(), 3000u);
    EXPECT_NEAR(heard[250], 0.25f, 0.03f);
    EXPECT_EQ(Peak(500, 1000), 0.0f);
    EXPECT_NEAR(heard[1250], 0.25f, 0.03f);
    EXPECT_EQ(Peak(1501, 2000), 0.0f);
    EXPECT_NEAR(heard[2250], 0.5f, 0.05f);
    // The one-shot has no source to stop it.
    EXPECT_NEAR(heard[2750], 0.25f, 0.03f);
}

TEST_F(AudioMixerTest, ADestroyedSourceLeavesNoVoice) {
    AudioSource* source = Source(Decoded(std::vector<float>(22050, 0.25f)));
    source->loop = true;
    source->Play();
    Samples(100);
    Object::DestroyImmediate(&source->gameObject());
    Samples(100);
    EXPECT_EQ(Peak(100, 200), 0.0f);
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 0u);
}

// The device path end to end: SDL's disk driver writes what the device plays into a file.
TEST_F(AudioMixerTest, TheDeviceWritesTheMixThroughSdlsDiskDriver) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("disk-audio-" + std::to_string(::getpid()));
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    std::string error;
    ASSERT_TRUE(AudioMixer::Instance().OpenDevice(&error)) << error;
    Source(Decoded(std::vector<float>(4410, 0.5f)))->Play();
    Samples(4410);
    // The driver's thread writes silence until the queue fills, the queue, then silence again: the
    // clip is out once a stretch of silence follows its last loud sample. How much silence comes
    // first depends on how busy the machine is.
    const auto isLoud = [](std::int16_t s) { return std::abs(s) > 12000; };
    std::vector<std::int16_t> written;
    for (int wait = 0; wait < 400; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        written.assign(reinterpret_cast<const std::int16_t*>(bytes.data()),
                       reinterpret_cast<const std::int16_t*>(bytes.data()) + bytes.size() / 2);
        const auto lastLoud = std::find_if(written.rbegin(), written.rend(), isLoud);
        if (lastLoud != written.rend() && lastLoud - written.rbegin() > 2048) break;
    }
    AudioMixer::Instance().CloseDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(file);
    const auto loud = std::count_if(written.begin(), written.end(), isLoud);
    EXPECT_NEAR(static_cast<double>(loud), 2 * 4410, 400);
}

}  // namespace
}  // namespace engine
