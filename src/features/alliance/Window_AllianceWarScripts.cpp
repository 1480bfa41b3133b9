#include "features/alliance/Window_AllianceWarScripts.h"

#include "engine/Selectable.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceWarData.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
constexpr int kPlayerWindow = 1902;

void ReadWar(AllinaceWarData*& data, AllianceWarInfo*& war) {
    data = &AllianceModel::Instance().MyWarData();
    war = &data->GetAllianceWarInfo();
}
}  // namespace

// --- the two pages ---

void WarPagedWindow::initPages(int id) {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [id] { UITwoManager::HideWindow(id); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [id] { UITwoManager::HideWindow(id); });
    OnClick(Bind<GameButton>("Rect_Top/Toggle_Menu/Content/Item1"), [this] { ShowPage(First); });
    OnClick(Bind<GameButton>("Rect_Top/Toggle_Menu/Content/Item2"), [this] { ShowPage(Second); });
    ShowPage(First);
}

void WarPagedWindow::ShowPage(int page) {
    page_ = page;
    if (auto* first = Bind<engine::Toggle>("Rect_Top/Toggle_Menu/Content/Item1")) first->SetIsOnWithoutNotify(page == First);
    if (auto* second = Bind<engine::Toggle>("Rect_Top/Toggle_Menu/Content/Item2")) second->SetIsOnWithoutNotify(page == Second);
    SetShown(Bind<engine::RectTransform>(first_), page == First);
    SetShown(Bind<engine::RectTransform>(second_), page == Second);
}

// --- 1818: the attacks ---

void Window_AllianceWarAttackInfoScript::OnInit() {
    initPages(Id);
    logRows_ = alliance_view::RowList(Bind("Rect_Content/Rect_AttackHistory/Scroll View/Item"),
                                      Bind("Rect_Content/Rect_AttackHistory/Scroll View/Viewport/Content"), 2.0f);
    rankRows_ = alliance_view::RowList(Bind("Rect_Content/Rect_TopAttackers/Scroll View/Item"),
                                       Bind("Rect_Content/Rect_TopAttackers/Scroll View/Viewport/Content"), 6.0f);
}

// The lists are filled once per opening; later war updates do not reach an open window.
void Window_AllianceWarAttackInfoScript::OnData() {
    ReadWar(m_AllinaceWarData, m_AllianceWarInfo);
    m_AllianceWarAllLogs = m_AllianceWarInfo->AllianceWarAllLogs();
    logRows_.Clear();
    logs_.clear();
    for (const auto& log : m_AllianceWarAllLogs) {
        engine::SceneObject* row = logRows_.Add();
        if (!row) break;
        logs_.push_back(std::make_unique<AllianceWarLogItemScript>(row));
        logs_.back()->SetData(log, nullptr);
    }
    m_WarMemberInfos = m_AllianceWarInfo->GetWarAllMemberInfos();
    rankRows_.Clear();
    ranking_.clear();
    for (std::size_t i = 0; i < m_WarMemberInfos.size(); ++i) {
        engine::SceneObject* row = rankRows_.Add();
        if (!row) break;
        const WarMemberPtr& member = m_WarMemberInfos[i];
        const std::int64_t target = member ? member->Id : 0;
        const std::any data = Data();
        ranking_.push_back(std::make_unique<AllianceWarMemberTopAttackItemScript>(row));
        ranking_.back()->SetData(static_cast<int>(i), m_AllianceWarInfo, member, [target, data] {
            alliance_param::RaidPlayerInfo open;
            open.targetId = target;
            open.OpenRaidPlayerInfoType = alliance_param::RaidPlayerInfo::FromAlliance;
            WindowMemoryManager::ShowWindow(Id, data, kPlayerWindow, std::any(open));
        });
    }
}

// --- 1819: the rules ---

void Window_AllianceWarDescriptionScript::OnInit() { initPages(Id); }

void Window_AllianceWarDescriptionScript::OnData() { ReadWar(m_AllinaceWarData, m_AllianceWarInfo); }

void Window_AllianceWarDescriptionScript::OnOpen() {
    DialogWindow::OnOpen();
    SetText(Bind<engine::Text>("Rect_Content/Rect_EnemySupport/Scroll View/Viewport/Content/Text"),
            m_AllianceWarInfo ? m_AllianceWarInfo->SkillDesc() : std::string());
}
