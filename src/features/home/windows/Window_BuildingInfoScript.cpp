/*
 * Shows a building's title, level and details plus the section of values that fits its type.
 * OnData for an open panel and OnOpen both run initData, which looks up the configs and the
 * player's building and hides the sections, and then initUI, which fills the common texts and
 * switches the fitting section on. Sections of resource values are built from template rows. The
 * confirm button's label is chosen while a section is filled, its action by a separate switch on
 * the same type.
 */
#include "features/home/windows/Window_BuildingInfoScript.h"

#include "config/rules/RuleMath.h"
#include "config/tables/ConfGameResource.h"
#include "engine/Format.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/NumHelper.h"
#include "foundation/OrbexUtil.h"
#include "ui/DialogServices.h"
#include "ui/NotificationManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

namespace {
using home_windows::KeyAt;
using home_windows::Lang;

using home_windows::Short;

// Creates the template under the parent and gives it its script: a component already on it is
// reused, a missing one is added. A template that cannot be created gives null, which callers test
// before InitUI.
template <class Row>
Row* MakeRow(engine::SceneObject* parent) {
    engine::SceneObject* root = home_scene::Instantiate(Row::TemplateName, parent ? &parent->transform() : nullptr);
    if (!root) return nullptr;
    auto* row = root->GetComponent<Row>();
    return row ? row : root->AddComponent<Row>();
}

void ResourceIcon(engine::SceneObject* row, std::string_view path, int resourceSn) {
    if (const auto& resource = ConfGameResource::Get(resourceSn))
        DialogServices::SetIcon(home_scene::Child(row, path), IconType::Token, resource->resIcon);
}
}  // namespace

TokenForNorMalBuildScript* TokenForNorMalBuildScript::GetTokenForNorMalBuild(engine::SceneObject* parent) {
    return MakeRow<TokenForNorMalBuildScript>(parent);
}

// One flag picks both the look and the value: with the surface shown the row gives the hourly
// rate, without it the storage limit, which passes through AmountOrNone first.
void TokenForNorMalBuildScript::InitUI(const std::string& key, const ConfBuilding& conf, bool isShowSurface) {
    engine::SceneObject* row = &gameObject();
    home_scene::SetActive(home_scene::Child(row, "Image_Surface"), isShowSurface);
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Text_Info"), Lang(key));
    ResourceIcon(row, "Image_Tok", conf.storedResource1Type);
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Text_Num"),
                          Short(isShowSurface ? conf.resource1PerHour : AmountOrNone(conf.maxStoredResource1)));
}

TokenForWatchtowerScript* TokenForWatchtowerScript::GetTokenForWatchtowerItem(engine::SceneObject* parent) {
    return MakeRow<TokenForWatchtowerScript>(parent);
}

void TokenForWatchtowerScript::InitUI(const std::string& key, const ConfBuilding& conf, bool isShowSurface) {
    engine::SceneObject* row = &gameObject();
    home_scene::SetActive(home_scene::Child(row, "Image_Surface"), isShowSurface);
    home_scene::SetActive(home_scene::Child(row, "Image_Surface1"), isShowSurface);
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Text_Info"), Lang(key));
    ResourceIcon(row, "Image_Tok", conf.storedResource1Type);
    ResourceIcon(row, "Image_Tok1", conf.storedResource2Type);
    // The rate row shows what the tower yields now (its outposts included), not the table's rate.
    WatchtowerModel& tower = WatchtowerModel::Instance();
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Text_Num"),
                          Short(isShowSurface ? tower.FoodPerHour() : AmountOrNone(conf.maxStoredResource1)));
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Text_Num1"),
                          Short(isShowSurface ? tower.IronPerHour() : AmountOrNone(conf.maxStoredResource2)));
}

void Window_BuildingInfoScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_OK"), [this] { onHandleClickOK(); });
}

// The view is filled at opening, which on a first load comes before the data arrives; a request
// for the open panel brings only its new record.
void Window_BuildingInfoScript::OnData() {
    ReadParam(param);
    if (!IsOpen) return;
    initData();
    initUI();
}

void Window_BuildingInfoScript::initData() {
    confBuildingClass = ConfBuildingClass::Get(static_cast<int>(param.eBuildingType));
    confBuilding = param.ConfBuilding;
    homeBuildingData = HomeModel::Instance().GetBuildingByBId(param.BuildingID);
    // The sections are switched off first because only the chosen one is switched on later;
    // otherwise a new record of another type would leave the earlier section visible beside it.
    for (const char* name : {"Rect_DoubleTok", "Rect_TokOutPut", "Rect_Storage", "Rect_Other"})
        home_scene::SetActive(Bind(std::string("Image_Bg/Image_Bg1/") + name), false);
    // Both boxes are placed on each fill, as an open panel can go from one type to another. The
    // watchtower takes 1181 against 1113 and 400 against 300.
    const bool tower = param.eBuildingType == eBuildingType::Watchtower;
    home_windows::Place(Bind("Image_Bg"), 0, tower ? 34 : 0, 1014, tower ? 1181 : 1113);
    home_windows::Place(Bind("Image_Bg/Image_Bg1"), 0, tower ? -400 : -370, 800, tower ? 400 : 300);
}

void Window_BuildingInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param);
    initData();
    initUI();
}

void Window_BuildingInfoScript::initUI() {
    initNormal();
    // The common texts cope with a missing config, the sections do not: they dereference the rows
    // unchecked, so this test must stay ahead of the switch.
    if (!confBuilding || !confBuildingClass) return;
    switch (home_windows::SectionOf(param.eBuildingType, true)) {
        case home_windows::PanelSection::Storage: initStorageTok(); break;
        case home_windows::PanelSection::Producer: initMadeTok(); break;
        case home_windows::PanelSection::Watchtower: initDoubleMadeTok(); break;
        case home_windows::PanelSection::Other: initOther(); break;
        case home_windows::PanelSection::None: break;
    }
}

void Window_BuildingInfoScript::initNormal() {
    if (confBuildingClass) {
        SetText(Bind<engine::Text>("Image_Bg/Rect_Top/Text_Title"), Lang(confBuildingClass->name));
        SetText(Bind<engine::Text>("Image_Bg/Rect_Details/Image/Text_Details"), Lang(confBuildingClass->buildingDetails));
    }
    // The player's building gives the level if there is one, else the config row, else 0; a level
    // 7 building shown with a level 8 row reads 7.
    const int level = homeBuildingData ? homeBuildingData->level : confBuilding ? confBuilding->level : 0;
    SetText(Bind<engine::Text>("Image_Bg/Rect_Top/Text_BuildLevel"),
            LanguageManager::Instance().GetLanguageText("building_more_panel_title_001", level));
}

// The section's holder switched on, its rows of an earlier opening gone when it is filled again.
engine::SceneObject* Window_BuildingInfoScript::section(std::string_view name, bool clear) {
    engine::SceneObject* holder = Bind(std::string("Image_Bg/Image_Bg1/") + std::string(name));
    home_scene::SetActive(holder, true);
    // The old rows have to go before new ones are added, or each refill would lengthen the
    // section: a producer filled twice would show four rows.
    if (holder && clear) OrbexUtil::ClearChildrenImmediate(&holder->transform());
    return holder;
}

void Window_BuildingInfoScript::initStorageTok() {
    SetText(Bind<engine::Text>("Image_Bg/GameButton_OK/Text"), Lang("building_remove_btn_001"));
    engine::SceneObject* holder = section("Rect_Storage", true);
    // A storage building shows its limit and no rate, so a single row takes the first description
    // key with the surface off.
    if (auto* row = TokenForNorMalBuildScript::GetTokenForNorMalBuild(holder))
        row->InitUI(KeyAt(confBuildingClass->moreDesc, 0), *confBuilding, false);
}

void Window_BuildingInfoScript::initMadeTok() {
    SetText(Bind<engine::Text>("Image_Bg/GameButton_OK/Text"), Lang("building_remove_btn_001"));
    engine::SceneObject* holder = section("Rect_TokOutPut", true);
    // Row 0 takes key 0 and the storage limit, row 1 takes key 1 and the hourly rate, so moreDesc
    // has to list the limit's label first and the rate's second.
    for (std::size_t i = 0; i < 2; ++i)
        if (auto* row = TokenForNorMalBuildScript::GetTokenForNorMalBuild(holder))
            row->InitUI(KeyAt(confBuildingClass->moreDesc, i), *confBuilding, i == 1);
}

void Window_BuildingInfoScript::initDoubleMadeTok() {
    SetText(Bind<engine::Text>("Image_Bg/GameButton_OK/Text"), Lang("UI_Window_HeroLevelUpResult_04"));
    engine::SceneObject* holder = section("Rect_DoubleTok", true);
    for (std::size_t i = 0; i < 2; ++i)
        if (auto* row = TokenForWatchtowerScript::GetTokenForWatchtowerItem(holder))
            row->InitUI(KeyAt(confBuildingClass->moreDesc, i), *confBuilding, i == 1);
}

void Window_BuildingInfoScript::initOther() {
    // These two types share the label key of the watchtower; together they are the ones
    // onHandleClickOK hides the panel for, so a type moved from one group to the other must change
    // in both places.
    const bool closes = param.eBuildingType == eBuildingType::Stronghold || param.eBuildingType == eBuildingType::College;
    SetText(Bind<engine::Text>("Image_Bg/GameButton_OK/Text"), Lang(closes ? "UI_Window_HeroLevelUpResult_04" : "building_remove_btn_001"));
    // Rect_Other is not cleared, since its Text_Other child is written next and clearing would
    // remove it.
    section("Rect_Other", false);
    SetText(Bind<engine::Text>("Image_Bg/Image_Bg1/Rect_Other/Text_Other"), Lang(KeyAt(confBuildingClass->moreDesc, 0)));
}

void Window_BuildingInfoScript::onHandleClickOK() {
    switch (param.eBuildingType) {
        case eBuildingType::Stronghold:
        case eBuildingType::Watchtower:
        case eBuildingType::College: UITwoManager::HideWindow(Id); return;
        default: break;
    }
    // The building goes out with the notification, and the panel is not hidden here. When initData
    // found no building, nothing is sent.
    if (homeBuildingData) NotificationManager::Instance().Notify("ApplicationCMD_START_RELOCATE", homeBuildingData);
}
