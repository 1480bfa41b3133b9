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
constexpr int kSelfWindow = 1802, kOtherAllianceWindow = 1803, kPlayerWindow = 1902;
}

// --- member row ---

AllianceMemberItemScript::AllianceMemberItemScript(engine::SceneObject* root) : root_(root) {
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
    SetText(root_, "Text_Place", engine::Format("{0}", m_Index + 1));
    SetPlayerHead(root_, m.AvatarInfo, m.IconId, m.Trophies);
    SetText(root_, "Text_Level", engine::Format("{0}", m.Level));
    SetText(root_, "Text_Name", Player(m.Name));
    const auto& rank = ConfAllianceRank::Get(static_cast<int>(m.Type));
    SetText(root_, "Text_Rank", rank ? Lang(rank->name) : std::string());
    SetText(root_, "Text_Trophies", engine::Format("{0}", m.Trophies));
}

// --- member list ---

AllianceMemberListScript::AllianceMemberListScript(engine::SceneObject* root, int windowId)
    : UIInlineView(root, windowId), m_MemberListType(windowId == kSelfWindow ? MemberListType::Self : MemberListType::Other),
      onUpdate_(this, 1, [this](const std::any&) { OnUpdateView(); }) {}

void AllianceMemberListScript::OnInit() {
    rows_ = RowList(FindChild("Scroll View/Item"), FindChild("Scroll View/Viewport/Content"), 6.0f);
}

void AllianceMemberListScript::OnOpen() {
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
    m_AllianceMemberInfoList = (m_MemberListType == MemberListType::Self ? model.MyAllianceData() : model.OtherAllianceData())
                                   .GetAllianceMemberInfos();
}

void AllianceMemberListScript::Redraw() {
    rows_.Clear();
    items_.clear();
    rows_.Reserve(static_cast<int>(m_AllianceMemberInfoList.size()));
    for (std::size_t p = 0; p < m_AllianceMemberInfoList.size(); ++p) {
        engine::SceneObject* row = rows_.Add();
        if (!row) return;
        const AllianceData::MemberPtr& member = m_AllianceMemberInfoList[p];
        auto item = std::make_unique<AllianceMemberItemScript>(row);
        const int owner = WindowId();
        const std::any ownerData = Data();
        const std::int64_t target = member->Id;
        item->SetData(static_cast<int>(p), member, [owner, ownerData, target] {
            alliance_param::RaidPlayerInfo open;
            open.targetId = target;
            open.OpenRaidPlayerInfoType = alliance_param::RaidPlayerInfo::FromAlliance;
            WindowMemoryManager::ShowWindow(owner, ownerData, kPlayerWindow, std::any(open));
        });
        items_.push_back(std::move(item));
    }
}

// --- search ---

AllianceSearchScript::AllianceSearchScript(engine::SceneObject* root, int windowId)
    : UIInlineView(root, windowId), onSearch_(this, 1, [this](const std::any&) { UpdateView(); }) {}

void AllianceSearchScript::OnInit() {
    AllianceModel::Instance().SearchAllianceInfoList.clear();
    rows_ = RowList(FindChild("Rect_Search/Scroll View/Item"), FindChild("Rect_Search/Scroll View/Viewport/Content"), 8.0f);
}

void AllianceSearchScript::OnOpen() {
    if (!searchWired_) {
        // The button keeps one listener for the view's life; the search bus entry follows open and close.
        OnClick(FindChild("Rect_Search/Rect_Top/SearchButton"), [this] { OnSearchClick(); });
        searchWired_ = true;
    }
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_SEARCH", onSearch_);
}

void AllianceSearchScript::OnClose() { NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_SEARCH", onSearch_); }

void AllianceSearchScript::OnSearchClick() {
    auto* input = FindChildComponentByPath<engine::InputField>("Rect_Search/Rect_Top/InputField_Search");
    AllianceModel::Instance().CSLeagueSearch(input ? input->text() : std::string());
}

void AllianceSearchScript::UpdateView() {
    UpdateItemList();
    Show(FindChild("Rect_Search/NoFound"), m_SrarchAllianceInfoList.empty());
}

void AllianceSearchScript::UpdateItemList() {
    m_SrarchAllianceInfoList = AllianceModel::Instance().SearchAllianceInfoList;
    rows_.Clear();
    items_.clear();
    rows_.Reserve(static_cast<int>(m_SrarchAllianceInfoList.size()));
    for (std::size_t i = 0; i < m_SrarchAllianceInfoList.size(); ++i) {
        engine::SceneObject* row = rows_.Add();
        if (!row) return;
        const std::int64_t id = m_SrarchAllianceInfoList[i]->Id;
        const int owner = WindowId();
        const std::any ownerData = Data();
        auto item = std::make_unique<AllianceInfoItemScript>(row);
        item->SetData(static_cast<int>(i), m_SrarchAllianceInfoList[i], [owner, ownerData, id] {
            WindowMemoryManager::ShowWindow(owner, ownerData, kOtherAllianceWindow, std::any(alliance_param::AllianceInfo{id, alliance_param::AllianceInfo::None, 0}));
        });
        items_.push_back(std::move(item));
    }
}
