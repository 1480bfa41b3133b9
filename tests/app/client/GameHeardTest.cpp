// The main job's run and a person at home, heard through the mixer's tap: every frame's share of
// the stream, with the audio sources' calls made during that frame.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AtHome.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/SceneObject.h"
#include "loginroad/LoginRoad.h"
#include "ui/UIOneManager.h"

namespace {

using namespace window_person;

struct Heard {
    struct Block {
        std::size_t first = 0;  // its first sample in the stream
        std::size_t count = 0;
        float peak = 0.0f;
        std::vector<engine::AudioRecord> calls;
    };
    std::vector<float> stream;  // the left channel; the mixer writes both alike
    std::vector<Block> blocks;
    std::size_t callsSeen = 0;

    void Listen() {
        engine::AudioRecorder::Clear();
        engine::AudioMixer::Instance().SetTap([this](const std::int16_t* stereo, std::size_t frames, int) {
            Block b;
            b.first = stream.size();
            b.count = frames;
            for (std::size_t i = 0; i < frames; ++i) {
                const float s = static_cast<float>(stereo[2 * i]) / 32767.0f;
                stream.push_back(s);
                b.peak = std::max(b.peak, std::fabs(s));
            }
            const auto& calls = engine::AudioRecorder::Records();
            b.calls.assign(calls.begin() + static_cast<std::ptrdiff_t>(std::min(callsSeen, calls.size())), calls.end());
            callsSeen = calls.size();
            blocks.push_back(std::move(b));
        });
    }
    ~Heard() { engine::AudioMixer::Instance().SetTap(nullptr); }

    // The first block in which a source started this clip, or -1.
    int Started(std::string_view clip, std::size_t from = 0) const {
        for (std::size_t i = from; i < blocks.size(); ++i)
            for (const auto& c : blocks[i].calls)
                if ((c.action == "Play" || c.action == "PlayOneShot") && c.clip == clip && c.volume > 0.0f)
                    return static_cast<int>(i);
        return -1;
    }
    int Called(std::string_view action, std::string_view clip, std::size_t from = 0) const {
        for (std::size_t i = from; i < blocks.size(); ++i)
            for (const auto& c : blocks[i].calls)
                if (c.action == action && c.clip == clip) return static_cast<int>(i);
        return -1;
    }
    // The longest run of silent samples between two points of the stream.
    std::size_t LongestSilence(std::size_t from, std::size_t to) const {
        std::size_t longest = 0, run = 0;
        for (std::size_t i = from; i < std::min(to, stream.size()); ++i) {
            run = stream[i] == 0.0f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
    float PeakFrom(std::size_t block) const {
        float peak = 0.0f;
        for (std::size_t i = block; i < blocks.size(); ++i) peak = std::max(peak, blocks[i].peak);
        return peak;
    }
};

// The switches the login gives the client. The server keeps its player for the next test, so the
// switches go back on once the client has them (`Restore`, in the steps).
loginroad::SamplePlayer* served = nullptr;
const auto kSettings = [](bool music, bool sound) {
    return [music, sound](loopserver::LoopServer&, loginroad::SamplePlayer& p) {
        served = &p;
        auto* settings = p.character.mutable_human()->mutable_settings();
        settings->set_music(music);
        settings->set_sound(sound);
    };
};
void Restore() {
    if (!served) return;
    auto* settings = served->character.mutable_human()->mutable_settings();
    settings->set_music(true);
    settings->set_sound(true);
    served = nullptr;
}

// An effect is heard in the frame it starts in, over what played before.
void ExpectHeardAt(const Heard& heard, int block, std::string_view what) {
    ASSERT_GE(block, 1) << what << " never played";
    const auto at = static_cast<std::size_t>(block);
    EXPECT_GT(heard.blocks[at].peak, 0.05f) << what;
    EXPECT_GT(heard.blocks[at].peak, heard.blocks[at - 1].peak) << what;
}

TEST_F(AssembledClient, WithMusicOffTheButtonTheMatchAndTheBattlesEndAreHeardInTheirFrames) {
    Heard heard;
    heard.Listen();
    AtHome(
        *loop, *clock,
        [&](Person& person) {
            Restore();
            const auto tapQuests = [&] {
                const std::size_t before = heard.blocks.size();
                engine::SceneObject* quests = FindActive("GameButton_Quests");
                EXPECT_NE(quests, nullptr);
                if (quests) person.Click(PointOf(*quests, {0.5f, 0.5f}));
                person.Frames(20);
                return heard.Started("sfx_button", before);
            };
            ExpectHeardAt(heard, tapQuests(), "the tapped button");
            person.Key(SDLK_ESCAPE);
            person.Frames(60);
            // A pause mutes the music only: a tap is still heard.
            loop->SetPause(true);
            ExpectHeardAt(heard, tapQuests(), "a button while paused");
            loop->SetPause(false);
            person.Key(SDLK_ESCAPE);
            person.Frames(60);
        },
        kSettings(false, true));
    const int blast = std::max(heard.Started("sfx_jewel_blast"), heard.Started("match_clear"));
    ExpectHeardAt(heard, blast, "a match");
    ExpectHeardAt(heard, heard.Started("sfx_battle_victory"), "the battle's end");
}

TEST_F(AssembledClient, WithMusicAndSoundOffTheGameIsSilentOnceTheStartMusicEnds) {
    Heard heard;
    heard.Listen();
    AtHome(
        *loop, *clock,
        [&](Person& person) {
            Restore();
            person.Frames(30);
            engine::SceneObject* quests = FindActive("GameButton_Quests");
            ASSERT_NE(quests, nullptr);
            person.Click(PointOf(*quests, {0.5f, 0.5f}));
            person.Frames(30);
        },
        kSettings(false, false));
    const int startMusic = heard.Started("music_start");
    ASSERT_GE(startMusic, 0) << "the start music plays whatever the setting";
    EXPECT_GT(heard.PeakFrom(static_cast<std::size_t>(startMusic)), 0.05f);
    const int ended = heard.Called("Stop", "music_start", static_cast<std::size_t>(startMusic));
    ASSERT_GT(ended, startMusic) << "the start music ends";
    EXPECT_EQ(heard.PeakFrom(static_cast<std::size_t>(ended)), 0.0f);
}

TEST_F(AssembledClient, TheHomeMusicGoesRoundWithoutAGapAndAPauseSilencesIt) {
    Heard heard;
    heard.Listen();
    std::size_t homeFrom = 0, homeTo = 0, pausedFrom = 0, pausedTo = 0;
    AtHome(
        *loop, *clock,
        [&](Person& person) {
            Restore();
            person.Frames(30);
            homeFrom = heard.stream.size();
            // Longer than the home music and the start music that follows it in the home list.
            person.Frames(60 * 11);
            homeTo = heard.stream.size();
            loop->SetPause(true);
            person.Frames(5);
            pausedFrom = heard.stream.size();
            person.Frames(30);
            pausedTo = heard.stream.size();
            loop->SetPause(false);
            person.Frames(30);
        },
        kSettings(true, false));
    ASSERT_GT(homeTo, homeFrom + engine::AudioMixer::kRate * 9);
    EXPECT_LT(heard.LongestSilence(homeFrom, homeTo), static_cast<std::size_t>(engine::AudioMixer::kRate / 100));
    ASSERT_GT(pausedTo, pausedFrom);
    EXPECT_EQ(heard.LongestSilence(pausedFrom, pausedTo), pausedTo - pausedFrom) << "a pause silences the music";
    EXPECT_LT(heard.LongestSilence(pausedTo + engine::AudioMixer::kRate / 2, heard.stream.size()),
              static_cast<std::size_t>(engine::AudioMixer::kRate / 100))
        << "and it comes back on resume";
}

}  // namespace
