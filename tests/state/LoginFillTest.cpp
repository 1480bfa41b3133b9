/*
 * Feeds a login record to PlayerInfoModel::InitFromLoginData and checks what arrives in the
 * player, avatar, team and hero album models. SampleHuman builds the full record, and the tests
 * alter a copy of it for the case at hand. The models are reached through Instance(), so what one
 * login leaves is still there at the next; the tests use this to tell a repeated login from an
 * account switch. AccountSwitch::Reset has to run between two accounts, before the second record
 * is read.
 */
#include "config/tables/ConfFoodPrice.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroAlbumModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "state/StateFixture.h"

namespace {
// Each call returns a fresh record, so a test can clear or change fields without touching the next
// one.
msg::DHuman SampleHuman() {
    msg::DHuman h;
    h.set_id(4242);
    h.set_name("Ann");
    // Zero stands for no chosen image: the player is expected to end up with image 201.
    h.set_imageid(0);
    h.set_level(3);
    h.set_diamond(3'000'000'000LL);
    h.set_food(1200);
    h.set_iron(800);
    h.set_recruit(9);
    h.set_pveenergy(20);
    h.set_raidenergy(4);
    h.set_bossenergy(2);
    h.set_exp(50);
    // In milliseconds, while CurrentTimestamp() counts seconds: 1'700'000'000'000 is expected back
    // as 1'700'000'000.
    h.set_lastlogindate(1'700'000'000'000);
    h.set_lastlogoutdate(1'700'000'100'000);
    h.set_buyherobagamount(0);
    h.set_shrotid("A1B2");
    h.set_defendteamid(2);
    // The background id sits in the upper 32 bits, and 205 is read back from there. The operand
    // must be 64 bits wide before the shift, since shifting a 32-bit int by 32 is undefined.
    h.set_avatarinfo(std::int64_t{205} << 32);
    auto* s = h.mutable_settings();
    s->set_lang("de");
    s->set_music(false);
    s->set_sound(true);
    s->set_push(true);
    s->set_accessibility(R"({"HeroAlbumList":[10001]})");
    return h;
}
}  // namespace

TEST_F(StateTest, LoginRecordFillsThePlayerAndItsNeighbours) {
    PlayerInfoModel::Instance().InitFromLoginData(SampleHuman());
    const PlayerModel& pd = PlayerModel::Instance();
    EXPECT_EQ(PlayerInfoModel::Instance().CurrentTimestamp(), 1'700'000'000);
    EXPECT_EQ(pd.ID, 4242);
    EXPECT_EQ(pd.PlayerShrotId(), "A1B2");
    EXPECT_EQ(pd.ImageId, 201);
    EXPECT_EQ(pd.Level, 3);
    EXPECT_EQ(pd.Gem, 3'000'000'000LL);  // above the 32-bit range, kept whole
    // The record carries the current energies (20, 4 and 2) but no maximum, so these limits are
    // worked out during the fill.
    EXPECT_EQ(pd.Max_PveEnergy, 36);
    EXPECT_EQ(pd.Max_RaidEnergy, 5);
    EXPECT_EQ(pd.Max_BossEnergy, 3);
    EXPECT_EQ(pd.MaxExp, 900);
    EXPECT_EQ(pd.MaxHeroBagNum, 30);
    EXPECT_EQ(pd.LanguageSetting, "German");
    EXPECT_FALSE(pd.MusicSetting);
    EXPECT_EQ(pd.TableFood.size(), ConfFoodPrice::array.size());
    EXPECT_EQ(PlayerAvatarModel::Instance().GetAcatarBgId(), 205);
    EXPECT_EQ(EditTeamNewModel::Instance().DefendTeamId(), 2);
    EXPECT_TRUE(HeroAlbumModel::Instance().IsHave(10001));
}

TEST_F(StateTest, LoginRecordWithoutSettingsOrWithABadAlbumStillCompletes) {
    msg::DHuman h = SampleHuman();
    h.clear_settings();
    PlayerInfoModel::Instance().InitFromLoginData(h);
    // A reference to the one instance, so it also shows the results of the later logins below.
    const PlayerModel& pd = PlayerModel::Instance();
    EXPECT_EQ(pd.LanguageSetting, "English");
    EXPECT_TRUE(pd.MusicSetting);
    EXPECT_EQ(pd.VipSn, 0);
    EXPECT_EQ(EditTeamNewModel::Instance().DefendTeamId(), 2);  // the steps after the settings ran
    const auto messages = log.Messages();
    EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                           [](const std::string& m) { return m.find("without settings") != std::string::npos; }),
              messages.end());

    // Built anew because the settings were cleared above. The vipsn of 7 differs from the 0
    // checked before, so finding it shows that this login's value got through despite the broken
    // album text.
    h = SampleHuman();
    h.mutable_settings()->set_accessibility("{broken");
    h.set_vipsn(7);
    PlayerInfoModel::Instance().InitFromLoginData(h);
    EXPECT_EQ(pd.VipSn, 7);
    EXPECT_FALSE(HeroAlbumModel::Instance().AllHeroAlbumInfo);
    // A hero id beyond 32 bits refuses the album as a whole, as a text that does not parse does.
    h.mutable_settings()->set_accessibility(R"({"HeroAlbumList":[10001,1e99]})");
    PlayerInfoModel::Instance().InitFromLoginData(h);
    EXPECT_FALSE(HeroAlbumModel::Instance().AllHeroAlbumInfo);
}

TEST_F(StateTest, AccountSwitchResetsWhatBelongsToTheAccountAndOnlyThen) {
    PlayerModel& pd = PlayerModel::Instance();
    PlayerInfoModel::Instance().InitFromLoginData(SampleHuman());
    pd.HighestCombo = 12;
    pd.inviteCode = "INV";
    pd.IsLevelUp = true;
    EditTeamNewModel::Instance().GetTeamData(1).heroDict.Set(1, 5);

    // The same account logging in again keeps its statistics and teams.
    PlayerInfoModel::Instance().InitFromLoginData(SampleHuman());
    EXPECT_EQ(pd.HighestCombo, 12);
    EXPECT_EQ(EditTeamNewModel::Instance().GetTeamData(1).heroDict.Get(1), 5);

    // Drops the calls recorded during the logins above, so that the last check sees just the reset
    // and the next account's login.
    calls.clear();
    AccountSwitch::Reset();
    EXPECT_EQ(pd.HighestCombo, 0);
    EXPECT_TRUE(pd.inviteCode.empty());
    EXPECT_FALSE(pd.IsLevelUp);
    EXPECT_EQ(pd.Level, 0);
    EXPECT_EQ(EditTeamNewModel::Instance().GetTeamData(1).heroDict.size(), 0u);
    // The next account's first level is a first level: no spurious level analytics.
    msg::DHuman other = SampleHuman();
    other.set_id(5151);
    // One above the old account's level 3: had that level survived the reset, this login would
    // look like a level gained.
    other.set_level(4);
    PlayerInfoModel::Instance().InitFromLoginData(other);
    // rfind with position 0 matches at the start alone, so this asks that no recorded call begins
    // with "role".
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("role", 0) == 0; }));
}
