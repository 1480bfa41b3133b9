/*
 * Fills the list of raids made on the player at each opening and sums what they did to the
 * trophies. OnOpen copies the logs out of BattleLogModel, asks for one row per log and turns the
 * total into a figure, a colour and a note. OnClose has the message queue checked with this
 * window's Id.
 */
#include "features/raids/Window_EnemyRaidScript.h"

#include "config/rules/RuleMath.h"
#include "engine/SceneObject.h"
#include "features/raids/BattleLogModel.h"
#include "features/raids/PvpBattleLogItemScript.h"
#include "foundation/OrbexUtil.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

namespace {
const engine::Color kMedalWon{110 / 255.0f, 249 / 255.0f, 124 / 255.0f, 1};
const engine::Color kMedalLost{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1};
const char* kList = "ScrollView/Content";
}  // namespace

void Window_EnemyRaidScript::OnInit() {
    OnClick(Bind<GameButton>("gameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("gameButton_Next"), [] { UITwoManager::HideWindow(Id); });
}

void Window_EnemyRaidScript::OnOpen() {
    DialogWindow::OnOpen();
    dBattleLogList_.clear();
    for (const auto& [id, log] : BattleLogModel::Instance().enemyRaidlogs) dBattleLogList_.push_back(log);
    engine::SceneObject* list = Bind(kList);
    // Rows of an earlier opening must go first, or they would stand beside the new ones.
    OrbexUtil::DestoryAllChild(list ? &list->transform() : nullptr);
    // Summed in 64 bits and held within the int it is shown as: many raids at the int's top overflow.
    std::int64_t lost = 0;
    for (const msg::DBattleLog& log : dBattleLogList_) {
        if (auto* row = PvpBattleLogItemScript::GetLogItem(list, PvpBattleLogItemScript::TemplateName))
            row->InitUI(log, PvpLogTypeFrom::RaidEnemy);
        lost += log.medalchange();
    }
    // A plus is a gain, whatever the name says: changes of +12 and -30 give -18, shown bare in the
    // lost colour.
    lostMedalNum_ = Clamp32(lost);
    auto* medal = Bind<engine::Text>("medal_num");
    auto& lang = LanguageManager::Instance();
    if (lostMedalNum_ > 0) SetText(medal, lang.GetLanguageText("raid_battle_report_desc_002", lostMedalNum_));
    else if (lostMedalNum_ == 0) SetText(medal, lang.GetLanguageText("raid_battle_report_desc_003", 0));
    else SetText(medal, std::to_string(lostMedalNum_));
    // Zero takes the won colour here, yet the note below counts only a total above zero as a gain.
    if (medal) medal->set_color(lostMedalNum_ < 0 ? kMedalLost : kMedalWon);
    SetText(Bind<engine::Text>("note"), lang.GetLanguageText(lostMedalNum_ > 0 ? "raid_land_report_desc_009" : "raid_land_report_desc_008"));
}

void Window_EnemyRaidScript::OnClose() {
    DialogWindow::OnClose();
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}
