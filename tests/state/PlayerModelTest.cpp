#include <algorithm>
#include "foundation/TimeHelper.h"
#include <limits>

#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfHuman.h"

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/FrameLoop.h"
#include "engine/OutsideTime.h"
#include "engine/SettingsStore.h"
#include "foundation/EventHelper.h"
#include "protocol/schema/records.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroAlbumModel.h"
#include "state/HeroModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/WindowParams.h"
#include "ui/DialogServices.h"
#include "state/StateFixture.h"

namespace {
PlayerModel& Pd() {
    return PlayerModel::Instance();
}
}  // namespace

struct LevelCase {
    int before;
    int after;
    std::vector<std::string> calls;
};

class PlayerLevel : public StateTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayerLevel, SendsLevelEventsRoleInfoAndInviteAnalytics) {
    const LevelCase& c = GetParam();
    Pd().ID = 77;
    Pd().Name = "Ann";
    Pd().Level = c.before;
    Pd().SetLevel(c.after);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Pd().Level, c.after);
    EXPECT_EQ(Pd().MaxExp, ConfHuman::Get(c.after)->exp);
    EXPECT_EQ(Pd().MaxEquipBagNum, ConfHuman::Get(c.after)->Maxequipmentcap);
}

INSTANTIATE_TEST_SUITE_P(
    Rises, PlayerLevel,
    ::testing::Values(LevelCase{1, 2, {"event Lv2", "role 1 测试服 77 Ann 2"}},
                      LevelCase{4, 5, {"role 1 测试服 77 Ann 5", "invite 430006"}},
                      LevelCase{2, 4, {"role 1 测试服 77 Ann 4"}},
                      LevelCase{9, 10, {"event Lv10", "role 1 测试服 77 Ann 10", "invite 430008"}},
                      // The first level of a run is only stored: no analytics, no role info.
                      LevelCase{0, 3, {}}));

TEST_F(StateTest, LevelFiveQueuesTheInviteRewardOnlyWithAnInviterAndNoRewardYet) {
    Install(StateHooks::InviteIntroducer, [] { return std::int64_t{42}; });
    Install(StateHooks::InviteIntroducerRewardIndex, [] { return 0; });
    Pd().SetLevel(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"invite 430006", "queue 750 2"}));
    calls.clear();
    Install(StateHooks::IsContainKey, [](int type) { return type == 750; });
    Pd().SetLevel(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"event Lv6", "role 1 测试服 0  6"}));
}

TEST_F(StateTest, ResourcesByNameKeepSixtyFourBitsAndAlwaysRaiseTheirEvents) {
    int changes = 0;
    engine::Delegate<void()> counter([&] { ++changes; });
    Pd().OnTokenChange += counter;
    Listen({"ApplicationCMD_REFRESH_TOKEN"});
    const std::int64_t big = 5'000'000'123LL;
    Pd().UpDateTokNum("Gem", big);
    Pd().UpDateTokNum("Exp", 250);
    Pd().UpDateTokNum("gem", 10);  // a different name: stores nothing
    Deliver();
    Pd().OnTokenChange -= counter;
    EXPECT_EQ(Pd().Gem, big);
    EXPECT_EQ(Pd().GetTok("Gem"), big);
    EXPECT_EQ(Pd().GetTokForString("Gem"), static_cast<std::int32_t>(static_cast<std::uint32_t>(big)));
    EXPECT_EQ(Pd().Exp, 250);
    EXPECT_EQ(Pd().GetTokForString("Exp"), 0);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(calls, std::vector<std::string>(3, "ApplicationCMD_REFRESH_TOKEN"));
}

// What the server sends for a store or an energy, as the windows then read it: no store below
// nothing, an energy (kept in 32 bits) held at its top, and a store's text whole past 2^31.
TEST_F(StateTest, StoresAndEnergiesReadNeitherDebtNorWrap) {
    struct Case {
        const char* name;
        std::int64_t sent;
        std::int64_t held;
        const char* text;
    };
    const Case cases[] = {
        {"Gem", -1, 0, "0"},
        {"Gem", 2'147'483'648LL, 2'147'483'648LL, "2147M"},
        {"Food", 5'000'000'123LL, 5'000'000'123LL, "5000M"},
        {"Mineral", std::numeric_limits<std::int64_t>::min(), 0, "0"},
        {"Recruit", -7, 0, "0"},
        {"PveEnergy", -1, 0, "0"},
        {"RaidEnergy", 2'147'483'648LL, 2'147'483'647, "2147M"},
        {"BossEnergy", 4'294'967'297LL, 2'147'483'647, "2147M"},
    };
    for (const Case& c : cases) {
        Pd().UpDateTokNum(c.name, c.sent);
        EXPECT_EQ(Pd().GetTok(c.name), c.held) << c.name << " " << c.sent;
        EXPECT_EQ(Pd().GetTokText(c.name), c.text) << c.name << " " << c.sent;
    }
    Pd().UpDateTokNum("Exp", -5);
    EXPECT_EQ(Pd().Exp, 0);

    // The login record and the statistics come in the same way.
    msg::DHuman login;
    login.set_level(3);
    login.mutable_settings()->set_lang("en");
    login.set_diamond(-1);
    login.set_food(-1);
    login.set_pveenergy(-1);
    login.set_medal(-1);
    login.set_freecntimes(-1);
    PlayerInfoModel::Instance().InitFromLoginData(login);
    EXPECT_EQ(Pd().Gem, 0);
    EXPECT_EQ(Pd().Food, 0);
    EXPECT_EQ(Pd().PveEnergy, 0);
    EXPECT_EQ(Pd().MedalNum, 0);
    EXPECT_EQ(Pd().FreeCnTimes, 0);
}

TEST_F(StateTest, EnergiesFloorAtZeroAndOnlyCampaignEnergyReportsIt) {
    std::vector<std::string> reports;
    EventHelper::OnException = [&](std::exception_ptr e) { reports.push_back(EventHelper::ExceptionText(e)); };
    Pd().PveEnergy = 3;
    Pd().RaidEnergy = 3;
    Pd().AddPveEnergy(-10);
    Pd().AddRaidEnergy(-10);
    EventHelper::OnException = nullptr;
    EXPECT_EQ(Pd().PveEnergy, 0);
    EXPECT_EQ(Pd().RaidEnergy, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("PveEnergy值减成负了"), std::string::npos);
    Pd().PveEnergy = 95;
    Pd().AddPveEnergy(50);
    EXPECT_EQ(Pd().PveEnergy, 145);  // no upper bound: the server owns the amount
    // Near the top of 32 bits an add is held there: a wrap would read as a debt, and raid and boss
    // energy would then floor to nothing.
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    for (auto [field, add] : {std::pair{&PlayerModel::PveEnergy, &PlayerModel::AddPveEnergy},
                              std::pair{&PlayerModel::RaidEnergy, &PlayerModel::AddRaidEnergy},
                              std::pair{&PlayerModel::BossEnergy, &PlayerModel::AddBossEnergy}}) {
        Pd().*field = top - 5;
        (Pd().*add)(10);
        EXPECT_EQ(Pd().*field, top);
        (Pd().*add)(-5);
        EXPECT_EQ(Pd().*field, top - 5);
    }
    // A bag expansion's five places near the top of the int.
    for (auto [size, after] : {std::pair{45, 50}, std::pair{top - 5, top}, std::pair{top - 2, top}, std::pair{top, top}})
        EXPECT_EQ(WindowParams::ExtenHeroBag::Of(size).newNum, after) << size;
    Pd().SetLastPveEnergyTime(-5);
    EXPECT_EQ(Pd().Last_PveEnergy_Time, 0);
}

TEST_F(StateTest, GemPriceOfMissingFood) {
    const std::vector<DiamondPair> table{{100, 10}, {1000, 50}, {10000, 300}};
    const std::vector<std::pair<std::int64_t, std::int32_t>> cases{
        {50, 10}, {100, 10}, {550, 30}, {551, 31}, {5000, 162}, {20000, 600}, {25000, 762}, {0, 0}};
    for (const auto& [amount, gems] : cases) EXPECT_EQ(PlayerModel::GetLackTokForGem(amount, table), gems) << amount;
    EXPECT_EQ(PlayerModel::GetLackTokForGem(5000, {}), 0);
    // Far beyond the 32-bit range of a price: saturated, never wrapped into a cheap one.
    EXPECT_EQ(PlayerModel::GetLackTokForGem(std::numeric_limits<std::int64_t>::max() / 2, table),
              std::numeric_limits<std::int32_t>::max());
}

TEST_F(StateTest, VipExpiryQueuesPastAndRenewPromptsOncePerAccountAndExpiry) {
    Pd().ID = 9;
    PlayerInfoModel::Instance().LoadServerTime(1'000'000'000'000);  // now: second 1,000,000,000
    Pd().SetVipExpireTime(999);
    EXPECT_EQ(Pd().VipExpireTime, 0);
    Pd().SetVipExpireTime(1500);
    EXPECT_EQ(Pd().VipExpireTime, 1);
    calls.clear();

    const std::int64_t tenSecondsAgo = (1'000'000'000 - 10) * 1000LL;
    Pd().SetVipExpireTime(tenSecondsAgo);  // the sample notice time is 86,400 s
    EXPECT_EQ(calls, (std::vector<std::string>{"queue 600 " + std::to_string(tenSecondsAgo)}));
    EXPECT_FALSE(Pd().IsVip());

    calls.clear();
    const std::int64_t longAgo = (1'000'000'000 - 300'000) * 1000LL;
    engine::SettingsStore::SetInt(engine::Format("VipPastTip_{0}_{1}", 9, longAgo), 1);
    Pd().SetVipExpireTime(longAgo);
    EXPECT_EQ(calls, (std::vector<std::string>{"queue 610 " + std::to_string(longAgo)}));

    Pd().SetVipExpireTime(1'000'000'001'000);
    EXPECT_TRUE(Pd().IsVip());
}

TEST_F(StateTest, StorageCapsAreTheBasePlusTheStorageBuildings) {
    EXPECT_EQ(Pd().Max_Food(), 20000);
    Install(StateHooks::StorageOfBuildings, [](int type) { return type == 3 ? std::int64_t{5000} : std::int64_t{0}; });
    Pd().Food = 25000;
    EXPECT_EQ(Pd().Max_Food(), 25000);
    EXPECT_TRUE(Pd().IsFoodMax());
    EXPECT_EQ(Pd().Max_Mineral(), 10000);
    EXPECT_EQ(Pd().GetTokMax("Gem"), 0);
    EXPECT_EQ(Pd().GetTokMax("Recruit"), 0);
}

TEST_F(StateTest, HeadPhotoAndLanguageFallBackToTheirDefaults) {
    Pd().SetUserImage(0);
    EXPECT_EQ(Pd().ImageId, 201);
    Pd().ImageId = 999999;
    EXPECT_EQ(Pd().HeadName(), ConfHeadPhoto::Get(201)->image);
    std::vector<std::string> languages;
    Install(StateHooks::SetLanguageType, [&](const std::string& id) { languages.push_back(id); });
    Pd().SetLanguageSetting("de");
    EXPECT_EQ(Pd().LanguageSetting, "German");
    EXPECT_EQ(engine::SettingsStore::GetString("CurLan"), "de");
    Pd().SetLanguageSetting("xx");
    EXPECT_EQ(Pd().LanguageSetting, "English");
    EXPECT_EQ(engine::SettingsStore::GetString("CurLan"), "en");
    EXPECT_EQ(languages, (std::vector<std::string>{"de", "xx"}));  // the raw id, not the mapped name
}

TEST_F(StateTest, ServerClockFollowsRealTimeInSingleAndDoublePrecision) {
    PlayerInfoModel& clock = PlayerInfoModel::Instance();
    clock.LoadServerTime(1'700'000'000'500);
    EXPECT_EQ(clock.CurrentTimestamp(), 1'700'000'000);
    EXPECT_EQ(clock.CurrentTimestampMiSecond(), 1'700'000'000'500);
    realtime = 2.6f;
    EXPECT_EQ(clock.CurrentTimestamp(), 1'700'000'003);
    // 2.6f is 2.5999999 s; the double sum with the stamp then rounds to the whole millisecond.
    EXPECT_EQ(clock.CurrentTimestampMiSecond(), 1'700'000'003'100);
    EXPECT_EQ(clock.GetOnLineTime(), 3);
    // Near the epoch the float difference shows: 2599.9999 ms, truncated.
    realtime = 0.0f;
    clock.LoadServerTime(500);
    realtime = 2.6f;
    EXPECT_EQ(clock.CurrentTimestampMiSecond(), 3099);
    clock.LoadServerTime(999);
    EXPECT_EQ(clock.CurrentTimestamp(), 0);
}

// A stamp beyond the dates the client can show is taken at their end by all three readings, so
// the millisecond clock neither wraps nor names another moment than the date and the seconds.
TEST_F(StateTest, ServerStampPastTheShowableDatesIsHeldAtTheirEnd) {
    const std::int64_t wall = engine::DateTime(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();
    engine::DateTime::SetClock([&] { return wall; });
    PlayerInfoModel& clock = PlayerInfoModel::Instance();
    for (std::int64_t stamp : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        clock.LoadServerTime(stamp);
        const std::int64_t ms = clock.CurrentTimestampMiSecond();
        EXPECT_EQ(ms, TimeHelper::DateTimeToJavaLongTime(clock.ServerTime())) << stamp;
        realtime += 3.5f;
        EXPECT_EQ(clock.CurrentTimestampMiSecond(), ms + 3500) << stamp;
        EXPECT_EQ(clock.CurrentTimestamp(), (ms + 3500) / 1000) << stamp;
    }
    engine::DateTime::SetClock(nullptr);
}

// A battle played as fast as the machine goes runs its frames on a virtual clock: the server's
// time moves on with the outside world's seconds, not with the frames' minutes.
TEST_F(StateTest, ServerClockFollowsTheOutsideTimeNotFramesOnAClockOfTheirOwn) {
    PlayerInfoModel::RealtimeClock = nullptr;
    engine::VirtualClock frames, outside;
    engine::FrameLoop loop(frames);
    engine::OutsideTime::Use(&outside);
    const struct Restore {
        ~Restore() { engine::OutsideTime::Use(nullptr); }
    } restore;
    PlayerInfoModel& clock = PlayerInfoModel::Instance();
    clock.LoadServerTime(1'700'000'000'000);
    frames.Advance(300.0);
    loop.RunFrame();
    outside.Advance(4.0);
    EXPECT_EQ(clock.CurrentTimestamp(), 1'700'000'004);
    EXPECT_EQ(clock.CurrentTimestampMiSecond(), 1'700'000'004'000);
}

// A mark more than a day past still counts down to the next daily reset, never below zero (the
// mission window showed "Resets in 0h -11m -56s" for a mark of 0).
TEST_F(StateTest, DailyMarkCountsDownToTheNextReset) {
    PlayerInfoModel& clock = PlayerInfoModel::Instance();
    clock.LoadServerTime(1'700'000'000'000);
    const std::int64_t now = 1'700'000'000;
    for (const auto& [offset, expected] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {10, 10}, {-10, 86390}, {-86400, 0}, {-86401, 86399}, {-172800, 0}, {-now, 6400}}) {
        Pd().LastLogoutDate = (now + offset) * 1000;
        EXPECT_EQ(clock.CurrentTimestamp24(), expected) << offset;
    }
}

TEST_F(StateTest, WallClockChangeMovesOnlyServerTime) {
    std::int64_t wall = engine::DateTime(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();
    engine::DateTime::SetClock([&] { return wall; });
    PlayerInfoModel& clock = PlayerInfoModel::Instance();
    clock.LoadServerTime(1'700'000'000'000);
    const engine::DateTime before = clock.ServerTime();
    wall += engine::TimeSpan::TicksPerHour;
    EXPECT_EQ((clock.ServerTime() - before).Ticks(), engine::TimeSpan::TicksPerHour);
    EXPECT_EQ(clock.CurrentTimestamp(), 1'700'000'000);
    engine::DateTime::SetClock(nullptr);
}

TEST_F(StateTest, SwitchesKeepTheLastValueAndReadZeroWhenNeverSent) {
    ApplicationModel& app = ApplicationModel::Instance();
    EXPECT_EQ(app.GetSwitch("never_sent_key"), "0");
    SetSwitch("s2_map_open", "1");
    EXPECT_EQ(app.GetSwitch("s2_map_open"), "1");
    EXPECT_EQ(app.GetSwitch("S2_map_open"), "0");
    google::protobuf::RepeatedPtrField<msg::DGameSwitch> twice;
    for (const char* value : {"0", "1"}) {
        auto* entry = twice.Add();
        entry->set_switchkey("talent_system_open");
        entry->set_switchvalue(value);
    }
    app.SetSwitch(twice);
    EXPECT_EQ(app.GetSwitch("talent_system_open"), "1");
    EXPECT_EQ(app.GetSwitch("s2_map_open"), "1");
}

TEST_F(StateTest, AvatarWordFieldsAndOfferedParts) {
    PlayerAvatarModel& avatar = PlayerAvatarModel::Instance();
    EXPECT_EQ(avatar.GetAcatarBgId(), 101);
    EXPECT_EQ(avatar.GetAcatarPinId(), 0);
    avatar.SetAvatarInfo((std::int64_t{301} << 48) | (std::int64_t{205} << 32));
    EXPECT_EQ(avatar.GetAcatarBgId(), 205);
    EXPECT_EQ(avatar.GetAcatarPinId(), 301);
    avatar.SetAvatarInfo(std::int64_t{0x8001} << 32);  // negative as a 16-bit field
    EXPECT_EQ(avatar.GetAcatarBgId(), 101);

    google::protobuf::RepeatedPtrField<msg::DBuyAvatar> bought;
    for (auto [sn, time] : std::vector<std::pair<int, int>>{{102, 30}, {102, 10}}) {
        auto* b = bought.Add();
        b->set_avatarsn(sn);
        b->set_owntime(time);
    }
    avatar.SetAcatarInfoList(bought);
    EXPECT_TRUE(avatar.IsAcatarOwned(102));
    const auto offered = avatar.GetConfHeadPhotos(1);
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered[0]->sn, 102);  // bought parts first
    EXPECT_EQ(offered[1]->sn, 101);
    EXPECT_EQ(std::count_if(offered.begin(), offered.end(), [](const auto& r) { return r->sn == 102; }), 1);
    // Bought parts come newest first, whatever their order in the table.
    bought.Clear();
    for (auto [sn, time] : std::vector<std::pair<int, int>>{{207, 8}, {206, 5}}) {
        auto* b = bought.Add();
        b->set_avatarsn(sn);
        b->set_owntime(time);
    }
    avatar.SetAcatarInfoList(bought);
    const auto photos = avatar.GetConfHeadPhotos(2);
    std::vector<int> sns;
    for (const auto& row : photos) sns.push_back(row->sn);
    EXPECT_EQ(sns, (std::vector<int>{207, 206, 201, 202, 203, 204, 205}));

    std::vector<std::string> icons;
    Install(DialogServices::GetIconSprite, [&](IconType type, const std::string& name) {
        icons.push_back(std::to_string(static_cast<int>(type)) + " " + name);
        return std::make_shared<engine::Sprite>();
    });
    avatar.SetAvatarInfo(std::int64_t{4242} << 32);  // a frame without a config row
    EXPECT_FALSE(avatar.HeadBgSprite());
    PlayerModel::Instance().SetUserImage(101);
    EXPECT_TRUE(avatar.HeadSprite());
    EXPECT_EQ(icons, (std::vector<std::string>{"38 " + ConfHeadPhoto::Get(101)->image}));
}

TEST_F(StateTest, AlbumMergesAndSavesTheSettingsOnEveryMerge) {
    HeroAlbumModel& album = HeroAlbumModel::Instance();
    album.InitData(R"({"HeroAlbumList":[1]})");
    album.UpDataAlbumInfo({3, 1, 3});
    EXPECT_EQ(album.AllHeroAlbumInfo->HeroAlbumList, (std::vector<std::int32_t>{1, 3}));
    album.UpDataAlbumInfo({1});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].find(R"(accessibility: "{\"HeroAlbumList\":[1,3]}")"), std::string::npos) << sent[1];
    EXPECT_TRUE(album.IsHave(3));
    EXPECT_FALSE(album.IsHave(2));

    // An empty list before the heroes arrive is no album yet; a text that is no album is logged.
    album.AllHeroAlbumInfo.reset();
    album.InitData(R"({"HeroAlbumList":[]})");
    EXPECT_FALSE(album.AllHeroAlbumInfo);
    album.InitData("not json");
    EXPECT_FALSE(album.AllHeroAlbumInfo);
    EXPECT_FALSE(log.Messages().empty());
}
