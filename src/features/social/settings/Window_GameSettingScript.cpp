/*
 * Draws the player's settings from PlayerModel and writes changes back to it. OnInit wires the
 * buttons and tabs once, while initUI repaints the rows at every opening and again when the bus
 * reports a new language or a successful binding. The push, sound and music handlers change the
 * model first, redraw their switch from it and then send the settings with serverLanguageId_,
 * which initUI has to fill beforehand. Binding goes through SDKManager, and the rows follow the
 * names held in PlayerModel, not the press itself.
 */
#include "features/social/settings/Window_GameSettingScript.h"

#include "assets/managers/IconType.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfGameLanguage.h"
#include "config/tables/ConfGameSupport.h"
#include "engine/Selectable.h"
#include "features/social/SocialViews.h"
#include "features/social/mail/EmailLink.h"
#include "features/social/settings/DeveloperBuild.h"
#include "features/social/settings/Window_TwiceNotarizeForFaceBookScript.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "shell/SDKManager.h"
#include "state/ApplicationModel.h"
#include "state/HeroAlbumModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kLanguageList = 1133, kFacebookReward = 1132, kBlockList = 2002, kSwitchAccount = 1199, kGiftCode = 2521;
constexpr int kTapsForTestMode = 5;
constexpr const char* kPanel = "Rect_Setting/Panel/";

// Completes a path below the settings panel: P("GameButton_Push") gives
// "Rect_Setting/Panel/GameButton_Push". Paths under Rect_Top, Rect_Support and Rect_About are
// written out in full instead.
std::string P(const char* path) { return std::string(kPanel) + path; }

}  // namespace

// A row number the table lacks opens nothing. The player's Uid goes along with the link.
void Window_GameSettingScript::openWebPage(int sn) {
    if (const auto& row = ConfGameSupport::Get(sn)) EmailLink::Open(row->link, PlayerModel::Instance().Uid);
}

// The callbacks are bound to this window, so all five must leave the bus before it is gone. Two of
// them also come off in OnClose; the unread count and the two for the switch button stay on until
// here.
Window_GameSettingScript::~Window_GameSettingScript() {
    NotificationManager& bus = NotificationManager::Instance();
    bus.Remove(ApplicationCMD::GET_UNREAD_SERVICE_MSG_COUNT, onUnread_);
    bus.Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onRefresh_);
    bus.Remove(ApplicationCMD::SDK_BIND_USER_SUCCESS, onRefresh_);
    bus.Remove("ApplicationCMD_SDK_SWITCH_ACCOUNT_BTN_DISABLE", onSwitchOff_);
    bus.Remove("ApplicationCMD_SDK_SWITCH_ACCOUNT_BTN_ENABLE", onSwitchOn_);
}

void Window_GameSettingScript::OnInit() {
    // The row is hidden once here and initUI does not show it again, though its press is still
    // wired below.
    SetShown(Bind<engine::RectTransform>(P("GameButton_GameCenter")), false);
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] {
        clickVersionTimes_ = 0;
        Close();
    });
    OnClick(Bind<GameButton>(P("GameButton_Language")), [] { UITwoManager::ShowWindow(kLanguageList); });
    OnClick(Bind<GameButton>(P("GameButton_Chat")), [] { UITwoManager::ShowWindow(kBlockList); });
    OnClick(Bind<GameButton>(P("GameButton_Push")), [this] { onHandlePush(); });
    OnClick(Bind<GameButton>(P("GameButton_Audio")), [this] { onHandleAudio(); });
    OnClick(Bind<GameButton>(P("GameButton_Music")), [this] { onHandleMusic(); });
    OnClick(Bind<GameButton>(P("GameButton_FaceBook")), [this] { onHandleFaceBook(); });
    OnClick(Bind<GameButton>(P("GameButton_GooglePlay")), [this] { onHandleGoogle(); });
    OnClick(Bind<GameButton>(P("GameButton_GameCenter")), [this] {
        if (!PlayerModel::Instance().GameCenterName.empty()) Unbind(!PlayerModel::Instance().FBName.empty(), TAG_GAMECENTER);
        else SDKManager::BindThirdUser(TAG_GAMECENTER);
    });
    OnClick(Bind<GameButton>(P("Rect_SignTitle/GameButton_Tip")), [] {
        TipManager::Instance().ShowBigCommonTip(Text("game_setting_desc_007"), Text("ui_tips_content_save_device_android_001"),
                                                {165, -456});
    });
    OnClick(Bind<GameButton>(P("GameButton_Switch")), [] { UITwoManager::ShowWindow(kSwitchAccount); });
    OnClick(Bind<GameButton>("Rect_Support/ImageDown/GameButton_Support"), [] { SDKManager::ShowConversation(); });
    OnClick(Bind<GameButton>("Rect_Support/ImageDown/GameButton_GiftCode"), [] { UITwoManager::ShowWindow(kGiftCode); });
    OnClick(Bind<GameButton>("Rect_Support/Panel/GameButton_Faq"), [] { SDKManager::ShowAllFaqs(); });
    // One press does two things: it opens the page of table row 1 and then the SDK's own FAQ
    // section.
    OnClick(Bind<GameButton>("Rect_Support/Panel/GameButton_Announcements"), [] {
        openWebPage(1);
        SDKManager::ShowCSFaqSection();
    });
    OnClick(Bind<GameButton>("Rect_About/Image/GameButton_Privacy"), [] { openWebPage(201); });
    OnClick(Bind<GameButton>("Rect_About/Image/GameButton_Terms"), [] { openWebPage(101); });
    OnClick(Bind<GameButton>("Rect_About/Panel/Account_Btn"), [this] { onHandleAccount(); });
    OnClick(Bind<GameButton>("Rect_About/Panel/Version_Btn"), [this] { onHandleVersion(); });
    social_views::BindTabs(ViewRoot(), {{"Rect_Top/Toggle_Group/Viewport/Content/Toggle_Setting", "Rect_Setting"},
                                        {"Rect_Top/Toggle_Group/Viewport/Content/Toggle_Support", "Rect_Support"},
                                        {"Rect_Top/Toggle_Group/Viewport/Content/Toggle_About", "Rect_About"}});
    // This listener is added beside the tab switching of BindTabs and has the single task of
    // filling in the About text.
    if (auto* about = Bind<engine::Toggle>("Rect_Top/Toggle_Group/Viewport/Content/Toggle_About"))
        about->onValueChanged.AddListener([this](bool on) { AboutToggleValueChange(on); });
    // Added here and not in OnData, because OnClose leaves it in place: a count that arrives while
    // the window is closed still reaches PlayerModel, and the next initUI draws the badges from
    // it.
    NotificationManager::Instance().Add(ApplicationCMD::GET_UNREAD_SERVICE_MSG_COUNT, onUnread_);
    const std::string reward = P("GameButton_FaceBook/GameObject/Rect_FaceBookTok/");
    Window_TwiceNotarizeForFaceBookScript::ShowReward(Bind<engine::Image>(reward + "Image_Token"), Bind<engine::Text>(reward + "Text_Num"));
    if (auto* icon = Bind<engine::Image>(P("GameButton_FaceBook/Image")))
        icon->set_sprite(DialogServices::GetIconSprite(IconType::Setting, "Ui_mail_frame_002"));
}

// These callbacks go on with the window's data, before OnOpen draws it. A language or binding
// change that comes later then runs initUI again.
void Window_GameSettingScript::OnData() {
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onRefresh_);
    bus.Add(ApplicationCMD::SDK_BIND_USER_SUCCESS, onRefresh_);
    bus.Add("ApplicationCMD_SDK_SWITCH_ACCOUNT_BTN_DISABLE", onSwitchOff_);
    bus.Add("ApplicationCMD_SDK_SWITCH_ACCOUNT_BTN_ENABLE", onSwitchOn_);
}

void Window_GameSettingScript::OnOpen() {
    UIWindow::OnOpen();
    initUI();
}

// Clearing the count means that the taps on the version must all fall within one opening. The
// refresh callbacks come off so that a closed window is not redrawn.
void Window_GameSettingScript::OnClose() {
    clickVersionTimes_ = 0;
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onRefresh_);
    NotificationManager::Instance().Remove(ApplicationCMD::SDK_BIND_USER_SUCCESS, onRefresh_);
    UIWindow::OnClose();
}

// Repaints from the model without keeping anything of the previous state, so it can run any number
// of times. A new row that depends on PlayerModel belongs here, or it will go stale after a
// binding or a language change.
void Window_GameSettingScript::initUI() {
    const PlayerModel& pd = PlayerModel::Instance();
    LanguageManager& lang = LanguageManager::Instance();
    const auto& row = ConfGameLanguage::Get(pd.LanguageSetting);
    // An unknown language setting still leaves a usable id, "en", for sendDSettingInfo to send.
    // The flag and the language name are then not touched and keep what they showed before.
    serverLanguageId_ = row ? std::string(row->serverId) : std::string("en");
    if (row) {
        if (auto* flag = Bind<engine::Image>(P("GameButton_Language/Image_Language")))
            flag->set_sprite(DialogServices::GetIconSprite(IconType::CountryIcon, row->flag));
        SetText(Bind<engine::Text>(P("GameButton_Language/Text_Language")), Text(row->language));
    }
    SetShown(Bind<engine::RectTransform>(P("GameButton_Push/Rect_PushSwitch")), pd.PushSetting);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Audio/Rect_AudioSwitch")), pd.SoundSetting);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Music/Rect_MusicSwitch")), pd.MusicSetting);
    SetText(Bind<engine::Text>("Rect_About/Panel/Text_Account"), lang.GetLanguageText("game_about_account_001", pd.PlayerShrotId()));
    SetText(Bind<engine::Text>("Rect_About/Panel/Text_Version"),
            lang.GetLanguageText("game_about_version_001", GlobalConstants::ClientVersion));

    const std::string fb = P("GameButton_FaceBook/");
    engine::Text* sign = Bind<engine::Text>(P("Rect_SignTitle/Text_SignTitle"));
    // Google's name alone decides the sign title; a Facebook binding does not alter it.
    if (pd.GoogleName.empty()) {
        SetText(sign, Text("game_setting_desc_007"));
        SetText(Bind<engine::Text>(P("GameButton_GooglePlay/Text_Language")), Text("game_setting_btn_googleplay_signin"));
    } else {
        // The name is free text put into a rich text label, so it is escaped: otherwise a name
        // holding tags would be drawn as formatting instead of as written.
        SetText(sign, lang.GetLanguageText("game_setting_desc_008", RichTextEscape::Escape(pd.GoogleName)));
        SetText(Bind<engine::Text>(P("GameButton_GooglePlay/Text_Language")), Text("game_setting_btn_googleplay_signout"));
    }
    // The Game Center row never shows here: its state must not overwrite the sign title.
    const bool fbBound = !pd.FBName.empty();
    // The two conditions are exact opposites, so one of the two parts shows and never both. With
    // no Facebook name and facebookReward false the reward part shows; once either is set, the
    // plain label takes its place.
    SetShown(Bind<engine::RectTransform>(fb + "GameObject"), !fbBound && !pd.facebookReward);
    SetShown(Bind<engine::RectTransform>(fb + "Text_Language"), fbBound || pd.facebookReward);
    if (!fbBound) SetText(Bind<engine::Text>(fb + "GameObject/Text"), Text("game_setting_btn_facebook_connect"));
    SetText(Bind<engine::Text>(fb + "Text_Language"),
            Text(fbBound ? "game_setting_btn_facebook_disconnect" : "game_setting_btn_facebook_connect"));
    engine::Text* status = Bind<engine::Text>(P("Text_FaceBook"));
    // Three states: a bound account shows its escaped name, an unbound one with facebookReward set
    // shows as disconnected, and an unbound one without it advertises the reward. onHandleFaceBook
    // branches on the same two values, so the text and the press must change together.
    if (fbBound) SetText(status, lang.GetLanguageText("game_setting_desc_006", RichTextEscape::Escape(pd.FBName)));
    else SetText(status, Text(pd.facebookReward ? "game_setting_btn_facebook_status_disconnected" : "game_setting_btn_facebook_getrewards"));

    // GetUnReadMsgCount sets the same two badges by the same test when a count arrives; keep both
    // places alike.
    const bool unread = pd.serviceUnReadMsgCount >= 1;
    SetShown(Bind<engine::RectTransform>("Rect_Top/Toggle_Group/Viewport/Content/Toggle_Support/new"), unread);
    SetShown(Bind<engine::RectTransform>("Rect_Support/ImageDown/GameButton_Support/new"), unread);
    SetShown(Bind<engine::RectTransform>("Rect_Support/ImageDown/GameButton_GiftCode"), social_views::SwitchOn("gift_key_activiate_open"));
}

// The language id is the copy made by the last initUI, not read afresh from PlayerModel.
void Window_GameSettingScript::sendDSettingInfo() { HeroAlbumModel::Instance().SendSettings(serverLanguageId_); }

void Window_GameSettingScript::onHandlePush() {
    PlayerModel& pd = PlayerModel::Instance();
    // The model changes first and the switch is then drawn from what it holds, so the picture
    // cannot differ from the stored value. Sending comes last, after the new value is in place;
    // sound and music below keep the same order.
    pd.SetPushSetting(!pd.PushSetting);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Push/Rect_PushSwitch")), pd.PushSetting);
    sendDSettingInfo();
}

void Window_GameSettingScript::onHandleAudio() {
    PlayerModel& pd = PlayerModel::Instance();
    pd.SetSoundSetting(!pd.SoundSetting);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Audio/Rect_AudioSwitch")), pd.SoundSetting);
    sendDSettingInfo();
}

void Window_GameSettingScript::onHandleMusic() {
    PlayerModel& pd = PlayerModel::Instance();
    pd.SetMusicSetting(!pd.MusicSetting);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Music/Rect_MusicSwitch")), pd.MusicSetting);
    sendDSettingInfo();
}

// With Google and Facebook both bound, a press on Google finds the Facebook name and unbinds. With
// Google alone, otherBound is false, so a warning opens and the SDK is not called. No name is
// cleared here; the row keeps its text until initUI runs again.
void Window_GameSettingScript::Unbind(bool otherBound, int tag) {
    if (otherBound) {
        SDKManager::UnBindThirdUser(tag);
        return;
    }
    TipManager::Instance().Dialog(Text("game_setting_btn_googleplay_signout"), Text("game_setting_signout_warning"),
                                  Text("UI_Window_HeroLevelUpResult_04"), [] { TipManager::Instance().HideDialog(); }, true);
}

// The order of the tests matters: a bound account is offered unbinding whatever facebookReward
// says. An unbound one goes to the reward window first, and straight to the SDK once
// facebookReward is set.
void Window_GameSettingScript::onHandleFaceBook() {
    const PlayerModel& pd = PlayerModel::Instance();
    if (!pd.FBName.empty()) Unbind(!pd.GoogleName.empty(), TAG_FACEBOOK);
    else if (!pd.facebookReward) UITwoManager::ShowWindow(kFacebookReward);
    else SDKManager::BindThirdUser(TAG_FACEBOOK);
}

void Window_GameSettingScript::onHandleGoogle() {
    const PlayerModel& pd = PlayerModel::Instance();
    if (!pd.GoogleName.empty()) Unbind(!pd.FBName.empty(), TAG_GOOGLE);
    else SDKManager::BindThirdUser(TAG_GOOGLE);
}

void Window_GameSettingScript::GetUnReadMsgCount(const std::any& value) {
    // The pointer form of any_cast gives null instead of throwing when the message holds no int.
    // Such a message counts as zero unread and clears the badges; even a long holding 3 would do
    // so.
    const int* n = std::any_cast<int>(&value);
    PlayerModel::Instance().serviceUnReadMsgCount = n ? *n : 0;
    const bool unread = PlayerModel::Instance().serviceUnReadMsgCount >= 1;
    SetShown(Bind<engine::RectTransform>("Rect_Top/Toggle_Group/Viewport/Content/Toggle_Support/new"), unread);
    SetShown(Bind<engine::RectTransform>("Rect_Support/ImageDown/GameButton_Support/new"), unread);
}

// The grey picture and Text_Connect show together while the button is off, and Text_Language takes
// their place when it is on.
void Window_GameSettingScript::SwitchButton(bool enabled) {
    if (auto* b = Bind<GameButton>(P("GameButton_Switch"))) b->SetButtonEnable(enabled);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Switch/gray_img")), !enabled);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Switch/Text_Connect")), !enabled);
    SetShown(Bind<engine::RectTransform>(P("GameButton_Switch/Text_Language")), enabled);
}
// The bus calls these two without a value, so each message needs its own method to supply the
// flag.
void Window_GameSettingScript::SwitchBtnDisable() { SwitchButton(false); }
void Window_GameSettingScript::SwitchBtnEnable() { SwitchButton(true); }

void Window_GameSettingScript::AboutToggleValueChange(bool on) {
    // The toggle also reports being switched off, when there is nothing to fill in.
    if (!on) return;
    SetText(Bind<engine::Text>("Rect_About/Panel/aboutText"),
            Text("game_about_desc_002") + "<br>" + Text("game_about_desc_003") + "<br>" + Text("game_about_desc_004"));
}

// The hidden taps switch the test mode only in a developer build: a release build's test features
// are the server's to grant.
void Window_GameSettingScript::onHandleVersion() {
    if (!DeveloperBuild::On) return;
    // Four taps return here and the fifth turns the mode on. The count then goes back to zero, so
    // five more are needed to set it again.
    if (++clickVersionTimes_ < kTapsForTestMode) return;
    GameConfigManager::Instance().TestPattern = true;
    clickVersionTimes_ = 0;
}

// A single tap is enough to leave the test mode. It does not touch the version taps already
// counted.
void Window_GameSettingScript::onHandleAccount() {
    if (!DeveloperBuild::On) return;
    GameConfigManager::Instance().TestPattern = false;
}
