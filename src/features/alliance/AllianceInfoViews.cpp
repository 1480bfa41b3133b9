/*
 * Draws four kinds of alliance view from the records in AllianceModel: the information panel, the
 * list row, the label tag and the notice banner. The panel borrows the model's record afresh
 * before each redraw, while a row shares ownership of its record. The own alliance's panel follows
 * the update event between OnOpen and OnClose, whereas the banner follows it from construction to
 * destruction. Whether the banner is collapsed is kept per player in the settings store, which the
 * model also writes when a new notice arrives.
 */
#include "features/alliance/AllianceInfoViews.h"

#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceViewParts.h"
#include "features/viewparts/ChatListItemMain.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

using namespace alliance_view;

namespace {

using alliance_param::kAllianceWindow;
constexpr int kJurisdictionWindow = 1807, kNoticeWindow = 1816;

// Drops the depth and adds the offset: an object at (2.0, 3.0) with offset (-0.8, -0.8) gives
// (1.2, 2.2). Without an object the offset itself becomes the position.
engine::Vector2 At(engine::SceneObject* o, float dx, float dy) {
    if (!o) return {dx, dy};
    const engine::Vector3 p = o->transform().position();
    return {p.x + dx, p.y + dy};
}

void TintAt(engine::SceneObject* root, std::string_view path, const std::string& html) {
    if (auto* g = Find<engine::Graphic>(root, path)) g->set_color(CommonUtil::GetColorFromHtml(html));
}

// The outline component is looked up before one is added, so binding a tag again recolours its
// outline and does not stack a second one. An empty colour adds none.
void Edge(engine::SceneObject* root, std::string_view path, const std::string& html) {
    engine::SceneObject* text = Find(root, path);
    if (!text || html.empty()) return;
    auto* outline = text->GetComponent<engine::Outline>();
    if (!outline) outline = text->AddComponent<engine::Outline>();
    outline->effectColor = CommonUtil::GetColorFromHtml(html);
}

}  // namespace

// --- label tag ---

void AllianceLabelItemScript::SetData(const ConfAllianceLabel::RowPtr& row) {
    // The row and its id are stored before the object is checked, so LabelId() answers even for a
    // tag without an object. A null row reads as id 0 and leaves the drawn look alone.
    m_ConfAllianceLabel = row;
    m_LabelId = row ? row->sn : 0;
    if (!root_ || !row) return;
    const std::string name = Lang(row->labelName);
    TintAt(root_, "Image_Bg", row->bgColor1);
    SetText(root_, "Text1", name);
    TintAt(root_, "Text1", row->fontColor1);
    Edge(root_, "Text1", row->fontSideColor1);
    TintAt(root_, "Image_Check", row->bgColor2);
    SetText(root_, "Text2", name);
    TintAt(root_, "Text2", row->fontColor2);
    Edge(root_, "Text2", row->fontSideColor2);
    // Wired once, at the first binding: the tag keeps its listener for its object's life.
    if (auto* button = root_->GetComponent<GameButton>()) {
        if (button->onEnableClick().GetListenerCount() == 0)
            OnClick(root_, [this] {
                // The callback, index and id are read at the tap, so a tag bound again reports its
                // current label. The listener holds this, so the script must not move in memory
                // once bound.
                if (OnSelected) OnSelected(m_Index, m_LabelId);
            });
        // A tag shown only to name the alliance's kind is no control.
        button->SetEnabled(static_cast<bool>(OnSelected));
    }
    Show(true);
}

// Sets the index that a tap reports. The overload without an index keeps the earlier one, which is
// 0 on a fresh tag.
void AllianceLabelItemScript::SetData(int index, const ConfAllianceLabel::RowPtr& row) {
    m_Index = index;
    SetData(row);
}

// SetData has already coloured both looks, so changing the state only swaps which image and text
// are visible. Binding a new row does not choose a look; that stays as last set here.
void AllianceLabelItemScript::SetState(bool selected) {
    alliance_view::Show(Find(root_, "Image_Check"), selected);
    alliance_view::Show(Find(root_, "Text2"), selected);
    alliance_view::Show(Find(root_, "Image_Bg"), !selected);
    alliance_view::Show(Find(root_, "Text1"), !selected);
}

// The namespace must be spelled out, because inside the class the plain name finds this method and
// not the helper.
void AllianceLabelItemScript::Show(bool shown) { alliance_view::Show(root_, shown); }

void AllianceLabelItemScript::SetSelectable(bool selectable) {
    if (auto* button = root_ ? root_->GetComponent<GameButton>() : nullptr) button->SetButtonEnable(selectable);
}

// --- information panel ---

AllianceInfoScript::AllianceInfoScript(engine::SceneObject* root, int windowId)
    : UIInlineView(root, windowId), m_InfoType(windowId == kAllianceWindow ? InfoType::Self : InfoType::Other),
      onUpdate_(this, 1, [this](const std::any&) { OnUpdateView(); }) {}

void AllianceInfoScript::OnInit() {
    // The children are named Item1 to Item3, hence the count from 1. The vector is filled before
    // any tag is bound, so its growth cannot move a script whose listener already points to it.
    for (int i = 1; i <= 3; ++i) labels_.emplace_back(FindChild(engine::Format("Image_Bg1/Lables/Item{0}", i)));
    engine::SceneObject* bg = FindChild("Image_Bg1");
    OnClick(Find(bg, "GameButton_Language"), [bg] {
        // The button is looked up at the tap, so the tip opens where the button stands at that
        // moment.
        TipManager::Instance().ShowCommonTip(Lang("ui_tips_title_alliance_language"), Lang("ui_tips_content_alliance_language"),
                                             At(Find(bg, "GameButton_Language"), -0.8f, -0.8f), 0.5f);
    });
    OnClick(Find(bg, "GameButton_Members"), [] { UITwoManager::ShowWindow(kJurisdictionWindow, {}, nullptr, -1, AlignType::None); });
    OnClick(Find(bg, "GameButton_Score"), [this, bg] {
        // The record is null until the first UpdateData, and a tap before then does nothing.
        if (!m_AllianceInfo) return;
        TipManager::Instance().ShowAllianceTip(
            Lang("alliance_tips_title_001"),
            LanguageManager::Instance().GetLanguageText("alliance_score_tips_desc_001", m_AllianceInfo->TotalMedals,
                                                        m_AllianceInfo->TitanScore, m_AllianceInfo->WarScore),
            At(Find(bg, "GameButton_Score"), 0.0f, -1.6f));
    });
}

void AllianceInfoScript::OnOpen() {
    // Only the own alliance is tied to this event. The viewed one is redrawn when OnUpdateView is
    // called from outside. The type is fixed in the constructor, so OnClose takes the same branch
    // and removes what was added here.
    if (m_InfoType == InfoType::Self) NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
}

void AllianceInfoScript::OnClose() {
    if (m_InfoType == InfoType::Self) NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
}

void AllianceInfoScript::OnUpdateView() {
    // The pointer must be set first, since UpdateView draws from it and returns early when it is
    // null.
    UpdateData();
    UpdateView();
}

void AllianceInfoScript::UpdateData() {
    auto& model = AllianceModel::Instance();
    // The panel does not own this record. It is valid only while the model keeps it, so the
    // pointer is taken again on each update.
    m_AllianceInfo = m_InfoType == InfoType::Self ? &model.MyAllianceInfo() : &model.OtherAllianceInfo();
}

void AllianceInfoScript::UpdateView() {
    if (!m_AllianceInfo) return;
    const AllianceInfo& info = *m_AllianceInfo;
    engine::SceneObject* bg = FindChild("Image_Bg1");
    SetBanner(Find(bg, "Image_IconBg"), info.IconBgId, info.IconId);
    SetText(bg, "Text_Name", Player(info.Name));
    SetText(bg, "Text_Desc", Player(info.Desc));
    if (auto* flag = Find<engine::Image>(bg, "GameButton_Language/Image_Flag")) flag->set_sprite(info.LanguageSprite());
    // Hiding all the tags first keeps those of a longer, earlier list from staying on show. With
    // two known labels the third tag remains hidden, with five only the first three appear, and an
    // id missing from the table leaves its slot empty.
    for (auto& item : labels_) item.Show(false);
    for (std::size_t i = 0; i < labels_.size() && i < info.LabelList.size(); ++i)
        if (const auto& row = ConfAllianceLabel::Get(info.LabelList[i])) {
            // These tags have no OnSelected, so SetData turns their buttons off and they serve as
            // display only.
            labels_[i].SetData(row);
            labels_[i].SetState(true);
        }
    auto& lang = LanguageManager::Instance();
    SetText(bg, "Text_Leader", lang.GetLanguageText("alliance_main_panel_leader_001", Player(info.LeaderName)));
    // The first half is a whole localized text that already holds the current count; the maximum
    // is joined on after the slash.
    SetText(bg, "Text_Members", engine::Format("{0}/{1}", lang.GetLanguageText("alliance_main_panel_members_001", info.CurMemberNum),
                                               AllianceInfo::MaxMemberNum()));
    const bool self = m_InfoType == InfoType::Self;
    // The window behind this button is offered for the own alliance only, and the hint image
    // follows the same rule.
    if (auto* members = Find<GameButton>(bg, "GameButton_Members")) members->SetButtonEnable(self);
    alliance_view::Show(Find(bg, "Image_Tips"), self);
    SetText(bg, "Text_Score", lang.GetLanguageText("alliance_main_panel_score_001", info.Score()));
    SetText(bg, "Text_Required", lang.GetLanguageText("alliance_main_panel_required_001", info.RequiredTrophies));
    SetText(bg, "Text_Type", lang.GetLanguageText("alliance_main_panel_type_001", AllianceModel::GetAllianceTypeString(info.Type)));
}

// --- summary row ---

AllianceInfoItemScript::AllianceInfoItemScript(engine::SceneObject* root) : root_(root) {
    // Wired once in the constructor and reads the stored callback at the tap, so a reused row runs
    // its latest callback and gathers no extra listeners.
    OnClick(Find(root_, "GameButton_View"), [this] {
        if (m_ViewCallBack) m_ViewCallBack();
    });
}

void AllianceInfoItemScript::SetData(int index, std::shared_ptr<AllianceInfo> info, std::function<void()> callback) {
    m_Index = index;
    // Shared ownership keeps the record alive for this row even after the model has emptied its
    // search list.
    m_AllianceInfo = std::move(info);
    m_ViewCallBack = std::move(callback);
    UpdateView();
    alliance_view::Show(root_, true);
}

void AllianceInfoItemScript::UpdateView() {
    if (!m_AllianceInfo) return;
    const AllianceInfo& info = *m_AllianceInfo;
    SetBanner(Find(root_, "Image_IconBg"), info.IconBgId, info.IconId);
    SetText(root_, "Text_Name", Player(info.Name));
    SetText(root_, "Text_Leader", Player(info.LeaderName));
    SetText(root_, "Text_Members", engine::Format("{0}/{1}", info.CurMemberNum, AllianceInfo::MaxMemberNum()));
    SetText(root_, "Text_Score", engine::Format("{0}", info.Score()));
    SetText(root_, "Text_Type", AllianceModel::GetAllianceTypeString(info.Type));
}

// --- notice banner ---

AllianceMeeage::AllianceMeeage(engine::SceneObject* root) : root_(root), onUpdate_(this, 1, [this](const std::any&) { SetData(); }) {
    OnClick(Find(root_, "Rect_Root/Rect_Content/GameButton_Close"), [this] {
        // Closing stores 1 and opening stores 0. The key is built at the tap, so the choice is
        // saved for the player of that moment.
        SetCollapsed(true);
        engine::SettingsStore::SetInt(Key(), 1);
    });
    OnClick(Find(root_, "Rect_Root/Rect_Open/GameButton_Open"), [this] {
        SetCollapsed(false);
        engine::SettingsStore::SetInt(Key(), 0);
    });
    OnClick(Find(root_, "Rect_Root/Rect_Content/GameButton_Content"),
            [] { UITwoManager::ShowWindow(kNoticeWindow, {}, nullptr, -1, AlignType::None); });
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
}

// The callback holds this, so it must leave the bus before the object is gone.
AllianceMeeage::~AllianceMeeage() { NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_); }

// Player 42 gets "AllianceMeeage_42". AllianceModel::SCLeagueNotice builds the same string by
// itself to expand the banner for a new notice, so both places must change together, and a changed
// spelling loses the saved choices.
std::string AllianceMeeage::Key() { return engine::Format("AllianceMeeage_{0}", PlayerModel::Instance().ID); }

std::string AllianceMeeage::BannerText(const std::string& notice) {
    // Line breaks are replaced first, while they still have their raw spelling; escaping follows,
    // and the clean-up works on the escaped text.
    return CommonUtil::RegexContent(RichTextEscape::EscapeKeepingEmoji(BreaksToBlanks(notice)));
}

std::string AllianceMeeage::BreaksToBlanks(const std::string& notice) { return ChatListItemMain::OneLine(notice); }

// Without an alliance the banner is hidden: an old alliance's notice must not stay on show.
void AllianceMeeage::SetData() {
    if (!AllianceModel::Instance().HasLeague()) {
        alliance_view::Show(Find(root_, "Rect_Root"), false);
        return;
    }
    // Must come before the saved state is applied: UpdateView expands the banner, which would
    // otherwise undo a stored collapse.
    UpdateView();
    // Only a stored 1 collapses the banner; a player with nothing saved sees it expanded.
    SetCollapsed(engine::SettingsStore::GetInt(Key(), 0) == 1);
}

void AllianceMeeage::SetCollapsed(bool collapsed) {
    alliance_view::Show(Find(root_, "Rect_Root/Rect_Content"), !collapsed);
    alliance_view::Show(Find(root_, "Rect_Root/Rect_Open"), collapsed);
}

void AllianceMeeage::UpdateView() {
    engine::SceneObject* banner = Find(root_, "Rect_Root");
    // Hidden first, so the early return for a notice that is not new leaves nothing on show.
    // SetData then still switches the two children, but under a hidden parent that has no visible
    // effect.
    alliance_view::Show(banner, false);
    const AllianceInfo& info = AllianceModel::Instance().MyAllianceInfo();
    if (!info.IsNewNotice()) return;
    alliance_view::Show(banner, true);
    SetCollapsed(false);
    SetBanner(Find(banner, "Rect_Content/Image_IconBg"), info.IconBgId, info.IconId);
    SetText(banner, "Rect_Content/Text_Notice", BannerText(info.LeagueNotice));
}
