/*
 * Announces the race whose quest arrives as the window's data, and lets the player trade the
 * window for the quest map.
 */
#include "features/worldmap/monthrace/Window_MonthRaceOpenScript.h"

#include <any>

#include "features/worldmap/monthrace/MonthRaceRows.h"
#include "engine/Graphic.h"
#include "ui/JumpManager.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"

void Window_MonthRaceOpenScript::OnInit() {
    OnClick(Bind<GameButton>("GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Go"), [this] { OnGoClick(); });
}

void Window_MonthRaceOpenScript::OnOpen() {
    DialogWindow::OnOpen();
    m_QuestInfo.reset();
    // The pointer form of any_cast gives null when the data holds another type, so a wrong or
    // empty parameter ends the opening with the title left untouched.
    if (const auto* quest = std::any_cast<std::shared_ptr<QuestInfo>>(&Data())) m_QuestInfo = *quest;
    if (!m_QuestInfo) return;
    month_race_rows::SetRaceTitle(Bind<engine::Text>("Title/Text"), Bind<engine::Image>("Title"), *m_QuestInfo);
}

void Window_MonthRaceOpenScript::OnGoClick() {
    UITwoManager::HideWindow(Id);
    NotificationManager::Instance().Notify("ApplicationCMD_JUMP_QUEST_MASK");
    JumpManager::Instance().EnterQuestScreen(true, 0, 0, false);
}
