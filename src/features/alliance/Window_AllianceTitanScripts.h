#pragma once
// The titan hunt's windows: the hunt (1811), the damage list (1812), one battle's result (1813)
// and the hunt's results (1814).
#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/AllianceViewParts.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

class BoxRewardScript;

class Window_AllianceTitanHuntScript : public DialogWindow {
public:
    static constexpr int Id = 1811;
    ~Window_AllianceTitanHuntScript() override;
    bool IsFullScreen() override { return true; }
    void OnBack() override;
    // The fight button: the team editor for the titan, as the hunt's attack opens it.
    void OnFight();
    const std::shared_ptr<AllianceTitanInfo>& Titan() const { return m_AllianceTitanInfo; }
    const std::vector<engine::SceneObject*>& TopRows() const { return top_.Rows(); }
    std::vector<engine::SceneObject*> LogRows() const { return log_.ShownRows(); }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateData();
    engine::SceneObject* LogRow(LoopListView& view, int index);
    void UpdateView();
    // The pooled background effect behind the titan, the one drawn before given back first.
    void SetBossEffect(engine::SceneObject* anchor, const std::string& name);
    engine::WeakRef<engine::SceneObject> m_BossBodyEffect;
    void UpdateTokenView();
    void SetEndTime();
    void OnFrame();

    AllianceTitanData* m_AllianceTitanData = nullptr;
    std::shared_ptr<AllianceTitanInfo> m_AllianceTitanInfo;
    std::vector<AllianceTitanEventPtr> m_TopAllianceTitanDamageList;
    std::vector<AllianceTitanEventPtr> m_AllianceTitanEventList;
    std::int64_t m_EndTime = 0;
    alliance_view::RowList top_;
    LoopListView log_;
    MsgCallback onUpdate_;
    MsgCallbackForVoid onToken_;
    bool ticking_ = false;
};

// One member of the damage list; the whole row opens the member's profile.
class AllianceTitanDamageItemScript2 {
public:
    explicit AllianceTitanDamageItemScript2(engine::SceneObject* root);
    void SetData(int index, AllianceTitanEventPtr event, std::function<void()> onItemClick);
    engine::SceneObject* Root() const { return root_; }

private:
    engine::SceneObject* root_;
    int m_Index = 0;
    AllianceTitanEventPtr m_AllianceTitanEvent;
    std::function<void()> onItemClick;
};

class Window_AllianceTitanDamageListScript : public DialogWindow {
public:
    static constexpr int Id = 1812;
    const std::vector<AllianceTitanEventPtr>& List() const { return m_AllianceTitanDamageList; }
    // The rows in sight, in rank order.
    std::vector<engine::SceneObject*> Rows() const { return rows_.ShownRows(); }

protected:
    void OnInit() override;
    void OnData() override;

private:
    engine::SceneObject* Row(LoopListView& view, int index);
    std::vector<AllianceTitanEventPtr> m_AllianceTitanDamageList;
    // A whole alliance may be listed: only the rows in sight are made and filled.
    LoopListView rows_;
    // One script per row object the list made; a reused row keeps its script.
    std::vector<std::unique_ptr<AllianceTitanDamageItemScript2>> items_;
};

class Window_AllianceTitanHuntResultScript : public DialogWindow {
public:
    static constexpr int Id = 1813;
    void OnBack() override { BackToHunt(); }

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void BackToHunt();
};

class Window_AllianceTitanHuntResultsScript : public DialogWindow {
public:
    static constexpr int Id = 1814;
    void OnBack() override;
    void OnSkip();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    bool ReasonedDefeat() const;
    AllianceTitanResult* m_AllianceTitanResult = nullptr;
    std::vector<MemberDamageInfo> m_MemberDamageInfoList;
    std::optional<msg::DDropInfo> m_DropInfo;
    alliance_view::RowList top_;
    BoxRewardScript* reward_ = nullptr;
    engine::RoutineHandle reveal_;
};
