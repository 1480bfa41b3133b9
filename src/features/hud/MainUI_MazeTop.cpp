/*
 * Runs the bar at the top of the maze and the maze's item buttons. Each show of the bar rebuilds
 * the hero heads, the three buff groups and the clock from HudSources::MazeModel; between shows,
 * notifications refresh single parts. Heads and buff buttons are reused: missing ones are created,
 * surplus ones are hidden. Both classes subscribe in the constructor and unsubscribe in the
 * destructor, so they also hear notifications while hidden. The clock is a coroutine on RunTimer
 * that uses the bar, so it has to be stopped on hiding and before destruction.
 */
#include "features/hud/MainUI_MazeTop.h"

#include <algorithm>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMazeCellSkill.h"
#include "engine/Format.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "features/hud/HudWindowParams.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/maze.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

// The pointer form of any_cast gives null for another type instead of throwing. The type must
// match exactly: an int64 is not found as an int.
template <class T>
const T* ValueOf(const std::any& value) {
    return std::any_cast<T>(&value);
}

// The list a notification carries, element by element, whatever the sender boxed them as.
std::vector<int> IntList(const std::any& value) {
    // Anything that is neither kind of list gives an empty result. In a boxed list, elements that
    // are not int are dropped, so 1, a text and 3 become 1 and 3.
    std::vector<int> out;
    if (const auto* ints = ValueOf<std::vector<int>>(value)) return *ints;
    if (const auto* any = ValueOf<std::vector<std::any>>(value))
        for (const std::any& v : *any)
            if (const int* i = ValueOf<int>(v)) out.push_back(*i);
    return out;
}

}  // namespace

// ---- a hero head

MazeHeroHead::MazeHeroHead(engine::SceneObject* root) : root_(root) {}

// The index is the hero's place in the team, which is also its place in status; there 1 means
// dead. An unknown hero leaves the picture as it was.
void MazeHeroHead::Init(std::int64_t heroId, int index, const std::vector<std::int32_t>& status) {
    const auto hero = HeroModel::Instance().GetOneHero(static_cast<std::int32_t>(heroId));
    if (hero && hero->ConfHero) hud::SetIcon(hud::Get<engine::Image>(root_, "Image_Head"), IconType::HeroSmallPainting,
                                            hero->ConfHero->battlePaintingImg);
    // A hero without a status counts as alive. The state is set explicitly because the head may
    // have been gray for another hero before.
    if (index >= 0 && static_cast<std::size_t>(index) < status.size()) SetDieState(status[index] == 1);
    else SetDieState(false);
}

// Works in both directions: false removes the gray effect and the mark again, which reused heads
// need.
void MazeHeroHead::SetDieState(bool dead) {
    if (auto* head = hud::Child(root_, "Image_Head"))
        ShaderManager::SetEffect(&head->transform(), dead ? ShaderType::Gray : ShaderType::None);
    hud::SetActive(hud::Child(root_, "Image_Die"), dead);
}

// ---- the top bar

MainUI_MazeTop::MainUI_MazeTop(engine::SceneObject* root) : root_(root) {
    ExitButton = hud::Get<GameButton>(root, "Anim/ExitButton");
    Rect_MercenaryHead = hud::Child(root, "Anim/Rect_MercenaryHead");
    // The head placed in the scene becomes the first entry and later serves as the pattern for
    // copies. Without it the list stays empty and no heads are shown.
    if (engine::SceneObject* head = hud::Child(root, "Anim/Rect_MercenaryHead/Head"))
        headList.push_back(std::make_unique<MazeHeroHead>(head));
    AltarBuff = hud::Child(root, "Anim/AltarBuff");
    RandomBuff = hud::Child(root, "Anim/RandomBuff");
    ItemBuff = hud::Child(root, "Anim/ItemBuff");
    Time = hud::Get<engine::Text>(root, "Anim/Time");
    hud::OnClick(ExitButton, {this, &MainUI_MazeTop::ExitMaze});
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_maze_skill_select", MsgCallback(this, &MainUI_MazeTop::SkillSelect));
    bus.Add("ApplicationCMD_maze_move_buff_change", MsgCallback(this, &MainUI_MazeTop::MazeBuffChange));
    bus.Add("ApplicationCMD_maze_remove_die_icon", MsgCallback(this, &MainUI_MazeTop::RemoveIdeIcon));
    bus.Add("ApplicationCMD_maze_time_chang", MsgCallbackForVoid(this, &MainUI_MazeTop::timeChanged));
}

MainUI_MazeTop::~MainUI_MazeTop() {
    auto& bus = NotificationManager::Instance();
    // These must mirror the constructor's four subscriptions, since a callback left on the bus
    // would call into a destroyed object.
    bus.Remove("ApplicationCMD_maze_skill_select", MsgCallback(this, &MainUI_MazeTop::SkillSelect));
    bus.Remove("ApplicationCMD_maze_move_buff_change", MsgCallback(this, &MainUI_MazeTop::MazeBuffChange));
    bus.Remove("ApplicationCMD_maze_remove_die_icon", MsgCallback(this, &MainUI_MazeTop::RemoveIdeIcon));
    bus.Remove("ApplicationCMD_maze_time_chang", MsgCallbackForVoid(this, &MainUI_MazeTop::timeChanged));
    // The coroutine reads members of this object every second, so it must not outlive it. RunTimer
    // may already be gone at this point, hence the test.
    if (RunTimer* timer = RunTimer::Instance()) timer->StopCoroutine(IEShowTimeAction);
}

void MainUI_MazeTop::SetMazeTopIsShow(bool active) {
    hud::SetActive(root_, active);
    if (active) {
        Show();
        return;
    }
    if (RunTimer* timer = RunTimer::Instance()) timer->StopCoroutine(IEShowTimeAction);
    // Clears the handle, so that the IsRunning test in ShowTime lets the next show start a new
    // clock.
    IEShowTimeAction = {};
}

void MainUI_MazeTop::Show() {
    if (auto* rect = root_ ? dynamic_cast<engine::RectTransform*>(&root_->transform()) : nullptr) {
        engine::Vector2 at = rect->anchoredPosition();
        // The height is set from a fixed base rather than shifted, so repeated shows do not add
        // up. A notch of 40 gives -145.85.
        at.y = -105.85f - hud::NotchHeight();
        rect->SetAnchoredPosition(at);
    }
    ShowHeroUI();
    ShowBuffUI();
    ShowTime();
}

// Grows the row to the team's size and hides the rest: with one head and five heroes four copies
// are made, and a later team of three hides the last two.
void MainUI_MazeTop::ShowHeroUI() {
    const HudSources::Maze maze = HudSources::MazeModel();
    currentTeamId = maze.currentTeamId;
    const auto heroes = EditTeamNewModel::Instance().GetNoNoneTeamHeroList(currentTeamId);
    heroCount = static_cast<int>(heroes.size());
    // Without a first head or a parent there is nothing to copy or nowhere to put it, and the loop
    // is skipped.
    while (headList.size() < heroes.size() && !headList.empty() && Rect_MercenaryHead) {
        engine::SceneObject* copy = UGUIHelper::AddChild(Rect_MercenaryHead, headList.front()->root(), true);
        // A failed copy would leave the list size unchanged and the loop endless.
        if (!copy) break;
        headList.push_back(std::make_unique<MazeHeroHead>(copy));
    }
    for (std::size_t i = 0; i < headList.size(); ++i) {
        const bool shown = i < heroes.size();
        hud::SetActive(headList[i]->root(), shown);
        if (shown) headList[i]->Init(heroes[i]->ID, static_cast<int>(i), maze.herosStatus);
    }
}

void MainUI_MazeTop::ShowBuffUI() {
    ShowAltarBuff();
    ShowRandomBuff();
    ShowItemBuff();
}

void MainUI_MazeTop::ShowAltarBuff() {
    altarSkillIds = HudSources::MazeModel().AltarSkillIds;
    UpdateBuffButton(altarSkillIds, BuffType::Altar, AltarBuff);
}

void MainUI_MazeTop::ShowRandomBuff() {
    randomSkillIds = HudSources::MazeModel().RandomSkillIds;
    UpdateBuffButton(randomSkillIds, BuffType::Random, RandomBuff);
}

void MainUI_MazeTop::ShowItemBuff() {
    itemSkillIds = HudSources::MazeModel().ItemSkillIds;
    UpdateBuffButton(itemSkillIds, BuffType::Item, ItemBuff);
}

// Skill i uses child i of the holder. With two skills and four children, children 0 and 1 are
// filled and children 2 and 3 are hidden, ready for a longer list.
void MainUI_MazeTop::UpdateBuffButton(const std::vector<msg::DMazeSkill>& skills, BuffType, engine::SceneObject* holder) {
    if (!holder) return;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        GameButton* button = GetBuffButton(holder, static_cast<int>(i));
        if (!button) continue;
        // A reused button still has the listener of its former skill; without this, one click
        // would open several tips.
        button->onEnableClick().RemoveAllListeners();
        // The listener keeps its own copy, because the vector passed in is a member that the next
        // refresh replaces.
        const msg::DMazeSkill skill = skills[i];
        engine::SceneObject* clicked = &button->gameObject();
        button->onEnableClick().AddListener(engine::Delegate<void()>([skill, clicked] {
            // The position is read at the click, so the tip follows a bar that has moved since the
            // button was filled.
            const engine::Vector3 p = clicked->transform().position();
            TipManager::Instance().ShowMazeBuffTip(skill, {p.x, p.y});
        }));
        ShowBuffIcon(button, skill);
    }
    for (int i = static_cast<int>(skills.size()); i < holder->childCount(); ++i) holder->GetChild(i)->SetActive(false);
}

// Creates at most one child per call, appended to the holder. This suits the caller, which asks
// for 0, 1, 2 and so on without gaps.
GameButton* MainUI_MazeTop::GetBuffButton(engine::SceneObject* holder, int index) {
    if (holder->childCount() > index) {
        engine::SceneObject* child = holder->GetChild(index);
        child->SetActive(true);
        return child->GetComponent<GameButton>();
    }
    engine::SceneObject* child = UGUIHelper::AddChild(holder, static_cast<const engine::SceneObject*>(nullptr), true);
    if (!child) return nullptr;
    // ShowBuffIcon looks for this image on the button's own object, so a new child needs it as
    // well as the button.
    child->AddComponent<engine::Image>();
    return child->AddComponent<GameButton>();
}

void MainUI_MazeTop::ShowBuffIcon(GameButton* button, const msg::DMazeSkill& skill) {
    const auto& row = ConfMazeCellSkill::Get(skill.mazeskillsn());
    if (row) hud::SetIcon(button->gameObject().GetComponent<engine::Image>(), IconType::Buff, row->icon);
}

// The value lists the buff types that changed, and only those groups are rebuilt. Unknown types
// are passed over, and an empty list changes nothing.
void MainUI_MazeTop::MazeBuffChange(const std::any& value) {
    for (int type : IntList(value)) {
        if (type == static_cast<int>(BuffType::Item)) ShowItemBuff();
        else if (type == static_cast<int>(BuffType::Random)) ShowRandomBuff();
        else if (type == static_cast<int>(BuffType::Altar)) ShowAltarBuff();
    }
}

void MainUI_MazeTop::RemoveIdeIcon(const std::any& value) {
    // The server's list has one status per hero of the run; a shorter one leaves the heads past
    // its end as they are.
    const std::vector<int> status = IntList(value);
    // heroCount limits the loop to heads the last ShowHeroUI filled. With five heroes and the
    // statuses 0, 1, 0, the second head turns gray, the first and third turn normal, and the last
    // two are untouched.
    for (int i = 0; i < heroCount && i < static_cast<int>(headList.size()); ++i)
        if (static_cast<std::size_t>(i) < status.size()) headList[i]->SetDieState(status[i] == 1);
}

// Only one clock may run, so a call during a running one does nothing.
void MainUI_MazeTop::ShowTime() {
    if (IEShowTimeAction.IsRunning()) return;
    if (RunTimer* timer = RunTimer::Instance()) IEShowTimeAction = timer->StartCoroutine(showTime());
}

// Reads the model anew each second, so a changed end time appears by the next pass. A failing maze
// gets a fixed text and ends the coroutine.
engine::Routine MainUI_MazeTop::showTime() {
    while (true) {
        const HudSources::Maze maze = HudSources::MazeModel();
        const std::int64_t now = hud::Now();
        if (HudSources::MazeIsFailing(maze, now)) {
            hud::SetText(Time, hud::Lang("migong_UI_38"));
            co_return;
        }
        // Stops at zero once the end has passed: an endTime of 100 at now 103 gives 0, not -3.
        hud::SetText(Time, TimeHelper::ToTimeText10(std::max<std::int64_t>(0, maze.endTime - now)));
        co_await engine::WaitForSeconds{1.0f};
    }
}

// Nothing is sent until the player confirms. InfoID receives translated text, while the two button
// fields receive language keys.
void MainUI_MazeTop::ExitMaze() {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.InfoID = hud::Lang("migong_UI_31");
    dialog.NotarizeAc = [] {
        msg::CSMazeExit request;
        Functions::Net::Send(request, true);
    };
    dialog.NotarizeID = "alliance_war_out_tips_btn";
    dialog.CancelID = "UI_Window_TwiceNotarize_04";
    dialog.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    UITwoManager::ShowWindow(1114, dialog, nullptr, -1, AlignType::None);
}

// ---- the item buttons

MainUI_ButtonItem::MainUI_ButtonItem(engine::SceneObject* root) : root_(root) {
    mysteriousTraderBtn = hud::Get<GameButton>(root, "Anim/MysteriousTraderBtn");
    useItenBtn = hud::Get<GameButton>(root, "Anim/UseItemBtn");
    LayerNumText = hud::Get<engine::Text>(root, "Anim/LayerNum/LayerNumText");
    BoxText = hud::Get<engine::Text>(root, "Anim/Box/Image/Text");
    hud::OnClick(mysteriousTraderBtn, {this, &MainUI_ButtonItem::OnShowMysteriousTrader});
    hud::OnClick(useItenBtn, {this, &MainUI_ButtonItem::OnShowUseItem});
    // A click on the disabled button lands here, so a player without usable items gets an
    // explanation instead of no reaction.
    hud::OnDisabledClick(useItenBtn, {this, &MainUI_ButtonItem::OnShowNoItemTips});
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_SPEED_CARD_USE_OVER", MsgCallbackForVoid(this, &MainUI_ButtonItem::UpdateBagButton));
    bus.Add("ApplicationCMD_maze_enter", MsgCallbackForVoid(this, &MainUI_ButtonItem::InitUI));
    // Comes last because it writes to the texts and the button found above.
    InitUI();
}

MainUI_ButtonItem::~MainUI_ButtonItem() {
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_SPEED_CARD_USE_OVER", MsgCallbackForVoid(this, &MainUI_ButtonItem::UpdateBagButton));
    bus.Remove("ApplicationCMD_maze_enter", MsgCallbackForVoid(this, &MainUI_ButtonItem::InitUI));
}

// The layer feeds two numbers. Layer 3 takes the name migong_UI_5 and the counter 2; layer 1 takes
// migong_UI_3 and a counter of 0, which hides the box.
void MainUI_ButtonItem::InitUI() {
    const int layer = HudSources::MazeModel().curLayerNum;
    hud::SetText(LayerNumText, hud::Lang(engine::Format("migong_UI_{0}", layer + 2)));
    const int counter = layer - 1;
    engine::SceneObject* holder = hud::Child(root_, "Anim/Box/Image");
    hud::SetActive(holder, counter >= 1);
    if (counter >= 1) hud::SetText(BoxText, std::to_string(counter));
    UpdateBagButton();
}

// Rebuilds the list from the inventory each time. Its emptiness also decides which of the two
// click handlers of the use button answers.
void MainUI_ButtonItem::UpdateBagButton() {
    mazeItemList.clear();
    for (const auto& item : ItemModel::Instance().GetSYValue())
        if (item && item->ConfItem && (item->ConfItem->type == 12 || item->ConfItem->sn == 4001))
            mazeItemList.push_back(item->ConfItem->sn);
    if (useItenBtn) useItenBtn->SetButtonEnable(!mazeItemList.empty());
}

void MainUI_ButtonItem::OnShowMysteriousTrader() {
    UITwoManager::ShowWindow(3204, param::Window_MazeShopScript{0, {}}, nullptr, -1, AlignType::None);
}

// Opens the same window as the trader button, but with 1 instead of 0 and with the list of usable
// items, so the list must be current when this runs.
void MainUI_ButtonItem::OnShowUseItem() {
    UITwoManager::ShowWindow(3204, param::Window_MazeShopScript{1, mazeItemList}, nullptr, -1, AlignType::None);
}

void MainUI_ButtonItem::OnShowNoItemTips() {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.InfoID = hud::Lang("migong_UI_37");
    dialog.NotarizeAc = [this] {
        // The dialog is hidden before the trader window opens, so the two do not overlap.
        UITwoManager::HideWindow(1114);
        OnShowMysteriousTrader();
    };
    dialog.CancelAc = [] { UITwoManager::HideWindow(1114); };
    dialog.NotarizeID = "migong_UI_39";
    dialog.CancelID = "alliance_war_team_back_btn";
    dialog.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    UITwoManager::ShowWindow(1114, dialog, nullptr, -1, AlignType::None);
}

// Changes visibility alone; the subscriptions stay, so layer and button state keep up while
// hidden.
void MainUI_ButtonItem::SetFromDetailsIsShow(bool show) { hud::SetActive(root_, show); }
