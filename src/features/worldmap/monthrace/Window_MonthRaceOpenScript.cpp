#include "features/worldmap/monthrace/Window_MonthRaceOpenScript.h"

#include <any>

#include "config/rules/RowColor.h"
#include "config/tables/ConfMonthShow.h"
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
    if (const auto* quest = std::any_cast<std::shared_ptr<QuestInfo>>(&Data())) m_QuestInfo = *quest;
    if (!m_QuestInfo) return;
    auto* title = Bind<engine::Text>("Title/Text");
    SetText(title, m_QuestInfo->Name());
    if (const auto& look = m_QuestInfo->MainType == QuestMainType::MonthRace ? ConfMonthShow::Get(m_QuestInfo->MonthShowSn) : nullptr;
        look && title)
        title->set_color(RowColor::FromHtml(look->nameColor1));
    if (auto* bg = Bind<engine::Image>("Title")) bg->set_color(m_QuestInfo->TitleBackColor());
}

void Window_MonthRaceOpenScript::OnGoClick() {
    UITwoManager::HideWindow(Id);
    NotificationManager::Instance().Notify("ApplicationCMD_JUMP_QUEST_MASK");
    JumpManager::Instance().EnterQuestScreen(true, 0, 0, false);
}
