/*
 * Fills the chapter view from the chapter given as parameter and rebuilds its level items when a
 * box is claimed. OnData stores the parameter and makes the items; OnOpen sets the scale and
 * titles and starts listening for RefreshBox, which runs UpdateData again. OnClose ends the
 * listening, any running reveals and the guide steps.
 */
#include "features/worldmap/campaign/Window_ChapterInfoScript.h"

#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "battle/flow/BattleHooks.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/UITwoManager.h"

void Window_ChapterInfoScript::OnInit() {
    content_ = Bind("Scroll View/Viewport/Content");
    // The notch pushes the top bar down once, when the view is first loaded.
    WorldMapServices::LowerByNotch(Bind("Rect_Top"));
    OnClick(Bind<GameButton>("GameButton_BackMap"), [this] { OnBackMapClick(); });
}

void Window_ChapterInfoScript::OnData() {
    ReadParam(param_);
    UpdateData();
}

// One entry per normal level, made anew at every fill from the hidden "Item" template.
void Window_ChapterInfoScript::UpdateData() {
    // The template is itself a child of the content, so only the rows held in items_ are destroyed
    // and the template stays. Each reveal is stopped first, while its row still exists.
    for (auto& item : items_) {
        item->StopReveal();
        engine::Object::DestroyImmediate(&item->item());
    }
    items_.clear();
    engine::SceneObject* source = Bind("Scroll View/Viewport/Content/Item");
    if (!param_.ChapterInfo || !source) return;
    const auto levels = param_.ChapterInfo->GetNomalLevelInfoList();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        engine::SceneObject* row = engine::SceneObject::Instantiate(*source, content_);
        row->SetActive(true);
        auto item = std::make_unique<ChapterLevelItemScript>(*row);
        // The fourth argument marks the last level: of three levels, only i = 2 gives i + 1 == 3.
        item->SetData(static_cast<int>(i), *param_.ChapterInfo, *levels[i], i + 1 == levels.size(), std::any(param_),
                      param_.IsEffect);
        items_.push_back(std::move(item));
    }
}

void Window_ChapterInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Add(WorldMapServices::RefreshBox, onRefreshBox_);
    if (param_.ChapterInfo) {
        const float scale = param_.ChapterInfo->ConfChapterList().scale;
        if (auto* area = Bind("Scroll View")) area->transform().SetLocalScale({scale, scale, scale});
        SetText(Bind<engine::Text>("Rect_Top/Text_ChapterNum"), param_.ChapterInfo->NumName());
        SetText(Bind<engine::Text>("Rect_Top/Text_ChapterName"), param_.ChapterInfo->Name());
    }
    const bool guide = StateHooks::IsGuide();
    // During the guide the way back stays hidden up to and including id 250001; from 250002 on it
    // shows.
    SetShown(Bind<GameButton>("GameButton_BackMap"), !guide || BattleHooks::GuideId() > 250001);
}

void Window_ChapterInfoScript::OnChapterLevelRefreshBox() { UpdateData(); }

void Window_ChapterInfoScript::OnBackMapClick() {
    UITwoManager::HideWindow(Id);
    NotificationManager::Instance().Notify(WorldMapServices::JumpChapterToMap);
}

void Window_ChapterInfoScript::OnClose() {
    DialogWindow::OnClose();
    // The handler points at this window, so it must not outlive the time the window is open.
    NotificationManager::Instance().Remove(WorldMapServices::RefreshBox, onRefreshBox_);
    for (auto& item : items_) item->StopReveal();
    for (int step : {60003, 90001, 90010, 100000, 130002, 200004}) DialogServices::GuideManagerRemove(step);
}
