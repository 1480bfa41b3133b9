/*
 * Declares dialog windows that plug into the common DialogWindow hooks and carry a static Id. Most
 * keep a MsgCallback as a member, so the listener lives as long as its window; the permission
 * table has none and overrides just OnInit and OnOpen. The settings and label windows hold the
 * choices made so far in private fields beside a public OnConfirm.
 */
#pragma once
// The own alliance's officer windows: the option menu (1804), the settings form (1805), the
// label choice (1806), the rank permission table (1807), the join request (1808), the pending
// requests (1809) and the notice (1816). Rank gates here only shape the UI: the server decides.
#include <array>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Vector3.h"
#include "features/alliance/AllianceInfoViews.h"
#include "features/alliance/AlliancePickers.h"
#include "features/alliance/AllianceRecords.h"
#include "features/alliance/AllianceViewParts.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_AllianceOptionScript : public DialogWindow {
public:
    static constexpr int Id = 1804;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateView();
    // All three start false, so no permission is assumed before it has been worked out.
    bool m_HaveSettingJurisdiction = false, m_HaveLabelJurisdiction = false, m_HaveInviteJurisdiction = false;
    MsgCallback onUpdate_;
};

class Window_AllianceOptionSttingScript : public DialogWindow {
public:
    static constexpr int Id = 1805;
    // Both pickers are handed out by reference for callers to change; the reference is good only
    // while the window lives.
    BannerPicker& Pattern() { return pattern_; }
    BannerPicker& Symbol() { return symbol_; }
    void OnConfirm();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateBanner();
    void SetLanguage(int index);
    void SetType(AllianceType type);
    // A plain pointer, null until set and not owned here, whereas the join request keeps an
    // AllianceInfo of its own by value.
    AllianceInfo* m_AllianceInfo = nullptr;
    int m_InputNameMinLength = 0, m_InputNameCurLength = 0;
    int m_InputDescCurLength = 0, m_InputMessageCurLength = 0;
    AllianceType m_AllianceType = AllianceType::Open;
    std::int32_t m_RequiredTrophies = 0;
    int m_LanguageIndex = 0, m_LanguageCount = 0, m_LanguageId = 0;
    bool m_War = false;
    BannerPicker pattern_, symbol_;
    MsgCallback onChanged_;
};

class Window_AllianceOptionLabelScript : public DialogWindow {
public:
    static constexpr int Id = 1806;
    // Returns the live list, not a copy: a caller that keeps the reference sees later selections
    // and must not outlive the window.
    const std::vector<int>& SelectedIndexes() const { return m_SelectedLabelIndexList; }
    void OnLabelSelected(int index);
    void OnConfirm();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateCount();
    std::vector<AllianceLabelItemScript> AllianceLabelItems;
    int m_AllianceLabelMaxLength = 0;
    // The selection is held twice, as label ids and as indexes; SelectedIndexes exposes the
    // indexes alone.
    std::vector<std::int32_t> m_SelectedLabelIdList;
    std::vector<int> m_SelectedLabelIndexList;
    MsgCallback onChanged_;
};

class Window_AllianceJurisdictionExplainScript : public DialogWindow {
public:
    static constexpr int Id = 1807;
    const std::vector<engine::SceneObject*>& Rows() const { return rows_; }

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    std::vector<engine::SceneObject*> rows_;
};

class Window_AllianceRequestJoinScript : public DialogWindow {
public:
    static constexpr int Id = 1808;
    void OnSendClick();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    AllianceInfo m_AllianceInfo;
    MsgCallback onComplete_;
};

class Window_AllianceApplyForListScript : public DialogWindow {
public:
    static constexpr int Id = 1809;
    const std::vector<engine::SceneObject*>& Rows() const { return rows_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    std::vector<AllianceData::RequestPtr> allianceMemberRequestInfoList;
    std::vector<engine::SceneObject*> rows_;
    MsgCallback onUpdate_;
};

class Window_AllianceNoticeScript : public DialogWindow {
public:
    static constexpr int Id = 1816;
    void OnSave();

protected:
    void OnInit() override;
    void OnOpen() override;

    void OnClose() override;

private:
    void UpdateView();
    // The arrows show while the notice is taller than its view.
    void RefreshArrows();
    float ContentHeight() const;
    int m_InputMessageCurLength = 0;
    MsgCallback onUpdate_;
    // Ignores the scroll position it is given and has the arrows worked out afresh. It captures
    // this, so the window must stay at one address and outlive any list that still holds the
    // delegate.
    engine::Delegate<void(engine::Vector2)> onScroll_{this, 1, [this](engine::Vector2) { RefreshArrows(); }};
};
