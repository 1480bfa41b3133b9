/*
 * Checks the client settings singleton against a scratch settings store: values survive a reopen,
 * muting stays separate from volume, and a throwing listener is reported instead of reaching the
 * setter's caller. Whether music and sound are on is asked through two static hooks, which the
 * fixture answers from its own flags. The singleton and the hooks outlive a test, so the tests
 * that add listeners clear them again before they end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "config/SettingsFixture.h"
#include "engine/SettingsStore.h"
#include "foundation/EventHelper.h"
#include "ui/AppEngine.h"
#include "ui/ClientData.h"

namespace {

class ClientDataTest : public ::testing::Test {
protected:
    ClientDataTest() {
        AppEngine::PlayerModelMusicSetting.Install([this] { return musicOn; });
        ClientData::PlayerModelSoundSetting.Install([this] { return soundOn; });
    }
    // Both hooks capture the fixture, so they are emptied before it goes; left installed, they
    // would read the flags of a destroyed object.
    ~ClientDataTest() override {
        AppEngine::PlayerModelMusicSetting.Install({});
        ClientData::PlayerModelSoundSetting.Install({});
    }
    ScratchSettings settings;
    ClientData& data = ClientData::Instance();
    bool musicOn = true, soundOn = true;
};

TEST_F(ClientDataTest, StoredValuesReadTheirDefaultsAndRoundTrip) {
    EXPECT_EQ(data.MusicVolume(), 1.0f);
    EXPECT_EQ(data.SoundVolume(), 1.0f);
    EXPECT_EQ(data.GetFightALevelId(), 1);
    EXPECT_EQ(data.GetFightAFoodNum(), 0);
    EXPECT_EQ(data.GetIsOpenSurvy(), 0);
    EXPECT_EQ(data.ClientVersion(), "v0.8.0");

    data.SetMusicVolume(0.25f);
    data.SetSoundVolume(0.5f);
    data.SetFightALevelId(7);
    data.SetFightAFoodNum(300);
    data.SetFightASteelNum(40);
    data.SetFightAGuideId(5);
    data.SetIsOpenSurvy(1);
    // The int setters save at once; reopening the store reads the saved values back.
    engine::SettingsStore::Save();
    // The path is taken before Close so that the same store can be opened again.
    const std::string path = engine::SettingsStore::Path();
    engine::SettingsStore::Close();
    engine::SettingsStore::Open(path);
    EXPECT_EQ(engine::SettingsStore::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(data.SoundVolume(), 0.5f);
    EXPECT_EQ(data.GetFightALevelId(), 7);
    EXPECT_EQ(data.GetFightAFoodNum(), 300);
    EXPECT_EQ(data.GetFightASteelNum(), 40);
    EXPECT_EQ(data.GetFightAGuideId(), 5);
    EXPECT_EQ(data.GetIsOpenSurvy(), 1);
}

TEST_F(ClientDataTest, MutingFollowsThePlayerModelAndLeavesTheVolumeAlone) {
    std::vector<std::string> raised;
    // The label is captured by value because the listener runs after note has returned.
    auto note = [&](const char* what) { return engine::Delegate<void()>([&raised, what] { raised.push_back(what); }); };
    data.OnMusicMuteChange += note("music mute");
    data.OnSoundMuteChange += note("sound mute");
    data.OnMusicVolumeChange += note("music volume");
    data.SetMusicMuteEvent += engine::Delegate<void(bool)>([&](bool m) { raised.push_back(m ? "pause" : "resume"); });

    musicOn = false;  // the player model stores the setting, then tells us
    data.SetMusicMute(true);
    EXPECT_TRUE(data.MusicIsMute());
    EXPECT_FALSE(data.SoundIsMute());
    EXPECT_EQ(data.MusicVolume(), 1.0f);
    // The 1.0 above is therefore the default and not a stored value: muting wrote no volume.
    EXPECT_FALSE(engine::SettingsStore::HasKey("MusicVolume"));
    // soundOn is already true, yet setting the same state still raises the event.
    data.SetSoundMute(false);
    data.SetMusicVolume(0.3f);
    // These two go out through SetMusicMuteEvent with the flag as argument and add no second
    // "music mute" entry.
    data.NewSetMusicMute(true);
    data.NewSetMusicMute(false);
    EXPECT_EQ(raised, (std::vector<std::string>{"music mute", "sound mute", "music volume", "pause", "resume"}));

    data.OnMusicMuteChange.Clear();
    data.OnSoundMuteChange.Clear();
    data.OnMusicVolumeChange.Clear();
    data.SetMusicMuteEvent.Clear();
}

TEST_F(ClientDataTest, AFailingListenerIsReportedAndDoesNotReachTheCaller) {
    int reported = 0;
    auto sink = EventHelper::OnException;
    EventHelper::OnException = [&](std::exception_ptr) { ++reported; };
    data.OnSoundVolumeChange += engine::Delegate<void()>([] { throw std::runtime_error("listener"); });
    EXPECT_NO_THROW(data.SetSoundVolume(0.5f));
    EXPECT_EQ(reported, 1);
    // The new volume stays in place although the listener threw.
    EXPECT_EQ(data.SoundVolume(), 0.5f);
    data.OnSoundVolumeChange.Clear();
    EventHelper::OnException = sink;
}

}  // namespace
