// The end of a battle: the end animation of its kind, the sent result, the end analytics, the
// month race's gem revive offer, and the restart.
#include <algorithm>
#include <utility>

#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "config/rules/LevelAnalytics.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Number.h"
#include "foundation/EventHelper.h"
#include "net/Net.h"
#include "net/NetServices.h"
#include "protocol/schema/battle.pb.h"
#include "state/StateHooks.h"
#include "ui/GameButton.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/Window_TokTwiceNotarizeScript.h"

namespace {
constexpr int kVictorySound = 4;
constexpr int kDefeatSound = 5;
// Only the first five prices of the list are ever offered.
constexpr std::size_t kMaxPriceIndex = 4;

// Empty pieces are kept and nothing is trimmed: "80,,120" gives "80", "" and "120", and an empty
// text gives one empty piece. The result therefore has at least one entry, and RevivePrice has to
// check the entry it picks.
std::vector<std::string> splitPrices(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}
}  // namespace

// Shuts the board, the timer and the subscriptions down first, then takes one of four routes:
// fled, titan, won or lost. A fled battle sends its result at once, with no animation and no stop
// notifications.
void BattleManager::finishBattle(bool isWin) {
    removeTimer();
    // BattleModel::nextWave closes a wave when the next one begins, so the wave in which the
    // battle ends has to be closed here.
    if (battleInfo) BattleServerModel::Instance().UpdateBattleWaveEnd(battleInfo->waveAmount);
    Match3Manager::isLocked = true;
    battleFinish = true;
    unsubscribe();
    const std::int32_t kind = battleScene ? battleScene->GetBattleType() : currentBattleType;
    if (isFledBattle) {
        FinishiBattleAnimFun(isWin);
        return;
    }
    // A titan battle plays the same ending whether it was won or lost; isWin travels on to the
    // sent result. This branch collects no end analytics.
    if (kind == BattleType::ALLIANCE_TITAN) {
        IsBattleEnd = true;
        GameButton::SoundManagerPlaySound(kVictorySound);
        MatchEffectManager::Current().ShowTitanAnim(
            [isWin] { BattleManager::Instance().FinishiBattleAnimFun(isWin); });
    } else if (isWin) {
        IsBattleEnd = true;
        GameButton::SoundManagerPlaySound(kVictorySound);
        MatchEffectManager::Current().ShowVictoryAnim([] { BattleManager::Instance().FinishiBattleAnimFun(true); });
        BattleEndDataCollection(true);
    } else {
        // The defeat is handed over as a closure because a month race may hold it back behind the
        // revive offer. IsBattleEnd is set inside it, so it stays untouched while the player is
        // still deciding.
        FinishBattle([] {
            BattleManager& self = BattleManager::Instance();
            self.IsBattleEnd = true;
            GameButton::SoundManagerPlaySound(kDefeatSound);
            MatchEffectManager::Current().ShowDefailAnim(
                [] { BattleManager::Instance().FinishiBattleAnimFun(false); });
        });
        // Runs as soon as FinishBattle returns, even with the offer still open.
        // BattleEndDataCollection records nothing for a month race, so an accepted revive leaves
        // no defeat record behind.
        BattleEndDataCollection(false);
    }
    NotificationManager::Instance().Notify("ApplicationCMD_STOP_PVP_BATTLE_UPDATE");
    NotificationManager::Instance().Notify("ApplicationCMD_STOP_TITAN_BATTLE_UPDATE");
}

void BattleManager::FinishiBattleAnimFun(bool isWin) {
    BattleServerModel::Instance().SendBattleResultEnd(true, isWin, SysModel::HighestCombo, BattleHooks::CurQuestId());
}

// Returns true when the offer was opened and the defeat is kept for later, false when the defeat
// was started at once.
bool BattleManager::FinishBattle(std::function<void()> defeat) {
    const std::int32_t kind = battleScene ? battleScene->GetBattleType() : currentBattleType;
    if (!isFledBattle && kind == BattleType::QUEST_MONTH_RACE) {
        // Without a price the offer cannot be made: the battle is lost as any other.
        if (const auto price = RevivePrice()) {
            WindowTokTwiceNotarize(*price, std::move(defeat));
            return true;
        }
    }
    EventHelper::Instance.Do(defeat);
    return false;
}

// Picks the price by the number of gem revives already made. With the list "10,20,30", no revive
// yet gives index 0 and the price 10; after five revives the index is min(5, 4, 2) = 2 and the
// price 30. A zero is accepted as a price.
std::optional<std::int32_t> BattleManager::RevivePrice() {
    if (costList.empty()) {
        // The split list is kept in costList, so the text is read once; while the constant is
        // missing, each call looks for it again.
        if (const auto text = ConfConstants::GetText("BATTLE_RELIVE_COST")) costList = splitPrices(*text);
    }
    if (costList.empty()) {
        engine::EngineLog::Warning("BATTLE_RELIVE_COST is missing: no gem revive is offered");
        return std::nullopt;
    }
    // A list shorter than five entries offers its last price from then on.
    const std::size_t index = std::min({static_cast<std::size_t>(std::max(GemReviveNum, 0)), kMaxPriceIndex,
                                        costList.size() - 1});
    const auto price = engine::TryParseInt(costList[index]);
    if (!price || *price < 0) {
        engine::EngineLog::Warning(
            engine::Format("BATTLE_RELIVE_COST entry {0} is not a price: '{1}'; no gem revive is offered", index,
                           costList[index]));
        return std::nullopt;
    }
    return price;
}

// The defeat waits in pendingDefeat_ while the windows are open. Declining runs it, confirming
// sends the request and leaves it waiting, and coming back from the shop or the confirm window
// shows this offer again.
void BattleManager::WindowTokTwiceNotarize(std::int32_t tokenNum, std::function<void()> defeat) {
    pendingDefeat_ = defeat;
    const auto declined = [] {
        StateHooks::HideWindow(WindowType::Window_TokTwiceNotarize);
        BattleManager::Instance().ReviveRefused();
    };
    // An empty pendingDefeat_ means that the offer has been settled meanwhile, by a revive or a
    // refusal, and then the window stays shut.
    const auto offerAgain = [tokenNum] {
        BattleManager& self = BattleManager::Instance();
        if (self.pendingDefeat_) self.WindowTokTwiceNotarize(tokenNum, self.pendingDefeat_);
    };
    Window_TokTwiceNotarizeScript::Param param;
    param.TitleID = "event_quest_defeated_title";
    param.InfoID = NetServices::GetLanguageText("event_quest_defeated_desc");
    param.CloseAc = declined;
    param.CancelAc = declined;
    param.NotarizeAc = [tokenNum, offerAgain] {
        Window_TwiceTokenConfirmScript::Param confirm;
        // Closing the confirm window leads back to the offer and does not count as a refusal.
        confirm.Action_Close = offerAgain;
        confirm.Action_Confirm = [] {
            StateHooks::HideWindow(WindowType::Window_TokTwiceNotarize);
            msg::CSResurrectBattle request;
            Functions::Net::Send(request, true);
        };
        confirm.NeedGemNum = tokenNum;
        StateHooks::ShowWindow(WindowType::Window_TwiceTokenConfirm, confirm);
    };
    param.NotarizeID = "battle_report_lose_btn_002";
    param.CancelID = "battle_report_lose_btn_001";
    param.TokenIcon = "icon_resource_gem";
    param.TokenNum = tokenNum;
    param.IsGoHeroList = false;
    param.ShopAc = [offerAgain] {
        Window_ShopScriptParam shop;
        shop.OpenShopType = OpenShopType::Gems1;
        shop.CloseCallBack = offerAgain;
        StateHooks::ShowWindow(WindowType::Window_Shop, shop);
    };
    StateHooks::ShowWindow(WindowType::Window_TokTwiceNotarize, param);
}

// The defeat is taken out and the member emptied before it runs, so a second close or cancel finds
// nothing and the defeat is not played twice. The explicit nullptr is needed because a moved-from
// std::function has no defined content.
void BattleManager::ReviveRefused() {
    if (!pendingDefeat_) return;
    auto defeat = std::move(pendingDefeat_);
    pendingDefeat_ = nullptr;
    EventHelper::Instance.Do(defeat);
}

void BattleManager::BattleEndDataCollection(bool isWin) {
    if (isFledBattle) return;
    const std::int32_t kind = battleScene ? battleScene->GetBattleType() : currentBattleType;
    const std::int32_t levelId = battleScene ? battleScene->GetLevelId() : 0;
    const std::int32_t revive = IsGemRevive ? 1 : 0;
    // For these two kinds the level id is looked up in ConfActiveInfo, not in ConfLevelInfo. A
    // month race leaves here without a record.
    if (kind == BattleType::QUEST_ACTIVITY_LEVEL || kind == BattleType::QUEST_MONTH_RACE) {
        const auto& row = ConfActiveInfo::Get(levelId);
        if (!row || kind != BattleType::QUEST_ACTIVITY_LEVEL) return;
        if (isWin) BattleHooks::VictoryQuestDataCollection(row->victoryQuestData, revive);
        else BattleHooks::FailedQuestDataCollection(row->failedQuestData, revive);
        return;
    }
    const auto& level = ConfLevelInfo::Get(levelId);
    if (!level) return;
    if (isWin) LevelAnalytics::VictoryMission(*level, IsGemRevive);
    else LevelAnalytics::FailedMission(*level, IsGemRevive);
}

void BattleManager::battleRestart(std::int32_t dropAmount, const std::string& battleToken) {
    subscribe();
    if (!battleInfo) return;
    // BattleModel::nextWave raises the count before it announces a wave, so 0 makes the next one
    // wave 1.
    battleInfo->waveAmount = 0;
    battleInfo->dropAmount = dropAmount;
    battleInfo->token = battleToken;
    battleFinish = false;
    battleInfo->clearTarget();
    battleInfo->clearEnemy();
    initHero();
    initItems();
    battleInfo->beginRound(true);
    battleInfo->endRoundNum = 0;
    if (battleInfo->battleType == BattleType::PVP) ++pvpBattleAmount;
}
