/*
 * Declares the member list, its row and the search list as views that each keep a copy of the
 * model's shared records. The list view asks for rows by index, and each row gets a script that is
 * owned here and bound again on reuse. Event entries follow OnOpen and OnClose, so the two calls
 * must stay paired.
 */
#pragma once
// The alliance's lists: its members (own in 1802, viewed in 1803) and the search of alliances
// (the Join page of 1801 and the Alliances tab of 1802).
#include <any>
#include <memory>
#include <vector>

#include "features/alliance/AllianceInfoViews.h"
#include "features/alliance/AllianceRecords.h"
#include "features/alliance/AllianceViewParts.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"
#include "ui/UIInlineView.h"

class AllianceMemberItemScript {
public:
    // Puts a tap listener on the root that holds this, so the script must stay at its address.
    explicit AllianceMemberItemScript(engine::SceneObject* root);
    void SetData(int index, AllianceData::MemberPtr member, std::function<void()> callback);
    engine::SceneObject* Root() const { return root_; }

private:
    void UpdateView();
    engine::SceneObject* root_;
    // Counted from 0; the place shown is one higher.
    int m_Index = 0;
    AllianceData::MemberPtr m_AllianceMemberInfo;
    std::function<void()> onItemClick;
};

class AllianceMemberListScript : public UIInlineView {
public:
    // Chosen once from the window id: the own alliance's window gives Self, and any other window
    // gives Other.
    enum class MemberListType { Self = 0, Other = 1 };
    AllianceMemberListScript(engine::SceneObject* root, int windowId);
    void OnInit() override;
    void OnOpen() override;
    void OnUpdateView() override;
    void OnClose() override;
    // The reference shows the view's own copy, whose contents change at the next update.
    const std::vector<AllianceData::MemberPtr>& Members() const { return m_AllianceMemberInfoList; }
    // The rows in sight, in list order.
    std::vector<engine::SceneObject*> Rows() const { return rows_.ShownRows(); }
    // Fills the rows again for a view whose height changed.
    void Refit() { rows_.RefreshAllShownItem(); }

private:
    void UpdateData();
    void Redraw();
    engine::SceneObject* OnMemberItemByIndex(LoopListView& view, int index);
    MemberListType m_MemberListType;
    std::vector<AllianceData::MemberPtr> m_AllianceMemberInfoList;
    LoopListView rows_;
    // Held by pointer so that growth of the vector does not move a script its listener points to.
    std::vector<std::unique_ptr<AllianceMemberItemScript>> items_;
    MsgCallback onUpdate_;
};

class AllianceSearchScript : public UIInlineView {
public:
    AllianceSearchScript(engine::SceneObject* root, int windowId);
    void OnInit() override;
    void OnOpen() override;
    void OnUpdateView() override { UpdateView(); }
    void OnClose() override;
    void UpdateView();
    // The rows in sight, in list order.
    std::vector<engine::SceneObject*> Rows() const { return rows_.ShownRows(); }
    void Refit() { rows_.RefreshAllShownItem(); }

private:
    void UpdateItemList();
    void OnSearchClick();
    engine::SceneObject* OnSearchItemByIndex(LoopListView& view, int index);
    LoopListView rows_;
    std::vector<std::unique_ptr<AllianceInfoItemScript>> items_;
    // Shared records, so the rows stay valid when the model clears its list for a new search.
    std::vector<std::shared_ptr<AllianceInfo>> m_SrarchAllianceInfoList;
    MsgCallback onSearch_;
    // Set at the first OnOpen and not cleared on closing, so reopening adds no second listener to
    // the search button.
    bool searchWired_ = false;
};
