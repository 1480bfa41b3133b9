/*
 * Fills the upgrade panel from the building's current config row and the row that follows it, and
 * handles its button. Both OnOpen and a new record for an open panel run initData, which looks up
 * the rows and hides the sections, and then initUI, which writes the common parts and shows the
 * section for the building's type. The order matters, because initUI reads the rows and texts that
 * initData stored. While filling, initNormal decides mainCityLevelEnough, and the click later
 * chooses between the upgrade request and the explaining dialog by that flag alone.
 */
#include "features/home/windows/Window_BuildingUpGradeScript.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "engine/Format.h"
#include "features/home/models/HomeModel.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/NumHelper.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
using home_windows::Lang;
using home_windows::kGreen;
using home_windows::kRed;
// The highest level that still looks up a next row: 19 does, 20 is returned as its own next.
constexpr int kLastStepLevel = 19;
using home_windows::kConfirmDialog;

using home_windows::Short;
}  // namespace

ConfBuilding::RowPtr Window_BuildingUpGradeScript::NextRow(const ConfBuilding::RowPtr& current) {
    if (!current || current->level > kLastStepLevel) return current;
    // A row that names no next level shows as its own next (every gain +0) rather than failing.
    const auto& next = ConfBuilding::Get(current->nextLevelSn);
    return next ? next : current;
}

// A step that lowers a figure gains nothing: "+" before a negative figure reads as nonsense.
std::string Window_BuildingUpGradeScript::Gain(std::int64_t now, std::int64_t next) { return "+" + Short(std::max<std::int64_t>(next - now, 0)); }

void Window_BuildingUpGradeScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_UpGrade"), [this] { onHandleClickUpGrade(); });
}

// The view is filled at opening, which on a first load comes before the data arrives; a request
// for the open panel brings only its new record.
void Window_BuildingUpGradeScript::OnData() {
    // Stored even while the panel is closed, although only an open panel is refilled here.
    ReadParam(param);
    if (!IsOpen) return;
    initData();
    initUI();
}

// Gathers everything the fill needs from param. It must run again for each new record, since the
// building's type, and with it the section, may have changed.
void Window_BuildingUpGradeScript::initData() {
    confBuildingClass = ConfBuildingClass::Get(static_cast<int>(param.eBuildingType));
    confBuilding = param.ConfBuilding;
    // Null only when confBuilding is null, because NextRow falls back to the current row.
    nextConfBuilding = NextRow(confBuilding);
    confGameResourceForUpGrade = confBuilding ? ConfGameResource::Get(confBuilding->upgradeResource) : nullptr;
    confGameResourceForStored = confBuilding ? ConfGameResource::Get(confBuilding->storedResource1Type) : nullptr;
    // Starts as false because initUI stops before the level check when there is no config row; the
    // button then explains instead of sending a request.
    mainCityLevelEnough = false;
    // All four sections are hidden first, and initUI shows the one that fits, so a section left
    // from an earlier building does not stay beside the new one.
    for (const char* section : {"Rect_Storage", "Rect_TokOutPut", "Rect_DoubleTok", "Rect_Other"})
        SetShown(Bind<engine::Transform>(std::string("Image_Bg/Image_Bg1/") + section), false);
    // The text with the required level is prepared here and kept until the click, where it becomes
    // the body of the dialog.
    info = LanguageManager::Instance().GetLanguageText("insufficient_castle_level_desc_001", confBuilding ? confBuilding->holdlLevel : 0);
    title = Lang("insufficient_castle_level_title_001");
    const bool tower = param.eBuildingType == eBuildingType::Watchtower;
    // The watchtower has its own placing figures for the outer frame and the inner box, for
    // example 1181 instead of 1147 as the frame's last one. Change the two calls together, as the
    // box sits inside the frame.
    home_windows::Place(Bind("Image_Bg"), 0, tower ? 34 : 0, tower ? 1014 : 1052, tower ? 1181 : 1147);
    home_windows::Place(Bind("Image_Bg/Image_Bg1"), 0, tower ? -400 : -370, 890, tower ? 380 : 360);
}

void Window_BuildingUpGradeScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param);
    initData();
    initUI();
    // Registers the upgrade button for the guide under kGuideUpgrade; OnClose removes the same
    // key, so the two must stay paired.
    DialogServices::GuideManagerAdd(kGuideUpgrade, Bind("Image_Bg/GameButton_UpGrade"));
}

void Window_BuildingUpGradeScript::initUI() {
    if (!confBuilding) return;
    initNormal();
    // The stronghold does not show a requirement on itself. Only the row is hidden: initNormal
    // still compares the levels, and the click still goes by the result.
    SetShown(Bind<engine::Transform>("Image_Bg/Rect_NeedMainCity"), param.eBuildingType != eBuildingType::Stronghold);
    switch (home_windows::SectionOf(param.eBuildingType, false)) {
        case home_windows::PanelSection::Storage: initStorageTok(); break;
        case home_windows::PanelSection::Producer: initMadeTok(); break;
        case home_windows::PanelSection::Watchtower: initDoubleMadeTok(); break;
        case home_windows::PanelSection::Other: initOther(); break;
        case home_windows::PanelSection::None: break;
    }
    SetText(Bind<engine::Text>("Image_Bg/GameButton_UpGrade/Text_NeedTokNum"), std::to_string(AmountOrNone(confBuilding->upgradeCost)));
    // Laid out after the cost is written, as the text's width depends on the number, and the inner
    // text goes before the button that holds it.
    home_windows::LayoutHorizontal(Bind("Image_Bg/GameButton_UpGrade/Text_NeedTokNum"));
    home_windows::LayoutHorizontal(Bind("Image_Bg/GameButton_UpGrade"));
}

// Writes what does not depend on the section: title, cost icon and colour, stronghold level and
// time. The title names the level to be reached, so a level 5 building whose next row is level 6
// shows 6, while one at level 20 shows 20.
void Window_BuildingUpGradeScript::initNormal() {
    SetText(Bind<engine::Text>("Image_Bg/Rect_Top/Text_Title"),
            LanguageManager::Instance().GetLanguageText("UI_Window_BuildingUpGrade_01", nextConfBuilding ? nextConfBuilding->level : 0));
    auto* cost = Bind<engine::Text>("Image_Bg/GameButton_UpGrade/Text_NeedTokNum");
    if (confGameResourceForUpGrade) {
        DialogServices::SetIcon(Bind("Image_Bg/GameButton_UpGrade/Image_UpGradeTok"), IconType::Token, confGameResourceForUpGrade->resIcon);
        // Holding exactly the cost counts as enough. This only picks the colour; the click does
        // not look at the resource.
        const bool enough = PlayerModel::Instance().GetTok(confGameResourceForUpGrade->resType) >= AmountOrNone(confBuilding->upgradeCost);
        if (cost) cost->set_color(enough ? kGreen : kRed);
    }
    auto* need = Bind<engine::Text>("Image_Bg/Rect_NeedMainCity/Text_NeedMainCityLevel");
    SetText(need, std::to_string(confBuilding->holdlLevel));
    // An equal level passes: a requirement of 7 is met by a stronghold at 7 and missed at 6. The
    // result is kept for the click as well as used for the colour.
    mainCityLevelEnough = HomeModel::Instance().StrongholdLevel() >= confBuilding->holdlLevel;
    if (need) need->set_color(mainCityLevelEnough ? kGreen : kRed);
    SetText(Bind<engine::Text>("Image_Bg/Rect_Time/Image/Text_NeedTime"), TimeHelper::ToTimeText4(confBuilding->upgradeTime));
}

// One value row: the icon of the resource, the current value and the gain to the next row.
void Window_BuildingUpGradeScript::row(std::string_view icon, std::string_view now, std::string_view gain, int resourceSn,
                                       std::int64_t x, std::int64_t n) {
    // With an unknown resource the icon stays as it is, and the two figures are still written.
    if (const auto& resource = ConfGameResource::Get(resourceSn))
        DialogServices::SetIcon(Bind(icon), IconType::Token, resource->resIcon);
    // A table's figure below 0 is none, on either side of the step.
    SetText(Bind<engine::Text>(now), Short(AmountOrNone(x)));
    // With 1200 now and 1500 next the gain is that of 300; with 500 now and 400 next the
    // difference of -100 is raised to 0.
    SetText(Bind<engine::Text>(gain), Gain(AmountOrNone(x), AmountOrNone(n)));
}

// Only the first stored resource is shown. Like the other section fills it relies on initUI having
// checked confBuilding, since it reads both rows without a test of its own.
void Window_BuildingUpGradeScript::initStorageTok() {
    const std::string s = "Image_Bg/Image_Bg1/Rect_Storage/";
    SetShown(Bind<engine::Transform>("Image_Bg/Image_Bg1/Rect_Storage"), true);
    if (confBuildingClass) SetText(Bind<engine::Text>(s + "Text_Storage"), Lang(home_windows::KeyAt(confBuildingClass->upgradeDesc, 0)));
    row(s + "Image_Tok", s + "Rect_OutPut1/Text_NowOutPut", s + "Rect_OutPut1/Text_AddOutPut", confBuilding->storedResource1Type,
        confBuilding->maxStoredResource1, nextConfBuilding->maxStoredResource1);
}

void Window_BuildingUpGradeScript::initMadeTok() {
    const std::string s = "Image_Bg/Image_Bg1/Rect_TokOutPut/";
    SetShown(Bind<engine::Transform>("Image_Bg/Image_Bg1/Rect_TokOutPut"), true);
    if (confBuildingClass) {
        SetText(Bind<engine::Text>(s + "Text_Storage"), Lang(home_windows::KeyAt(confBuildingClass->upgradeDesc, 0)));
        SetText(Bind<engine::Text>(s + "Text_OutPut"), Lang(home_windows::KeyAt(confBuildingClass->upgradeDesc, 1)));
    }
    // Both rows take their icon from the stored resource's type, so this section assumes that the
    // building stores what it makes.
    const int stored = confBuilding->storedResource1Type;
    row(s + "Image_Tok", s + "Rect_Storage/Text_NowStorage", s + "Rect_Storage/Text_AddStorage", stored,
        confBuilding->maxStoredResource1, nextConfBuilding->maxStoredResource1);
    row(s + "Image_Tok1", s + "Rect_OutPut/Text_NowOutPut", s + "Rect_OutPut/Text_AddOutPut", stored,
        confBuilding->resource1PerHour, nextConfBuilding->resource1PerHour);
}

// Fills four rows, storage and hourly output for each of two resources. The icons come from the
// produced resources here, not from the stored type used in the single resource sections.
void Window_BuildingUpGradeScript::initDoubleMadeTok() {
    const std::string s = "Image_Bg/Image_Bg1/Rect_DoubleTok/";
    SetShown(Bind<engine::Transform>("Image_Bg/Image_Bg1/Rect_DoubleTok"), true);
    if (confBuildingClass) {
        SetText(Bind<engine::Text>(s + "Rect_Storage/Text_Storage"), Lang(home_windows::KeyAt(confBuildingClass->upgradeDesc, 0)));
        SetText(Bind<engine::Text>(s + "Rect_OutPut/Text_OutPut"), Lang(home_windows::KeyAt(confBuildingClass->upgradeDesc, 1)));
    }
    // Neither pointer is null at this point: initUI returned early without a current row, and
    // NextRow gives at least that row back.
    const ConfBuilding& x = *confBuilding;
    const ConfBuilding& n = *nextConfBuilding;
    row(s + "Rect_Storage/Image_Tok", s + "Rect_Storage/Rect_Storage/Text_NowStorage", s + "Rect_Storage/Rect_Storage/Text_AddStorage",
        x.producesResource1, x.maxStoredResource1, n.maxStoredResource1);
    row(s + "Rect_Storage/Image_Tok1", s + "Rect_Storage/Rect_Storage1/Text_NowStorage", s + "Rect_Storage/Rect_Storage1/Text_AddStorage",
        x.producesResource2, x.maxStoredResource2, n.maxStoredResource2);
    row(s + "Rect_OutPut/Image_Tok", s + "Rect_OutPut/Rect_OutPut/Text_NowOutPut", s + "Rect_OutPut/Rect_OutPut/Text_AddOutPut",
        x.producesResource1, x.resource1PerHour, n.resource1PerHour);
    row(s + "Rect_OutPut/Image_Tok1", s + "Rect_OutPut/Rect_OutPut1/Text_NowOutPut", s + "Rect_OutPut/Rect_OutPut1/Text_AddOutPut",
        x.producesResource2, x.resource2PerHour, n.resource2PerHour);
}

// Buildings without storage or output figures to show get a single descriptive line, taken from
// the first upgradeDesc key.
void Window_BuildingUpGradeScript::initOther() {
    SetShown(Bind<engine::Transform>("Image_Bg/Image_Bg1/Rect_Other"), true);
    if (confBuildingClass)
        SetText(Bind<engine::Text>("Image_Bg/Image_Bg1/Rect_Other/Text_Other"), Lang(home_windows::KeyAt(confBuildingClass->upgradeDesc, 0)));
}

// The flag is the one from the last fill, so a stronghold level gained since then counts only
// after the panel is filled again.
void Window_BuildingUpGradeScript::onHandleClickUpGrade() {
    if (mainCityLevelEnough) {
        HomeModel::Instance().CSUpgradeBuilding(param.BuildingID);
        return;
    }
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = title;
    dialog.InfoID = info;
    dialog.OKID = "insufficient_gems_panel_btn_001";
    // Captures nothing from the panel, so the dialog's button works even if the panel has closed
    // by then.
    dialog.OK = [] { MoveToBuilding(); };
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(kConfirmDialog, dialog);
}

// Hides the dialog before jumping, so that it does not stay over the stronghold.
void Window_BuildingUpGradeScript::MoveToBuilding() {
    UITwoManager::HideWindow(kConfirmDialog);
    JumpManager::Instance().Jump(eJumpType::HomeBuilding, {std::any(eBuildingType::Stronghold)});
}

void Window_BuildingUpGradeScript::OnClose() {
    DialogServices::GuideManagerRemove(kGuideUpgrade);
    DialogWindow::OnClose();
}
