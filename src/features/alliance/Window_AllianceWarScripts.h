#pragma once
// The war's own windows: one member of either side with their team (1817), the attacks with the attackers ranking (1818) and the rules with the
// enemy's support skill (1819), opened from its map, and the last war's results (1820), opened by
// the pop-up queue.
#include <memory>
#include <vector>

#include "features/alliance/AllianceViewParts.h"
#include "features/alliance/AllianceWarData.h"
#include "features/alliance/AllianceWarRows.h"
#include "engine/Routine.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

class BoxRewardScript;

// Whether the member may be attacked now is the server's answer: the prompt shows only after it says
// no for this very member.
class Window_AllianceWarPlayerInfoScript : public DialogWindow {
public:
    static constexpr int Id = 1817;
    Window_AllianceWarPlayerInfoScript();
    const std::vector<std::unique_ptr<AllianceWarMemberTeamItemScript2>>& Cards() const { return cards_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateView();
    void OnCanAttackTarget(const std::any& reply);
    WarMemberPtr m_WarMemberInfo;
    std::vector<std::unique_ptr<AllianceWarMemberTeamItemScript2>> cards_;
    MsgCallback onCanAttack_;
};

// Two pages behind a toggle each; the page chosen outlives a closing, only a new window starts on
// the first.
class WarPagedWindow : public DialogWindow {
public:
    enum Page { First = 1, Second = 2 };
    int CurrentPage() const { return page_; }
    void ShowPage(int page);

protected:
    WarPagedWindow(const char* first, const char* second) : first_(first), second_(second) {}
    void initPages(int id);
    AllinaceWarData* m_AllinaceWarData = nullptr;
    AllianceWarInfo* m_AllianceWarInfo = nullptr;

private:
    const char* first_;
    const char* second_;
    int page_ = First;
};

class Window_AllianceWarAttackInfoScript : public WarPagedWindow {
public:
    static constexpr int Id = 1818;
    enum { AttackHistory = First, TopAttackers = Second };
    Window_AllianceWarAttackInfoScript() : WarPagedWindow("Rect_Content/Rect_AttackHistory", "Rect_Content/Rect_TopAttackers") {}
    // The rows in sight of each page, in list order.
    std::vector<engine::SceneObject*> RankRows() const { return rankRows_.ShownRows(); }
    std::vector<engine::SceneObject*> LogRows() const { return logRows_.ShownRows(); }

protected:
    void OnInit() override;
    void OnData() override;

private:
    engine::SceneObject* LogRow(LoopListView& view, int index);
    engine::SceneObject* RankRow(LoopListView& view, int index);
    std::vector<AllianceWarLogPtr> m_AllianceWarAllLogs;
    std::vector<WarMemberPtr> m_WarMemberInfos;
    // A whole war's logs and both sides' members: only the rows in sight are made and filled.
    LoopListView logRows_, rankRows_;
    std::vector<std::unique_ptr<AllianceWarLogItemScript>> logs_;
    std::vector<std::unique_ptr<AllianceWarMemberTopAttackItemScript>> ranking_;
};

class Window_AllianceWarDescriptionScript : public WarPagedWindow {
public:
    static constexpr int Id = 1819;
    enum { WarRules = First, EnemySupport = Second };
    Window_AllianceWarDescriptionScript() : WarPagedWindow("Rect_Content/Rect_WarRules", "Rect_Content/Rect_EnemySupport") {}

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
};

class Window_AllianceWarResultsScript : public DialogWindow {
public:
    static constexpr int Id = 1820;
    // Claims the war's count reward, then closes.
    void HideWindow();
    void OnAwardEffectClick();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void UpdateView();
    void SetSide(int n, const AllianceWarResultInfo& side);
    void OpenSide(std::size_t entry);
    AllianceWarResultData* m_AllianceWarResultData = nullptr;
    std::optional<msg::DDropInfo> m_DropInfo;
    BoxRewardScript* reward_ = nullptr;
    engine::RoutineHandle reveal_;
};
