/*
 * Drives a two-page window, with an alliance search on one page and a founding form on the other.
 * OnInit wires the controls, OnData copies limits and picker lists from the model, and OnOpen
 * registers the listeners and enters the Join page through SetMenuState, which also handles later
 * page changes. Arrows and drags change form state held in members and redraw just the part they
 * touch. OnCreatedClick checks that state, copies it and hands it to a confirmation window, whose
 * callback sends the create request. The answer comes back as a notification. OnClose unregisters
 * the listeners and resets the form.
 */
#include "features/alliance/Window_AllianceCreatedScript.h"

#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfAllianceLanguage.h"
#include "engine/Format.h"
#include "engine/InputField.h"
#include "engine/Selectable.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShellParams.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ValidateInput.h"
#include "ui/ZiShiYingHuaFeiButton1.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

using namespace alliance_view;

namespace {
// Both pickers go back to this selection whenever InitData resets the form.
constexpr int kFirstSelection = 4;
// Window ids for the three ways on from the create button: the notice when gems are short, the
// confirmation when they suffice, and the shop opened from the notice.
constexpr int kTwiceNotarize = 1114, kTokenConfirm = 1118, kShop = 2301;
// Both toggles of a switch report; the one switched on clicks once and names the page.
constexpr int kToggleSound = 2002;
}  // namespace

// The callbacks are built here but registered in OnOpen, so notifications reach the window only
// while it is open. The alliance type gets its starting value here and not in InitData, so a reset
// on close leaves the player's last choice in place.
void Window_AllianceCreatedScript::OnInit() {
    search_ = std::make_unique<AllianceSearchScript>(Bind("Rect_Join/AllianceSearch"), Id);
    onToken_ = MsgCallbackForVoid(this, 1, [this] { UpdateTokenView(); });
    onCreated_ = MsgCallback(this, 2, [this](const std::any&) { OnAllianceCreate(); });
    onJoined_ = MsgCallback(this, 3, [](const std::any&) { UITwoManager::HideWindow(Id); });
    InitData();
    search_->OnInit();
    SetAllianceType(AllianceType::Open);

    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem/GameButton_Gem"), [this] {
        // The tip sits 0.7 right of and 0.7 below the gem counter, so a counter at (2, 3) puts it
        // at (2.7, 2.3). If the counter is not found, the offset is taken from the origin.
        engine::SceneObject* counter = Bind("Rect_Top/Rect_Gem");
        const engine::Vector3 p = counter ? counter->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(Lang("ui_tips_title_Gems"), Lang("ui_tips_content_Gems"), {p.x + 0.7f, p.y - 0.7f}, 0.5f);
    });
    if (auto* join = Bind<engine::Toggle>("Rect_Menu/Toggle_Join"))
        join->onValueChanged.AddListener([this](bool on) {
            if (!on) return;
            GameButton::SoundManagerPlaySound(kToggleSound);
            SetMenuState(Join);
        });
    if (auto* create = Bind<engine::Toggle>("Rect_Menu/Toggle_Create"))
        create->onValueChanged.AddListener([this](bool on) {
            if (!on) return;
            GameButton::SoundManagerPlaySound(kToggleSound);
            SetMenuState(Create);
        });
    // Wires one text field. The listeners outlive this call, so they capture the path pointer and
    // the counter pointer by value: the path must be a string literal and the counter a member of
    // the window, never a local.
    const auto limiter = [this](const char* field, const char* left, int* current) {
        if (auto* check = Bind<ValidateInput>(field))
            check->OnCharactersLeft.AddListener([this, left, current](int used, int remaining) {
                *current = used;
                // The count used is kept for the minimum length check in OnCreatedClick, while the
                // label shows the characters that remain.
                SetText(Bind<engine::Text>(left), LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_001", remaining));
            });
        // The word check runs when editing ends and writes its result back into the field, so
        // OnCreatedClick later reads the checked text. The captured input is the object that owns
        // the listener.
        if (auto* input = Bind<engine::InputField>(field))
            input->onEndEdit.AddListener([input](const std::string& text) { input->set_text(CommonUtil::SentiWordsCheck(text)); });
    };
    limiter("Rect_Create/Rect_Name/InputField_Name", "Rect_Create/Rect_Name/Text_Left", &m_InputNameCurLength);
    limiter("Rect_Create/Rect_Desc/InputField_Desc", "Rect_Create/Rect_Desc/Text_Left", &m_InputDescCurLength);
    const auto step = [this](const char* path, std::function<void()> action) { OnClick(Bind<GameButton>(path), std::move(action)); };
    step("Rect_Create/Rect_Pattern/GameButton_Left", [this] { pattern_.Left(), UpdateBanner(); });
    step("Rect_Create/Rect_Pattern/GameButton_Right", [this] { pattern_.Right(), UpdateBanner(); });
    step("Rect_Create/Rect_Symbol/GameButton_Left", [this] { symbol_.Left(), UpdateBanner(); });
    step("Rect_Create/Rect_Symbol/GameButton_Right", [this] { symbol_.Right(), UpdateBanner(); });
    BannerPickerDrag::Attach(Bind("Rect_Create/Rect_Pattern/Cells"), pattern_, [this](int p) { SnapPattern(p); });
    BannerPickerDrag::Attach(Bind("Rect_Create/Rect_Symbol/Cells"), symbol_, [this](int p) { SnapSymbol(p); });
    // There are just two types to switch between, so the left and right arrows share one action.
    const auto flip = [this] { SetAllianceType(m_AllianceType == AllianceType::Open ? AllianceType::InviteOnly : AllianceType::Open); };
    step("Rect_Create/Rect_Type/GameButton_Left", flip);
    step("Rect_Create/Rect_Type/GameButton_Right", flip);
    step("Rect_Create/Rect_Trophies/GameButton_Left", [this] { StepTrophies(-1); });
    step("Rect_Create/Rect_Trophies/GameButton_Right", [this] { StepTrophies(1); });
    step("Rect_Create/Rect_Language/GameButton_Left", [this] { StepLanguage(-1); });
    step("Rect_Create/Rect_Language/GameButton_Right", [this] { StepLanguage(1); });
    step("Rect_Create/GameButton_Create", [this] { OnCreatedClick(); });
}

// Runs from OnInit and again from OnClose, so the next opening starts from a blank form.
void Window_AllianceCreatedScript::InitData() {
    pattern_.Select(kFirstSelection);
    symbol_.Select(kFirstSelection);
    m_RequiredTrophies = 0;
    m_LanguageIndex = 0;
    for (const char* field : {"Rect_Create/Rect_Name/InputField_Name", "Rect_Create/Rect_Desc/InputField_Desc"})
        if (auto* input = Bind<engine::InputField>(field)) input->set_text("");
    // Zeroed by hand so that the counts match the emptied fields without relying on the validators
    // to report the change.
    m_InputNameCurLength = m_InputDescCurLength = 0;
    // Set without notifying, because the toggle listeners would play the click sound and switch
    // pages during a mere reset.
    if (auto* join = Bind<engine::Toggle>("Rect_Menu/Toggle_Join")) join->SetIsOnWithoutNotify(true);
    if (auto* create = Bind<engine::Toggle>("Rect_Menu/Toggle_Create")) create->SetIsOnWithoutNotify(false);
}

void Window_AllianceCreatedScript::OnData() {
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::AllianceJoin);
    search_->OnData(Data());
    // The limits are copied on each OnData. The minimum serves the check in OnCreatedClick, and
    // the maxima reach the validators when the Create page is drawn.
    const auto& model = AllianceModel::Instance();
    m_InputNameMinLength = model.AllianceNameMinLength;
    m_InputNameMaxLength = model.AllianceNameMaxLength;
    m_InputDescMaxLength = model.AllianceDescMaxLength;
    pattern_.SetList(model.AllianceIconBgList());
    symbol_.SetList(model.AllianceIconList());
    m_LanguageCount = static_cast<int>(ConfAllianceLanguage::array.size());
}

void Window_AllianceCreatedScript::OnOpen() {
    DialogWindow::OnOpen();
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Add("ApplicationCMD_ALLIANCE_CREARED", onCreated_);
    bus.Add("ApplicationCMD_ALLIANCE_JOIN_COMPLETE", onJoined_);
    search_->OnOpen();
    // Comes last, since it starts a search and draws the page: the listeners, the lists and the
    // search view have to be ready by then. The window opens on Join whichever page it was closed
    // on.
    SetMenuState(Join);
}

// Removes the same three callback objects that OnOpen added; a listener added there needs its
// counterpart here.
void Window_AllianceCreatedScript::OnClose() {
    DialogWindow::OnClose();
    InitData();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Remove("ApplicationCMD_ALLIANCE_CREARED", onCreated_);
    bus.Remove("ApplicationCMD_ALLIANCE_JOIN_COMPLETE", onJoined_);
    search_->OnClose();
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}

// Reached from the toggles and from OnOpen. Any value other than Create shows the Join page, but
// only Join itself starts a search.
void Window_AllianceCreatedScript::SetMenuState(int menu) {
    m_MenuType = menu;
    // The lit tab follows the page however it was chosen.
    if (auto* join = Bind<engine::Toggle>("Rect_Menu/Toggle_Join")) join->SetIsOnWithoutNotify(menu != Create);
    if (auto* create = Bind<engine::Toggle>("Rect_Menu/Toggle_Create")) create->SetIsOnWithoutNotify(menu == Create);
    alliance_view::Show(Bind("Rect_Create"), menu == Create);
    alliance_view::Show(Bind("Rect_Join"), menu != Create);
    // Each entry to the Join page sends a new search, the one from OnOpen included.
    if (menu == Join) AllianceModel::Instance().CSLeagueSearch("");
    UpdateView();
}

// Draws only the visible page, then the gem counter, which both pages share.
void Window_AllianceCreatedScript::UpdateView() {
    if (m_MenuType == Create) {
        UpdateCreateView();
        UpdateBanner();
        // Passing the current type back in changes no state; it rewrites the label.
        SetAllianceType(m_AllianceType);
        SetText(Bind<engine::Text>("Rect_Create/Rect_Trophies/Text_Value"), engine::Format("{0}", m_RequiredTrophies));
        // Also fills m_LanguageId, so the request has a language id even if the player never
        // touches the arrows.
        SetLanguage(m_LanguageIndex);
    } else {
        search_->OnUpdateView();
    }
    UpdateTokenView();
}

void Window_AllianceCreatedScript::UpdateCreateView() {
    if (auto* name = Bind<ValidateInput>("Rect_Create/Rect_Name/InputField_Name")) name->SetLimitLength(m_InputNameMaxLength);
    if (auto* desc = Bind<ValidateInput>("Rect_Create/Rect_Desc/InputField_Desc")) desc->SetLimitLength(m_InputDescMaxLength);
    const int cost = AllianceModel::GetAllianceCreateCost();
    // Having exactly the cost is enough: at a cost of 500, 500 gems show the plain number and 499
    // the coloured one. OnCreatedClick draws the line at the same point.
    const bool enough = PlayerModel::Instance().Gem >= cost;
    SetText(Bind<engine::Text>("Rect_Create/GameButton_Create/Rect_Cost/Text_Cost"),
            enough ? engine::Format("{0}", cost) : engine::Format("<color=#f65356>{0}</color>", cost));
    if (auto* fit = Bind<ZiShiYingHuaFeiButton1>("Rect_Create/GameButton_Create")) fit->Init();
}

void Window_AllianceCreatedScript::UpdateBanner() {
    alliance_pick::DrawBanner(Bind("Rect_Create/Rect_Pattern"), Bind("Rect_Create/Rect_Symbol"), Bind("Rect_Create/Rect_Banner/Image_IconBg"),
                              pattern_, symbol_);
}

void Window_AllianceCreatedScript::SnapPattern(int p) {
    // The banner is redrawn only when SnapTo returns true, which spares needless work during a
    // drag.
    if (pattern_.SnapTo(p)) UpdateBanner();
}

void Window_AllianceCreatedScript::SnapSymbol(int p) {
    if (symbol_.SnapTo(p)) UpdateBanner();
}

void Window_AllianceCreatedScript::StepTrophies(int direction) {
    const auto& model = AllianceModel::Instance();
    // The unit and both bounds are read from the model at each step, not cached like the text
    // limits.
    m_RequiredTrophies = alliance_pick::StepTrophies(m_RequiredTrophies, direction, model.RequiredUnitTrophies, model.RequiredMinTrophies,
                                                     model.RequiredMaxTrophies);
    SetText(Bind<engine::Text>("Rect_Create/Rect_Trophies/Text_Value"), engine::Format("{0}", m_RequiredTrophies));
}

void Window_AllianceCreatedScript::StepLanguage(int direction) {
    SetLanguage(alliance_pick::StepLanguage(m_LanguageIndex, direction, m_LanguageCount));
}

void Window_AllianceCreatedScript::SetLanguage(int index) {
    m_LanguageIndex = index;
    // The index is the position in the list, while the id is what the request carries. The
    // previous id is passed in and replaced by the one returned.
    m_LanguageId = alliance_pick::ShowLanguage(Bind("Rect_Create/Rect_Language"), index, m_LanguageId);
}

void Window_AllianceCreatedScript::SetAllianceType(AllianceType type) {
    m_AllianceType = type;
    SetText(Bind<engine::Text>("Rect_Create/Rect_Type/Text_Value"), AllianceModel::GetAllianceTypeString(type));
}

void Window_AllianceCreatedScript::UpdateTokenView() {
    SetText(Bind<engine::Text>("Rect_Top/Rect_Gem/Text_GemNum"), engine::Format("{0}", PlayerModel::Instance().Gem));
}

// The checks run in order: name length first, then gems. Each failure shows its own notice and
// returns, and success only opens the confirmation.
void Window_AllianceCreatedScript::OnCreatedClick() {
    auto& notices = AllianceNotificationModel::Instance();
    // With a minimum of 3, a count of 2 stops here and 3 passes. The upper limit is left to the
    // validator on the field.
    if (m_InputNameCurLength < m_InputNameMinLength) {
        notices.ShowAllianceTwiceNotarizeOneOK(Lang("player_info_panel_desc_005"), Lang("alliance_name_erroe_desc_001"),
                                               "UI_Window_HeroLevelUpResult_04");
        return;
    }
    auto* name = Bind<engine::InputField>("Rect_Create/Rect_Name/InputField_Name");
    auto* desc = Bind<engine::InputField>("Rect_Create/Rect_Desc/InputField_Desc");
    // A missing field yields empty text instead of a null access.
    const std::string nameText = name ? name->text() : std::string();
    const std::string descText = desc ? desc->text() : std::string();
    const int background = pattern_.SelectedSn(ConfAllianceFlag::EMPTY_BACKGROUND_SN);
    const int banner = symbol_.SelectedSn(ConfAllianceFlag::EMPTY_SYMBOL_SN);
    const bool needRequest = m_AllianceType == AllianceType::InviteOnly;
    const std::int32_t trophies = m_RequiredTrophies;
    const int language = m_LanguageId;
    const int cost = AllianceModel::GetAllianceCreateCost();
    if (PlayerModel::Instance().Gem < cost) {
        Window_TwiceNotarizeScript::Param shortOfGems;
        shortOfGems.TitleID = Lang("UI_Window_TwiceNotarize_12");
        shortOfGems.InfoID = Lang("UI_Window_TwiceNotarize_13");
        // Captures nothing, so it does not depend on this window still existing. OK opens the shop
        // at its gems section, and closing the shop shows this window again by its id.
        shortOfGems.OK = [] {
            Window_ShopScriptParam shop;
            shop.OpenShopType = OpenShopType::Gems;
            shop.CloseCallBack = [] { UITwoManager::ShowWindow(Id, {}, nullptr, -1, AlignType::None); };
            UITwoManager::ShowWindow(kShop, std::any(shop), nullptr, -1, AlignType::None);
        };
        shortOfGems.OKID = "insufficient_gems_panel_btn_001";
        shortOfGems.OpenType = OpenTwiceNotarizeType::OneOK;
        UITwoManager::ShowWindow(kTwiceNotarize, std::any(shortOfGems), nullptr, -1, AlignType::None);
        return;
    }
    Window_TwiceTokenConfirmScript::Param pay;
    // Copies the form values as they stood at the click. InitData may clear the fields before the
    // player confirms, and the request still carries what was entered.
    pay.Action_Confirm = [=] {
        AllianceModel::Instance().CSCreateLeague(nameText, descText, background, banner, needRequest, trophies, language, {});
    };
    pay.NeedGemNum = cost;
    UITwoManager::ShowWindow(kTokenConfirm, std::any(pay), nullptr, -1, AlignType::None);
}

// Runs on the creation notification, not on the click. The alliance window is requested first and
// the completion notice after it.
void Window_AllianceCreatedScript::OnAllianceCreate() {
    UITwoManager::ShowWindow(1802, std::any(param::Window_AllianceScript{1}), nullptr, -1, AlignType::None);
    AllianceNotificationModel::Instance().ShowAllianceTwiceNotarizeOneOK(Lang("player_info_panel_desc_005"),
                                                                         Lang("alliance_create_completion_desc_001"),
                                                                         "UI_Window_HeroLevelUpResult_04");
}
