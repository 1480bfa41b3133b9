/*
 * Fills one scrolling formula list and a two-resource bar for either view, taking the differences
 * from the View's constants and accessors. Opening subscribes to the bus, draws the held resources
 * and then loads formulas, record and rows; later notifications redraw the rows or the bar. Rows
 * report their edits through two callbacks that set m_IsClick and m_IsLongPress, and these flags
 * decide which refreshes run at once, which are skipped and which are held over in tokensStale_.
 */
#include "features/home/windows/Window_BuildWorkshopScript.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/NumHelper.h"
#include "state/PlayerModel.h"
#include "ui/AspectRatioInfo.h"
#include "ui/DialogServices.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"

namespace {
using home_windows::Lang;

using home_windows::Fill;

// Only the exact name "Mineral" selects iron; whatever else a view names as its second resource is
// read as people. SecondHeld and SecondPath branch the same way, so a further kind of resource has
// to be added to all three.
std::int64_t SecondCap(std::string_view second) {
    const PlayerModel& player = PlayerModel::Instance();
    return second == "Mineral" ? player.Max_Mineral() : player.Max_PeopleNum();
}

std::int64_t SecondHeld(std::string_view second) {
    const PlayerModel& player = PlayerModel::Instance();
    return second == "Mineral" ? player.Mineral : player.PeopleNum;
}

// The second token's group, or a part of it: "Image_", "Slider_Slider" or "Text_" before the
// group's name ("Rect_Top/Rect_Mineral/Text_MineralNum").
std::string SecondPath(std::string_view second, std::string_view part) {
    const std::string group = second == "Mineral" ? "Mineral" : "People";
    const std::string root = "Rect_Top/Rect_" + group;
    // An empty part yields the group itself, which is the button that opens the cap tip. Otherwise
    // the group's name is joined on: "Mineral" with "Slider_Slider" gives
    // "Rect_Top/Rect_Mineral/Slider_SliderMineral".
    if (part.empty()) return root;
    return root + "/" + std::string(part) + group + (part == "Text_" ? "Num" : "");
}
}  // namespace

template <class View>
void Window_BuildWorkshopScript<View>::OnInit() {
    scrollView = Bind<ScrollViewLoop>("Rect_UI/ScrollView");
    if (scrollView) scrollView->OnUpdateItem = [this](int index, engine::SceneObject* row) { ProvideRow(index, row); };
    OnClick(Bind<GameButton>("Rect_UI/Rect_UITop/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    auto* food = Bind<GameButton>("Rect_Top/Rect_Food");
    OnClick(food, [food] {
        home_windows::CapTip(food, "ui_tips_title_Food", "ui_tips_content_Food",
                             NumHelper::ToNumberString(PlayerModel::Instance().Max_Food()), 0.7f);
    });
    auto* second = Bind<GameButton>(SecondPath(View::Second, ""));
    OnClick(second, [second] {
        // The camp's recruits cap reads in full, the forge's iron cap in short form.
        const std::int64_t cap = SecondCap(View::Second);
        home_windows::CapTip(second, View::SecondTipTitle, View::SecondTipText,
                             View::SecondTipShort ? NumHelper::ToNumberString(cap) : std::to_string(cap), 0.7f);
    });
}

template <class View>
void Window_BuildWorkshopScript<View>::OnData() {
    // A request for the open window brings only its new record: the list follows it.
    ReadParam(m_Param);
    if (IsOpen) load();
}

template <class View>
void Window_BuildWorkshopScript<View>::load() {
    ReadParam(m_Param);
    m_IsClick = m_IsLongPress = m_IsRefreshToken = tokensStale_ = false;
    formulas = View::Of().GetConfFormulas(m_Param.BuildingLevel);
    record = View::Of().GetRecord(m_Param.BuildingID);
    if (!scrollView || !scrollView->content()) return;
    scrollView->LoopState = true;
    scrollView->MaxCount = static_cast<int>(formulas.size());
    scrollView->ChildSize = {1080, View::RowHeight};
    engine::SceneObject& content = scrollView->content()->gameObject();
    // At most five row objects are made, counted against the children already there. With 12
    // formulas a first load creates five and the next one none; a list that grows from 3 to 12
    // gets two more.
    const int wanted = std::min(scrollView->MaxCount, kRowObjects);
    for (int i = content.transform().childCount(); i < wanted; ++i)
        if (Row* row = Row::Create(&content)) rows_.push_back(row);
    // Work index 5 starts the list at 3, so two rows stand above the one in work; 0 to 2 start it
    // at the top. Without a record the index is asked for building 0.
    topIndex = TopIndex(View::Of().GetWorkIndex(record ? record->building().buildingid() : 0));
    scrollView->vertical = !home_scene::IsGuide();
    scrollView->InitScrollView(topIndex, true, topIndex == 0);
}

template <class View>
void Window_BuildWorkshopScript<View>::ProvideRow(int index, engine::SceneObject* object) {
    Row* row = object ? object->GetComponent<Row>() : nullptr;
    if (!row) return;
    // An index outside the formulas hides the object instead of reading past the vector, which
    // also covers an empty list.
    if (index < 0 || index >= static_cast<int>(formulas.size())) {
        object->SetActive(false);
        return;
    }
    row->SetData(formulas[static_cast<std::size_t>(index)], record, m_Param.BuildingLevel,
                 IsLast(m_Param.BuildingLevel, index, static_cast<int>(formulas.size())),
                 [this](bool on) { Editing(m_IsClick, on); }, [this](bool on) { Editing(m_IsLongPress, on); });
}

template <class View>
void Window_BuildWorkshopScript<View>::RefreshRows() {
    // A long press blocks every row refresh, including those sent by the row notifications; a
    // click edit is stopped only on the timer's path. Raising m_IsRefreshToken lets the next token
    // notification through OnRefreshToken even during an edit, since the rows are being redrawn
    // from the models as well.
    if (m_IsLongPress) return;
    m_IsRefreshToken = true;
    record = View::Of().GetRecord(m_Param.BuildingID);
    if (scrollView) scrollView->RefreshList();
}

template <class View>
void Window_BuildWorkshopScript<View>::OnTimer() {
    if (!m_IsClick) RefreshRows();
}

template <class View>
void Window_BuildWorkshopScript<View>::OnRefreshToken() {
    // While the player edits a count the bar shows what would remain, so the change waits for the
    // edit to end; otherwise a craft's cost, which arrives before the rows that show the craft,
    // would never reach the bar.
    if (!m_IsRefreshToken && (m_IsClick || m_IsLongPress)) {
        tokensStale_ = true;
        return;
    }
    DrawHeldTokens();
}

template <class View>
void Window_BuildWorkshopScript<View>::DrawHeldTokens() {
    const PlayerModel& player = PlayerModel::Instance();
    DrawTokens(player.Food, SecondHeld(View::Second), false);
    m_IsRefreshToken = tokensStale_ = false;
}

template <class View>
void Window_BuildWorkshopScript<View>::Editing(bool& flag, bool on) {
    flag = on;
    // Both flags must be down, so ending a click while a long press goes on draws nothing yet.
    // When no change was held back, the bar is left as it is.
    if (!m_IsClick && !m_IsLongPress && tokensStale_) DrawHeldTokens();
}

template <class View>
void Window_BuildWorkshopScript<View>::DrawTokens(std::int64_t food, std::int64_t second, bool projected) {
    const PlayerModel& player = PlayerModel::Instance();
    if (auto* bar = Bind<engine::Slider>("Rect_Top/Rect_Food/Slider_SliderFood")) bar->SetValueWithoutNotify(Fill(food, player.Max_Food()));
    if (auto* bar = Bind<engine::Slider>(SecondPath(View::Second, "Slider_Slider")))
        bar->SetValueWithoutNotify(Fill(second, SecondCap(View::Second)));
    SetText(Bind<engine::Text>("Rect_Top/Rect_Food/Text_FoodNum"),
            projected ? NumHelper::ToNumberString(food) : player.GetTokText("Food"));
    SetText(Bind<engine::Text>(SecondPath(View::Second, "Text_")),
            projected ? NumHelper::ToNumberString(second) : player.GetTokText(View::Second));
}

template <class View>
void Window_BuildWorkshopScript<View>::OnProjectedToken(const std::any& value) {
    using Data = FormulaData<Traits>;
    // any_cast matches the stored type exactly and returns null otherwise, so the sender must
    // store a Data* of this window's Traits; another type, or a null pointer inside, leaves the
    // bar alone.
    const Data* const* data = std::any_cast<Data*>(&value);
    if (!data || !*data) return;
    DrawTokens((*data)->GetRemainTokenNum("Food"), (*data)->GetRemainTokenNum(View::Second), true);
}

template <class View>
void Window_BuildWorkshopScript<View>::listen(bool on) {
    // Repeated calls do nothing: a second opening without a close between does not subscribe
    // twice, and a close without an opening removes nothing.
    if (on == listening) return;
    listening = on;
    NotificationManager& bus = NotificationManager::Instance();
    const std::string_view rowNames[] = {Traits::kResearchComplete, Traits::kAdded, Traits::kDrawResearch, Traits::kDrawn};
    if (on) {
        bus.Add("ApplicationCMD_REFRESH_TOKEN", onRefreshToken);
        for (auto name : rowNames) bus.Add(name, onRows);
        bus.Add("ApplicationCMD_TRAIN_BUILDING_TIMER", onTimer);
        bus.Add(Traits::kCancelled, onCancelled);
        bus.Add(Traits::kRefreshToken, onProjected);
    } else {
        bus.Remove("ApplicationCMD_REFRESH_TOKEN", onRefreshToken);
        for (auto name : rowNames) bus.Remove(name, onRows);
        bus.Remove("ApplicationCMD_TRAIN_BUILDING_TIMER", onTimer);
        bus.Remove(Traits::kCancelled, onCancelled);
        bus.Remove(Traits::kRefreshToken, onProjected);
    }
}

template <class View>
void Window_BuildWorkshopScript<View>::OnOpen() {
    DialogWindow::OnOpen();
    listen(true);
    DialogServices::SetIcon(Bind("Rect_Top/Rect_Food/Image_Food"), IconType::Token, "icon_resource_food");
    DialogServices::SetIcon(Bind(SecondPath(View::Second, "Image_")), IconType::Token, View::SecondIcon);
    DrawHeldTokens();
    load();
}

template <class View>
void Window_BuildWorkshopScript<View>::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    if constexpr (std::is_same_v<View, CraftView>) {
        if (isScreenfFited || !scrollView) return;
        // The mark is set before the notch is looked at, so the list is shortened at most once per
        // window object; repeated openings would otherwise take the notch off each time. A
        // sizeDelta y of 1500 with a notch of 80 becomes 1420.
        isScreenfFited = true;
        const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
        auto* rect = scrollView->gameObject().GetComponent<engine::RectTransform>();
        if (aspect && rect && aspect->NotchHeight > 0) {
            const engine::Vector2 size = rect->sizeDelta();
            rect->SetSizeDelta({size.x, size.y - aspect->NotchHeight});
        }
    }
}

template <class View>
void Window_BuildWorkshopScript<View>::OnClose() {
    listen(false);
    if constexpr (std::is_same_v<View, TrainView>) {
        DialogServices::GuideManagerRemove(TrainView::kGuideResearch);
        DialogServices::GuideManagerRemove(TrainView::kGuideFree);
    }
    DialogWindow::OnClose();
}

// The member definitions live in this .cpp and the header declares both instantiations extern, so
// a further view needs its own line in each place or it fails to link.
template class Window_BuildWorkshopScript<CraftView>;
template class Window_BuildWorkshopScript<TrainView>;
