/*
 * Reports play, shop and loading moments as analytics events. A caller passes a number, the
 * matching event table supplies the key and type for it, and SDKManager::SendEvent gets both
 * together with a text body. Bodies are built in an EventBody, either by a builder that runs once
 * the row is found (Collect) or by the caller beforehand (Send), while CollectPlain passes on text
 * that is already finished. Player, castle and shop values are read through the hooks member while
 * a body is built, so they show the state at that moment. The two Install functions must run
 * before level and battle events can reach the collector.
 */
#include "shell/DataCollectionManager.h"

#include "battle/flow/BattleHooks.h"
#include "config/rules/LevelAnalytics.h"

#include "config/tables/ConfAllianceData.h"
#include "config/tables/ConfAttackEQuestData.h"
#include "config/tables/ConfAttackMissionData.h"
#include "config/tables/ConfAttackQuestData.h"
#include "config/tables/ConfBuildingUpgradeData.h"
#include "config/tables/ConfEQuestEnterBattle.h"
#include "config/tables/ConfEQuestFirstEnterBattle.h"
#include "config/tables/ConfEQuestFirstKillWave.h"
#include "config/tables/ConfEQuestKillWave.h"
#include "config/tables/ConfEnterEQuestData.h"
#include "config/tables/ConfEnterMissionData.h"
#include "config/tables/ConfEnterPayData.h"
#include "config/tables/ConfEnterQuestData.h"
#include "config/tables/ConfFailedEQuestData.h"
#include "config/tables/ConfFailedMissionData.h"
#include "config/tables/ConfFailedQuestData.h"
#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftBagBuy.h"
#include "config/tables/ConfInvitation.h"
#include "config/tables/ConfLevelEnterBattle.h"
#include "config/tables/ConfLevelFirstEnterBattle.h"
#include "config/tables/ConfLevelFirstKillWave.h"
#include "config/tables/ConfLevelKillWave.h"
#include "config/tables/ConfLoadData.h"
#include "config/tables/ConfMopubVideoAD.h"
#include "config/tables/ConfOrbexVideoAd.h"
#include "config/tables/ConfQuestEnterBattle.h"
#include "config/tables/ConfQuestFirstEnterBattle.h"
#include "config/tables/ConfQuestFirstKillWave.h"
#include "config/tables/ConfQuestKillWave.h"
#include "config/tables/ConfRaidData.h"
#include "config/tables/ConfRechargeData.h"
#include "config/tables/ConfSdkPayData.h"
#include "config/tables/ConfSell.h"
#include "config/tables/ConfSpecialSellBuy.h"
#include "config/tables/ConfSpecialSellShow.h"
#include "config/tables/ConfSummonData.h"
#include "config/tables/ConfTaskData.h"
#include "config/tables/ConfVictoryEQuestData.h"
#include "config/tables/ConfVictoryMissionData.h"
#include "config/tables/ConfVictoryQuestData.h"
#include "config/tables/ConfVideoAd.h"
#include "config/tables/ConfWinEQuestData.h"
#include "config/tables/ConfWinMissionData.h"
#include "config/tables/ConfWinQuestData.h"
#include "config/tables/ConfKey.h"
#include "engine/EngineLog.h"

// Name and value are both copied, so the views need not outlive the call. Writing a name twice
// replaces the value but leaves the property at its first position. The returned reference lets
// calls be chained, and the order of the chain is the order in the JSON.
EventBody& EventBody::Text(std::string_view name, std::string_view value) {
    object_[std::string(name)] = std::string(value);
    return *this;
}

// Writes a bare JSON number, unlike the integer overload of Text, which writes digits in quotes:
// Number("layout", 3) gives {"layout":3}, Text("wave", 3) gives {"wave":"3"}. Swapping one for the
// other changes the type the receiver sees.
EventBody& EventBody::Number(std::string_view name, std::int64_t value) {
    object_[std::string(name)] = value;
    return *this;
}

std::string EventBody::Dump() const {
    // An object without properties would dump as "{}". Events that have nothing to add rely on
    // this line to send an empty text instead.
    if (object_.empty()) return {};
    // Invalid UTF-8 from a player's text becomes U+FFFD rather than an exception mid-report.
    return object_.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

// The builder gets the empty body and the row, and returns whether to send. It runs only when the
// row exists and before this function returns, so it may capture the caller's locals by reference,
// and any side effect inside it (a log line, a captured variable) is skipped along with a missing
// row. These member templates are defined here and not in the header, so new uses of them belong
// in this file.
template <class Table, class Build>
void DataCollectionManager::Collect(std::int32_t sn, Build build) {
    const auto& row = Table::Get(sn);
    if (row == nullptr) return;
    EventBody body;
    // False drops the whole event; builders use it when a second table or a hook has no data for
    // them.
    if (!build(body, *row)) return;
    SDKManager::SendEvent(row->key, sn, row->type, body.Dump());
}

// The body is complete before the row is looked up, so this suits values that are already at hand.
// Binding to a temporary EventBody is fine, because the temporary lives until the call has ended.
template <class Table>
void DataCollectionManager::Send(std::int32_t sn, const EventBody& body) {
    CollectPlain<Table>(sn, body.Dump());
}

// The text goes out exactly as given, with no JSON check or escaping. Callers that pass a raw
// string are responsible for its format.
template <class Table>
void DataCollectionManager::CollectPlain(std::int32_t sn, std::string_view text) {
    const auto& row = Table::Get(sn);
    if (row == nullptr) return;
    SDKManager::SendEvent(row->key, sn, row->type, text);
}

// The table row chooses the name of the single property; the code fixes none.
template <class Table>
void DataCollectionManager::CollectRevive(std::int32_t sn, std::int32_t revive) {
    // With a row whose value1 is "revive", a revive of 1 becomes {"revive":"1"}. Changing that
    // column therefore renames the property in the sent event without any change here.
    Collect<Table>(sn, [&](EventBody& body, const Table& row) {
        body.Text(row.value1, revive);
        return true;
    });
}

template <class Table>
void DataCollectionManager::CollectRaceResult(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive,
                                              std::int32_t score, std::int32_t highscore) {
    // All four values go out as strings, in this order: level 7, revive 1, score 300 and highscore
    // 450 give {"levelDataSn":"7","revive":"1","score":"300","highscore":"450"}. The score is not
    // compared with the highscore.
    Send<Table>(sn, EventBody()
                        .Text("levelDataSn", levelDataSn)
                        .Text("revive", revive)
                        .Text("score", score)
                        .Text("highscore", highscore));
}

// Appends to whatever the caller has already written, so the place of this call within a builder
// decides where the six properties stand in the JSON.
void DataCollectionManager::AddPlayerState(EventBody& body) {
    // One call to the hook yields a copy, so level, both energies and gems come from the same
    // reading; castle level and chapter come from hooks of their own.
    const PlayerFacts player = hooks.PlayerModel();
    body.Text("playerLevel", player.Level)
        .Text("castleLevel", hooks.StrongholdLevel())
        .Text("pveRemainingEnergy", player.PveEnergy)
        .Text("pvpRemainingEnergy", player.RaidEnergy)
        .Text("normalMissionId", hooks.CurChapterId())
        .Text("primitiveDiamond", player.Gem);
}

// --- Loading funnel and platform entries ---

void DataCollectionManager::LoadDataCollection(std::int32_t sn, std::string_view res) {
    // Does its own lookup instead of using CollectPlain because the row itself is also needed by
    // SDKLouDou, which runs before the event is sent. Without a row neither call is made.
    const auto& row = ConfLoadData::Get(sn);
    if (row == nullptr) return;
    SDKManager::SDKLouDou(*row);
    SDKManager::SendEvent(row->key, sn, row->type, res);
}

void DataCollectionManager::LoadSdkPayData(std::int32_t sn, std::string_view guid, std::string_view status) {
    // Two numbers carry properties: 330001 the payId alone, 330002 the payId and then the status.
    // Any other number that has a row is still reported, with an empty text as its body.
    Collect<ConfSdkPayData>(sn, [&](EventBody& body, const ConfSdkPayData&) {
        if (sn == 330001) body.Text("payId", guid);
        if (sn == 330002) body.Text("payId", guid).Text("status", status);
        return true;
    });
}

std::string DataCollectionManager::SdkPayStatus(std::int32_t ret) {
    const char* key = nullptr;
    // Codes 0 and those outside 0 to 5 return fixed, untranslated words at once. The rest only
    // pick a text key, so key is never null after the switch; 4 and 5 share one text.
    switch (ret) {
        case 0: return "success";
        case 1: key = "sell_error_001"; break;
        case 2: key = "sell_error_002"; break;
        case 3: key = "shop_recharge_not_open"; break;
        case 4:
        case 5: key = "sell_error_003"; break;
        default: return "failed";
    }
    // The hook is called before its installation is tested, so even an uninstalled hook sees the
    // call. Its result is then replaced by the English text from the key table; code 3, for
    // instance, yields the English entry of shop_recharge_not_open.
    std::string text = hooks.GetLanguageText(key);
    if (!hooks.GetLanguageText.IsInstalled()) text = ConfKey::GetText(key, "English");
    return text;
}

void DataCollectionManager::LoadInviteCollection(std::int32_t sn, std::string_view inviteCode,
                                                 std::string_view playerLevel, std::string_view errorCode) {
    // The level is text supplied by the caller, not read from the player hook. Numbers outside the
    // list below go out with an empty body as long as they have a row.
    Collect<ConfInvitation>(sn, [&](EventBody& body, const ConfInvitation&) {
        if (sn == 430005 || sn == 430007 || sn == 430009 || sn == 430010 || sn == 430011)
            body.Text("inviteCode", inviteCode).Text("playerLevel", playerLevel);
        // 430010 is also in the list above, so its body holds three properties: inviteCode,
        // playerLevel and, last, errorCode. For the other numbers the errorCode argument is
        // ignored.
        if (sn == 430010) body.Text("errorCode", errorCode);
        return true;
    });
}

void DataCollectionManager::LoadFbAdCollection(std::int32_t sn, std::string_view res) {
    // res is the entire body, not a value inside one, so the caller has to hand over the finished
    // text.
    CollectPlain<ConfVideoAd>(sn, res);
}

void DataCollectionManager::LoadOrbexAdCollection(std::int32_t sn, std::string_view res) {
    CollectPlain<ConfOrbexVideoAd>(sn, res);
}

void DataCollectionManager::LoadMopubCollection(std::int32_t sn, std::string_view res, std::string_view error) {
    // Here, unlike in the two ad reports above, res is wrapped as the adid property, whatever the
    // number. The error text is used for 460008 alone and dropped otherwise.
    Collect<ConfMopubVideoAD>(sn, [&](EventBody& body, const ConfMopubVideoAD&) {
        body.Text("adid", res);
        if (sn == 460008) body.Text("reason", error);
        return true;
    });
}

void DataCollectionManager::EnterPayDataCollection(std::int32_t sn, std::string_view id, std::string_view iapName) {
    Collect<ConfEnterPayData>(sn, [&](EventBody& body, const ConfEnterPayData&) {
        // The same id is published under a name that depends on the entry point: "12" with 50101
        // gives {"clickRechargeId":"12"}, with 50301 {"clickItemId":"12"}. iapName matters to
        // 50501 only. A number without a case is still sent, with an empty body.
        switch (sn) {
            case 50101: body.Text("clickRechargeId", id); break;
            case 50201: body.Text("clickShopId", id); break;
            case 50301: body.Text("clickItemId", id); break;
            case 50401: body.Text("giftBagId", id); break;
            case 50501: body.Text("vipSn", id).Text("IAP", iapName); break;
            default: break;
        }
        // Logged from inside the builder, so a number without a row leaves no log line either.
        engine::EngineLog::Log("付费入口统计上报sn:" + std::to_string(sn) + " " + body.Dump());
        return true;
    });
}

// --- Offers, bags and purchases ---

void DataCollectionManager::SpecialSellShowCollection(std::int32_t sn, bool push, bool clickIcon, bool clickClose,
                                                      bool clickBuy, bool sellComplete) {
    // Two numbers are in play: the event row is the fixed kSpecialSellShowSn, while sn names the
    // offer in ConfSell. An offer without a row there, or without a product id, sends nothing.
    Collect<ConfSpecialSellShow>(kSpecialSellShowSn, [&](EventBody& body, const ConfSpecialSellShow&) {
        const auto& sell = ConfSell::Get(sn);
        if (sell == nullptr) return false;
        const auto productId = hooks.GetShopGemsItemProductId(sn);
        if (!productId) return false;
        // The flags are sent as the strings "1" and "0", not as JSON booleans: push on and
        // clickBuy off give "push":"1" and "clickBuy":"0". Among the properties below only layout
        // is an unquoted number.
        const auto flag = [](bool on) { return on ? "1" : "0"; };
        body.Text("giftType", sell->dataSellType)
            .Text("giftName", sell->dataSellName)
            .Text("iap", *productId)
            .Number("layout", sell->layout)
            .Text("push", flag(push))
            .Text("iconName", sell->mainIcon)
            .Text("clickIcon", flag(clickIcon))
            .Text("clickClose", flag(clickClose))
            .Text("clickBuy", flag(clickBuy))
            .Text("sellComplete", flag(sellComplete));
        return true;
    });
}

void DataCollectionManager::SpecialSellBuyCollection(std::int32_t sn) {
    // Has the same two conditions as the show event, so a purchase is reported only for an offer
    // with both a ConfSell row and a product id. The offer's properties come first, then the
    // player state, then landTime as a number.
    Collect<ConfSpecialSellBuy>(kSpecialSellBuySn, [&](EventBody& body, const ConfSpecialSellBuy&) {
        const auto& sell = ConfSell::Get(sn);
        if (sell == nullptr) return false;
        const auto productId = hooks.GetShopGemsItemProductId(sn);
        if (!productId) return false;
        body.Text("giftType", sell->dataSellType).Text("giftName", sell->dataSellName).Text("iap", *productId);
        AddPlayerState(body);
        body.Number("landTime", hooks.GetOnLineTime());
        return true;
    });
}

void DataCollectionManager::GiftBagBuyCollection(std::int32_t sn) {
    // Declared outside the builder because the row found there is needed again after Collect
    // returns, for the currency report. Holding the RowPtr here keeps one lookup for both reports.
    ConfGiftBag::RowPtr bag;
    Collect<ConfGiftBagBuy>(kGiftBagBuySn, [&](EventBody& body, const ConfGiftBagBuy&) {
        bag = ConfGiftBag::Get(sn);
        if (bag == nullptr) return false;
        body.Text("giftType", bag->dataGiftType).Text("giftName", bag->dataGiftName).Text("giftId", sn);
        AddPlayerState(body);
        body.Number("landTime", hooks.GetOnLineTime());
        engine::EngineLog::Log("商城钻石礼包购买场景事件:" + std::to_string(sn) + " " + body.Dump());
        return true;
    });
    // bag is null in two cases: the gift bag has no row, or the event row kGiftBagBuySn is missing
    // and the builder never ran. Either way the currency change is not reported, so the second
    // report depends on the first table as well.
    if (bag == nullptr) return;
    // The list is flat, names and values in turn, so entries must be added or removed in pairs.
    // The amount is reported negated: a number of 300 gives "-300". Widening to 64 bits before the
    // minus keeps the negation of the smallest 32-bit value from overflowing.
    SDKManager::CurrencyChange(std::vector<std::string>{"giftId", std::to_string(sn), "giftName", bag->name,
                                                        "changeValue", std::to_string(-std::int64_t{bag->number}),
                                                        "title", "diamondGift"});
}

void DataCollectionManager::RechargeCollection(std::int32_t sn, std::int64_t rechargeDiamond) {
    // Shares ConfRechargeData with the VIP variant below; the two bodies differ only in the last
    // property, rechargeDiamond here and vipSn there. The caller has to pair the number with the
    // right method, as neither checks it.
    Collect<ConfRechargeData>(sn, [&](EventBody& body, const ConfRechargeData&) {
        AddPlayerState(body);
        body.Text("rechargeDiamond", rechargeDiamond);
        return true;
    });
}

void DataCollectionManager::RechargeVipCollection(std::int32_t sn, std::int32_t vipSn) {
    Collect<ConfRechargeData>(sn, [&](EventBody& body, const ConfRechargeData&) {
        AddPlayerState(body);
        body.Text("vipSn", vipSn);
        return true;
    });
}

// --- Campaign levels ---

void DataCollectionManager::InstallLevelAnalytics() {
    // The handler captures nothing and asks for Instance() at each event.
    LevelAnalytics::DataCollectionManagerSend().Install([](const LevelAnalytics::Event& e) {
        auto& dcm = Instance();
        // Both values are optional in the event, and an absent one is reported as 0 rather than
        // left out: a KillWave event without a wave sends {"wave":"0"}. Revive is reduced to 1 or
        // 0 here, and is used by the win, victory and failed cases alone.
        const std::int32_t revive = e.gemRevive.value_or(false) ? 1 : 0;
        const std::int32_t wave = e.wave.value_or(0);
        using Kind = LevelAnalytics::Kind;
        // There is no default, so a Kind added to LevelAnalytics is silently unreported until it
        // gets a case here.
        switch (e.kind) {
            case Kind::EnterMission: dcm.EnterMissionCollection(e.sn); break;
            case Kind::AttackMission: dcm.AttackMissionCollection(e.sn); break;
            case Kind::WinMission: dcm.WinMissionDataCollection(e.sn, revive); break;
            case Kind::VictoryMission: dcm.VictoryMissionDataCollection(e.sn, revive); break;
            case Kind::FailedMission: dcm.FailedMissionDataCollection(e.sn, revive); break;
            case Kind::FirstEnterBattle: dcm.FirstEnterBattleCollection(e.sn); break;
            case Kind::EnterBattle: dcm.EnterBattleCollection(e.sn); break;
            case Kind::FirstKillWave: dcm.FirstKillWaveCollection(e.sn, wave); break;
            case Kind::KillWave: dcm.KillWaveCollection(e.sn, wave); break;
        }
    });
}

// Each handler passes its arguments on in the order received. They are all std::int32_t, so the
// compiler will not notice two that are swapped: for the EQuest results the order is event number,
// level, revive, score, highscore (called top here). The plain quest hooks have no level argument.
void DataCollectionManager::InstallBattleAnalytics() {
    BattleHooks::WinQuestDataCollection.Install([](std::int32_t sn, std::int32_t revive) {
        Instance().WinQuestDataCollection(sn, revive);
    });
    BattleHooks::VictoryQuestDataCollection.Install([](std::int32_t sn, std::int32_t revive) {
        Instance().VictoryQuestDataCollection(sn, revive);
    });
    BattleHooks::FailedQuestDataCollection.Install([](std::int32_t sn, std::int32_t revive) {
        Instance().FailedQuestDataCollection(sn, revive);
    });
    BattleHooks::WinEQuestDataCollection.Install([](std::int32_t sn, std::int32_t level, std::int32_t revive,
                                                    std::int32_t score, std::int32_t top) {
        Instance().WinEQuestDataCollection(sn, level, revive, score, top);
    });
    BattleHooks::VictoryEQuestDataCollection.Install([](std::int32_t sn, std::int32_t level, std::int32_t revive,
                                                        std::int32_t score, std::int32_t top) {
        Instance().VictoryEQuestDataCollection(sn, level, revive, score, top);
    });
    BattleHooks::FailedEQuestDataCollection.Install([](std::int32_t sn, std::int32_t level, std::int32_t revive,
                                                       std::int32_t score, std::int32_t top) {
        Instance().FailedEQuestDataCollection(sn, level, revive, score, top);
    });
    BattleHooks::QuestFirstEnterBattleCollection.Install([](std::int32_t sn) { Instance().QuestFirstEnterBattleCollection(sn); });
    BattleHooks::QuestEnterBattleCollection.Install([](std::int32_t sn) { Instance().QuestEnterBattleCollection(sn); });
    BattleHooks::FirstQuestFirstKillWave.Install(
        [](std::int32_t sn, std::int32_t wave) { Instance().FirstQuestFirstKillWave(sn, wave); });
    BattleHooks::QuestKillWaveCollection.Install(
        [](std::int32_t sn, std::int32_t wave) { Instance().QuestKillWaveCollection(sn, wave); });
    BattleHooks::EQuestFirstEnterBattleCollection.Install(
        [](std::int32_t sn, std::int32_t level) { Instance().EQuestFirstEnterBattleCollection(sn, level); });
    BattleHooks::EQuestEnterBattleCollection.Install(
        [](std::int32_t sn, std::int32_t level) { Instance().EQuestEnterBattleCollection(sn, level); });
    BattleHooks::EQuestFirstKillWaveCollection.Install([](std::int32_t sn, std::int32_t level, std::int32_t wave) {
        Instance().EQuestFirstKillWaveCollection(sn, level, wave);
    });
    BattleHooks::EQuestKillWaveCollection.Install([](std::int32_t sn, std::int32_t level, std::int32_t wave) {
        Instance().EQuestKillWaveCollection(sn, level, wave);
    });
}

// An empty body is sent as an empty text, so the row's key and type and the number itself carry
// all the information.
void DataCollectionManager::EnterMissionCollection(std::int32_t sn) { Send<ConfEnterMissionData>(sn, EventBody()); }
void DataCollectionManager::AttackMissionCollection(std::int32_t sn) { Send<ConfAttackMissionData>(sn, EventBody()); }
// Nothing here tests whether this is the first time. The caller decides by choosing this method or
// EnterBattleCollection, and the choice only changes the table the row is taken from.
void DataCollectionManager::FirstEnterBattleCollection(std::int32_t sn) {
    Send<ConfLevelFirstEnterBattle>(sn, EventBody());
}
void DataCollectionManager::EnterBattleCollection(std::int32_t sn) { Send<ConfLevelEnterBattle>(sn, EventBody()); }

// The wave goes out as a string, so wave 3 becomes {"wave":"3"}. As with entering battle, the
// caller decides what counts as a first kill.
void DataCollectionManager::FirstKillWaveCollection(std::int32_t sn, std::int32_t wave) {
    Send<ConfLevelFirstKillWave>(sn, EventBody().Text("wave", wave));
}
void DataCollectionManager::KillWaveCollection(std::int32_t sn, std::int32_t wave) {
    Send<ConfLevelKillWave>(sn, EventBody().Text("wave", wave));
}
// The win, victory and failed reports are alike except for their table, and each table's value1
// column names the revive property. Property names can therefore differ from one outcome or level
// to another.
void DataCollectionManager::WinMissionDataCollection(std::int32_t sn, std::int32_t revive) {
    CollectRevive<ConfWinMissionData>(sn, revive);
}
void DataCollectionManager::VictoryMissionDataCollection(std::int32_t sn, std::int32_t revive) {
    CollectRevive<ConfVictoryMissionData>(sn, revive);
}
void DataCollectionManager::FailedMissionDataCollection(std::int32_t sn, std::int32_t revive) {
    CollectRevive<ConfFailedMissionData>(sn, revive);
}

// --- Activity quest levels ---

void DataCollectionManager::EnterQuestCollection(std::int32_t sn) { Send<ConfEnterQuestData>(sn, EventBody()); }
void DataCollectionManager::AttackQuestCollection(std::int32_t sn) { Send<ConfAttackQuestData>(sn, EventBody()); }
void DataCollectionManager::QuestFirstEnterBattleCollection(std::int32_t sn) {
    Send<ConfQuestFirstEnterBattle>(sn, EventBody());
}
void DataCollectionManager::QuestEnterBattleCollection(std::int32_t sn) { Send<ConfQuestEnterBattle>(sn, EventBody()); }
// The quest counterpart of FirstKillWaveCollection, with the same body but a row from the quest
// table.
void DataCollectionManager::FirstQuestFirstKillWave(std::int32_t sn, std::int32_t wave) {
    Send<ConfQuestFirstKillWave>(sn, EventBody().Text("wave", wave));
}
void DataCollectionManager::QuestKillWaveCollection(std::int32_t sn, std::int32_t wave) {
    Send<ConfQuestKillWave>(sn, EventBody().Text("wave", wave));
}
// The revive value comes straight from the battle hook and is sent unchanged; only the campaign
// route reduces it to 0 or 1 beforehand.
void DataCollectionManager::WinQuestDataCollection(std::int32_t sn, std::int32_t revive) {
    CollectRevive<ConfWinQuestData>(sn, revive);
}
void DataCollectionManager::VictoryQuestDataCollection(std::int32_t sn, std::int32_t revive) {
    CollectRevive<ConfVictoryQuestData>(sn, revive);
}
void DataCollectionManager::FailedQuestDataCollection(std::int32_t sn, std::int32_t revive) {
    CollectRevive<ConfFailedQuestData>(sn, revive);
}

// --- Month race levels ---

void DataCollectionManager::EnterEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn) {
    // sn alone selects the event row. levelDataSn is never looked up, it only travels in the body,
    // and this holds for all the race reports below.
    Send<ConfEnterEQuestData>(sn, EventBody().Text("levelDataSn", levelDataSn));
}
void DataCollectionManager::AttackEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn) {
    Send<ConfAttackEQuestData>(sn, EventBody().Text("levelDataSn", levelDataSn));
}
void DataCollectionManager::EQuestFirstEnterBattleCollection(std::int32_t sn, std::int32_t levelDataSn) {
    Send<ConfEQuestFirstEnterBattle>(sn, EventBody().Text("levelDataSn", levelDataSn));
}
void DataCollectionManager::EQuestEnterBattleCollection(std::int32_t sn, std::int32_t levelDataSn) {
    Send<ConfEQuestEnterBattle>(sn, EventBody().Text("levelDataSn", levelDataSn));
}
void DataCollectionManager::EQuestFirstKillWaveCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t wave) {
    // levelDataSn comes before wave in the JSON: level 7 and wave 2 give
    // {"levelDataSn":"7","wave":"2"}.
    Send<ConfEQuestFirstKillWave>(sn, EventBody().Text("levelDataSn", levelDataSn).Text("wave", wave));
}
void DataCollectionManager::EQuestKillWaveCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t wave) {
    Send<ConfEQuestKillWave>(sn, EventBody().Text("levelDataSn", levelDataSn).Text("wave", wave));
}
// Unlike the campaign and quest results, the race results use property names fixed in code, so no
// value1 column is read for them.
void DataCollectionManager::WinEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive,
                                                    std::int32_t score, std::int32_t highscore) {
    CollectRaceResult<ConfWinEQuestData>(sn, levelDataSn, revive, score, highscore);
}
void DataCollectionManager::VictoryEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive,
                                                        std::int32_t score, std::int32_t highscore) {
    CollectRaceResult<ConfVictoryEQuestData>(sn, levelDataSn, revive, score, highscore);
}
void DataCollectionManager::FailedEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive,
                                                       std::int32_t score, std::int32_t highscore) {
    CollectRaceResult<ConfFailedEQuestData>(sn, levelDataSn, revive, score, highscore);
}

// --- Other features ---

void DataCollectionManager::TaskDataCollection(std::int32_t sn, std::string_view taskId) {
    Collect<ConfTaskData>(sn, [&](EventBody& body, const ConfTaskData&) {
        // The number selects the property name for the same taskId: 60100 and 60101 for box tasks,
        // 60200 and 60201 for missions. Any other number with a row sends an empty body.
        switch (sn) {
            case 60100: body.Text("completeBoxTaskId", taskId); break;
            case 60101: body.Text("collectBoxTaskId", taskId); break;
            case 60200: body.Text("completeMissionId", taskId); break;
            case 60201: body.Text("collectMissionId", taskId); break;
            default: break;
        }
        return true;
    });
}

void DataCollectionManager::SummonDataCollection(std::int32_t sn, std::int32_t summonSn, std::int32_t summonGroupId,
                                                 std::int32_t summonTroopGroupId, std::int32_t summonDiamondOrToken,
                                                 std::int32_t summonGuide, std::int32_t summonSpecialWeigh) {
    // SummonDataSn in the header yields the row numbers for this table, for example 80000 + 100 ×
    // 3 + 1 = 80301 for priority 3. diamondBalance is read from the player hook during this call,
    // so whether it already reflects the cost of the summon depends on when the caller reports.
    Collect<ConfSummonData>(sn, [&](EventBody& body, const ConfSummonData&) {
        body.Text("summonSn", summonSn)
            .Text("summonGroupId", summonGroupId)
            .Text("summonTroopGroupId", summonTroopGroupId)
            .Text("summonDiamondOrToken", summonDiamondOrToken)
            .Text("summonGuide", summonGuide)
            .Text("summonSpecialWeigh", summonSpecialWeigh)
            .Text("diamondBalance", hooks.PlayerModel().Gem);
        return true;
    });
}

void DataCollectionManager::RaidDataCollection(std::int32_t sn, const RaidTrophies& raid) {
    // All nine members are written every time, so one the caller left unset appears as "0" and
    // cannot be told from a real zero.
    Collect<ConfRaidData>(sn, [&](EventBody& body, const ConfRaidData&) {
        body.Text("attackPlayerPrimitiveTrophy", raid.attackPlayerPrimitiveTrophy)
            .Text("attackPlayerChangedTrophy", raid.attackPlayerChangedTrophy)
            .Text("attackPlayerPrimitiveRank", raid.attackPlayerPrimitiveRank)
            .Text("attackPlayerChangedRank", raid.attackPlayerChangedRank)
            .Text("attackedPlayerPrimitiveTrophy", raid.attackedPlayerPrimitiveTrophy)
            .Text("attackedPlayerChangedTrophy", raid.attackedPlayerChangedTrophy)
            .Text("attackedPlayerPrimitiveRank", raid.attackedPlayerPrimitiveRank)
            .Text("attackedPlayerChangedRank", raid.attackedPlayerChangedRank)
            .Text("battleResult", raid.battleResult);
        return true;
    });
}

void DataCollectionManager::AllianceDataCollection() {
    Collect<ConfAllianceData>(kAllianceDataSn, [&](EventBody& body, const ConfAllianceData&) {
        // Does not use AddPlayerState because the body differs: there is no playerLevel, the gems
        // are called diamondBalance instead of primitiveDiamond, and normalMissionProcess holds a
        // level count where the other has the current chapter id.
        const PlayerFacts player = hooks.PlayerModel();
        body.Text("castleLevel", hooks.StrongholdLevel())
            .Text("pveRemainingEnergy", player.PveEnergy)
            .Text("pvpRemainingEnergy", player.RaidEnergy)
            .Text("normalMissionProcess", hooks.PassNomalLevelCount())
            .Text("diamondBalance", player.Gem);
        return true;
    });
}

void DataCollectionManager::BuildingUpgradeDataCollection(std::int32_t castlePrimitiveLevel,
                                                          std::int32_t castleChangedLevel) {
    // Both levels are sent as given, without a check that they differ: 4 and 5 give
    // {"castlePrimitiveLevel":"4","castleChangedLevel":"5"}. The row number is fixed, so every
    // upgrade is reported under the same key.
    Collect<ConfBuildingUpgradeData>(kBuildingUpgradeSn, [&](EventBody& body, const ConfBuildingUpgradeData&) {
        body.Text("castlePrimitiveLevel", castlePrimitiveLevel).Text("castleChangedLevel", castleChangedLevel);
        return true;
    });
}
