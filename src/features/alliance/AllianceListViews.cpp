/*
 * Fills two scrolling lists, the members of an alliance and the results of an alliance search.
 * Each view copies a list of shared records from AllianceModel, tells its list view the new count,
 * and is then asked for rows by index, so the copy must be in place before the count is set. Row
 * scripts are kept in items_ and bound again as rows are reused. The search request and its result
 * are separate: a tap sends the name, and the search event later brings the view to read the
 * model.
 */
#include "features/alliance/AllianceListViews.h"

#include "config/tables/ConfAllianceRank.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/InputField.h"
#include "features/alliance/AllianceModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "features/alliance/AllianceParams.h"
#include "ui/WindowMemoryManager.h"

using namespace alliance_view;

namespace {
using alliance_param::kAllianceWindow;
using alliance_param::kOtherAllianceWindow;
}

// --- member row ---

AllianceMemberItemScript::AllianceMemberItemScript(engine::SceneObject* root) : root_(root) {
    // The callback is looked up at the tap, so one listener serves whichever member the row shows
    // at the time.
    OnClick(root_, [this] {
        if (onItemClick) onItemClick();
    });
}

void AllianceMemberItemScript::SetData(int index, AllianceData::MemberPtr member, std::function<void()> callback) {
    m_Index = index;
    m_AllianceMemberInfo = std::move(member);
    onItemClick = std::move(callback);
    UpdateView();
    Show(root_, true);
}

void AllianceMemberItemScript::UpdateView() {
    if (!m_AllianceMemberInfo) return;
    const AllianceMemberInfo& m = *m_AllianceMemberInfo;
    // Indexes count from 0 and places from 1, so the first row shows 1.
    SetText(root_, "Text_Place", engine::Format("{0}", m_Index + 1));
    SetPlayerHead(root_, m.AvatarInfo, m.IconId, m.Trophies);
    SetText(root_, "Text_Level", engine::Format("{0}", m.Level));
    SetText(root_, "Text_Name", Player(m.Name));
    const auto& rank = ConfAllianceRank::Get(static_cast<int>(m.Type));
    // A rank without a table row shows an empty text, which also clears what a reused row showed
    // before.
    SetText(root_, "Text_Rank", rank ? Lang(rank->name) : std::string());
    SetText(root_, "Text_Trophies", engine::Format("{0}", m.Trophies));
}

// --- member list ---

AllianceMemberListScript::AllianceMemberListScript(engine::SceneObject* root, int windowId)
    : UIInlineView(root, windowId), m_MemberListType(windowId == kAllianceWindow ? MemberListType::Self : MemberListType::Other),
      onUpdate_(this, 1, [this](const std::any&) { OnUpdateView(); }) {}

void AllianceMemberListScript::OnInit() {
    rows_.InitListView(FindChild("Scroll View"), [this](LoopListView& view, int index) { return OnMemberItemByIndex(view, index); }, 0);
    rows_.DragsOn(FindChild("Scroll View"));
}

void AllianceMemberListScript::OnOpen() {
    // The viewed alliance's list takes no part in this event. The list type is fixed in the
    // constructor, so OnClose mirrors this condition exactly.
    if (m_MemberListType == MemberListType::Self) NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
}

void AllianceMemberListScript::OnClose() {
    if (m_MemberListType == MemberListType::Self) NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
}

void AllianceMemberListScript::OnUpdateView() {
    UpdateData();
    Redraw();
}

void AllianceMemberListScript::UpdateData() {
    auto& model = AllianceModel::Instance();
    // Both alliances have the same kind of store, so only the choice of store depends on the list
    // type. The view keeps its own copy until the next update.
    m_AllianceMemberInfoList = (m_MemberListType == MemberListType::Self ? model.MyAllianceData() : model.OtherAllianceData())
                                   .GetAllianceMemberInfos();
}

void AllianceMemberListScript::Redraw() { rows_.SetListItemCount(static_cast<int>(m_AllianceMemberInfoList.size()), true); }

engine::SceneObject* AllianceMemberListScript::OnMemberItemByIndex(LoopListView& view, int index) {
    engine::SceneObject* row = ItemRow(view, index, m_AllianceMemberInfoList.size());
    // This check comes before the list is indexed, so a refused index never reaches it.
    if (!row) return nullptr;
    const AllianceData::MemberPtr& member = m_AllianceMemberInfoList[static_cast<std::size_t>(index)];
    // The tap handler gets copies of the window, its data and the member's id. It therefore needs
    // neither this view nor the list entry, which an update may have replaced by then. A null
    // member gives id 0.
    const int owner = WindowId();
    const std::any ownerData = Data();
    const std::int64_t target = member ? member->Id : 0;
    ScriptFor(items_, row).SetData(index, member, [owner, ownerData, target] { OpenPlayerFrom(owner, ownerData, target); });
    return row;
}

// --- search ---

AllianceSearchScript::AllianceSearchScript(engine::SceneObject* root, int windowId)
    : UIInlineView(root, windowId), onSearch_(this, 1, [this](const std::any&) { UpdateView(); }) {}

void AllianceSearchScript::OnInit() {
    // The result list belongs to the model and is shared by the search views, so it is emptied to
    // keep an earlier search from showing in a new view.
    AllianceModel::Instance().SearchAllianceInfoList.clear();
    rows_.InitListView(FindChild("Rect_Search/Scroll View"), [this](LoopListView& view, int index) { return OnSearchItemByIndex(view, index); }, 0);
    rows_.DragsOn(FindChild("Rect_Search/Scroll View"));
}

void AllianceSearchScript::OnOpen() {
    if (!searchWired_) {
        // The button keeps one listener for the view's life; the search bus entry follows open and close.
        OnClick(FindChild("Rect_Search/Rect_Top/SearchButton"), [this] { OnSearchClick(); });
        searchWired_ = true;
    }
    // Stands outside the one-time block because OnClose removes this entry each time, while the
    // button's listener stays.
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_SEARCH", onSearch_);
}

void AllianceSearchScript::OnClose() { NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_SEARCH", onSearch_); }

void AllianceSearchScript::OnSearchClick() {
    auto* input = FindChildComponentByPath<engine::InputField>("Rect_Search/Rect_Top/InputField_Search");
    // Without an input field an empty name is sent. Nothing is redrawn here; the reply's event
    // calls UpdateView.
    AllianceModel::Instance().CSLeagueSearch(input ? input->text() : std::string());
}

void AllianceSearchScript::UpdateView() {
    // The copy must be refreshed first, because the notice below tests that copy and not the
    // model's list. It shows for any empty copy, even before a search was made.
    UpdateItemList();
    Show(FindChild("Rect_Search/NoFound"), m_SrarchAllianceInfoList.empty());
}

void AllianceSearchScript::UpdateItemList() {
    m_SrarchAllianceInfoList = AllianceModel::Instance().SearchAllianceInfoList;
    rows_.SetListItemCount(static_cast<int>(m_SrarchAllianceInfoList.size()), true);
}

engine::SceneObject* AllianceSearchScript::OnSearchItemByIndex(LoopListView& view, int index) {
    engine::SceneObject* row = ItemRow(view, index, m_SrarchAllianceInfoList.size());
    if (!row) return nullptr;
    const std::shared_ptr<AllianceInfo>& info = m_SrarchAllianceInfoList[static_cast<std::size_t>(index)];
    // The id is copied out for the tap, so the handler still works after a new search has replaced
    // the list. A null record gives id 0.
    const std::int64_t id = info ? info->Id : 0;
    const int owner = WindowId();
    const std::any ownerData = Data();
    ScriptFor(items_, row).SetData(index, info, [owner, ownerData, id] {
        WindowMemoryManager::ShowWindow(owner, ownerData, kOtherAllianceWindow, std::any(alliance_param::AllianceInfo{id, alliance_param::AllianceInfo::None, 0}));
    });
    return row;
}
