/*
 * Fills and refreshes the upper-left corner of the HUD from the player, avatar and mission models.
 * The panel holds the energy bar as a plain member and passes Show, OnUpdate and
 * CheckFunctionBtnOpen on to it. Show writes the current state and then subscribes to the
 * notification bus; Hide or the destructor ends the subscription. A mission box change runs
 * through OnUpdateMissionBox, which must switch the boxes before CheckUpdateVisible reads their
 * active state to place the update button. Energy amounts are written in Show, while the
 * count-downs are redrawn from OnUpdate about once a second.
 */
#include "features/hud/MainUI_LeftUpper.h"

#include <exception>

#include "config/tables/ConfRaidRank.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "engine/Utf8.h"
#include "features/gifts/GiftModel.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "features/missions/MissionModel.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/ApplicationModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/NotificationManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

using hud::UnscaledNow;

// Takes language keys, not finished texts, for title and content. The tip is anchored 0.7 world
// units below the button, at the position the button has when it is clicked.
void EnergyTip(GameButton* button, const char* title, const char* content) {
    const engine::Vector3 p = hud::WorldPosition(button);
    TipManager::Instance().ShowCommonTip(hud::Lang(title), hud::Lang(content), {p.x, p.y - 0.7f}, 0.5f);
}

// The text is empty once the energy is full, which blanks the count-down. Otherwise lastMs acts as
// the moment counted down to: it is in milliseconds and hud::Now() in seconds, so lastMs 90000 at
// now 60 leaves 90 - 60 = 30 seconds.
std::string EnergyCountDown(std::int32_t value, std::int32_t max, std::int64_t lastMs) {
    if (value >= max) return {};
    return TimeHelper::ToTimeText4(lastMs / 1000 - hud::Now());
}

// A version text as one number; a text that is not numbers and dots counts as 0, which shows no
// update button.
std::int64_t VersionNumber(std::string_view version) { return CommonUtil::TryGetClientVersion(version).value_or(0); }

using hud::Open;

}  // namespace

// ---- energies

MainUI_TopEnergy::MainUI_TopEnergy(engine::SceneObject* root) {
    // The references let one lambda fill the members of all three energies. Icon, amount and
    // count-down are looked up below the button just found, so their paths are relative to that
    // button and not to root.
    const auto bind = [root](const char* button, GameButton*& b, engine::Image*& icon, engine::Text*& text,
                             engine::Text*& countDown, const char* iconName, const char* textName, const char* cdName) {
        b = hud::Get<GameButton>(root, button);
        engine::SceneObject* o = hud::Object(b);
        icon = hud::Get<engine::Image>(o, iconName);
        text = hud::Get<engine::Text>(o, textName);
        countDown = hud::Get<engine::Text>(o, cdName);
    };
    bind("Anim/Rect_PveEnergy", GameButton_PveEnergy, Image_PveEnergyIcon, Text_PveEnergy, Text_PveEnergyCountDown,
         "Image_PveEnergyIcon", "Image_PveEnergyBg/Text_PveEnergy", "Text_PveEnergyCountDown");
    bind("Anim/TopAnim/Rect_RaidEnergy", GameButton_RaidEnergy, Image_RaidEnergyIcon, Text_RaidEnergy,
         Text_RaidEnergyCountDown, "Image_RaidEnergyIcon", "Image_RaidEnergyBg/Text_RaidEnergy", "Text_RaidEnergyCountDown");
    bind("Anim/TopAnim/Rect_BossEnergy", GameButton_BossEnergy, Image_BossEnergyIcon, Text_BossEnergy,
         Text_BossEnergyCountDown, "Image_BossEnergyIcon", "Image_BossEnergyBg/Text_BossEnergy", "Text_BossEnergyCountDown");
    // The handlers keep the address of this object, so it must stay in place while the buttons can
    // be clicked. As a member of the non-copyable panel it does.
    hud::OnClick(GameButton_PveEnergy, {this, &MainUI_TopEnergy::onHandlePveEnergyTips});
    hud::OnClick(GameButton_RaidEnergy, {this, &MainUI_TopEnergy::onHandleRaidEnergyTips});
    hud::OnClick(GameButton_BossEnergy, {this, &MainUI_TopEnergy::onHandleBossEnergyTips});
}

void MainUI_TopEnergy::Show() {
    const PlayerModel& p = PlayerModel::Instance();
    hud::SetIcon(Image_PveEnergyIcon, IconType::Token, "icon_token_pve");
    hud::SetIcon(Image_RaidEnergyIcon, IconType::Token, "icon_token_pvp");
    hud::SetIcon(Image_BossEnergyIcon, IconType::Token, "icon_token_alliance_boss");
    hud::SetText(Text_PveEnergy, engine::Format("{0}/{1}", p.PveEnergy, p.Max_PveEnergy));
    hud::SetText(Text_RaidEnergy, engine::Format("{0}/{1}", p.RaidEnergy, p.Max_RaidEnergy));
    hud::SetText(Text_BossEnergy, engine::Format("{0}/{1}", p.BossEnergy, p.Max_BossEnergy));
}

// Meant to be called every frame; it lets one refresh through per second. The clock is the
// unscaled one, so a changed game speed does not alter the pace.
void MainUI_TopEnergy::OnUpdate() {
    const float now = UnscaledNow();
    // The starting value of -1 fails the first test, so the first call refreshes at once instead
    // of waiting a second.
    if (lastUpdateTime >= 0.0f && now - lastUpdateTime < 1.0f) return;
    lastUpdateTime = now;
    RefreshCountDowns();
}

void MainUI_TopEnergy::RefreshCountDowns() {
    const PlayerModel& p = PlayerModel::Instance();
    hud::SetText(Text_PveEnergyCountDown, EnergyCountDown(p.PveEnergy, p.Max_PveEnergy, p.Last_PveEnergy_Time));
    hud::SetText(Text_RaidEnergyCountDown, EnergyCountDown(p.RaidEnergy, p.Max_RaidEnergy, p.Last_RaidEnergy_Time));
    hud::SetText(Text_BossEnergyCountDown, EnergyCountDown(p.BossEnergy, p.Max_BossEnergy, p.Last_BossEnergy_Time));
}

// The boss energy stays visible for good once the player has been seen in an alliance. The saved
// flag is keyed by player ID, such as HaveAlliance_42 for ID 42, so several players on one device
// do not share it.
void MainUI_TopEnergy::CheckFunctionBtnOpen() {
    hud::SetActive(GameButton_RaidEnergy, HudSources::WatchtowerValid());
    const std::string key = engine::Format("HaveAlliance_{0}", PlayerModel::Instance().ID);
    // With the flag at 1 the league is not asked again, so the button also stays after the player
    // leaves the alliance.
    if (engine::SettingsStore::GetInt(key, 0) == 1) {
        hud::SetActive(GameButton_BossEnergy, true);
        return;
    }
    const bool inAlliance = HudSources::HasLeague();
    // A 0 is stored as well, but it does not settle anything: the next call gets past the test
    // above and asks again.
    engine::SettingsStore::SetInt(key, inAlliance ? 1 : 0);
    hud::SetActive(GameButton_BossEnergy, inAlliance);
}

void MainUI_TopEnergy::onHandlePveEnergyTips() {
    EnergyTip(GameButton_PveEnergy, "ui_tips_title_WorldEnergy", "ui_tips_content_WorldEnergy");
}
void MainUI_TopEnergy::onHandleRaidEnergyTips() {
    EnergyTip(GameButton_RaidEnergy, "ui_tips_title_RaidEnergy", "ui_tips_content_RaidEnergy");
}
void MainUI_TopEnergy::onHandleBossEnergyTips() {
    EnergyTip(GameButton_BossEnergy, "ui_tips_title_TitanEnergy", "ui_tips_content_TitanEnergy");
}

// ---- the panel

MainUI_LeftUpper::MainUI_LeftUpper(engine::SceneObject* root) : topEnergy(root) {
    const std::string info = "Anim/Rect_PlayerInfo/";
    const std::string head = info + "Image_HeadPortraitBg/";
    GameButton_Head = hud::Get<GameButton>(root, info + "Image_HeadPortraitBg");
    uTweenPositionLeftUpper = hud::Get<UTweenPosition>(root, "Anim");
    uTweenPositionTop = hud::Get<UTweenPosition>(root, "Anim/TopAnim");
    uTweenPositionBox = hud::Get<UTweenPosition>(root, "Anim/BoxAnim");
    Text_PlayerName = hud::Get<engine::Text>(root, head + "Text_PlayerName");
    Image_PlayerBg = hud::Get<engine::Image>(root, head + "Image_PlayerIconBg1");
    Image_PlayerIcon = hud::Get<engine::Image>(root, head + "Image_PlayerIcon");
    Image_PlayerPin = hud::Get<engine::Image>(root, head + "Image_PlayerPin");
    Image_RaidsHead = hud::Get<engine::Image>(root, head + "Image_RaidsHead");
    Slider_PlayerExp = hud::Get<engine::Slider>(root, info + "Slider_PlayerExp");
    Text_PlayerLevel = hud::Get<engine::Text>(root, info + "Image_PlayerLevelBg/Text_PlayerLevel");
    GameButton_Gm = hud::Get<GameButton>(root, "Anim/GameButton_Gm");
    Box1 = hud::Get<MainUI_MissionBox>(root, "Anim/BoxAnim/Rect_Box1");
    Box2 = hud::Get<MainUI_MissionBox>(root, "Anim/BoxAnim/Rect_Box2");
    Box3 = hud::Get<MainUI_MissionBox>(root, "Anim/BoxAnim/Rect_Box3");
    mUpdateRect = hud::Child(root, "Anim/Rect_Update");
    mUpdateBtn = hud::Get<GameButton>(root, "Anim/Rect_Update/GameButton_Update");
    mVideoBtn = hud::Get<GameButton>(root, "Anim/Rect_AD");
    // Drops the listeners these two buttons already carry, so that they do not run beside the
    // handlers bound below.
    for (GameButton* b : {mVideoBtn, mUpdateBtn})
        if (b) b->onEnableClick().RemoveAllListeners();
    hud::OnClick(mVideoBtn, {this, &MainUI_LeftUpper::ClickVideo});
    hud::OnClick(mUpdateBtn, {this, &MainUI_LeftUpper::UpdateClient});
    hud::OnClick(GameButton_Head, {this, &MainUI_LeftUpper::onHandleClickHead});
    hud::OnClick(GameButton_Gm, {this, &MainUI_LeftUpper::onHandleShowGm});
    // The GM console is a tool of test builds: only the packaged game configuration turns it on.
    hud::SetActive(GameButton_Gm, GameConfigManager::Instance().TestPattern);
    hud::BelowNotch(root);
}

// Has no effect if Hide has already run, because listen returns when the state does not change.
MainUI_LeftUpper::~MainUI_LeftUpper() { listen(false); }

// Length is counted in UTF-16 units, not bytes or visible characters. A name of 10 units passes
// unchanged, while the 12 letters ABCDEFGHIJKL become ABCDEFGHIJ and three dots.
std::string MainUI_LeftUpper::ShortName(const std::string& name) {
    std::u16string units = engine::Utf8::ToUtf16(name);
    if (units.size() <= 10) return name;
    std::size_t cut = 10;
    // Never half a character: a pair that straddles the cut goes with the rest.
    if (units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
    return engine::Format("{0}...", engine::Utf8::FromUtf16(units.substr(0, cut)));
}

// May be called again while the panel is showing: texts and images are simply written anew, and
// listen does not subscribe twice.
void MainUI_LeftUpper::Show() {
    topEnergy.Show();
    const PlayerModel& p = PlayerModel::Instance();
    hud::SetText(Text_PlayerLevel, std::to_string(p.Level));
    hud::SetText(Text_PlayerName, ShortName(p.Name));
    // The casts avoid integer division, so 30 of 120 gives 0.25 and not 0. A MaxExp of zero or
    // less gives an empty bar instead of a division by zero.
    hud::SetValue(Slider_PlayerExp, p.MaxExp > 0 ? static_cast<float>(p.Exp) / static_cast<float>(p.MaxExp) : 0.0f);
    // Background and pin start hidden and come back only when the avatar has a sprite for them, so
    // a previous avatar's picture does not linger.
    hud::SetActive(Image_PlayerBg, false);
    hud::SetActive(Image_PlayerPin, false);
    const PlayerAvatarModel& avatar = PlayerAvatarModel::Instance();
    if (auto bg = avatar.HeadBgSprite(); bg && Image_PlayerBg) {
        Image_PlayerBg->set_sprite(bg);
        hud::SetActive(Image_PlayerBg, true);
    }
    // Unlike background and pin, the face is not hidden first: without a sprite the image keeps
    // what it showed before.
    if (auto face = avatar.HeadSprite(); face && Image_PlayerIcon) Image_PlayerIcon->set_sprite(face);
    if (auto pin = avatar.HeadPinSprite(); pin && Image_PlayerPin) {
        Image_PlayerPin->set_sprite(pin);
        hud::SetActive(Image_PlayerPin, true);
    }
    // The badge of the raid rank below the player's: a rank past the table shows none.
    const ConfRaidRank::RowPtr tier = p.MedalLevel > 1 ? ConfRaidRank::RowOfTier(p.MedalLevel) : nullptr;
    if (tier) hud::SetIcon(Image_RaidsHead, IconType::Raids, tier->icon);
    // Covers both ways to have no tier, a MedalLevel of 1 or less and a level without a row, and
    // hides an icon left from an earlier Show.
    hud::SetActive(Image_RaidsHead, tier != nullptr);
    // Box notifications sent while the panel was not listening were missed, so the boxes are read
    // from the model here.
    OnUpdateMissionBox();
    listen(true);
}

void MainUI_LeftUpper::Hide() { listen(false); }

// The flag keeps adding and removing paired: a repeated Show adds no second set of callbacks, and
// a Hide without a Show removes nothing.
void MainUI_LeftUpper::listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto& bus = NotificationManager::Instance();
    // The same object and method pairs serve both branches, so Remove gets callbacks matching
    // those given to Add. A new notification needs a line in each branch.
    const MsgCallbackForVoid boxes(this, &MainUI_LeftUpper::OnUpdateMissionBox);
    const MsgCallbackForVoid update(this, &MainUI_LeftUpper::CheckUpdateVisible);
    const MsgCallbackForVoid video(this, &MainUI_LeftUpper::UpdateVideoBtn);
    if (on) {
        bus.Add("ApplicationCMD_MISSION_BOX_UPDATE", boxes);
        bus.Add("ApplicationCMD_SERVER_SWITCH_UPDATE", update);
        bus.Add("ApplicationCMD_UPDATE_MAIN_UI_VIDEO", video);
    } else {
        bus.Remove("ApplicationCMD_MISSION_BOX_UPDATE", boxes);
        bus.Remove("ApplicationCMD_SERVER_SWITCH_UPDATE", update);
        bus.Remove("ApplicationCMD_UPDATE_MAIN_UI_VIDEO", video);
    }
}

void MainUI_LeftUpper::OnUpdateMissionBox() {
    MainUI_MissionBox* boxes[] = {Box1, Box2, Box3};
    // All boxes go dark first, since a mission type that has left the dictionary would otherwise
    // keep its old box on screen.
    for (MainUI_MissionBox* box : boxes) hud::SetActive(box, false);
    if (!HudSources::IsGuide()) {
        for (const auto& [type, record] : MissionModel::Instance().boxMissonDic) {
            // Types count from 1 and the array from 0, so type 2 goes to boxes[1], which is Box2.
            // Other types have no box here and are skipped.
            if (type < 1 || type > 3 || !boxes[type - 1]) continue;
            hud::SetActive(boxes[type - 1], true);
            boxes[type - 1]->InitData(record);
        }
    }
    // Must come after the loop, because the update button is placed by the boxes that are active
    // now. It also runs during the guide, when no box shows.
    CheckUpdateVisible();
}

// Static and free of panel state, so the rule can be checked with plain values. Equal versions
// show the button, and the gift limit wins over any version: two left gifts allow it, three hide
// it.
bool MainUI_LeftUpper::UpdateButtonShown(std::string_view switchVersion, std::string_view clientVersion,
                                         int leftGiftCount) {
    return !(VersionNumber(switchVersion) < VersionNumber(clientVersion) || leftGiftCount >= 3);
}

void MainUI_LeftUpper::CheckUpdateVisible() {
    if (!UpdateButtonShown(ApplicationModel::Instance().GetSwitch("force_update_version_android"),
                           GlobalConstants::ClientVersion, GiftModel::Instance().MainUILeftGiftCount)) {
        hud::SetActive(mUpdateRect, false);
        return;
    }
    const bool b1 = hud::IsActive(Box1), b2 = hud::IsActive(Box2), b3 = hud::IsActive(Box3);
    MainUI_MissionBox* lowest = nullptr;
    // Only an unbroken run from the top counts: Box1, Box1 and Box2, or all three. For another
    // pattern, such as Box1 with Box3, lowest stays null and the button keeps its present
    // position.
    if (b1 && !b2 && !b3) lowest = Box1;
    else if (b1 && b2 && !b3) lowest = Box2;
    else if (b1 && b2 && b3) lowest = Box3;
    if (lowest && mUpdateRect) {
        engine::Vector3 at = mUpdateRect->transform().localPosition();
        // Placed 140 units under the lowest box: a box at y -200 puts the button at -340. The x
        // value is kept, and y is computed from the box, so repeated calls do not make the button
        // drift.
        at.y = lowest->gameObject().transform().localPosition().y - 140.0f;
        at.z = 0.0f;
        mUpdateRect->transform().SetLocalPosition(at);
    }
    hud::SetActive(mUpdateRect, true);
    UpdateVideoBtn();
}

// The store opens only from the dialog's action. That lambda captures nothing, so it does not
// depend on the panel still existing.
void MainUI_LeftUpper::UpdateClient() {
    TipManager::Instance().Dialog(hud::Lang("notice_update_available_title"), hud::Lang("notice_update_available_desc"),
                                  hud::Lang("mail_main_panel_btn_003"),
                                  [] { engine::Application::OpenURL(GlobalConstants::GameStoreUrl); }, true);
}

void MainUI_LeftUpper::ClickVideo() { Open(2701); }
void MainUI_LeftUpper::onHandleClickHead() { Open(1141); }
void MainUI_LeftUpper::onHandleShowGm() { Open(1122); }

void MainUI_LeftUpper::PlayTween(bool show) { hud::PlayTween(uTweenPositionLeftUpper, show); }

// Resets the outer tween together with the two inside it, which the maze tween moves separately;
// otherwise the strip and the boxes could stay where that tween left them.
void MainUI_LeftUpper::ResetPosition(bool isFrom) {
    hud::ResetPosition(uTweenPositionLeftUpper, isFrom);
    hud::ResetPosition(uTweenPositionTop, isFrom);
    hud::ResetPosition(uTweenPositionBox, isFrom);
}

// The flag is inverted for the tweens: true plays them with show set to false. The raid and boss
// energies lie under TopAnim and move along, while the world energy, the head and the update
// button lie outside both parts and stay.
void MainUI_LeftUpper::EnterMazeBtnTween(bool isFrom) {
    hud::PlayTween(uTweenPositionTop, !isFrom);
    hud::PlayTween(uTweenPositionBox, !isFrom);
}

void MainUI_LeftUpper::OnUpdate() {
    topEnergy.OnUpdate();
    UpdateVideoBtn();
}
