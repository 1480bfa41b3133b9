/*
 * Shows one battle log entry as a list row and opens further windows from it. GetLogItem creates
 * the row from a template, InitUI fills it, and the two click handlers later use the entry and
 * origin that InitUI stored. A row can be filled again with another entry, so InitUI first resets
 * what the previous one may have left. The revenge button appears only for a lost raid defence,
 * and a click on the row itself opens the other player's information.
 */
#include "features/raids/PvpBattleLogItemScript.h"

#include <any>

#include "config/tables/ConfRaidRank.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "features/viewparts/ViewElements.h"
#include "features/FeatureText.h"
#include "foundation/TimeHelper.h"
#include "ui/CommonUtil.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr std::int32_t kRaid = 1, kStage = 2;
const engine::Color kWinNumbers{0, 1, 0, 1};
const engine::Color kLossNumbers{1, 161 / 255.0f, 165 / 255.0f, 1};

// The description line of an entry, empty when the row shows none (a lost defence shows revenge).
const char* Description(const msg::DBattleLog& log) {
    // Attacks have a line whether won or lost, and so do stage defences. A raid defence has one
    // only when it was won.
    if (log.isattacker()) return log.type() == kStage ? "raid_land_report_desc_005" : "raid_land_report_desc_003";
    if (log.type() == kStage) return "raid_land_report_desc_006";
    if (log.type() == kRaid && log.iswin()) return "raid_land_report_desc_004";
    return "";
}
}  // namespace

PvpBattleLogItemScript* PvpBattleLogItemScript::GetLogItem(engine::SceneObject* parent, const std::string& templateName) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templateName));
    // Gives null when the template does not load or no child is made, so callers must check the
    // result.
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* row = root->GetComponent<PvpBattleLogItemScript>();
    // A template may already carry the script, and a second copy would give the row two sets of
    // state.
    if (!row) row = root->AddComponent<PvpBattleLogItemScript>();
    row->bind();
    return row;
}

void PvpBattleLogItemScript::bind() {
    // Both GetLogItem and InitUI call bind. The flag keeps the row's listener single, so one click
    // opens one profile.
    if (bound_) return;
    bound_ = true;
    // The row itself is a button under its revenge button, so a click outside the revenge opens the profile.
    if (auto* row = gameObject().GetComponent<GameButton>()) row->onEnableClick().AddListener([this] { OnPointerClick(); });
}

void PvpBattleLogItemScript::InitUI(const msg::DBattleLog& log, PvpLogTypeFrom from) {
    bind();
    engine::SceneObject* self = &gameObject();
    using hero_view::Find;
    auto* revenge = Find<GameButton>(self, "gameButton_Revenge");
    hero_view::Show(revenge, false);
    // An earlier entry without revenge left may have disabled the button, so it is enabled again
    // before the new entry decides.
    if (revenge) revenge->SetButtonEnable(true);
    hero_view::Show(Find(self, "alliance"), false);
    CommonUtil::SetPlayerMedalImg(Find<engine::Image>(self, "icon_bg/medalLv"), ConfRaidRank::CalculateMedalLv(log.targetmedal()));
    // The entry is stored in the row because the click handlers run long after this call has
    // returned.
    log_ = log;
    targetId_ = log.targetid();
    isRobot_ = log.isrobot();
    pvpLogTypeFrom_ = from;
    if (auto* name = Find<engine::Text>(self, "name")) {
        name->set_text(log.targetname());
        // The length is taken in UTF-16 units, so a name in a multi-byte script is not counted by
        // its bytes. At 20 units the font size is 46, from 21 on it is 40.
        name->set_fontSize(engine::Utf8::ToUtf16(log.targetname()).size() >= 21 ? 40 : 46);
    }
    CommonUtil::SetPlayerBg(Find<engine::Image>(self, "icon_bg/bg"), log.avatarinfo());
    CommonUtil::SetPlayerPin(Find<engine::Image>(self, "icon_bg/icon/pin"), log.avatarinfo());
    if (auto* head = Find<engine::Image>(self, "icon_bg/icon")) head->set_sprite(CommonUtil::GetPlayerIcon(log.imageid()));
    hero_view::SetText(Find<engine::Text>(self, "time"), TimeHelper::GetDateText3(TimeHelper::JavaLongTimeToDateTime(log.createtime())));
    hero_view::Show(Find(self, "win_bg"), log.iswin());
    hero_view::Show(Find(self, "lose_bg"), !log.iswin());
    hero_view::SetText(Find<engine::Text>(self, "result"), feature_text::Lang(log.iswin() ? "raid_land_report_desc_002" : "raid_land_report_desc_001"));
    auto* iron = Find<engine::Text>(self, "Rect_Iron/num");
    auto* food = Find<engine::Text>(self, "Rect_Food/num");
    auto* medal = Find<engine::Text>(self, "Rect_Cup/num");
    // A win puts its amounts through a language text, while a loss prints the number as it came. A
    // loss of 0 trophies is the exception and uses a text of its own.
    if (log.iswin()) {
        hero_view::SetText(iron, feature_text::Lang("raid_battle_report_desc_002", log.ironchange()));
        hero_view::SetText(food, feature_text::Lang("raid_battle_report_desc_002", log.foodchange()));
        hero_view::SetText(medal, feature_text::Lang("raid_battle_report_desc_002", log.medalchange()));
    } else {
        hero_view::SetText(iron, std::to_string(log.ironchange()));
        hero_view::SetText(food, std::to_string(log.foodchange()));
        hero_view::SetText(medal, log.medalchange() != 0 ? std::to_string(log.medalchange()) : feature_text::Lang("raid_battle_report_desc_003", "0"));
    }
    for (engine::Text* number : {iron, food, medal})
        if (number) number->set_color(log.iswin() ? kWinNumbers : kLossNumbers);
    // Food and iron disappear when nothing changed, but the trophy figure stays even at 0.
    hero_view::Show(Find(self, "Rect_Food"), log.foodchange() != 0);
    hero_view::Show(Find(self, "Rect_Iron"), log.ironchange() != 0);
    const std::string description = Description(log);
    if (!description.empty()) {
        hero_view::Show(Find(self, "alliance"), true);
        hero_view::SetText(Find<engine::Text>(self, "alliance"), feature_text::Lang(description));
        // The row shows either a description or the revenge button, so an entry with a description
        // ends here with revenge still hidden.
        return;
    }
    // Of the entries without a description, those of a type other than raid or stage stop here,
    // which leaves the lost raid defence.
    if (log.isattacker() || log.type() != kRaid || log.iswin()) return;
    hero_view::Show(revenge, true);
    if (!revenge) return;
    // InitUI may run again on this row, and without the removal one click would start revenge once
    // for each earlier fill.
    revenge->onEnableClick().RemoveAllListeners();
    // With no revenge left the button stays visible but cannot be used.
    if (log.revengeamount() >= 1) revenge->onEnableClick().AddListener([this] { onRevenge(); });
    else revenge->SetButtonEnable(false);
}

void PvpBattleLogItemScript::onRevenge() {
    raid_params::ReadyToBattle param;
    param.logId = log_.id();
    // The ready window has to know which list the row came from. A row from any other origin
    // returns before the window opens.
    if (pvpLogTypeFrom_ == PvpLogTypeFrom::RaidEnemy) param.OpenRaidReadyToBattleType = OpenRaidReadyToBattleType::FromRaidEnemy;
    else if (pvpLogTypeFrom_ == PvpLogTypeFrom::WatchTower) param.OpenRaidReadyToBattleType = OpenRaidReadyToBattleType::FromWatchTower;
    else return;
    UITwoManager::ShowWindow(WindowType::WINDOW_RAIDSREADYTOBATTLE, std::any(param));
    engine::EngineLog::Log("log id===========" + std::to_string(log_.id()) + "=====targetId========" + std::to_string(log_.targetid()));
}

void PvpBattleLogItemScript::OnPointerClick() {
    // The profile needs only the id and the robot flag, so it works for every entry, whatever its
    // type or result.
    raid_params::PlayerInfo who;
    who.targetId = targetId_;
    who.isRobot = isRobot_;
    who.OpenRaidPlayerInfoType = OpenRaidPlayerInfoType::FromReadyToBattle;
    UITwoManager::ShowWindow(WindowType::WINDOW_PLAYERINFO, std::any(who));
}
