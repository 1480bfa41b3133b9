#include "features/alliance/Window_AllianceWarScripts.h"

#include "engine/Selectable.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceWarData.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

// --- 1819: the rules ---

void Window_AllianceWarDescriptionScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Rect_Top/Toggle_Menu/Content/Item1"), [this] { ShowPage(WarRules); });
    OnClick(Bind<GameButton>("Rect_Top/Toggle_Menu/Content/Item2"), [this] { ShowPage(EnemySupport); });
    ShowPage(WarRules);
}

// The chosen page outlives a closing: only a new window starts on the rules.
void Window_AllianceWarDescriptionScript::ShowPage(int page) {
    page_ = page;
    if (auto* rules = Bind<engine::Toggle>("Rect_Top/Toggle_Menu/Content/Item1")) rules->SetIsOnWithoutNotify(page == WarRules);
    if (auto* support = Bind<engine::Toggle>("Rect_Top/Toggle_Menu/Content/Item2")) support->SetIsOnWithoutNotify(page == EnemySupport);
    SetShown(Bind<engine::RectTransform>("Rect_Content/Rect_WarRules"), page == WarRules);
    SetShown(Bind<engine::RectTransform>("Rect_Content/Rect_EnemySupport"), page == EnemySupport);
}

void Window_AllianceWarDescriptionScript::OnData() {
    m_AllinaceWarData = &AllianceModel::Instance().MyWarData();
    m_AllianceWarInfo = &m_AllinaceWarData->GetAllianceWarInfo();
}

void Window_AllianceWarDescriptionScript::OnOpen() {
    DialogWindow::OnOpen();
    SetText(Bind<engine::Text>("Rect_Content/Rect_EnemySupport/Scroll View/Viewport/Content/Text"),
            m_AllianceWarInfo ? m_AllianceWarInfo->SkillDesc() : std::string());
}
