/*
 * Drives the battle server model through a stage battle, from the server's start reply to the
 * result message, and checks what is sent, recorded and saved on the way. Every test except the
 * plain JSON one calls startStage first, because its reply creates the record that log entries,
 * events and wave ends are added to. SendBattleResultEnd then starts a send cycle that moves on as
 * Frame passes time. The same record goes as JSON text into the BattleLog file, which a later
 * token push reads back. The model and the manager are singletons, so the tests share their state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <google/protobuf/util/message_differencer.h>

#include "battle/BattleFixture.h"
#include "battle/flow/BattleResultJson.h"
#include "protocol/schema/battle.pb.h"

namespace {

using BattleResult = BattleTest;

// Feeds the model a successful start reply as if the server had sent it. The reply has exactly two
// waves, so wave 3 is the first number without an entry. With logPush false the model keeps no
// battle log, while events are still recorded.
void startStage(const std::string& token = "tok-0123456789", bool logPush = true) {
    msg::SCStageLevelBattle r;
    r.set_result(true);
    r.set_battletoken(token);
    r.set_seed(5);
    r.set_serverseed(6);
    r.set_battlelogpush(logPush);
    r.mutable_info()->set_levelid(10101);
    for (int wave = 1; wave <= 2; ++wave) {
        auto* round = r.mutable_info()->add_roundinfo();
        round->set_wave(wave);
        round->set_arraysn(100 + wave);
    }
    BattleServerModel::Instance().SCStageLevelBattle(r);
    // Set by hand, since the tests watch this flag to see when the battle is released.
    BattleManager::Instance().IsInBattle = true;
}

// Binary mode keeps the bytes as they are on disk, so the text can be compared with the model's
// own string. A missing file gives an empty string, not an error.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Checks at 9, 11, 21 and 31 seconds, about a second to either side of the first ten-second mark
// and just after the next two. The first send happens inside SendBattleResultEnd, before any frame
// runs.
TEST_F(BattleResult, TheResultGoesOutThreeTimesTenSecondsApartThenTheBattleIsReleased) {
    startStage();
    auto& model = BattleServerModel::Instance();
    model.SendBattleResultEnd(true, true, 4, 0);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 1u);
    Frame(1.0, 9);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 1u);
    Frame(1.0, 2);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 2u);
    EXPECT_EQ(log.Count("csBattleResult time out : 1"), 1);
    Frame(1.0, 10);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 3u);
    EXPECT_TRUE(BattleManager::Instance().IsInBattle);
    Frame(1.0, 10);
    // The third interval ends without a fourth message: it gives the battle up instead.
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 3u);
    EXPECT_FALSE(BattleManager::Instance().IsInBattle);
    // Released unanswered: the player is told, and the record stays for a later push.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "tip battle_result_timeout_tips"), calls.end());
    EXPECT_NE(model.dBattleResult, nullptr);
}

// The answer comes at 11 seconds, after one re-send, so it has to stop a cycle that is already
// running.
TEST_F(BattleResult, AnAnswerStopsTheCycle) {
    startStage();
    auto& model = BattleServerModel::Instance();
    model.SendBattleResultEnd(true, false, 2, 0);
    Frame(1.0, 11);
    ASSERT_EQ(Sent<msg::CSBattleResult>().size(), 2u);
    model.SetBattleResultBool();
    EXPECT_EQ(model._sendResultTime, 0);
    EXPECT_FALSE(model._isSendResult);
    // Forty seconds is longer than the whole unanswered cycle, so a timer left running would show
    // up as a third message or as a released battle.
    Frame(1.0, 40);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 2u);
    EXPECT_TRUE(BattleManager::Instance().IsInBattle);
    const auto sent = Sent<msg::CSBattleResult>().back().result();
    // The second argument of SendBattleResultEnd arrives as iswin and the third as highestcombo.
    EXPECT_FALSE(sent.iswin());
    EXPECT_EQ(sent.highestcombo(), 2);
}

// One entry is logged before the first send and one after it. The first message must hold one
// entry and the second both, which shows that each send takes the log as it stands at that moment.
TEST_F(BattleResult, ALateLogEntryGoesOutWithTheResend) {
    startStage();
    auto& model = BattleServerModel::Instance();
    model.SetBattleResultLog(BattleLogType::Hurt, {1, 20001, 1, 50, 950});
    model.SendBattleResultEnd(true, true, 1, 0);
    model.SetBattleResultLog(BattleLogType::Dead, {1, 20001, 1});
    Frame(1.0, 11);
    const auto sent = Sent<msg::CSBattleResult>();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].result().battlelog_size(), 1);
    ASSERT_EQ(sent[1].result().battlelog_size(), 2);
    // BattleLogType::Dead travels as the number 8.
    EXPECT_EQ(sent[1].result().battlelog(1).logtype(), 8);
}

TEST_F(BattleResult, EventsGoToTheCurrentWaveWhetherOrNotTheLogWasAskedFor) {
    startStage("tok", false);
    auto& model = BattleServerModel::Instance();
    // The start reply had battlelogpush false, so this entry is dropped, while the event with the
    // same values on the next line is kept.
    model.SetBattleResultLog(BattleLogType::MoveMatch, {1, 2, 1, 3});
    model.SetBattleResultEvent(BattleEventType::MoveMatch, {1, 2, 1, 3});
    // The fixture's wave is the one the model reads as current. It counts from 1, so wave 2 lands
    // in waves(1).
    wave = 2;
    model.SetBattleResultEvent(BattleEventType::ClickMatch, {4, 4});
    model.SetBattleResultEvent(BattleEventType::AllHeroRevive, {});
    wave = 3;  // beyond the reply's waves: left out with a warning
    model.SetBattleResultEvent(BattleEventType::ClickMatch, {0, 0});
    const auto& r = *model.dBattleResult;
    EXPECT_TRUE(model.BattleResultLogList().empty());
    ASSERT_EQ(r.waves(0).events_size(), 1);
    ASSERT_EQ(r.waves(1).events_size(), 2);
    EXPECT_EQ(r.waves(1).events(1).round(), 2);
    EXPECT_EQ(r.waves(1).events(1).eventtype(), 7);
    EXPECT_EQ(log.Count("SetBattleResultEvent: no wave entry 3; event 2 left out"), 1);

    // The test switch sends each event at once, every one in round 1, and never re-sends.
    GameConfigManager::Instance().IsFightingMsg = true;
    // The wave changes between the two events, yet both messages must say round 1.
    wave = 1;
    model.SetBattleResultEvent(BattleEventType::Skill, {2});
    wave = 2;
    model.SetBattleResultEvent(BattleEventType::Skill, {2});
    const auto tests = Sent<msg::CSBattleResultEventTest>();
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[1].events().round(), 1);
    model.SendBattleResultEnd(true, true, 1, 0);
    // Long enough for every re-send of the ordinary cycle. With the switch on, the result goes out
    // once as the test message and the ordinary message is not used at all.
    Frame(1.0, 40);
    EXPECT_EQ(Sent<msg::CSBattleResultTest>().size(), 1u);
    EXPECT_TRUE(Sent<msg::CSBattleResult>().empty());
}

// At step 60004 the end of the battle moves the guide on and sends nothing. At step 60005 the same
// call sends the result as in any other battle.
TEST_F(BattleResult, TheLocalTutorialRecordsNothingAndAdvancesBeforeItsLastStep) {
    startStage();
    Install(BattleHooks::IsLocalGuideBattle, [] { return true; });
    int step = 60004;
    // The hook holds a reference to step, so changing the variable below changes what the model
    // reads on its next call.
    Install(BattleHooks::GuideId, [&step] { return step; });
    Install(StateHooks::GuideNext, [this] { calls.push_back("guide next"); });
    auto& model = BattleServerModel::Instance();
    model.SetBattleResultLog(BattleLogType::Dead, {1, 2, 3});
    model.SetBattleResultEvent(BattleEventType::ClickMatch, {1, 1});
    model.SendBattleResultEnd(true, true, 1, 0);
    EXPECT_TRUE(model.BattleResultLogList().empty());
    EXPECT_EQ(model.dBattleResult->waves(0).events_size(), 0);
    EXPECT_TRUE(Sent<msg::CSBattleResult>().empty());
    // Compares the whole list, so one advance and nothing else may have been recorded.
    EXPECT_EQ(calls, (std::vector<std::string>{"guide next"}));
    step = 60005;
    model.SendBattleResultEnd(true, true, 1, 0);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 1u);
}

TEST_F(BattleResult, WaveEndsSummariseTheEnemiesAndTheTitanKeepsItsDamage) {
    // The start health is 2^32 + 900, too large for the record's field. The other numbers checked
    // below are the 3 remaining rounds and the end health of 400.
    Install(BattleHooks::AllEnemies, [] {
        return std::vector<BattleHooks::EnemySummary>{{20001, 301, 2, 1, 3, (std::int64_t{1} << 32) + 900, 400}};
    });
    Install(BattleHooks::HeroHps, [] { return std::vector<BattleHooks::HeroHp>{}; });
    startStage();
    auto& model = BattleServerModel::Instance();
    model.SetWaveStartTime();
    // 2.9 seconds are recorded as a use time of 2: the part of a second is cut off, not rounded.
    Frame(2.9);
    // Waves are numbered from 1 here, while the record's list starts at 0.
    model.UpdateBattleWaveEnd(1);
    const auto& m = model.dBattleResult->waves(0).monsters(0);
    EXPECT_EQ(model.dBattleResult->waves(0).usetime(), 2);
    EXPECT_EQ(m.starthp(), 900);  // the low 32 bits
    EXPECT_EQ(m.endhp(), 400);
    EXPECT_EQ(m.remainround(), 3);
    EXPECT_FALSE(model.dBattleResult->has_bossendhp());  // not a titan record
    model.UpdateBattleWaveEnd(9);  // beyond the waves: ignored
    // The titan's health is written for a record of this type. The damage is the start health less
    // what is left: 10000 - 2500 = 7500.
    model.dBattleResult->set_battletype(BattleServerModel::BattleType::boss);
    model.dBattleResult->set_bossstarthp(10000);
    model.SetBossHp(2500);
    EXPECT_EQ(model.dBattleResult->bossendhp(), 2500);
    EXPECT_EQ(model.dBattleResult->bossdamage(), 7500);
}

// Optional fields are written with a companion "Specified" flag, so a field set to 0 can be told
// from one never set. The record therefore mixes set, unset and zero fields with a negative
// number, a value past 32 bits and a non-ASCII token.
TEST_F(BattleResult, TheJsonTextReadsBackWithItsPresenceFlags) {
    msg::DBattleResult r;
    r.set_battletype(1);
    r.set_token("tök");
    r.set_iscomplete(true);
    r.set_usetime(1234);
    r.set_seed(-5);
    r.set_bosstime(1LL << 40);
    r.set_itemamount(0);  // present with 0
    auto* wave = r.add_waves();
    wave->set_wave(1);
    wave->set_arraysn(101);
    auto* event = wave->add_events();
    event->set_eventtype(1);
    event->add_params(3);
    event->add_params(-1);
    auto* hero = r.add_heros();
    hero->set_id(7);
    hero->set_endhp(55);
    auto* entry = r.add_battlelog();
    entry->set_logtype(1);
    entry->add_params(19);
    const std::string text = BattleResultJson::Write(r);
    EXPECT_NE(text.find("\"itemAmountSpecified\":true"), std::string::npos);
    EXPECT_NE(text.find("\"item1AmountSpecified\":false"), std::string::npos);
    EXPECT_NE(text.find("\"opponentInfoSpecified\":false"), std::string::npos);
    EXPECT_NE(text.find("\"soldierLevelSpecified\":false"), std::string::npos);
    EXPECT_EQ(text.find("isCompleteSpecified"), std::string::npos);  // required fields have none
    // The text must not begin with a UTF-8 byte order mark.
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    const auto back = BattleResultJson::Read(text);
    ASSERT_TRUE(back);
    // Required fields read back present (the wire layer writes them anyway); values are equal.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equivalent(*back, r));
    EXPECT_EQ(back->token(), "tök");
    EXPECT_EQ(back->bosstime(), 1LL << 40);
    EXPECT_TRUE(back->has_itemamount());
    EXPECT_FALSE(back->has_item1amount());
    EXPECT_FALSE(back->heros(0).has_soldierlevel());
    // 0xFF can't occur in UTF-8. Writing replaces it with U+FFFD, the three bytes EF BF BD, so the
    // text stays valid and the rest of the token survives.
    r.set_token("bad \xFF byte");
    EXPECT_EQ(BattleResultJson::Read(BattleResultJson::Write(r))->token(), "bad \xEF\xBF\xBD byte");
    // A number beyond its field's range is refused, never cast.
    for (const char* bad : {"", "{", "[1,2]", "{\"battleType\":\"one\"}", "{\"waves\":[{\"events\":5}]}",
                            "{\"levelId\":1e10}", "{\"useTime\":2147483648}", "{\"bossTime\":1e300}",
                            "{\"waves\":{\"wave\":1}}", "{\"levelId\":3,\"levelIdSpecified\":1}"})
        EXPECT_FALSE(BattleResultJson::Read(bad)) << bad;
}

// Follows the save through four states: a first write, a leftover temporary file, a replaced file
// and a target that can't be replaced. Each file is read after StopBackgroundTask, which has to
// finish the queued writes first.
TEST_F(BattleResult, TheLocalFileIsReplacedWholeAndOnlyTheOwnerReadsIt) {
    BattleManager::Instance().StartBackgroundTask();
    startStage();
    auto& model = BattleServerModel::Instance();
    model.UseBattleEnergy();
    EXPECT_EQ(Sent<msg::CSUseBattleEnergy>().at(0).token(), "tok-0123456789");
    BattleManager::Instance().StopBackgroundTask();
    const auto file = folder / "BattleLog";
    const std::string first = readFile(file);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, model.battleResultStr);
    const auto perms = std::filesystem::status(file).permissions();
    // Masks out the owner's bits, so the check fails if the group or others hold even one right.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // A writer killed mid-save leaves its temporary file behind, never a torn BattleLog.
    { std::ofstream(folder / "BattleLog.tmp") << "{\"battleType\":1,\"tok"; }
    EXPECT_EQ(BattleResultJson::Read(readFile(file))->token(), "tok-0123456789");
    // Called once with no background task and once with one running. The file is looked at after
    // the second call, when the new token must be in it and the torn temporary file must be gone.
    model.OnSCResurrectBattle("tok-after-revive");
    BattleManager::Instance().StartBackgroundTask();
    model.OnSCResurrectBattle("tok-after-revive");
    BattleManager::Instance().StopBackgroundTask();
    EXPECT_EQ(BattleResultJson::Read(readFile(file))->token(), "tok-after-revive");
    EXPECT_FALSE(std::filesystem::exists(folder / "BattleLog.tmp"));

    // A save that cannot replace the file (a folder in its place) leaves no part of itself behind.
    std::filesystem::remove(file);
    // A folder with something in it can't be replaced by renaming a file over it, so the last step
    // of the save fails.
    std::filesystem::create_directories(file / "in the way");
    BattleManager::Instance().StartBackgroundTask();
    model.OnSCResurrectBattle("tok-in-the-way");
    BattleManager::Instance().StopBackgroundTask();
    EXPECT_FALSE(std::filesystem::exists(folder / "BattleLog.tmp"));
    std::filesystem::remove_all(file);
}

// A reset waits for the saves queued before it, each written where it was queued for; a model
// without its folder writes nothing anywhere (never relative to an empty path).
TEST_F(BattleResult, AResetFinishesTheQueuedSavesAndNoFolderMeansNoSave) {
    BattleManager::Instance().StartBackgroundTask();
    startStage();
    auto& model = BattleServerModel::Instance();
    model.UseBattleEnergy();
    // There is no StopBackgroundTask before the file is read, so ResetRun itself has to wait for
    // the queued save.
    model.ResetRun();
    const auto saved = BattleResultJson::Read(readFile(folder / "BattleLog"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->token(), "tok-0123456789");
    EXPECT_EQ(BattleManager::Instance().GetBackgroundTask(), nullptr);

    // The first save is removed so that a BattleLog found later could only come from the second
    // battle.
    std::filesystem::remove(folder / "BattleLog");
    model.AppPath.clear();
    BattleManager::Instance().IsInBattle = false;  // the first battle is over
    BattleManager::Instance().StartBackgroundTask();
    startStage();
    model.UseBattleEnergy();
    BattleManager::Instance().StopBackgroundTask();
    EXPECT_FALSE(std::filesystem::exists(folder / "BattleLog"));
    // An empty folder joined with "/BattleLog" would name a file at the root of the disk.
    EXPECT_FALSE(std::filesystem::exists("/BattleLog"));
    EXPECT_EQ(log.Count("BattleLog: no persistent data folder; the battle log is not saved"), 1);
    model.AppPath = folder.string();
}

TEST_F(BattleResult, ThePushedTokenPicksTheSavedRecord) {
    startStage("tok-0123456789");
    auto& model = BattleServerModel::Instance();
    model.SetBattleResultEvent(BattleEventType::ClickMatch, {1, 1});
    model.SaveBattleDataLocal(BattleResultJson::Write(*model.dBattleResult));

    model.SendBattleDataLocal("tok-ffffffffff-other");
    EXPECT_TRUE(sentMessages.empty());
    // The log shows the first four characters and the length of each token: 14 for the saved one
    // and 20 for the pushed one. The loop below checks that the hidden part appears in no line.
    EXPECT_EQ(log.Count("SendBattleDataLocal ：tok-…(14),tok-…(20)"), 1);
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("0123456789"), std::string::npos) << line;

    // "-1" matches whatever record is saved. Both the energy message and the result are sent again
    // from the file.
    model.SendBattleDataLocal("-1");
    ASSERT_EQ(Sent<msg::CSUseBattleEnergy>().size(), 1u);
    ASSERT_EQ(Sent<msg::CSBattleResult>().size(), 1u);
    EXPECT_EQ(Sent<msg::CSBattleResult>()[0].result().token(), "tok-0123456789");
    Frame(1.0, 40);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 1u);  // no re-send armed

    // A file that does not read back is skipped with a warning; a missing one silently.
    { std::ofstream(folder / "BattleLog") << "not json"; }
    model.SendBattleDataLocal("-1");
    EXPECT_EQ(log.Count("SendBattleDataLocal: the local battle log does not read back; skipped"), 1);
    std::filesystem::remove(folder / "BattleLog");
    model.SendBattleDataLocal("-1");
    // Still the one result from the good file: neither the unreadable nor the missing file sent
    // anything.
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 1u);
}

}  // namespace
