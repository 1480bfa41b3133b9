/*
 * Shows one formula of a forge or camp as a list row and turns its buttons into requests, dialogs
 * and windows; the View parameter supplies what differs between the two buildings. Create builds
 * the row and wires its buttons once, and each SetData then derives state and counts from the
 * building's record before drawing. The + and − buttons edit m_Data and m_CurNum locally, and
 * SendCount reports the resulting count. Update refreshes the countdown and ends the click hold
 * but derives nothing anew, so state and counts stand until the next SetData or edit.
 */
#include "features/home/windows/BuildWorkshopItemScript.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>

#include "battle/flow/BattleHooks.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "features/home/models/HomeClock.h"
#include "foundation/TimeHelper.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "net/Net.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogServices.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/UIButton.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
using home_windows::Lang;
using home_windows::kConfirmDialog;
using home_windows::kWhite;
constexpr int kSpeedCardWindow = 1524;
constexpr int kGuideCollectStep = 1040012;
constexpr engine::Color kGray{26 / 255.0f, 26 / 255.0f, 26 / 255.0f, 1.0f};
constexpr engine::Color kLockName{222 / 255.0f, 190 / 255.0f, 130 / 255.0f, 1.0f};

using home_models::Now;

// The count of units still queued: the time left over one unit's time, rounded up; a unit of no
// time makes the whole queue one unit.
int QueuedUnits(std::int64_t endTime, int unitSeconds) {
    // With 125 seconds left and 60 a unit, 125 / 60 is 2.08 and counts as 3, since the unit under
    // way is still queued; at exactly 120 it is 2.
    const std::int64_t remaining = endTime - Now();
    if (remaining <= 0) return 0;
    if (unitSeconds <= 0) return 1;
    // A queue the server times far past the int's units counts at its top rather than wrapping.
    return Clamp32(TruncToInt64(std::ceil(static_cast<double>(remaining) / unitSeconds)));
}

// The room for more units as a label: 0 and below read "0", 99 reads "99", and 100 reads "99+".
std::string CountText(int room) { return room < 1 ? "0" : room >= 100 ? "99+" : std::to_string(room); }

using home_windows::Upper;

// Sends the complete-produce message with no dialog in between; Traits picks the forge's or the
// camp's message type.
template <class Traits>
void SendCompleteProduce(int buildingId) {
    typename Traits::CSCompleteProduce request;
    request.set_buildingid(buildingId);
    Functions::Net::Send(request, true);
}

// The header of a forge row: the crafted item; of a camp row: the hero kind trained.
void Header(engine::SceneObject* row, const ConfCraftFormula& f, bool locked) {
    // A formula whose item is not in the table leaves the header untouched.
    const auto& item = ConfItem::Get(f.craftItem);
    if (!item) return;
    home_scene::SetActive(home_scene::Child(row, "Image_LockBg"), locked);
    auto* icon = home_scene::Get<engine::Image>(row, "Image_Icon");
    if (icon) icon->set_color(locked ? kGray : kWhite);
    home_scene::SetIcon(icon, IconType::Item, std::string(item->icon));
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Text_Name"), Upper(Lang(item->name)));
    ItemModel& bag = ItemModel::Instance();
    // A bag not yet initialised and an item the player lacks both count as 0, which hides the
    // number below instead of showing x0.
    const auto held = bag.IsInit() ? bag.KeyChaData(f.craftItem) : nullptr;
    const int count = held ? held->Num : 0;
    auto* num = home_scene::Get<engine::Text>(row, "Text_Num");
    DialogWindow::SetText(num, engine::Format("x{0}", count));
    DialogWindow::SetShown(num, count > 0 && !locked);
}
// The lock flag is ignored here; the name colour of a locked row comes from UpdateView for both
// kinds. A hero kind has no held number to show, so that text is switched off.
void Header(engine::SceneObject* row, const ConfTrainningFormula& f, bool) {
    home_scene::SetIcon(home_scene::Get<engine::Image>(row, "Image_HeroIcon"), IconType::TrainIcon, std::string(f.trainningIcon));
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Text_HeroName"), Lang(f.trainningName));
    home_scene::SetActive(home_scene::Child(row, "Text_HeroNum"), false);
}
using home_windows::Desc;
// The overloads let UpdateView ask either formula type for the level in its lock text, although
// the two tables name the field differently.
int LockLevel(const ConfCraftFormula& f) { return f.craftLevel; }
int LockLevel(const ConfTrainningFormula& f) { return f.trainLevel; }
}  // namespace

// The row is wired before it is handed out, but it has no formula and its ids are -1 until SetData
// runs. A null parent instantiates it without one.
template <class View>
BuildWorkshopItemScript<View>* BuildWorkshopItemScript<View>::Create(engine::SceneObject* parent) {
    engine::SceneObject* root = home_scene::Instantiate(View::RowTemplate, parent ? &parent->transform() : nullptr);
    if (!root) return nullptr;
    auto* row = root->AddComponent<BuildWorkshopItemScript>();
    row->bind();
    return row;
}

template <class View>
engine::SceneObject* BuildWorkshopItemScript<View>::part(std::string_view path) const {
    return home_scene::Child(&this->gameObject(), path);
}

// Runs once for a row, from Create. The listeners capture the row and read its members when they
// fire, so a later SetData changes what a button acts on without rewiring; a second call would add
// second listeners to the + and − buttons.
template <class View>
void BuildWorkshopItemScript<View>::bind() {
    // Node names are put together from the View's two words: Train and Training give
    // Rect_TrainParent/Rect_Training/GameButton_TrainingFree, the path SetData registers for the
    // tutorial. A node renamed in the template is no longer found, and its button stays unwired.
    const std::string produce = std::string("Rect_") + View::Produce + "Parent/";
    const std::string producing = produce + "Rect_" + View::Producing + "/";
    auto on = [this](const std::string& path, std::function<void()> action) {
        if (auto* b = home_scene::Get<GameButton>(&this->gameObject(), path)) DialogWindow::OnClick(b, std::move(action));
    };
    on("Rect_ResearchParent/Rect_Research/GameButton_Research", [this] { OpenConsume(ConsumeType::Research); });
    on("Rect_ResearchParent/Rect_Researching/GameButton_Researching", [this] { OpenSpeedCard(); });
    on("Rect_ResearchParent/Rect_ResearchDone/GameButton_ResearchDone", [this] { View::Of().CSDrawResearch(m_BuildingId); });
    // The confirm is requested before the tutorial advances, so the next step begins with that
    // window already asked for.
    on(produce + "Rect_" + View::Produce + "/GameButton_" + View::Produce, [this] {
        OpenConsume(ConsumeType::Craft);
        if (home_scene::IsGuide()) home_scene::GuideNext();
    });
    on(producing + "GameButton_" + View::Producing, [this] { OpenSpeedCard(); });
    on(producing + "GameButton_" + View::Producing + "Free", [this] { SendCompleteProduce<Traits>(m_BuildingId); });
    on(produce + "Rect_" + View::Produce + "Done/GameButton_" + View::Produce + "Done", [this] { View::Collect(m_BuildingId); });
    if (auto* add = home_scene::Get<UIButton>(&this->gameObject(), producing + "GameButton_" + View::Producing + "Add")) {
        add->onClick.AddListener([this] { OnAddClick(); });
        // The handlers take true as one more repeat, numbered by the index, and false as the
        // release that sends the final count.
        add->onPress().AddListener([this](bool state, int index) { OnAddLongPress(state, index); });
    }
    if (auto* del = home_scene::Get<UIButton>(&this->gameObject(), producing + "GameButton_" + View::Producing + "Del")) {
        del->onClick.AddListener([this] { OnDelClick(); });
        del->onPress().AddListener([this](bool state, int index) { OnDelLongPress(state, index); });
    }
}

// The order matters: formula, record and level must be stored before SetFormulaData reads them,
// and the state it derives must be known before UpdateView draws. A null formula gives the id -1,
// and a null record the building id -1.
template <class View>
void BuildWorkshopItemScript<View>::SetData(FormulaPtr configData, std::shared_ptr<Record> building, int buildingLevel, bool isLast,
                                            Flag onClick, Flag onLongPress) {
    m_Formula = std::move(configData);
    m_Id = m_Formula ? m_Formula->sn : -1;
    // Compared while m_Record still holds the old record, whose address therefore cannot belong to
    // the new one. A different record clears the marker, so its finished training can be collected
    // in turn.
    if (building != m_Record) guideCollected = nullptr;
    m_Record = std::move(building);
    m_BuildingId = m_Record ? m_Record->building().buildingid() : -1;
    m_BuildingLevel = buildingLevel;
    m_ClickCallback = std::move(onClick);
    m_LongPressCallback = std::move(onLongPress);
    m_IsLastItem = isLast;
    // A new object rather than a reset one: a cost tip opened from this row shares the old Data,
    // which must not change under it.
    m_Data = std::make_shared<Data>();
    SetFormulaData();
    UpdateView();
    this->gameObject().SetActive(true);
    if constexpr (std::is_same_v<View, TrainView>) {
        // Only the row of formula 1 offers its buttons as tutorial targets, under fixed guide
        // keys.
        if (m_Id == 1) {
            DialogServices::GuideManagerAdd(View::kGuideResearch, part("Rect_ResearchParent/Rect_Research/GameButton_Research"));
            DialogServices::GuideManagerAdd(View::kGuideFree, part("Rect_TrainParent/Rect_Training/GameButton_TrainingFree"));
        }
    }
}

// Counts exist only while the row is producing. In the other states both stay 0, which also clears
// what an earlier formula left behind.
template <class View>
void BuildWorkshopItemScript<View>::SetFormulaData() {
    m_CurNum = 0;
    m_MaxNum = 0;
    if (!m_Formula) return;
    View::SetData(*m_Data, m_Record, m_BuildingLevel, m_Formula);
    m_State = View::State(*m_Data);
    if (static_cast<int>(m_State) != static_cast<int>(CraftState::Crafting)) return;
    m_CurNum = QueuedUnits(m_Data->EndTime, m_Formula->produceCostTime);
    // The limit is what the stock still pays for on top of what is queued: 3 queued and stock for
    // 5 more give 8. The sum is made in 64 bits because CanNum can be the int's maximum for a
    // formula without cost.
    m_MaxNum = Clamp32(std::int64_t{View::CanNum(*m_Data)} + m_CurNum);
}

template <class View>
void BuildWorkshopItemScript<View>::UpdateView() {
    if (!m_Formula) return;
    engine::SceneObject* row = &this->gameObject();
    const bool locked = static_cast<int>(m_State) == static_cast<int>(CraftState::Lock);
    Header(row, *m_Formula, locked);
    const std::string desc = Lang(Desc(*m_Formula));
    const std::string produce = std::string("Rect_") + View::Produce + "Parent/Rect_" + View::Produce + "/Text_" + View::Produce + "Desc";
    // At most one of the three groups is visible at a time; all of them get the text, so that
    // SetState has only visibility to decide.
    for (const std::string& path : {std::string("Rect_ResearchParent/Rect_Research/Text_ResearchDesc"), produce, std::string("Rect_Lock/Text_LockDesc")})
        DialogWindow::SetText(home_scene::Get<engine::Text>(row, path), desc);
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Rect_Lock/Text_LockTitle"),
                          LanguageManager::Instance().GetLanguageText("blacksmith_craft_panel_desc_006", LockLevel(*m_Formula)));
    if (auto* text = home_scene::Get<engine::Text>(row, View::NameText)) text->set_color(locked ? kLockName : kWhite);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({1080, View::RowHeight});
    home_scene::SetActive(part("Rect_Outline"), m_IsLastItem);
    SetState();
    SetTimers();
}

// Turns the state into visible nodes. Inner nodes are set only when their group is shown, since a
// hidden parent hides them anyway.
template <class View>
void BuildWorkshopItemScript<View>::SetState() {
    const auto s = static_cast<CraftState>(m_State);
    const bool working = View::Of().IsWorking(m_BuildingId, m_Id);
    const std::string produce = std::string("Rect_") + View::Produce + "Parent";
    const std::string producing = produce + "/Rect_" + View::Producing;
    const bool researchGroup = s == CraftState::Research || s == CraftState::Researching || s == CraftState::ResearchWaiting || s == CraftState::ResearchDone;
    const bool produceGroup = s == CraftState::Craft || s == CraftState::Crafting || s == CraftState::CraftDone;
    home_scene::SetActive(part("Rect_Lock"), s == CraftState::Lock);
    // The lock image stands for three cases: a locked formula, research that waits, and an
    // unlocked row for which IsWorking is true. The lock text above belongs to the first alone.
    home_scene::SetActive(part("Image_Lock"), s == CraftState::Lock || s == CraftState::ResearchWaiting || (s != CraftState::Lock && working));
    home_scene::SetActive(part("Rect_ResearchParent"), researchGroup);
    home_scene::SetActive(part(produce), produceGroup);
    if (researchGroup) {
        home_scene::SetActive(part("Rect_ResearchParent/Rect_Research"), s == CraftState::Research);
        home_scene::SetActive(part("Rect_ResearchParent/Rect_Researching"), s == CraftState::Researching);
        home_scene::SetActive(part("Rect_ResearchParent/Rect_ResearchWaiting"), s == CraftState::ResearchWaiting);
        home_scene::SetActive(part("Rect_ResearchParent/Rect_ResearchDone"), s == CraftState::ResearchDone);
    }
    if (produceGroup) {
        home_scene::SetActive(part(produce + "/Rect_" + View::Produce), s == CraftState::Craft);
        home_scene::SetActive(part(producing), s == CraftState::Crafting);
        home_scene::SetActive(part(produce + "/Rect_" + View::Produce + "Done"), s == CraftState::CraftDone);
    }
    // In the tutorial the button that opens the speed card window gives way to the free one, which
    // sends the completion directly.
    if (s == CraftState::Crafting) {
        const bool guide = home_scene::IsGuide();
        home_scene::SetActive(part(producing + "/GameButton_" + View::Producing), !guide);
        home_scene::SetActive(part(producing + "/GameButton_" + View::Producing + "Free"), guide);
    }
    if constexpr (std::is_same_v<View, TrainView>) {
        // The tutorial collects the first trained heroes itself, once for each record it sees.
        if (s == CraftState::CraftDone && home_scene::IsGuide() && BattleHooks::GuideId() == kGuideCollectStep && guideCollected != m_Record.get()) {
            // Marked before the calls below, because SetState runs on each SetData and the same
            // finished record would otherwise trigger them again at the next redraw.
            guideCollected = m_Record.get();
            if (HeroModel::Instance().HeroBagIsEnough()) home_scene::GuideNext();
            else View::Of().CSTrainDrawHero(m_BuildingId);
        }
    }
}

// Runs at each draw, after count edits and from Update, so it rewrites texts and nothing else.
// States other than Researching and Crafting have no countdown and pass through unchanged.
template <class View>
void BuildWorkshopItemScript<View>::SetTimers() {
    const auto s = static_cast<CraftState>(m_State);
    engine::SceneObject* row = &this->gameObject();
    if (s == CraftState::Researching)
        DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Rect_ResearchParent/Rect_Researching/Text_ResearchingTime"),
                              TimeHelper::ToTimeText4(m_Data->EndTime - Now()));
    if (s != CraftState::Crafting) return;
    SetNum();
    const std::string producing = std::string("Rect_") + View::Produce + "Parent/Rect_" + View::Producing + "/Text_" + View::Producing;
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, producing + "Time"), TimeHelper::ToTimeText4(m_Data->EndTime - Now()));
}

template <class View>
void BuildWorkshopItemScript<View>::SetNum() {
    engine::SceneObject* row = &this->gameObject();
    const std::string producing = std::string("Rect_") + View::Produce + "Parent/Rect_" + View::Producing + "/Text_" + View::Producing;
    // The count in this text never falls below the View's CountDescAtLeast, even after a stop has
    // set m_CurNum to 0.
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, producing + "Desc"),
                          LanguageManager::Instance().GetLanguageText(View::CountDesc, std::max(m_CurNum, View::CountDescAtLeast)));
    // Shows the room left and not the total: a limit of 8 with 3 queued reads 5, and each unit
    // added lowers the room by one.
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, producing + "Num"), CountText(m_MaxNum - m_CurNum));
}

template <class View>
void BuildWorkshopItemScript<View>::Update() {
    // The callback gets false once 2 seconds pass without a further click. Each click restarts the
    // wait, so a quick series counts as one hold, and unscaled time keeps its length the same when
    // the game's time scale changes.
    if (m_Click && engine::Time::unscaledTime() - m_ClickTime >= kClickHold) {
        m_Click = false;
        if (m_ClickCallback) m_ClickCallback(false);
    }
    // Every tenth frame is enough for a countdown text: about six times a second at 60 frames.
    if (engine::Time::frameCount() % 10 == 0) SetTimers();
}

// Both click handlers call this before the edit, so the callback's true arrives ahead of any
// dialog or request the edit leads to.
template <class View>
void BuildWorkshopItemScript<View>::Clicked() {
    m_Click = true;
    m_ClickTime = engine::Time::unscaledTime();
    if (m_ClickCallback) m_ClickCallback(true);
}

template <class View>
void BuildWorkshopItemScript<View>::OnAddClick() {
    Clicked();
    OnAddButton(1);
}

template <class View>
void BuildWorkshopItemScript<View>::OnDelClick() {
    Clicked();
    OnDelButton(1);
}

// The sign is that of the stock, not of the queue: -1 queues a unit and 1 takes one out, so
// Change(-1) turns 3 queued into 4. Data and count must move together, while m_MaxNum stays fixed
// during edits.
template <class View>
void BuildWorkshopItemScript<View>::Change(int state) {
    View::Change(*m_Data, state);
    m_CurNum -= state;
    SetTimers();
}

template <class View>
void BuildWorkshopItemScript<View>::OnAddButton(int index) {
    // At the limit the count stays as it is, and the tip opens on the row's own Data to show the
    // cost.
    if (m_CurNum >= m_MaxNum) {
        UITwoManager::ShowWindow(View::CostTipWindow, std::any(m_Data));
        return;
    }
    Change(-1);
    // A click passes 1 and is sent at once. During a hold the indexes 1, 11 and 21 send, those
    // between change only the row, and the release sends the final count.
    if (index % 10 == 1) SendCount();
}

template <class View>
void BuildWorkshopItemScript<View>::OnDelButton(int index) {
    // Taking out the last unit stops production, so nothing changes until the player agrees; then
    // the count becomes 0 and that 0 is sent.
    if (m_CurNum < 2) {
        ShowWindowTwiceNotarize(View::StopTitle, View::StopDesc, "stop_crafting_btn_001", [this] {
            if (m_ClickCallback) m_ClickCallback(false);
            View::Change(*m_Data, 0);
            m_CurNum = 0;
            SetTimers();
            SendCount();
        });
        return;
    }
    // While IsTokenMax holds, each removal is put to the player first and sent singly, outside the
    // one-in-ten rhythm below.
    if (m_Data->IsTokenMax()) {
        ShowWindowTwiceNotarize("remove_from_queue_title_001", "remove_from_queue_desc_001", "remove_from_queue_btn_001", [this] {
            m_CurNum -= 1;
            SendCount();
        });
        return;
    }
    Change(1);
    if (index % 10 == 1) SendCount();
}

// The callback hears of a press before the count changes, and of the release before the last count
// goes out.
template <class View>
void BuildWorkshopItemScript<View>::OnAddLongPress(bool state, int index) {
    if (m_LongPressCallback) m_LongPressCallback(state);
    if (state) OnAddButton(index);
    else SendCount();
}

// Works as OnAddLongPress does, but repeats that reach the last unit ask for the stop dialog
// instead of running down to 0.
template <class View>
void BuildWorkshopItemScript<View>::OnDelLongPress(bool state, int index) {
    if (m_LongPressCallback) m_LongPressCallback(state);
    if (state) OnDelButton(index);
    else SendCount();
}

// Passes the whole count and not a difference, so a release needs no tally of the steps that went
// unsent. A count of 0 is let through, as it is how a stop is reported; outside Crafting nothing
// is sent.
template <class View>
void BuildWorkshopItemScript<View>::SendCount() const {
    if (static_cast<int>(m_State) != static_cast<int>(CraftState::Crafting) || m_CurNum < 0) return;
    View::ChangeCount(m_BuildingId, m_CurNum);
}

// The buttons' roles run against their names: Notarize only closes the dialog, while Cancel
// carries out the action. So cancelId must be the text of the act itself, such as
// stop_crafting_btn_001.
template <class View>
void BuildWorkshopItemScript<View>::ShowWindowTwiceNotarize(const char* titleId, const char* infoId, const char* cancelId,
                                                            std::function<void()> onCancel) const {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = Lang(titleId);
    dialog.InfoID = Lang(infoId);
    dialog.NotarizeAc = [] { UITwoManager::HideWindow(kConfirmDialog); };
    dialog.CancelAc = [onCancel = std::move(onCancel)] {
        // Hidden before the action runs, so that an action opening this same dialog again would
        // not have it closed under it.
        UITwoManager::HideWindow(kConfirmDialog);
        if (onCancel) onCancel();
    };
    dialog.NotarizeID = View::NotarizeID;
    dialog.CancelID = cancelId;
    dialog.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    UITwoManager::ShowWindow(kConfirmDialog, dialog);
}

// One window serves both confirms; the type tells it whether research or production is being
// agreed to.
template <class View>
void BuildWorkshopItemScript<View>::OpenConsume(ConsumeType type) const {
    UITwoManager::ShowWindow(View::ConsumeWindow, std::any(WorkshopConsumeParam<Traits>{type, m_Record, m_Formula}));
}

// Serves research and production alike: FunctionSpeedUp speeds the building's work, as opposed to
// BuildingSpeedUp for its upgrade.
template <class View>
void BuildWorkshopItemScript<View>::OpenSpeedCard() const {
    const eBuildingType type = std::is_same_v<View, CraftView> ? eBuildingType::Forge : eBuildingType::TrainingCamp;
    UITwoManager::ShowWindow(kSpeedCardWindow, std::any(Window_SpeedCardParam{type, m_BuildingId, eBuildSelect::FunctionSpeedUp, nullptr}));
}

// The template's bodies are in this file and the header declares both instances extern, so a
// further View needs a line in each place or its users fail to link.
template class BuildWorkshopItemScript<CraftView>;
template class BuildWorkshopItemScript<TrainView>;
