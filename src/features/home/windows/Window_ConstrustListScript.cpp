/*
 * Builds the list of buildings that can be placed on a grid spot, and the food and mineral display
 * above it. On opening, ListedClasses picks and orders the config rows, and initScrollViewUI hands
 * their number and a fill callback to a looping scroll view. That view works with a limited set of
 * row objects, so UpdateConstrustListItem refills them through InitUI as indexes change. A tap on
 * a row asks HomeModel to buy its building for the grid the row was filled with. The window
 * listens for token changes from its first data or opening until it closes or is destroyed.
 */
#include "features/home/windows/Window_ConstrustListScript.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfBuildingClass.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "features/home/models/HomeModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/NumHelper.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kGuideBuildRow = 1040007;
// The config row whose list entry is registered for the guide under kGuideBuildRow.
constexpr int kGuideRowSn = 18000;

using home_windows::Lang;

using home_windows::Fill;
}  // namespace

// ---- the row

ConstrustListItemScript* ConstrustListItemScript::GetConstrustListItem(engine::SceneObject* parent) {
    // The component is added when the template has none, and bind runs before the row is returned,
    // so callers get a row that already reacts to taps.
    engine::SceneObject* root = home_scene::Instantiate(TemplateName, parent ? &parent->transform() : nullptr);
    if (!root) return nullptr;
    auto* row = root->GetComponent<ConstrustListItemScript>();
    if (!row) row = root->AddComponent<ConstrustListItemScript>();
    row->bind();
    return row;
}

engine::SceneObject* ConstrustListItemScript::part(std::string_view path) const { return home_scene::Child(&gameObject(), path); }

void ConstrustListItemScript::bind() {
    if (auto* button = gameObject().GetComponent<GameButton>()) {
        // Cleared first, so binding the same object again does not make one tap buy twice.
        button->ClearAllListener();
        button->AddListener(GameButton::MsgListener([this](GameButton*) { onhandleClick(); }));
    }
}

// Runs again on the same object for different buildings, so whatever differs between them has to
// be set each time, both ways, and not only switched on.
void ConstrustListItemScript::InitUI(const ConfBuilding::RowPtr& conf, std::int32_t gridId) {
    gridID = gridId;
    confBuilding_ = conf;
    // The null row is stored before returning, which makes onhandleClick ignore taps on this
    // object.
    if (!conf) return;
    buildingType = static_cast<eBuildingType>(conf->buildingClass);
    const HomeModel& home = HomeModel::Instance();
    // Locked once the count reaches the current limit: 2 built of 2 locks the row, 1 of 2 does
    // not. The lock picture and the price exclude each other.
    islock = home.GetBuildingCount(buildingType) >= home.GetBuildingMaxCount(buildingType);
    home_scene::SetActive(part("Image_Lock"), islock);
    home_scene::SetActive(part("Rect_BuildTok"), !islock);

    auto* icon = home_scene::Get<engine::Image>(&gameObject(), "IconBg/Image_BuildIcon");
    home_scene::SetIcon(icon, IconType::BuildingIcon, conf->buildingIcon);
    DialogWindow::SetText(home_scene::Get<engine::Text>(&gameObject(), "Text_BuildName"), Lang(conf->name));
    DialogWindow::SetText(home_scene::Get<engine::Text>(&gameObject(), "Text_UpgradeTime"), engine::Format("{0}s", conf->upgradeTime));

    confGameResource = ConfGameResource::Get(conf->upgradeResource);
    if (confGameResource) {
        home_scene::SetIcon(home_scene::Get<engine::Image>(&gameObject(), "Rect_BuildTok/Image_Tok"), IconType::Token,
                            confGameResource->resIcon);
        auto* amount = home_scene::Get<engine::Text>(&gameObject(), "Rect_BuildTok/Text_TokNum");
        const std::int64_t cost = AmountOrNone(conf->upgradeCost);
        DialogWindow::SetText(amount, std::to_string(cost));
        // Having exactly the cost is enough and shows green.
        const bool shortOf = PlayerModel::Instance().GetTok(confGameResource->resType) < cost;
        if (amount) amount->set_color(shortOf ? UIColor::red1 : UIColor::green1);
    }
    const auto& buildingClass = ConfBuildingClass::Get(conf->buildingClass);
    auto* info = home_scene::Get<engine::Text>(&gameObject(), "Text_Info");
    // A locked row gives the reason for the lock in place of the building's description; without a
    // class record the text is empty.
    DialogWindow::SetText(info, islock ? Lang("UI_Window_Construst_02") : buildingClass ? Lang(buildingClass->buildDesc) : "");

    if (icon) {
        // Comes after SetIcon, as the native size belongs to the picture now shown. The scale then
        // works on that size: 0.5 for the watchtower, 1.6 for the others.
        icon->SetNativeSize();
        const float scale = buildingType == eBuildingType::Watchtower ? 0.5f : 1.6f;
        icon->transform().SetLocalScale({scale, scale, 1});
    }
    // Happens while the row is filled, so the guide's target exists only once the list has shown
    // this building. The window's OnClose removes the key.
    if (conf->sn == kGuideRowSn) DialogServices::GuideManagerAdd(kGuideBuildRow, &gameObject());
}

void ConstrustListItemScript::onhandleClick() {
    if (!confBuilding_) return;
    // The event counts purchases, so it goes with the request (or its gem exchange), not with a tap
    // that ends in a builder or resource prompt. A locked class is the server's to refuse.
    HomeModel::Instance().CSBuyBuilding(confBuilding_->sn, gridID, [] { SDKManager::ZorvikAllEventSend("BuiltTower", {}); });
}

// ---- the window

std::vector<ConfBuilding::RowPtr> Window_ConstrustListScript::ListedClasses(eBuildingGrid grid) {
    const HomeModel& home = HomeModel::Instance();
    std::vector<ConfBuilding::RowPtr> rows;
    for (const auto& row : home.GetConfigByGridType(grid)) {
        if (!row) continue;
        const auto type = static_cast<eBuildingType>(row->buildingClass);
        // Two limits are in play. The one at the highest level drops a class from the list for
        // good; the current one, used in the sort below, only moves it down. With 2 built, a
        // current limit of 2 and a final one of 4, the class is listed as locked; with 4 built it
        // is left out.
        if (home.GetBuildingCount(type) >= HomeModel::GetMaxLevelBuildingMaxCount(type)) continue;
        rows.push_back(row);
    }
    // Puts buildable classes before locked ones. The sort is stable, so within each group the
    // order from GetConfigByGridType is kept.
    std::stable_sort(rows.begin(), rows.end(), [&home](const auto& a, const auto& b) {
        auto buildable = [&home](const ConfBuilding::RowPtr& r) {
            const auto type = static_cast<eBuildingType>(r->buildingClass);
            return home.GetBuildingCount(type) < home.GetBuildingMaxCount(type);
        };
        return buildable(a) && !buildable(b);
    });
    return rows;
}

void Window_ConstrustListScript::OnInit() {
    Text_FoodNum = Bind<engine::Text>("Rect_Top/Rect_Food/Text_FoodNum");
    Text_MineralNum = Bind<engine::Text>("Rect_Top/Rect_Mineral/Text_MineralNum");
    Slider_SliderFood = Bind<engine::Slider>("Rect_Top/Rect_Food/Slider_SliderFood");
    Slider_SliderMineral = Bind<engine::Slider>("Rect_Top/Rect_Mineral/Slider_SliderMineral");
    GameButton_Food = Bind<GameButton>("Rect_Top/Rect_Food");
    GameButton_Mineral = Bind<GameButton>("Rect_Top/Rect_Mineral");
    ScrollView_Build = Bind<ScrollViewLoop>("Rect_UI/ScrollView_Build");
    OnClick(Bind<GameButton>("Rect_UI/Rect_UITop/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(GameButton_Food, [this] { onHandleFoodTips(); });
    OnClick(GameButton_Mineral, [this] { onHandleMineralTips(); });
}

void Window_ConstrustListScript::OnData() {
    // OnData and OnOpen can come in either order, so both subscribe and the flag keeps the
    // delegate from being added twice.
    if (!listening) PlayerModel::Instance().OnTokenChange.Add(onTokenChange);
    listening = true;
    ReadParam(param);
    // A request for the open list brings only its new record.
    if (IsOpen) {
        confBuildings_ = ListedClasses(param.eBuildingGrid);
        initScrollViewUI();
    }
}

// The list is made at opening, which on a first load comes before the data arrives.
void Window_ConstrustListScript::OnOpen() {
    DialogWindow::OnOpen();
    if (!listening) PlayerModel::Instance().OnTokenChange.Add(onTokenChange);
    listening = true;
    ReadParam(param);
    // Needs the param read just above, and must come before initScrollViewUI, which takes the
    // list's size from it.
    confBuildings_ = ListedClasses(param.eBuildingGrid);
    const PlayerModel& player = PlayerModel::Instance();
    DialogServices::SetIcon(Bind("Rect_Top/Rect_Food/Image_Food"), IconType::Token, "icon_resource_food");
    DialogServices::SetIcon(Bind("Rect_Top/Rect_Mineral/Image_Mineral"), IconType::Token, "icon_resource_iron");
    SetText(Text_FoodNum, player.GetTokText("Food"));
    SetText(Text_MineralNum, player.GetTokText("Mineral"));
    // The bars only display the fill, so they are set without notifying listeners.
    if (Slider_SliderFood) Slider_SliderFood->SetValueWithoutNotify(Fill(player.Food, player.Max_Food()));
    if (Slider_SliderMineral) Slider_SliderMineral->SetValueWithoutNotify(Fill(player.Mineral, player.Max_Mineral()));
    initScrollViewUI();
}

void Window_ConstrustListScript::initScrollViewUI() {
    if (!ScrollView_Build || !ScrollView_Build->content()) return;
    ScrollView_Build->LoopState = true;
    // Must match confBuildings_, so run this method again whenever that list is replaced.
    ScrollView_Build->MaxCount = static_cast<int>(confBuildings_.size());
    ScrollView_Build->Spacing = 5;
    ScrollView_Build->ChildSize = {1017, 370};
    engine::SceneObject& content = ScrollView_Build->content()->gameObject();
    const int wanted = std::min(ScrollView_Build->MaxCount, kRowObjects);
    // Starts at the number of existing children, so a later opening adds only what is lacking:
    // with 3 present and 5 wanted it makes 2. If a row cannot be made the loop ends, and the list
    // goes on with those it has.
    for (int i = content.transform().childCount(); i < wanted; ++i) {
        ConstrustListItemScript* row = ConstrustListItemScript::GetConstrustListItem(&content);
        if (!row) break;
        row->gameObject().SetActive(true);
    }
    // Set before InitScrollView, so that rows filled during the start already go through it.
    ScrollView_Build->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateConstrustListItem(index, row); };
    ScrollView_Build->InitScrollView(0, true, false);
}

void Window_ConstrustListScript::UpdateConstrustListItem(int index, engine::SceneObject* row) {
    if (!row) return;
    // An object that has no entry to show is hidden, for example index 4 in a list of 4. The
    // SetActive below brings it back when it gets a valid index again.
    if (index < 0 || index >= static_cast<int>(confBuildings_.size())) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    if (auto* item = row->GetComponent<ConstrustListItemScript>()) item->InitUI(confBuildings_[static_cast<std::size_t>(index)], param.BuildingId);
}

void Window_ConstrustListScript::refreshTok() {
    const PlayerModel& player = PlayerModel::Instance();
    SetText(Text_FoodNum, std::to_string(player.Food));
    SetText(Text_MineralNum, std::to_string(player.Mineral));
}

void Window_ConstrustListScript::onHandleFoodTips() {
    home_windows::CapTip(GameButton_Food, "ui_tips_title_Food", "ui_tips_content_Food",
                         NumHelper::ToNumberString(PlayerModel::Instance().Max_Food()), 0.8f);
}

// The mineral is called iron in the text keys, as in its icon name, while the player model says
// Mineral.
void Window_ConstrustListScript::onHandleMineralTips() {
    home_windows::CapTip(GameButton_Mineral, "ui_tips_title_Iron", "ui_tips_content_Iron",
                         NumHelper::ToNumberString(PlayerModel::Instance().Max_Mineral()), 0.8f);
}

// The player model outlives the window objects, which a registry may drop while open.
Window_ConstrustListScript::~Window_ConstrustListScript() {
    // The flag is false after a normal OnClose, so the delegate is removed here only if the window
    // is destroyed while still subscribed.
    if (listening) PlayerModel::Instance().OnTokenChange.Remove(onTokenChange);
}

void Window_ConstrustListScript::OnClose() {
    if (listening) PlayerModel::Instance().OnTokenChange.Remove(onTokenChange);
    // Cleared so that the next OnData or OnOpen subscribes again.
    listening = false;
    DialogServices::GuideManagerRemove(kGuideBuildRow);
    DialogWindow::OnClose();
}
