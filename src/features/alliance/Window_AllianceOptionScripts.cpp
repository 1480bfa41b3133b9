/*
 * Runs the windows for managing the player's own alliance, along with the one that sends a request
 * to join another. The option menu leads to settings, labels and pending requests as far as the
 * player's permissions allow. The editing windows work on their own fields or inputs, and nothing
 * reaches AllianceModel until the player confirms or saves. The settings, label and join windows
 * then wait for the matching notification before they close, and the menu, request list and notice
 * redraw on the general alliance update. OnData fills the fields that OnOpen draws from, so it has
 * to come first.
 */
#include "features/alliance/Window_AllianceOptionScripts.h"

#include <algorithm>

#include "config/tables/ConfAllianceJurisdiction.h"
#include "config/tables/ConfAllianceLanguage.h"
#include "config/tables/ConfAllianceRank.h"
#include "engine/Format.h"
#include "engine/InputField.h"
#include "engine/LayoutRebuilder.h"
#include "engine/ScrollRect.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "features/alliance/AllianceParams.h"
#include "foundation/OrbexUtil.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/ResourcePath.h"
#include "ui/RichTextEscape.h"
#include "ui/ScaleBackEffect.h"
#include "ui/SettingButtonItem.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ValidateInput.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowMemoryManager.h"

using namespace alliance_view;

namespace {

using alliance_param::kPlayerWindow;
constexpr int kSettings = 1805, kLabels = 1806, kRequests = 1809;

void NoPermission() { TipManager::Instance().ShowErrorTip("without_permission_tips_001", 0, true, 1); }

// A counted input: its remaining length in its label, its text masked when editing ends.
void CountedInput(ValidateInput* check, engine::InputField* input, engine::Text* left, int* current) {
    // The listeners stay on the input after this call and hold raw pointers, so the counter must
    // be a field of the window and live as long as the input does. The counter takes the used
    // length, the label the remaining one.
    if (check)
        check->OnCharactersLeft.AddListener([left, current](int used, int remaining) {
            *current = used;
            if (left) left->set_text(LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_001", remaining));
        });
    // The masked text is written back into the input itself, so after editing ends InputText reads
    // the masked version, and that is what gets sent.
    if (input) input->onEndEdit.AddListener([input](const std::string& text) { input->set_text(CommonUtil::SentiWordsCheck(text)); });
}

// A missing input reads as empty text, so callers need no null check of their own.
std::string InputText(engine::InputField* input) { return input ? input->text() : std::string(); }

}  // namespace

// --- 1804: option menu ---

void Window_AllianceOptionScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    onUpdate_ = MsgCallback(this, 1, [this](const std::any&) { UpdateView(); });
    // Each entry gets two handlers: a normal click opens the target window, and a click on the
    // disabled button explains the missing permission instead of doing nothing.
    const auto entry = [this](const char* path, int window) {
        auto* button = Bind<GameButton>(path);
        OnClick(button, [window] { WindowMemoryManager::ShowWindow(Id, {}, window, {}); });
        if (button) button->onUnEnableClick().AddListener(engine::UIEvent<>::Handler([] { NoPermission(); }));
    };
    entry("GameButton_Setting", kSettings);
    entry("GameButton_Label", kLabels);
    entry("GameButton_Request", kRequests);
    OnClick(Bind<GameButton>("GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
}

// The labels are part of the settings: the entry opens with the settings permission, and the
// server still decides the change.
void Window_AllianceOptionScript::OnData() {
    // The permissions are read here and kept; UpdateView draws from these flags, while it asks the
    // model afresh for the number of requests.
    m_HaveSettingJurisdiction = AllianceModel::Instance().IsHaveJurisdiction(AllianceJurisdiction::AllianceSetting);
    m_HaveLabelJurisdiction = m_HaveSettingJurisdiction;
    m_HaveInviteJurisdiction = AllianceModel::Instance().IsHaveJurisdiction(AllianceJurisdiction::Invite);
}

void Window_AllianceOptionScript::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    UpdateView();
}

void Window_AllianceOptionScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
}

void Window_AllianceOptionScript::UpdateView() {
    // The same object carries two components: GameButton decides which kind of click is raised,
    // SettingButtonItem follows with its own enabled state. Both have to be given the same value
    // or they disagree.
    const auto enable = [this](const char* path, bool allowed) {
        if (auto* button = Bind<GameButton>(path)) button->SetButtonEnable(allowed);
        if (auto* look = Bind<SettingButtonItem>(path)) look->SetButtonEnable(allowed);
    };
    enable("GameButton_Setting", m_HaveSettingJurisdiction);
    enable("GameButton_Label", m_HaveLabelJurisdiction);
    enable("GameButton_Request", m_HaveInviteJurisdiction);
    const int requests = AllianceModel::Instance().MyAllianceData().GetMemberRequestCount();
    SetText(Bind<engine::Text>("GameButton_Request/RedDot/Text_Num"), engine::Format("{0}", requests));
    // The badge shows only from one request up; the 0 written into it before is never seen.
    alliance_view::Show(Bind("GameButton_Request/RedDot"), requests > 0);
}

// --- 1805: settings ---

void Window_AllianceOptionSttingScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // Confirming does not close the window. It closes when the change is notified, so until then
    // the player's entries stay on screen.
    onChanged_ = MsgCallback(this, 1, [](const std::any&) { WindowMemoryManager::HideWindow(Id); });
    // The war row is hidden, but its value still travels: OnData takes it from the record and
    // OnConfirm sends it back, so saving other settings leaves it as it was.
    alliance_view::Show(Bind("Rect_War"), false);
    // Only a starting value: OnData takes the alliance's real type and OnOpen draws it.
    SetType(AllianceType::Open);
    CountedInput(Bind<ValidateInput>("Rect_Name/InputField_Name"), Bind<engine::InputField>("Rect_Name/InputField_Name"),
                 Bind<engine::Text>("Rect_Name/Text_Left"), &m_InputNameCurLength);
    CountedInput(Bind<ValidateInput>("Rect_Desc/InputField_Desc"), Bind<engine::InputField>("Rect_Desc/InputField_Desc"),
                 Bind<engine::Text>("Rect_Desc/Text_Left"), &m_InputDescCurLength);
    CountedInput(Bind<ValidateInput>("Rect_Notice/InputField_Notice"), Bind<engine::InputField>("Rect_Notice/InputField_Notice"),
                 Bind<engine::Text>("Rect_Notice/Text_Left"), &m_InputMessageCurLength);
    const auto step = [this](const char* path, std::function<void()> action) { OnClick(Bind<GameButton>(path), std::move(action)); };
    // The comma keeps the order: the picker moves first, then the banner is drawn from its new
    // position.
    step("Rect_Pattern/GameButton_Left", [this] { pattern_.Left(), UpdateBanner(); });
    step("Rect_Pattern/GameButton_Right", [this] { pattern_.Right(), UpdateBanner(); });
    step("Rect_Symbol/GameButton_Left", [this] { symbol_.Left(), UpdateBanner(); });
    step("Rect_Symbol/GameButton_Right", [this] { symbol_.Right(), UpdateBanner(); });
    // A drag passes its position to SnapTo, and the banner is redrawn only when that returns true.
    // Attach gets the picker itself, the same one the arrow buttons move, so both ways of choosing
    // share one selection.
    BannerPickerDrag::Attach(Bind("Rect_Pattern/Cells"), pattern_, [this](int p) {
        if (pattern_.SnapTo(p)) UpdateBanner();
    });
    BannerPickerDrag::Attach(Bind("Rect_Symbol/Cells"), symbol_, [this](int p) {
        if (symbol_.SnapTo(p)) UpdateBanner();
    });
    // There are two types to choose from here, so left and right do the same thing and share one
    // handler.
    const auto flip = [this] { SetType(m_AllianceType == AllianceType::Open ? AllianceType::InviteOnly : AllianceType::Open); };
    step("Rect_Type/GameButton_Left", flip);
    step("Rect_Type/GameButton_Right", flip);
    // Step size and bounds are read from the model at each press, not when the handler is made.
    // The result goes into the field that OnConfirm sends and into the label, so the two stay
    // equal.
    const auto trophies = [this](int direction) {
        m_RequiredTrophies = alliance_pick::StepTrophies(m_RequiredTrophies, direction, AllianceModel::Instance().RequiredUnitTrophies,
                                                         AllianceModel::Instance().RequiredMinTrophies, AllianceModel::Instance().RequiredMaxTrophies);
        SetText(Bind<engine::Text>("Rect_Trophies/Text_Value"), engine::Format("{0}", m_RequiredTrophies));
    };
    step("Rect_Trophies/GameButton_Left", [trophies] { trophies(-1); });
    step("Rect_Trophies/GameButton_Right", [trophies] { trophies(1); });
    const auto language = [this](int direction) { SetLanguage(alliance_pick::StepLanguage(m_LanguageIndex, direction, m_LanguageCount)); };
    step("Rect_Language/GameButton_Left", [language] { language(-1); });
    step("Rect_Language/GameButton_Right", [language] { language(1); });
    step("Rect_War/GameButton_War", [this] { m_War = !m_War; });
    step("Rect_Notice/GameButton_Help", [this] {
        engine::SceneObject* help = Bind("Rect_Notice/GameButton_Help");
        // The position is read at the press, so the tip follows wherever the button stands then.
        // It opens 1.3 units lower: a button at y 2.0 puts it at 0.7. Without the button a default
        // position is used.
        const engine::Vector3 p = help ? help->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(Lang("alliance_featured_tips_title_001"), Lang("alliance_featured_tips_desc_001"),
                                             {p.x, p.y - 1.3f}, 0.5f);
    });
    step("GameButton_Confirm", [this] { OnConfirm(); });
    step("Rect_Top/GameButton_Close", [] { WindowMemoryManager::HideWindow(Id); });
}

// Copies the choices out of the record into fields, so stepping through them changes nothing in
// the model. The name, description and notice are not copied; OnOpen puts them straight from the
// record into the inputs.
void Window_AllianceOptionSttingScript::OnData() {
    m_AllianceInfo = &AllianceModel::Instance().MyAllianceInfo();
    m_InputNameMinLength = AllianceModel::Instance().AllianceNameMinLength;
    m_AllianceType = m_AllianceInfo->Type;
    m_RequiredTrophies = m_AllianceInfo->RequiredTrophies;
    m_LanguageCount = static_cast<int>(ConfAllianceLanguage::array.size());
    m_LanguageIndex = AllianceModel::GetAllianceLanguageIndex(m_AllianceInfo->LanguageId);
    m_LanguageId = m_AllianceInfo->LanguageId;
    m_War = m_AllianceInfo->IsWar;
    // An index is a place in the list, so each picker gets its list before its selection.
    pattern_.SetList(AllianceModel::Instance().AllianceIconBgList());
    symbol_.SetList(AllianceModel::Instance().AllianceIconList());
    pattern_.Select(AllianceModel::Instance().GetAllianceIconBgIndex(m_AllianceInfo->IconBgId));
    symbol_.Select(AllianceModel::Instance().GetAllianceIconIndex(m_AllianceInfo->IconId));
}

// Draws what OnData has stored and reads the three texts through the record pointer, which OnData
// must have set.
void Window_AllianceOptionSttingScript::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_CHANGE_SETTING", onChanged_);
    // The input and its length check sit on the same object and are found by the same path. The
    // inputs hold the only edited copy of these texts, and OnConfirm reads them back from there.
    const auto fill = [this](const char* path, const std::string& text, int limit) {
        if (auto* input = Bind<engine::InputField>(path)) input->set_text(text);
        if (auto* check = Bind<ValidateInput>(path)) check->SetLimitLength(limit);
    };
    fill("Rect_Name/InputField_Name", m_AllianceInfo->Name, AllianceModel::Instance().AllianceNameMaxLength);
    fill("Rect_Desc/InputField_Desc", m_AllianceInfo->Desc, AllianceModel::Instance().AllianceDescMaxLength);
    fill("Rect_Notice/InputField_Notice", m_AllianceInfo->LeagueNotice, AllianceModel::Instance().AllianceMessageMaxLength);
    SetType(m_AllianceType);
    SetText(Bind<engine::Text>("Rect_Trophies/Text_Value"), engine::Format("{0}", m_RequiredTrophies));
    SetLanguage(m_LanguageIndex);
    UpdateBanner();
}

void Window_AllianceOptionSttingScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_CHANGE_SETTING", onChanged_);
}

void Window_AllianceOptionSttingScript::UpdateBanner() {
    alliance_pick::DrawBanner(Bind("Rect_Pattern"), Bind("Rect_Symbol"), Bind("Rect_Banner/Image_IconBg"), pattern_, symbol_);
}

// The index is what the arrows step, the id is what OnConfirm sends. Changing one without the
// other would send a language different from the one shown, so both change here. The current id is
// handed along, and the returned one replaces it.
void Window_AllianceOptionSttingScript::SetLanguage(int index) {
    m_LanguageIndex = index;
    m_LanguageId = alliance_pick::ShowLanguage(Bind("Rect_Language"), index, m_LanguageId);
}

void Window_AllianceOptionSttingScript::SetType(AllianceType type) {
    m_AllianceType = type;
    SetText(Bind<engine::Text>("Rect_Type/Text_Value"), AllianceModel::GetAllianceTypeString(type));
}

void Window_AllianceOptionSttingScript::OnConfirm() {
    // The length comes from the counter that CountedInput keeps, not from the text itself. With a
    // minimum of 3, a count of 2 opens the dialog and sends nothing, while 3 goes through.
    if (m_InputNameCurLength < m_InputNameMinLength) {
        AllianceNotificationModel::Instance().ShowAllianceTwiceNotarizeOneOK(
            Lang("player_info_panel_desc_005"), Lang("alliance_name_erroe_desc_001"), "UI_Window_HeroLevelUpResult_04");
        return;
    }
    // One call carries the whole set of settings, so values the player never touched are sent as
    // well, as OnData and OnOpen loaded them. The type travels as a flag that is true for
    // invite-only.
    AllianceModel::Instance().CSLeagueChangeSetting(InputText(Bind<engine::InputField>("Rect_Name/InputField_Name")),
                                  InputText(Bind<engine::InputField>("Rect_Desc/InputField_Desc")),
                                  pattern_.SelectedSn(ConfAllianceFlag::EMPTY_BACKGROUND_SN), symbol_.SelectedSn(ConfAllianceFlag::EMPTY_SYMBOL_SN),
                                  m_AllianceType == AllianceType::InviteOnly, m_RequiredTrophies, m_LanguageId,
                                  InputText(Bind<engine::InputField>("Rect_Notice/InputField_Notice")), m_War);
}

// --- 1806: labels ---

void Window_AllianceOptionLabelScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    m_AllianceLabelMaxLength = AllianceModel::Instance().AllianceLabelMaxLength;
    // With room for all six reserved, the vector does not move its items while it grows, so an
    // address taken as an item is built stays valid.
    AllianceLabelItems.reserve(6);
    // The scene objects count from 1 and the vector from 0: Item1 is index 0, Item6 index 5.
    for (int i = 1; i <= 6; ++i) AllianceLabelItems.emplace_back(Bind(engine::Format("Rect_Labels/Item{0}", i)));
    for (auto& item : AllianceLabelItems) item.OnSelected = [this](int index, int) { OnLabelSelected(index); };
    onChanged_ = MsgCallback(this, 1, [](const std::any&) { WindowMemoryManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [this] { OnConfirm(); });
}

void Window_AllianceOptionLabelScript::OnData() {
    m_SelectedLabelIdList = AllianceModel::Instance().MyAllianceInfo().LabelList;
    // The list is built anew from the record each time; without the clear, a second call would
    // enter every selected label twice.
    m_SelectedLabelIndexList.clear();
    for (int i = 0; i < static_cast<int>(AllianceLabelItems.size()); ++i) {
        const auto row = AllianceModel::GetConfAllianceLabel(i);
        auto& item = AllianceLabelItems[static_cast<std::size_t>(i)];
        // With fewer label rows than items, the items left over are hidden.
        if (!row) {
            item.Show(false);
            continue;
        }
        // The record holds label ids, the window works with positions. If the alliance holds the
        // labels of rows 1 and 4, the index list becomes 1, 4, and OnConfirm turns it back into
        // ids.
        const bool selected = std::find(m_SelectedLabelIdList.begin(), m_SelectedLabelIdList.end(), row->sn) != m_SelectedLabelIdList.end();
        if (selected) m_SelectedLabelIndexList.push_back(i);
        item.SetData(i, row);
        item.SetState(selected);
    }
}

void Window_AllianceOptionLabelScript::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_CHANGE_LABEL", onChanged_);
    UpdateCount();
}

void Window_AllianceOptionLabelScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_CHANGE_LABEL", onChanged_);
}

// A click toggles. With a maximum of 3 and 0, 2, 5 chosen, clicking 1 changes nothing; clicking 2
// leaves 0, 5, and clicking 1 then gives 0, 5, 1. The list is therefore in the order of choice,
// not of position.
void Window_AllianceOptionLabelScript::OnLabelSelected(int index) {
    if (index < 0 || index >= static_cast<int>(AllianceLabelItems.size())) return;
    auto& item = AllianceLabelItems[static_cast<std::size_t>(index)];
    const auto at = std::find(m_SelectedLabelIndexList.begin(), m_SelectedLabelIndexList.end(), index);
    if (at != m_SelectedLabelIndexList.end()) {
        item.SetState(false);
        m_SelectedLabelIndexList.erase(at);
    } else if (static_cast<int>(m_SelectedLabelIndexList.size()) < m_AllianceLabelMaxLength) {
        item.SetState(true);
        m_SelectedLabelIndexList.push_back(index);
    }
    // Runs after every valid click, since reaching or leaving the maximum changes what the other
    // items allow, not just the one clicked.
    UpdateCount();
}

void Window_AllianceOptionLabelScript::UpdateCount() {
    // At the most a tag can be taken off but no other put on: the others grey until one is.
    const bool full = static_cast<int>(m_SelectedLabelIndexList.size()) >= m_AllianceLabelMaxLength;
    for (int i = 0; i < static_cast<int>(AllianceLabelItems.size()); ++i)
        AllianceLabelItems[static_cast<std::size_t>(i)].SetSelectable(
            !full || std::find(m_SelectedLabelIndexList.begin(), m_SelectedLabelIndexList.end(), i) != m_SelectedLabelIndexList.end());
    // A record may hold more labels than the maximum allows now: none are left, and those held stay.
    const std::int64_t left = std::int64_t{m_AllianceLabelMaxLength} - static_cast<std::int64_t>(m_SelectedLabelIndexList.size());
    // With a maximum of 3, one chosen label shows 2 left; a record holding 5 gives -2, which is
    // shown as 0.
    SetText(Bind<engine::Text>("Text_Count"),
            LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_002", std::max<std::int64_t>(left, 0)));
}

// Sends the ids of all chosen labels, not the difference from before. The window closes on the
// notification that follows.
void Window_AllianceOptionLabelScript::OnConfirm() {
    AllianceModel::Instance().CSLeagueChangeLabel(AllianceModel::GetAllianceLabelIds(m_SelectedLabelIndexList));
}

// --- 1807: rank permissions ---

void Window_AllianceJurisdictionExplainScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { Close(); });
    // The headings are filled once, since they depend only on the rank table. A rank without a row
    // gets an empty heading.
    for (int rank = 1; rank <= 4; ++rank) {
        const auto& row = ConfAllianceRank::Get(rank);
        SetText(Bind<engine::Text>(engine::Format("Rect_Head/Rank{0}", rank)), row ? Lang(row->name) : std::string());
    }
}

// Every opening builds the table afresh from the two tables, so it never shows a row twice.
void Window_AllianceJurisdictionExplainScript::OnOpen() {
    DialogWindow::OnOpen();
    // These pointers refer to children of the table that are destroyed just below, so they are
    // dropped first.
    rows_.clear();
    engine::SceneObject* table = Bind("Rect_List/Content");
    if (!table) return;
    OrbexUtil::ClearChildrenImmediate(&table->transform());
    const auto item = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Window_Alliance/AllianceJurisdictionItem"));
    if (!item) return;
    const auto* area = table->GetComponent<engine::RectTransform>();
    // Rows are placed by hand from the top edge down, measured from the middle of the content.
    // With a content height of 600 and rows of 80, top starts at 300: the first row stands at 260,
    // top falls to 220, and the second stands at 180.
    float top = area ? area->sizeDelta().y / 2 : 0.0f;
    for (const auto& permission : ConfAllianceJurisdiction::ExplanationRows(!AllianceModel::IsWarClose())) {
        engine::SceneObject* row = item->Instantiate(table);
        row->SetActive(true);
        row->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, top - rect->sizeDelta().y / 2});
            top -= rect->sizeDelta().y;
        }
        rows_.push_back(row);
        alliance_view::SetText(row, "Text_Name", Lang(permission->name));
        alliance_view::Show(alliance_view::Find(row, "Image_Stripe"), permission->ShowsStripe());
        for (int rank = 1; rank <= 4; ++rank) {
            const auto& rankRow = ConfAllianceRank::Get(rank);
            // A rank without a row is granted nothing. Exactly one of the two marks is shown for
            // each rank.
            const bool granted = rankRow && rankRow->Has(permission->PermissionID);
            alliance_view::Show(alliance_view::Find(row, engine::Format("Rank{0}/Image_Yes", rank)), granted);
            alliance_view::Show(alliance_view::Find(row, engine::Format("Rank{0}/Image_No", rank)), !granted);
        }
    }
}

// --- 1808: request to join ---

void Window_AllianceRequestJoinScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // Sending does not close the window; this notification does, so the typed message stays in
    // place until then.
    onComplete_ = MsgCallback(this, 1, [](const std::any&) {
        WindowMemoryManager::HideWindow(Id);
        TipManager::Instance().ShowErrorTip("alliance_application_tips_001", 0, true, 1);
    });
    const auto close = [] { WindowMemoryManager::HideWindow(Id); };
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), close);
    OnClick(Bind<GameButton>("GameButton_Cancel"), close);
    OnClick(Bind<GameButton>("GameButton_Send"), [this] { OnSendClick(); });
}

void Window_AllianceRequestJoinScript::OnData() {
    // The pointer form of any_cast gives null instead of throwing when the data is of another
    // type, and the stored record is then left alone. The record is copied, so a later change in
    // the model cannot redirect the request to another alliance.
    if (const auto* info = std::any_cast<AllianceInfo>(&Data())) m_AllianceInfo = *info;
}

void Window_AllianceRequestJoinScript::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_REQUEST_COMPLETE", onComplete_);
    SetText(Bind<engine::Text>("Rect_Name/Text_Name"), m_AllianceInfo.Name);
    // The window is reused, so a message typed at an earlier opening is cleared.
    if (auto* input = Bind<engine::InputField>("Rect_Desc/InputField_Desc")) input->set_text("");
    if (auto* check = Bind<ValidateInput>("Rect_Desc/InputField_Desc")) check->SetLimitLength(AllianceModel::Instance().AllianceDescMaxLength);
}

void Window_AllianceRequestJoinScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_REQUEST_COMPLETE", onComplete_);
}

void Window_AllianceRequestJoinScript::OnSendClick() {
    std::string message = InputText(Bind<engine::InputField>("Rect_Desc/InputField_Desc"));
    // Only a completely empty message is replaced by the standard text; one made of spaces is not
    // empty and goes out as it is.
    if (message.empty()) message = Lang("alliance_request_join_desc_001");
    AllianceModel::Instance().CSLeagueRequest(m_AllianceInfo.Id, message);
}

// --- 1809: pending requests ---

void Window_AllianceApplyForListScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // The stored list is replaced before the redraw, because initUI draws from that list and does
    // not ask the model.
    onUpdate_ = MsgCallback(this, 1, [this](const std::any&) {
        allianceMemberRequestInfoList = AllianceModel::Instance().MyAllianceData().GetAllianceMemberRequestInfos();
        initUI();
    });
    const auto close = [] { WindowMemoryManager::HideWindow(Id); };
    OnClick(Bind<GameButton>("GameButton_Close"), close);
    OnClick(Bind<GameButton>("GameButton_OK"), close);
}

// Listening starts here rather than in OnOpen, together with the first reading of the list;
// OnClose ends it.
void Window_AllianceApplyForListScript::OnData() {
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    allianceMemberRequestInfoList = AllianceModel::Instance().MyAllianceData().GetAllianceMemberRequestInfos();
}

void Window_AllianceApplyForListScript::OnOpen() {
    DialogWindow::OnOpen();
    initUI();
}

void Window_AllianceApplyForListScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
}

// Rebuilds the whole list on every call instead of matching old rows to new requests. The empty
// text is decided first, so it is right even when the function returns early for want of an area
// or a template.
void Window_AllianceApplyForListScript::initUI() {
    alliance_view::Show(Bind("Text_Null"), allianceMemberRequestInfoList.empty());
    // The old rows go before new ones are made, or each update would add the list again below
    // itself. Clearing the pointers afterwards keeps the next call from destroying the same rows
    // twice.
    for (engine::SceneObject* row : rows_) engine::Object::DestroyImmediate(row);
    rows_.clear();
    // The rows stand in the scroll area's content, whose layout group places them one under another.
    engine::SceneObject* area = ListArea::Rows(Bind("ScrollViewLoop_AllianceApplyForList"));
    const auto item = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Window_Alliance/AllianceApplyItem"));
    if (!area || !item) return;
    for (const auto& request : allianceMemberRequestInfoList) {
        engine::SceneObject* row = item->Instantiate(area);
        row->SetActive(true);
        rows_.push_back(row);
        alliance_view::SetText(row, "Text_Level", engine::Format("{0}", request->Level));
        alliance_view::SetText(row, "Text_Name", Player(request->Name));
        alliance_view::SetText(row, "Text_Request", Player(request->RequestDesc));
        CommonUtil::SetPlayerBg(alliance_view::Find<engine::Image>(row, "Image_PlayerBg"), request->AvatarInfo);
        CommonUtil::SetPlayerPin(alliance_view::Find<engine::Image>(row, "Image_PlayerPin"), request->AvatarInfo);
        if (auto* icon = alliance_view::Find<engine::Image>(row, "Image_PlayerIcon")) icon->set_sprite(CommonUtil::GetPlayerIcon(request->IconId));
        CommonUtil::SetPlayerMedalImg(alliance_view::Find<engine::Image>(row, "Image_RaidsHead"), CommonUtil::CalculateMedalLv(request->RaidsScore));
        // The id is copied for the handlers, which run long after this loop. The request itself
        // may be gone by then, since an update replaces the list.
        const std::int64_t applicant = request->Id;
        // A click on the row opens the applicant's player window, and this window's own id and
        // data go along with the call.
        alliance_view::OnClick(row, [this, applicant] {
            alliance_param::RaidPlayerInfo open;
            open.targetId = applicant;
            open.OpenRaidPlayerInfoType = alliance_param::RaidPlayerInfo::FromAlliance;
            WindowMemoryManager::ShowWindow(Id, Data(), kPlayerWindow, std::any(open));
        });
        // Accepting or rejecting leaves the row where it is; the list changes when the alliance
        // update arrives and initUI runs again. The alliance id is read at the click, not when the
        // row is made.
        alliance_view::OnClick(alliance_view::Find(row, "GameButton_Accept"), [applicant] { AllianceModel::Instance().CSLeagueRequestAccept(applicant, AllianceModel::Instance().MyAllianceInfo().Id); });
        alliance_view::OnClick(alliance_view::Find(row, "GameButton_Reject"), [applicant] { AllianceModel::Instance().CSLeagueRequestReject(applicant, AllianceModel::Instance().MyAllianceInfo().Id); });
    }
}

// --- 1816: the notice ---

namespace {
// The height of the notice that is visible at once; text up to this height needs no scrolling.
constexpr float kNoticeViewHeight = 750.0f;
constexpr const char* kNoticeContent = "Rect_Display/Scroll View/Viewport/Content";
}  // namespace

void Window_AllianceNoticeScript::OnInit() {
    onUpdate_ = MsgCallback(this, 1, [this](const std::any&) { UpdateView(); });
    // Registered once at creation, not at each opening, so an update may reach UpdateView while
    // the window is not open.
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    auto* check = Bind<ValidateInput>("Rect_Edit/InputField_Notice");
    CountedInput(check, Bind<engine::InputField>("Rect_Edit/InputField_Notice"), Bind<engine::Text>("Rect_Edit/Text_Left"),
                 &m_InputMessageCurLength);
    OnClick(Bind<GameButton>("GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    // Editing only swaps the two panels; the input was already filled by UpdateView.
    OnClick(Bind<GameButton>("Rect_Display/GameButton_Edit"), [this] {
        alliance_view::Show(Bind("Rect_Edit"), true);
        alliance_view::Show(Bind("Rect_Display"), false);
    });
    OnClick(Bind<GameButton>("Rect_Edit/GameButton_Save"), [this] { OnSave(); });
    // Offsets count down from the content's top: 0 shows its start, height - view its end.
    const auto scrollTo = [this](bool bottom) {
        auto* content = Bind<engine::RectTransform>(kNoticeContent);
        const float height = ContentHeight();
        // Text that fits has nowhere to scroll, and the subtraction below would give a negative
        // offset.
        if (!content || height <= kNoticeViewHeight) return;
        // With 1000 units of text and 750 visible, the end is at offset 250. The x position is
        // kept as it is.
        content->SetAnchoredPosition({content->anchoredPosition().x, bottom ? height - kNoticeViewHeight : 0.0f});
        RefreshArrows();
    };
    OnClick(Bind<GameButton>("Rect_Display/GameButton_Up"), [scrollTo] { scrollTo(false); });
    OnClick(Bind<GameButton>("Rect_Display/GameButton_Down"), [scrollTo] { scrollTo(true); });
    OnClick(Bind<GameButton>("GameButton_Help"), [this] {
        engine::SceneObject* help = Bind("GameButton_Help");
        const engine::Vector3 p = help ? help->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(Lang("alliance_featured_tips_title_001"), Lang("alliance_featured_tips_desc_001"),
                                             {p.x, p.y - 1.3f}, 0.5f);
    });
}

void Window_AllianceNoticeScript::OnOpen() {
    DialogWindow::OnOpen();
    // Added at each opening and removed at each closing, so repeated openings do not pile up
    // listeners on the same scroll area.
    if (auto* scroll = Bind<engine::ScrollRect>("Rect_Display/Scroll View")) scroll->onValueChanged.AddListener(onScroll_);
    UpdateView();
}

void Window_AllianceNoticeScript::OnClose() {
    DialogWindow::OnClose();
    if (auto* scroll = Bind<engine::ScrollRect>("Rect_Display/Scroll View")) scroll->onValueChanged.RemoveListener(onScroll_);
}

// Missing content counts as height 0, which hides the arrows and stops scrollTo.
float Window_AllianceNoticeScript::ContentHeight() const {
    auto* content = Bind<engine::RectTransform>(kNoticeContent);
    return content ? content->rect().height : 0.0f;
}

// The arrows depend on the height alone, not on the scroll position: both show or neither does. At
// exactly 750 the text fits and they are hidden.
void Window_AllianceNoticeScript::RefreshArrows() {
    const bool tall = ContentHeight() > kNoticeViewHeight;
    alliance_view::Show(Bind("Rect_Display/GameButton_Up"), tall);
    alliance_view::Show(Bind("Rect_Display/GameButton_Down"), tall);
}

// Each pass starts in display mode with the edit button hidden, including one caused by an
// alliance update. The button comes back further down, only once the permission is confirmed.
void Window_AllianceNoticeScript::UpdateView() {
    alliance_view::Show(Bind("Rect_Edit"), false);
    alliance_view::Show(Bind("Rect_Display"), true);
    alliance_view::Show(Bind("Rect_Display/GameButton_Edit"), false);
    if (!ViewRoot()) return;
    const AllianceInfo& info = AllianceModel::Instance().MyAllianceInfo();
    // The notice is written by players, so its markup is escaped before display and does not act
    // as formatting. The input below gets the text unescaped, because saving sends back what
    // stands there and escapes would end up in the notice.
    SetText(Bind<engine::Text>("Rect_Display/Scroll View/Viewport/Content/Text_Notice"), CommonUtil::RegexContent(RichTextEscape::EscapeKeepingEmoji(info.LeagueNotice)));
    if (auto* input = Bind<engine::InputField>("Rect_Edit/InputField_Notice")) input->set_text(CommonUtil::SentiWordsCheck(info.LeagueNotice));
    if (auto* check = Bind<ValidateInput>("Rect_Edit/InputField_Notice")) check->SetLimitLength(AllianceModel::Instance().AllianceMessageMaxLength);
    SetBanner(Bind("Image_IconBg"), info.IconBgId, info.IconId);
    SetText(Bind<engine::Text>("Text_Name"), info.Name);
    // Without the player's own member record the permission is not asked for, and the edit button
    // stays hidden.
    if (AllianceModel::Instance().MyAllianceMemberInfo())
        alliance_view::Show(Bind("Rect_Display/GameButton_Edit"), AllianceModel::Instance().IsHaveJurisdiction(AllianceJurisdiction::AllianceSetting));
    // The layout would otherwise catch up only later, and RefreshArrows would measure the height
    // of the previous text.
    if (auto* content = Bind<engine::RectTransform>(kNoticeContent)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    RefreshArrows();
}

void Window_AllianceNoticeScript::OnSave() {
    const std::string text = InputText(Bind<engine::InputField>("Rect_Edit/InputField_Notice"));
    alliance_view::Show(Bind("Rect_Edit"), false);
    alliance_view::Show(Bind("Rect_Display"), true);
    // The new text is shown at once, without waiting for the server, and is prepared the same way
    // as in UpdateView.
    SetText(Bind<engine::Text>("Rect_Display/Scroll View/Viewport/Content/Text_Notice"), CommonUtil::RegexContent(RichTextEscape::EscapeKeepingEmoji(text)));
    // The call takes the full settings, so the record's present values are sent along unchanged
    // and only the notice differs. Leaving one out or swapping two would alter the alliance's
    // other settings.
    const AllianceInfo& i = AllianceModel::Instance().MyAllianceInfo();
    AllianceModel::Instance().CSLeagueChangeSetting(i.Name, i.Desc, i.IconBgId, i.IconId, i.Type == AllianceType::InviteOnly, i.RequiredTrophies, i.LanguageId,
                                  text, i.IsWar);
    // An emptied notice leaves nothing to show, so the window closes, but only after the change
    // has been sent.
    if (text.empty()) UITwoManager::HideWindow(Id);
}
