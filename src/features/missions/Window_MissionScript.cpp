/*
 * Runs the missions window: it owns the three page controllers, hands them the model's missions
 * and decides which page is shown. OnInit builds the pages, OnData fills them and hooks the
 * model's change callback, and a change then goes through RefreshUI back to SetData with the
 * current page. OnData can come before OnInit, so dataShown_ records whether the pages were filled
 * and OnOpen makes up for it. OnClose undoes the hooks, badges and guide targets, and the next
 * opening starts afresh.
 */
#include "features/missions/Window_MissionScript.h"

#include <any>

#include "features/missions/MissionAwards.h"
#include "features/missions/MissionModel.h"
#include "features/missions/Window_MissionDailyCtrlScript.h"
#include "features/missions/Window_MissionGuideCtrlScript.h"
#include "features/missions/Window_MissionMainCtrlScript.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/OrbexUtil.h"
#include "ui/DialogServices.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kCloseSteps[] = {110005, 160007, 1090005};
// The close steps plus the claim steps. 110003 and 1090003 are registered by the main page's
// FillRow, so a change there must be repeated here.
constexpr int kRemovedSteps[] = {110003, 160006, 1090003, 110005, 160007, 1090005};

// Updates at once and then every second. It has no end of its own: OnClose stops it, and the page
// it points to must live until then.
engine::Routine CountDown(Window_MissionDailyCtrlScript* daily) {
    for (;;) {
        daily->UpdateTimeFuc();
        co_await engine::WaitForSeconds{1.0f};
    }
}
}  // namespace

Window_MissionScript::Window_MissionScript() = default;
Window_MissionScript::~Window_MissionScript() {
    // The callback captures this, so a window destroyed while open must not leave it in the model.
    if (MissionModel::Instance().MissionModelUpdate && IsOpen) MissionModel::Instance().MissionModelUpdate = nullptr;
}

void Window_MissionScript::OnInit() {
    guide_ = std::make_unique<Window_MissionGuideCtrlScript>(*this);
    daily_ = std::make_unique<Window_MissionDailyCtrlScript>(*this);
    main_ = std::make_unique<Window_MissionMainCtrlScript>(*this);
    daily_->Init();
    main_->Init();
    guide_->Init();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { closeUI(); });
}

ScrollViewLoop* Window_MissionScript::List() const { return Bind<ScrollViewLoop>("Scroll_Task"); }

// Null for an unknown page number, which callers must check.
MissionPageCtrl* Window_MissionScript::pageOf(int page) {
    switch (page) {
        case Param::Daily: return daily_.get();
        case Param::Main: return main_.get();
        case Param::Guide: return guide_.get();
        default: return nullptr;
    }
}

void Window_MissionScript::OnData() {
    // No pages yet: dataShown_ stays false, and OnOpen calls this again once they exist.
    if (!daily_) return;
    dataShown_ = true;
    daily_->AttachBadge();
    main_->AttachBadge();
    guide_->AttachBadge();
    InitData();
    MissionModel::Instance().MissionModelUpdate = [this] { RefreshUI(); };
}

void Window_MissionScript::InitData() {
    // One copy of the missions is shared by the pages, so they are filled from the same moment's
    // data.
    const std::vector<MissionData> all = MissionModel::Instance().Missions();
    daily_->initData(all);
    main_->initData(all);
    guide_->initData(all);
    const GuideManager& guide = GuideManager::Instance();
    if (guide.IsGuide()) {
        // A running guide overrides the page asked for: step 160005 opens the guide page, step
        // 110003 the main page.
        const bool guidePage = guide.Id() >= 160004 && guide.Id() <= 160007;
        (guidePage ? static_cast<MissionPageCtrl*>(guide_.get()) : main_.get())->Choose();
    } else if (const auto* p = std::any_cast<Param>(&Data())) {
        // The pointer form of any_cast gives null for missing or other data instead of throwing,
        // and the daily page is then chosen.
        taskPage = p->type;
        setPage(taskPage);
    } else {
        daily_->Choose();
    }
    // Comes after initData, because the badge counts are taken from the page data.
    SetRedPoint();
}

// Switches the pages off before choosing one, so two are never left on; an unknown number leaves
// them all off.
void Window_MissionScript::setPage(int page) {
    main_->SwitchOff();
    daily_->SwitchOff();
    guide_->SwitchOff();
    if (MissionPageCtrl* ctrl = pageOf(page)) ctrl->Choose();
}

void Window_MissionScript::SetRedPoint() {
    daily_->SetRedPoint();
    main_->SetRedPoint();
    guide_->SetRedPoint();
}

void Window_MissionScript::OnOpen() {
    DialogWindow::OnOpen();
    // Data set before the view was made reached no OnData: the first opening fills the pages here.
    if (!dataShown_) OnData();
    // The one close button is the target of three different guide steps.
    for (int step : kCloseSteps) DialogServices::GuideManagerAdd(step, Bind("Rect_Top/GameButton_Close"));
    IEUpdateTime = StartRoutine(CountDown(daily_.get()));
    guide_->OnOpen();
    main_->OnOpen();
}

void Window_MissionScript::OnClose() {
    DialogWindow::OnClose();
    StopAllRoutines();
    // From here a change in the model no longer rebuilds the closed window.
    MissionModel::Instance().MissionModelUpdate = nullptr;
    for (int step : kRemovedSteps) DialogServices::GuideManagerRemove(step);
    daily_->DetachBadge();
    main_->DetachBadge();
    guide_->DetachBadge();
    // A chest's tip left open would cover the chests and the list when the window next opens.
    daily_->CloseTip();
    dataShown_ = false;
}

// Passes taskPage along so that a rebuild returns to the same page.
void Window_MissionScript::RefreshUI() { SetData(std::any(Param{taskPage})); }

// Call it while rowsTemplate still names the template of the present rows. The loop ends only
// because ReturnRow takes the row out of the content.
void Window_MissionScript::RecycleAll() {
    ScrollViewLoop* list = List();
    if (!list || !list->content()) return;
    engine::SceneObject& content = list->content()->gameObject();
    while (content.childCount() > 0) mission_view::ReturnRow(rowsTemplate, content.GetChild(content.childCount() - 1));
}

// Hides the window first, so what the guide's next step opens comes after it.
void Window_MissionScript::closeUI() {
    UITwoManager::HideWindow(Id);
    if (GuideManager::Instance().IsGuide()) GuideManager::Instance().Next();
}
