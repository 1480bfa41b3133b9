/*
 * Draws the raids screen from the shared player, team, watchtower, box and mission models, and
 * sends its clicks on to other windows. OnData copies the defence team and the medal level, then
 * InitUIData redraws each section from those copies. PvpBox caches the box's status, progress and
 * trigger time, which the clock and the box button read later without going back to the model.
 * Between OnOpen and OnClose the window listens for box and mission notifications, which rerun
 * PvpBox, and for the frame tick, which drives the count-down.
 */
#include "features/raids/Window_RaidsScript.h"

#include <any>
#include <limits>

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "features/home/models/WatchtowerModel.h"
#include "features/viewparts/MainUI_MissionBox.h"
#include "features/missions/MissionModel.h"
#include "features/raids/PlayerCard.h"
#include "features/raids/PvpBoxModel.h"
#include "features/raids/RaidWindowParams.h"
#include "features/FeatureText.h"
#include "features/raids/Window_WatchTowerScript.h"
#include "features/teams/Window_EditTeam.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/OrbexUtil.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/FanYeView.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowMemoryManager.h"

namespace {
constexpr int kBoxPreview = 1906, kLeaderboards = 2201, kGlobalRank = 1, kRaidBoxMission = 4;
constexpr float kPlayerCardNameY = 471, kPlayerCardNameAloneY = 450, kSmallCard = 0.8f;
const char* kRankCard = "Window_Raids/RaidRankItem";
const char* kLadderPager = "Rect_RaidArenaList/scrollViewLoop_RaidRankList";
const char* kLadder = "Rect_RaidArenaList/scrollViewLoop_RaidRankList/Viewport/Content";

// Returns quietly for a null text, so a card whose template lacks the label is still drawn.
void Gradient(engine::Text* text, engine::Color top, engine::Color bottom) {
    if (!text) return;
    // The placeholder text draws one colour: the gradient's upper one, with the lower one kept for
    // the outline where the template has one.
    text->set_color(top);
    if (auto* outline = text->gameObject().GetComponent<engine::Outline>()) outline->effectColor = bottom;
}
}  // namespace

void Window_RaidsScript::OnInit() {
    // The energy component is added only where the template has none, so running this again can't
    // stack a second one.
    if (engine::SceneObject* top = Bind("Rect_Top"); top && !top->GetComponent<PlayerEnergyScript>())
        top->AddComponent<PlayerEnergyScript>();
    if (auto* sign = Bind<engine::Text>("Rect_Player/IconPanel/medal_panel/cup_sign")) sign->set_color(UIColor::blue1);
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("Rect_Player/edit_team_btn"), [this] { showEditTeam(); });
    OnClick(Bind<GameButton>("Rect_Bottom/gameButton_Find"), [this] { onFind(); });
    OnClick(Bind<GameButton>("Rect_RaidArenaList/gameButton_LeaderBoard"), [this] { onLeaderBoard(); });
    OnClick(Bind<GameButton>("Rect_RaidArenaList/box"), [this] { onPvpBoxShow(); });
    // The page count comes from the same table that InitRaidsRankList makes its cards from, one
    // card a row, so page i of the pager stands for child i of the ladder. Filtering rows in one
    // place only would break that match.
    if (auto* pager = Bind<FanYeView>(kLadderPager)) {
        pager->SetPageViewNum(static_cast<int>(ConfRaidRank::array.size()));
        pager->OnPageChanged = [this](int page) { onHandleLoopTeam(page); };
    }
}

// Both copies must be taken before InitUIData: the hero list, the power line and the editor read
// the team id, and the ladder reads the medal level to find the player's own card.
void Window_RaidsScript::OnData() {
    curDefTeamId_ = EditTeamNewModel::Instance().DefendTeamId();
    medalLevel_ = PlayerModel::Instance().MedalLevel;
    InitUIData();
}

void Window_RaidsScript::OnOpen() {
    DialogWindow::OnOpen();
    // Each registration here has its counterpart in OnClose. One left behind would go on calling
    // this window after it has closed, so a listener added here needs its removal there.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(onUpdate_);
    NotificationManager::Instance().Add("ApplicationCMD_PvpBox", onBox_);
    // Both notifications lead to PvpBox, which redraws the box and the mission together, so it
    // doesn't matter which of the two changed.
    NotificationManager::Instance().Add("ApplicationCMD_MISSION_BOX_UPDATE", onBox_);
}

void Window_RaidsScript::OnClose() {
    DialogWindow::OnClose();
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onUpdate_);
    NotificationManager::Instance().Remove("ApplicationCMD_PvpBox", onBox_);
    NotificationManager::Instance().Remove("ApplicationCMD_MISSION_BOX_UPDATE", onBox_);
}

void Window_RaidsScript::InitUIData() {
    const PlayerModel& p = PlayerModel::Instance();
    std::int32_t cost = 0, power = 0;
    // The call fills both variables. Only the power is shown here; the cost is taken because the
    // method hands out the two together.
    EditTeamNewModel::Instance().GetTeamData(curDefTeamId_).GetTeamCostAndPower(cost, power);
    PlayerCard::Own().Fill(Bind("Rect_Player"), kPlayerCardNameY, kPlayerCardNameAloneY);
    SetText(Bind<engine::Text>("Rect_Player/team_power"), feature_text::Lang("raids_rank_panel_desc_005", power));
    SetText(Bind<engine::Text>("Rect_Player/team_num"), feature_text::Lang("UI_Window_HeroListScript_02", curDefTeamId_));
    WatchtowerModel& tower = WatchtowerModel::Instance();
    SetText(Bind<engine::Text>("Rect_Player/tower_bg/Rect_Food/num"), std::to_string(tower.CurrentCollectFood()));
    SetText(Bind<engine::Text>("Rect_Player/tower_bg/Rect_Iron/num"), std::to_string(tower.CurrentCollectIron()));
    // With no table row for the medal level the box keeps the picture it already has.
    if (const auto& row = ConfRaidRank::Get(p.MedalLevel))
        hero_view::SetIcon(Bind("Rect_RaidArenaList/box"), IconType::MainUI, row->boxImage);
    InitHeroList();
    InitRaidsRankList();
    PvpBox();
}

// Rebuilds the row of heroes from nothing, so it can run on each data change without leaving old
// cells behind. It makes five cells whatever the team's size.
void Window_RaidsScript::InitHeroList() {
    engine::SceneObject* list = Bind("Rect_Player/scrollViewLoop_HeroLoopList");
    OrbexUtil::DestoryAllChild(list ? &list->transform() : nullptr);
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    const std::vector<std::shared_ptr<HeroData>> heroes = teams.GetTeamHeroList(curDefTeamId_);
    teams.GetTeamFamiy(heroes);
    for (std::size_t slot = 0; slot < 5; ++slot) {
        HeroItem_New* cell = HeroItem_New::GetHeroItem(list);
        if (!cell) continue;
        // Slots past the end of the hero list get a null hero: with three entries, slots 3 and 4
        // become empty cells. The same null then decides which cells get the click that opens the
        // editor.
        std::shared_ptr<HeroData> hero = slot < heroes.size() ? heroes[slot] : nullptr;
        cell->IniUI(hero, OpenHeroInfoType::FromRaids, false, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
        // An empty cell's face opens the editor of teams, to fill it.
        if (!hero) cell->SetClickNoDataAction([this] { showEditTeam(); });
    }
}

// Builds one card for each row of the rank table, in table order. A row's position plus one is
// taken as its rank, so reordering the table would mark the wrong card as the player's own.
void Window_RaidsScript::InitRaidsRankList() {
    engine::SceneObject* ladder = Bind(kLadder);
    OrbexUtil::DestoryAllChild(ladder ? &ladder->transform() : nullptr);
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(kRankCard));
    const auto& ranks = ConfRaidRank::array;
    // The template and the ladder are tested in the loop condition, so a failed load leaves the
    // ladder empty while the rest of the window is still drawn.
    for (std::size_t i = 0; i < ranks.size() && view && ladder; ++i) {
        const auto& row = ranks[i];
        // Ranks count from 1 and rows from 0: row 2 is rank 3, and it is the player's own when
        // medalLevel_ is 3.
        const int k = static_cast<int>(i) + 1;
        engine::SceneObject* card = UGUIHelper::AddChild(ladder, view.get(), true);
        card->SetName(std::to_string(k));
        hero_view::SetText(hero_view::Find<engine::Text>(card, "rank_icon/top_bg/rank_name"), feature_text::Lang(row->name));
        hero_view::SetText(hero_view::Find<engine::Text>(card, "rank_icon/rect_medal/num"), std::to_string(row->min) + "+");
        hero_view::SetIcon(hero_view::Find(card, "rank_icon"), IconType::Raids, row->bg);
        // The row whose sn is 1 has no sign, so its sign is hidden and its icon is never looked
        // up.
        hero_view::Show(hero_view::Find(card, "rank_icon/sign"), row->sn != 1);
        if (row->sn != 1) hero_view::SetIcon(hero_view::Find(card, "rank_icon/sign"), IconType::Raids, row->icon);
        auto* name = hero_view::Find<engine::Text>(card, "rank_icon/top_bg/rank_name");
        const bool own = k == medalLevel_;
        // The player's own rank takes the gradient the table gives for it. Every other card gets a
        // grey name, about 0.59 above and 0.31 below, with its background and sign tinted grey as
        // well.
        if (own) {
            const auto [top, bottom] = ConfRaidRank::NameGradient(k);
            Gradient(name, CommonUtil::GetColorFromHtml(top), CommonUtil::GetColorFromHtml(bottom));
        } else {
            Gradient(name, engine::Color{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1}, engine::Color{79 / 255.0f, 79 / 255.0f, 79 / 255.0f, 1});
            for (const char* part : {"rank_icon", "rank_icon/sign"})
                if (auto* image = hero_view::Find<engine::Image>(card, part)) image->set_color(UIColor::gray);
            // The name's plate takes the grey material, which keeps its dark tone: a grey tint would
            // make it an opaque light grey under the grey name.
            if (auto* plate = hero_view::Find<engine::Image>(card, "rank_icon/top_bg"); plate && GameButton::GrayMaterial.IsInstalled())
                plate->set_material(GameButton::GrayMaterial());
        }
        // The shortcut to the leaderboards is seen on the player's own card only, though the
        // listener is attached on every card that has the button.
        hero_view::Show(hero_view::Find(card, "rank_btn"), own);
        // The button itself is captured so that the tip can be placed beside the card that was
        // tapped.
        if (auto* tip = hero_view::Find<GameButton>(card, "rank_icon/tip_btn"))
            tip->onEnableClick().AddListener([this, tip] { onHandleMedalTips(&tip->gameObject()); });
        if (auto* shortcut = hero_view::Find<GameButton>(card, "rank_btn")) shortcut->onEnableClick().AddListener([this] { onLeaderBoard(); });
    }
    // Turns the rank into a page counted from 0, so level 3 opens page 2. The sizes are then set
    // directly, so that they are right even if the pager reports no page change for this jump.
    if (auto* pager = Bind<FanYeView>(kLadderPager)) pager->SetIndexDaKai(medalLevel_ - 1);
    UpdateRaidsRank(medalLevel_ - 1);
}

void Window_RaidsScript::onHandleLoopTeam(int page) { UpdateRaidsRank(page); }

// Goes through every card, not just the two that change, so a fast swipe over several pages leaves
// no card at full size by mistake. A page outside the ladder makes all of them small.
void Window_RaidsScript::UpdateRaidsRank(int page) {
    engine::SceneObject* ladder = Bind(kLadder);
    if (!ladder) return;
    for (int i = 0; i < ladder->transform().childCount(); ++i) {
        engine::Transform* card = ladder->transform().GetChild(i);
        engine::Tweens::Scale(*card, i == page ? 1.0f : kSmallCard, scaleTime);
    }
}

// The tip names the player's own rank whichever card was tapped: at level 3 the key is
// raid_rank_name_003. It appears 1.2 units below the button.
void Window_RaidsScript::onHandleMedalTips(engine::SceneObject* button) {
    const auto at = button->transform().position();
    TipManager::Instance().ShowCommonTip(feature_text::Lang("ui_tips_title_RaidArena"),
                                         feature_text::Lang("ui_tips_content_RaidArena", feature_text::Lang("raid_rank_name_00" + std::to_string(medalLevel_))),
                                         {at.x, at.y - 1.2f}, 0.5f);
}

// Safe to call at any time while the window's elements exist, since it rereads everything from the
// models.
void Window_RaidsScript::PvpBox() {
    const std::string limit = ConfConstants::GetText("INIT_PVP_NUM_REWARD").value_or("0");
    SetText(Bind<engine::Text>("Rect_RaidArenaList/tip"), feature_text::Lang("raids_rank_panel_desc_001", limit));
    // The same constant is read twice, as text for the label above and as a number for the
    // division below.
    const std::int32_t n = ConfConstants::GetIntOr0("INIT_PVP_NUM_REWARD", ConfConstants::Need::Optional);
    const PvpBoxModel& box = PvpBoxModel::Instance();
    boxStatus_ = box.status();
    boxProgress_ = box.progress();
    boxTrigerTime_ = box.trigger();
    auto* bar = Bind<engine::Slider>("Rect_RaidArenaList/Image_RaidEnergyBg");
    auto* text = Bind<engine::Text>("Rect_RaidArenaList/Image_RaidEnergyBg/Text_RaidEnergy");
    // A box limit of 0 in the tables shows an empty bar instead of dividing by it.
    const float filled = n > 0 ? static_cast<float>(boxProgress_) / static_cast<float>(n) : 0.0f;
    // The fill is a share of the limit: 2 of 5 gives 0.4. The status picks which widgets change,
    // and a status outside 1 to 3 leaves them as they were.
    switch (boxStatus_) {
        case 1:
            hero_view::Show(Bind("Rect_RaidArenaList/raid_effect_winer_light"), false);
            SetShown(bar, true);
            if (bar) bar->set_value(filled);
            SetText(text, feature_text::Lang("raids_rank_panel_desc_002", boxProgress_, n));
            break;
        // In status 2 the box can be opened: the light is on, and onPvpBoxShow sends the request
        // instead of showing the preview.
        case 2:
            hero_view::Show(Bind("Rect_RaidArenaList/raid_effect_winer_light"), true);
            if (bar) bar->set_value(filled);
            SetText(text, feature_text::Lang("raids_rank_panel_desc_003"));
            break;
        // Status 3 is the count-down. The text isn't written here but by SetBoxClockTime, so the
        // old one can stay until the next tick, at most 15 frames.
        case 3:
            hero_view::Show(Bind("Rect_RaidArenaList/raid_effect_winer_light"), false);
            SetShown(bar, true);
            if (bar) bar->set_value(0.0f);
            break;
        default: break;
    }
    auto* mission = Bind<MainUI_MissionBox>("Rect_RaidArenaList/MissionBox");
    // Hidden first and shown again only when the mission is found, so a mission that has gone from
    // the model doesn't leave its old box on screen.
    hero_view::Show(Bind("Rect_RaidArenaList/MissionBox"), false);
    const auto& boxes = MissionModel::Instance().boxMissonDic;
    if (const auto it = boxes.find(kRaidBoxMission); it != boxes.end() && mission) {
        hero_view::Show(Bind("Rect_RaidArenaList/MissionBox"), true);
        mission->InitData(it->second);
    }
}

// Runs on every frame but writes the clock on each fifteenth, about four times a second at 60
// frames a second.
void Window_RaidsScript::OnUpdate() {
    if (engine::Time::frameCount() % kClockFrames == 0) SetBoxClockTime();
}

void Window_RaidsScript::SetBoxClockTime() {
    if (boxStatus_ != 3) return;
    // The trigger time is in milliseconds and the current time in seconds, hence the division. A
    // trigger of 1,000,000,500 becomes 1,000,000; at 999,940 that leaves 60 seconds.
    const std::int64_t remaining = boxTrigerTime_ / 1000 - PlayerInfoModel::Instance().CurrentTimestamp64();
    // Once the time is up the text is no longer touched; it changes when a notification makes
    // PvpBox read a new status.
    if (remaining > 0)
        SetText(Bind<engine::Text>("Rect_RaidArenaList/Image_RaidEnergyBg/Text_RaidEnergy"),
                TimeHelper::ToTimeText4(remaining));
}

void Window_RaidsScript::closeUI() { UITwoManager::HideWindow(Id); }

// The parameter travels as std::any, which gives its value back only for the exact type stored, so
// the struct built here must stay the one the other window casts to.
void Window_RaidsScript::onFind() {
    UITwoManager::ShowWindow(WindowType::WINDOW_RAIDSREADYTOBATTLE, std::any(raid_params::ReadyToBattle{OpenRaidReadyToBattleType::FromRaids, 0}));
}

// The any holds a plain int. Changing the constant's type would make a cast to int fail at the
// receiving end.
void Window_RaidsScript::onLeaderBoard() { WindowMemoryManager::ShowWindow(Id, Data(), kLeaderboards, std::any(kGlobalRank)); }

// Opens the editor on the team id copied in OnData, the same team whose heroes and power this
// window shows. The empty hero cells come here too.
void Window_RaidsScript::showEditTeam() {
    Window_EditTeam::Param editor;
    editor.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromRaids);
    editor.teamId = curDefTeamId_;
    editor.isFillItem = false;
    WindowMemoryManager::ShowWindow(Id, Data(), Window_EditTeam::Id, std::any(editor));
}

// Only status 2 sends the open request. Nothing is changed locally, so the box keeps its look
// until a notification reruns PvpBox. Any other status opens the preview window.
void Window_RaidsScript::onPvpBoxShow() {
    if (boxStatus_ == 2) {
        PvpBoxModel::CSOpenPvpBattleBox();
        return;
    }
    UITwoManager::ShowWindow(kBoxPreview);
}
