/*
 * Runs the lower left corner of the HUD: the map, town, raids, quests and maze buttons and the row
 * of gift buttons beside them. The gift row rebuilds its visibility on two bus messages and on
 * Show, and between those only refreshes its countdown texts from OnUpdate. The panel's Show picks
 * the layout that hosts the row, and its Hide takes back the guide, badge and bus registrations.
 * The remaining methods switch buttons on or off and play their slides when the player moves
 * between screens; guide state and chapter progress decide which may appear.
 */
#include "features/hud/MainUI_LeftLower.h"

#include <array>
#include <limits>

#include "config/tables/ConfGameFunction.h"
#include "config/tables/ConfSell.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Time.h"
#include "features/gifts/GiftModel.h"
#include "features/hud/GiftRows.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "state/ApplicationModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_FunctionOpenTip.h"

namespace {

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

// Slot object names and the gift type each one carries. A type without an entry here has no button
// in this row, so UpdateGift and UpdateGiftText skip it.
constexpr std::array<GiftButtonRow::Slot, 7> kLeftGiftSlots{{
    {"Rect_ChristmasGift", GiftType::ChristmasGift},
    {"Rect_NewYearsGift", GiftType::NewYearsGift},
    {"Rect_Tarot", kActivityTarot},
    {"Rect_SpringFestivalGift", GiftType::SpringFestivalGift},
    {"Rect_CalendarGift", GiftType::CalendarGift},
    {"Rect_CarnivalGift", GiftType::CarnivalGift},
    {"Rect_PointsStore", kPointsStore},
}};

constexpr int kQuestsBadge = 801;
constexpr int kMazeBadge = 901;
// Steps for which Show registers the map button's parent with the guide manager; Hide walks the
// same array to remove them.
constexpr int kMapGuideSteps[] = {60001, 80005, 130000, 200002};
constexpr int kMazeGuideStep = 1051004;

// The maze button's progress condition: chapter 2 is not enough, chapter 3 is.
bool ChapterAbove2() { return HudSources::CurChapterId() > 2; }

using hud::Badge;

}  // namespace

// ---- the gift row

MainUI_LeftLowerButtonList::MainUI_LeftLowerButtonList(engine::SceneObject* layout) { UpdateButtonList(layout); }

// Leaves the bus, so that no message can call into a destroyed list.
MainUI_LeftLowerButtonList::~MainUI_LeftLowerButtonList() { Hide(); }

void MainUI_LeftLowerButtonList::UpdateButtonList(engine::SceneObject* layout) {
    layout_ = layout;
    // Binding creates new button objects without icon, caption or time, so an UpdateGift has to
    // follow before the row is of use; the panel gets that by calling Show afterwards.
    Bind(layout, kLeftGiftSlots);
}

void MainUI_LeftLowerButtonList::Show() {
    // Show may be called again without a Hide between; the flag keeps the two callbacks from being
    // registered twice, while the refresh below still runs each time.
    if (!listening_) {
        listening_ = true;
        auto& bus = NotificationManager::Instance();
        bus.Add("ApplicationCMD_MAIN_UI_GIFT_UPDATE", MsgCallbackForVoid(this, &MainUI_LeftLowerButtonList::UpdateGift));
        bus.Add("ApplicationCMD_SERVER_SWITCH_UPDATE", MsgCallbackForVoid(this, &MainUI_LeftLowerButtonList::UpdateGift));
    }
    UpdateGift();
}

void MainUI_LeftLowerButtonList::Hide() {
    if (!listening_) return;
    listening_ = false;
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_MAIN_UI_GIFT_UPDATE", MsgCallbackForVoid(this, &MainUI_LeftLowerButtonList::UpdateGift));
    bus.Remove("ApplicationCMD_SERVER_SWITCH_UPDATE", MsgCallbackForVoid(this, &MainUI_LeftLowerButtonList::UpdateGift));
}

void MainUI_LeftLowerButtonList::UpdateGift() {
    // Starts from an all hidden row, so a pack that has left the list disappears without being
    // tracked.
    HideAllButton();
    int shown = 0;
    for (const GiftRows::Placement& p : GiftRows::Left(GiftModel::Instance().GetLeftGift())) {
        if (MainUI_GiftButton* button = Button(p.type)) {
            button->SetActive(true);
            ++shown;
            button->SetData(&p.pack, *p.row, p.remaining);
        }
    }
    // The calendar's time comes from its activity, not from the gift list handled above.
    const std::int32_t calendar = hud::SecondsUntil(HudSources::GiftEndTime(static_cast<int>(ActivityType::CommonCalendarGift)));
    if (calendar > 0) {
        if (MainUI_GiftButton* button = Button(GiftType::CalendarGift)) {
            button->SetActive(true);
            ++shown;
            const auto& row = ConfSell::Get(HudSources::TodayGridSn(static_cast<int>(ActivityType::CommonCalendarGift)));
            // Today's row supplies icon and caption. There is no pack to pass, and without a row
            // only the countdown is set.
            if (row) button->SetData(nullptr, *row, calendar);
            else button->SetAcitvity(calendar);
        }
    }
    const std::int32_t tarot = hud::SecondsUntil(HudSources::TarotEndTime());
    if (MainUI_GiftButton* button = Button(kActivityTarot)) {
        // The switch names a closing, so only the exact text "0" lets the tarot show, and at least
        // one second must be left. The points store below works the other way round and needs "1".
        const bool on = tarot >= 1 && ApplicationModel::Instance().GetSwitch("activity_tarot_function_close") == "0";
        button->SetActive(on);
        if (on) ++shown;
        button->SetAcitvity(tarot);
    }
    if (ApplicationModel::Instance().GetSwitch("point_store_open") == "1" &&
        hud::SecondsUntil(HudSources::PointsStoreEndTime()) > 0) {
        if (MainUI_GiftButton* button = Button(kPointsStore)) {
            button->SetActive(true);
            ++shown;
        }
    }
    // Done once, after all slots have been switched, so the layout is computed from the final set
    // of visible buttons.
    hud::Relayout(layout_);
    GiftModel::Instance().MainUILeftGiftCount = shown;
}

void MainUI_LeftLowerButtonList::OnUpdate() {
    // The texts are refreshed on every 30th frame, about twice a second at 60 frames per second,
    // rather than on each one.
    if (engine::Time::frameCount() % 30 == 0) UpdateGiftText();
}

// Changes texts only. A button whose time has run out stays visible until the next UpdateGift, and
// the calendar and tarot keep their last text once their time is no longer positive.
void MainUI_LeftLowerButtonList::UpdateGiftText() {
    for (const auto& [type, remaining] : GiftRows::CountDowns(GiftModel::Instance().GetLeftGift(), true))
        if (MainUI_GiftButton* button = Button(type)) button->UpdateText(remaining);
    const std::int32_t calendar = hud::SecondsUntil(HudSources::GiftEndTime(static_cast<int>(ActivityType::CommonCalendarGift)));
    if (calendar > 0)
        if (MainUI_GiftButton* button = Button(GiftType::CalendarGift)) button->UpdateText(calendar);
    const std::int32_t tarot = hud::SecondsUntil(HudSources::TarotEndTime());
    if (tarot > 0)
        if (MainUI_GiftButton* button = Button(kActivityTarot)) button->UpdateText(tarot);
}

// ---- the panel

MainUI_LeftLower::MainUI_LeftLower(engine::SceneObject* root, std::function<void()> clickMap,
                                   std::function<void()> clickTown, std::function<void()> clickQuests,
                                   std::function<void()> clickMaze)
    : root_(root), clickMap_(std::move(clickMap)), clickTown_(std::move(clickTown)),
      clickQuests_(std::move(clickQuests)), clickMaze_(std::move(clickMaze)) {
    uTweenPositionLeftLower = hud::Get<UTweenPosition>(root, "Anim");
    GameButton_Map = hud::Get<GameButton>(root, "Anim/Rect_Map/GameButton_Map");
    GameButton_Town = hud::Get<GameButton>(root, "Anim/Rect_Town/GameButton_Town");
    GameButton_Raids = hud::Get<GameButton>(root, "Anim/Rect_Raids/GameButton_Raids");
    GameButton_Quests = hud::Get<GameButton>(root, "Anim/Rect_Quests/GameButton_Quests");
    GameButton_Maze = hud::Get<GameButton>(root, "Anim/Rect_Maze/GameButton_Maze");
    uTweenPositionMap = hud::Get<UTweenPosition>(root, "Anim/Rect_Map");
    uTweenPositionTown = hud::Get<UTweenPosition>(root, "Anim/Rect_Town");
    uTweenPositionQuests = hud::Get<UTweenPosition>(root, "Anim/Rect_Quests");
    uTweenPositionMaze = hud::Get<UTweenPosition>(root, "Anim/Rect_Maze");
    tx = hud::Child(root, "Anim/Rect_Map/tx");
    QuestsRedDot = Badge(GameButton_Quests);
    MazeRedDot = Badge(GameButton_Maze);
    // A first binding only; Show binds again once it knows whether the maze button is visible.
    buttonList = std::make_unique<MainUI_LeftLowerButtonList>(hud::Child(root, "Anim/Rect_Maze/LayoutButtonList"));
    hud::OnClick(GameButton_Map, {this, &MainUI_LeftLower::clickMap});
    hud::OnClick(GameButton_Town, {this, &MainUI_LeftLower::clickTown});
    hud::OnClick(GameButton_Quests, {this, &MainUI_LeftLower::clickQuests});
    hud::OnClick(GameButton_Maze, {this, &MainUI_LeftLower::clickMaze});
    // Quests and raids have a second handler for the disabled state, which opens a tip about the
    // lock instead of the feature.
    hud::OnDisabledClick(GameButton_Quests, {this, &MainUI_LeftLower::onUnableQuests});
    hud::OnClick(GameButton_Raids, {this, &MainUI_LeftLower::onRaids});
    hud::OnDisabledClick(GameButton_Raids, {this, &MainUI_LeftLower::onUnableRaids});
}

// Destroying buttonList runs its own destructor, which takes the gift row off the bus.
MainUI_LeftLower::~MainUI_LeftLower() = default;

bool MainUI_LeftLower::questsOpen() const {
    // If NeedLevel hands back its second argument, the largest int32, practically no player level
    // reaches it and quests stay closed.
    return PlayerModel::Instance().Level >= ConfGameFunction::NeedLevel("quests", std::numeric_limits<std::int32_t>::max());
}

void MainUI_LeftLower::Show() {
    for (int step : kMapGuideSteps) DialogServices::GuideManagerAdd(step, hud::Parent(GameButton_Map));
    DialogServices::GuideManagerAdd(kMazeGuideStep, hud::Object(GameButton_Maze));
    hud::SetActive(hud::Parent(GameButton_Raids), !HudSources::IsGuide());
    // Without a guide the map button is shown; during one it appears only after step 60001, so it
    // is hidden at 60001 and visible at 80005.
    hud::SetActive(hud::Parent(GameButton_Map), !HudSources::IsGuide() || HudSources::GuideId() > 60001);
    // Below the quest level the dot is not registered further down, so nothing there would turn it
    // off; it therefore starts hidden.
    hud::SetActive(QuestsRedDot, false);
    auto& badges = HongDianManager::Instance();
    // The free maze count is stored before the dot is registered under the same number.
    badges.SetDianShu(kMazeBadge, HudSources::MazeModel().freeNum, 0);
    if (questsOpen() && QuestsRedDot) badges.AddDian(kQuestsBadge, QuestsRedDot);
    if (MazeRedDot) badges.AddDian(kMazeBadge, MazeRedDot);
    engine::SceneObject* maze = hud::Parent(GameButton_Maze);
    hud::SetActive(maze, ChapterAbove2());
    if (buttonList) {
        // Has to come before the rebinding: that discards the button objects but not their slots,
        // and a slot left visible in the old layout could no longer be reached through the row.
        buttonList->HideAllButton();
        // The maze layout is a child of the maze button's parent and would vanish with it, so
        // while that parent is hidden the row moves to the layout under quests. This is why the
        // maze is switched just above.
        buttonList->UpdateButtonList(hud::IsActive(maze) ? hud::Child(root_, "Anim/Rect_Maze/LayoutButtonList")
                                                         : hud::Child(root_, "Anim/Rect_Quests/LayoutButtonList"));
        buttonList->Show();
    }
}

void MainUI_LeftLower::Hide() {
    if (buttonList) buttonList->Hide();
    for (int step : kMapGuideSteps) DialogServices::GuideManagerRemove(step);
    DialogServices::GuideManagerRemove(kMazeGuideStep);
    auto& badges = HongDianManager::Instance();
    if (questsOpen() && QuestsRedDot) badges.RemoveDian(kQuestsBadge, QuestsRedDot);
    if (MazeRedDot) badges.RemoveDian(kMazeBadge, MazeRedDot);
}

void MainUI_LeftLower::CheckFunctionBtnOpen() {
    if (GameButton_Raids) GameButton_Raids->SetButtonEnable(HudSources::WatchtowerValid());
    const bool open = questsOpen();
    if (GameButton_Quests) {
        GameButton_Quests->SetButtonEnable(open);
        // The grey effect goes on the whole button transform and is cleared again with None once
        // the level is reached.
        ShaderManager::SetEffect(&GameButton_Quests->gameObject().transform(), open ? ShaderType::None : ShaderType::ImageGray);
    }
    // Acts only when quests have something to report: with a count of 2 the dot shows if quests
    // are open and hides if they are locked. With a count of 0 the dot is left alone.
    if (HongDianManager::Instance().GetDianShu(kQuestsBadge) > 0) hud::SetActive(QuestsRedDot, open);
}

void MainUI_LeftLower::OnUpdate() {
    if (buttonList) buttonList->OnUpdate();
}

void MainUI_LeftLower::onRaids() { UITwoManager::ShowWindow(1900, {}, nullptr, -1, AlignType::None); }

void MainUI_LeftLower::onUnableRaids() {
    Window_FunctionOpenTip::ShowOutpostLock("outpost_unlock_title_002", "outpost_unlock_desc_002");
}

void MainUI_LeftLower::onUnableQuests() {
    Window_FunctionOpenTip::Param tip;
    tip.TitleID = "event_quest_title_001";
    tip.InfoID = LanguageManager::Instance().GetLanguageText("quest_mission_unlock_desc_001",
                                                             ConfGameFunction::NeedLevel("quests", 0));
    tip.IconType = IconType::MainUI;
    tip.Icon = "Ui_main_face_btn_events";
    UITwoManager::ShowWindow(1130, tip, nullptr, -1, AlignType::None);
}

void MainUI_LeftLower::PlayTween(bool show) { hud::PlayTween(uTweenPositionLeftLower, show); }
void MainUI_LeftLower::ResetPosition(bool isFrom) { hud::ResetPosition(uTweenPositionLeftLower, isFrom); }

// The tx object sits next to the map button under Rect_Map, not inside it, so hiding the button
// alone would leave it on screen.
void MainUI_LeftLower::mapButton(bool show) {
    hud::SetActive(GameButton_Map, show);
    hud::SetActive(tx, show);
}

// The position is reset only when showing; a hidden button stays where its last slide left it.
void MainUI_LeftLower::SetButtonMapActive(bool show) {
    mapButton(show);
    if (show) hud::ResetPosition(uTweenPositionMap, true);
}

void MainUI_LeftLower::SetButtonTownActive(bool show) {
    hud::SetActive(GameButton_Town, show);
    if (show) hud::ResetPosition(uTweenPositionTown, true);
}

void MainUI_LeftLower::SetButtonMapQuests(bool show) {
    // A guide keeps quests hidden even when show is true, yet the position below is reset in
    // either case.
    hud::SetActive(hud::Parent(GameButton_Quests), show && !HudSources::IsGuide());
    hud::ResetPosition(uTweenPositionQuests, show);
}

void MainUI_LeftLower::SetButtonMapMaze(bool show) {
    // Up to chapter 2 the call leaves the maze button untouched, so Show's decision to hide it
    // stands.
    if (!ChapterAbove2()) return;
    engine::SceneObject* maze = hud::Parent(GameButton_Maze);
    // During a guide the argument is ignored and the maze button is forced on and into place,
    // which suits a guide step that points at it.
    if (HudSources::IsGuide()) {
        hud::SetActive(maze, true);
        hud::ResetPosition(uTweenPositionMaze, true);
        return;
    }
    hud::SetActive(maze, show);
    hud::ResetPosition(uTweenPositionMaze, show);
}

// Plays the home buttons out on the way to the map. Each is switched on before its tween is
// started so that there is something to see sliding; during a guide quests and maze stay off.
void MainUI_LeftLower::GoMap() {
    mapButton(true);
    hud::PlayTween(uTweenPositionMap, false);
    hud::SetActive(hud::Parent(GameButton_Quests), !HudSources::IsGuide());
    hud::PlayTween(uTweenPositionQuests, false);
    hud::SetActive(hud::Parent(GameButton_Maze), ChapterAbove2() && !HudSources::IsGuide());
    hud::PlayTween(uTweenPositionMaze, false);
}

// The town button is the only one to slide out here, because the map and quests screens show it in
// place of the map button.
void MainUI_LeftLower::GoTown() {
    hud::SetActive(GameButton_Town, true);
    hud::PlayTween(uTweenPositionTown, false);
}

void MainUI_LeftLower::GoQuests() {
    // Unlike in GoMap, a running guide does not hide quests or maze here; the maze still depends
    // on the chapter.
    hud::SetActive(hud::Parent(GameButton_Quests), true);
    hud::PlayTween(uTweenPositionQuests, false);
    hud::SetActive(hud::Parent(GameButton_Maze), ChapterAbove2());
    hud::PlayTween(uTweenPositionMaze, false);
    mapButton(true);
    hud::PlayTween(uTweenPositionMap, false);
}

void MainUI_LeftLower::GoMaze() { GoQuests(); }

void MainUI_LeftLower::EnterMapOrQuestsBtnTween() {
    hud::SetActive(GameButton_Town, true);
    mapButton(false);
    // The town button slides in only when the previous screen was 3; after any other screen it is
    // simply switched on.
    if (UIOneManager::PreviousScreen() == 3) hud::PlayTween(uTweenPositionTown, true);
}

// The counterpart of the Go methods: town goes away, and map, quests and maze are switched on and
// slide back in under the same guide and chapter conditions as in GoMap.
void MainUI_LeftLower::EnterHomeBtnTween() {
    hud::SetActive(GameButton_Town, false);
    mapButton(true);
    hud::PlayTween(uTweenPositionMap, true);
    hud::SetActive(hud::Parent(GameButton_Quests), !HudSources::IsGuide());
    hud::PlayTween(uTweenPositionQuests, true);
    hud::SetActive(hud::Parent(GameButton_Maze), ChapterAbove2() && !HudSources::IsGuide());
    hud::PlayTween(uTweenPositionMaze, true);
}
