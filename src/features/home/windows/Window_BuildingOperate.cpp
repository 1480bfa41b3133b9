/*
 * Places up to four action buttons at a target's position and reports which one was pressed.
 * OnInit maps each button kind to its object; SetData then hides them all, stores the callbacks
 * and the building, and sorts, places and shows the requested kinds. While the window is open, the
 * timer's update moves the container after the target. OnClose unhooks the timer and hands the
 * building to the close callback before letting go of both.
 */
#include "features/home/windows/Window_BuildingOperate.h"

#include <algorithm>

#include "engine/Format.h"
#include "features/home/scene/HomeSceneServices.h"
#include "foundation/EventHelper.h"
#include "foundation/RunTimer.h"
#include "foundation/UTweener.h"
#include "ui/DialogServices.h"
#include "ui/UIEventListener.h"

namespace {
using S = eBuildSelect;

struct ButtonChild {
    const char* path;
    S kind;
};
// Ties each kind to its path; a kind without an entry here has no object, so Button returns null
// for it and SetData shows nothing in its place. The order of entries has no bearing on the order
// on screen.
constexpr ButtonChild kButtons[] = {
    {"Container/Btn_Info", S::Info},
    {"Container/Btn_Upgrade", S::Upgrade},
    {"Container/Btn_BuildingSpeedUp", S::BuildingSpeedUp},
    {"Container/Btn_FunctionSpeedUp", S::FunctionSpeedUp},
    {"Container/Btn_Collect", S::Collect},
    {"Container/Btn_Train", S::Train},
    {"Container/Btn_Forge", S::Forge},
    {"Container/Btn_Watchtower", S::Watchtower},
    {"Container/Btn_Troops", S::Troops},
    {"Container/Btn_TalentBreakUp", S::TalentBreakUp},
    {"Container/Btn_Talent", S::Talent},
};

// The tutorial steps that point at a button of the ring.
struct GuideTarget {
    int step;
    S kind;
};
constexpr GuideTarget kGuideTargets[] = {
    {180004, S::Upgrade}, {180006, S::BuildingSpeedUp}, {1040009, S::Train}, {10600041, S::Talent}, {10600051, S::TalentBreakUp},
};
}  // namespace

// Slots are 180 apart and centred on zero: for n buttons slot i lies at (i - (n - 1) / 2) * 180,
// so the first of four is at -1.5 * 180 = -270. Zero or more than four buttons give an empty list,
// and SetData then shows none.
std::vector<engine::Vector2> Window_BuildingOperate::ButtonPositions(std::size_t count) {
    const float y = buttonHeight;
    switch (count) {
        case 1: return {{0, y}};
        case 2: return {{-90, y}, {90, y}};
        case 3: return {{-180, y}, {0, y}, {180, y}};
        case 4: return {{-270, y}, {-90, y}, {90, y}, {270, y}};
        default: return {};
    }
}

void Window_BuildingOperate::OnInit() {
    nameText = Bind<engine::Text>("Container/NameBg/BuildingName");
    if (auto* panel = Bind("Container/NameBg")) panel->SetActive(true);
    if (auto* c = Bind("Container")) container = &c->transform();
    for (const auto& child : kButtons) {
        engine::SceneObject* button = Bind(child.path);
        if (!button) continue;
        buttons[child.kind] = button;
        button->SetActive(false);
        UIEventListener::Get(*button)->onClick = [this](engine::SceneObject* pressed) { OnClickBtn(pressed); };
    }
    FunctionSpeedUpIcon = Bind<engine::Image>("Container/Btn_FunctionSpeedUp/Icon");
    collectIconImage = Bind<engine::Image>("Container/Btn_Collect/Icon");
}

engine::SceneObject* Window_BuildingOperate::Button(eBuildSelect kind) const {
    auto it = buttons.find(kind);
    return it == buttons.end() ? nullptr : it->second;
}

void Window_BuildingOperate::OnData() {
    Param param;
    ReadParam(param);
    SetData(std::move(param.selectList), std::move(param.clickAction), std::move(param.closeAction), param.target,
            std::move(param.buildingData));
}

void Window_BuildingOperate::SetData(std::vector<eBuildSelect> selectList, std::function<void(eBuildSelect)> click,
                                     std::function<void(std::shared_ptr<HomeBuildingData>)> close,
                                     engine::RectTransform* follow, std::shared_ptr<HomeBuildingData> building) {
    for (auto& [kind, button] : buttons) button->SetActive(false);
    closeWindowAction = std::move(close);
    buildingData = std::move(building);
    clickAction = std::move(click);
    target = follow;
    if (buildingData) SetText(nameText, engine::Format("{0}\nLv{1}", buildingData->name(), buildingData->level));
    const auto positions = ButtonPositions(selectList.size());
    if (!positions.empty()) {
        // Sorting comes before placing, as the slot follows the sorted index; kinds that rank
        // equal keep the caller's order. A kind without a button is skipped but still uses up its
        // slot, leaving a gap.
        std::stable_sort(selectList.begin(), selectList.end(), SortSelectList);
        for (std::size_t i = 0; i < selectList.size(); ++i) {
            engine::SceneObject* button = Button(selectList[i]);
            if (!button) continue;
            button->transform().SetLocalPosition({positions[i].x, positions[i].y, 0});
            SetButtonInfo(selectList[i]);
            SetButtonTween(button, static_cast<int>(i));
            button->SetActive(true);
        }
    }
    selectList_ = std::move(selectList);
    // Placed at once, so the container does not wait at its old position for the next timer
    // update.
    SetPointion();
}

// Forge and training camp each get their own speed-up icon, while other types keep the one already
// set; collecting shows iron for a mine and food for everything else.
void Window_BuildingOperate::SetButtonInfo(eBuildSelect kind) {
    if (!buildingData) return;
    const eBuildingType type = buildingData->buildingType;
    if (kind == S::FunctionSpeedUp) {
        if (type == eBuildingType::Forge) home_scene::SetIcon(FunctionSpeedUpIcon, IconType::Token, "speed_card_02");
        else if (type == eBuildingType::TrainingCamp) home_scene::SetIcon(FunctionSpeedUpIcon, IconType::Token, "speed_card_03");
    } else if (kind == S::Collect) {
        home_scene::SetIcon(collectIconImage, IconType::Token,
                            type == eBuildingType::Mine ? "icon_resource_iron" : "icon_resource_food");
    }
}

void Window_BuildingOperate::SetButtonTween(engine::SceneObject* button, int index) {
    if (!button) return;
    // The delay is assigned from the index and not added to, so refills do not pile up; the third
    // button, index 2, gets 0.08 plus its tween's extraDelay.
    for (UTweenScale* tween : button->GetComponents<UTweenScale>()) tween->m_delay = index * 0.04f + tween->extraDelay;
}

void Window_BuildingOperate::SetPointion() {
    if (target && container) container->SetPosition(target->position());
}

void Window_BuildingOperate::OnUpdate() { SetPointion(); }

void Window_BuildingOperate::OnClickBtn(engine::SceneObject* pressed) {
    if (home_scene::IsGuide()) {
        // During a guide only the object it points at may be pressed; when it points at none, all
        // presses are dropped.
        engine::SceneObject* step = DialogServices::GuideManagerGetGuideTf();
        if (!step || step != pressed) return;
    }
    for (const auto& [kind, button] : buttons)
        if (button == pressed && clickAction) EventHelper::Instance.Do(clickAction, kind);
}

void Window_BuildingOperate::OnOpen() {
    DialogWindow::OnOpen();
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(onUpdate);
    for (const auto& guide : kGuideTargets) DialogServices::GuideManagerAdd(guide.step, Button(guide.kind));
}

void Window_BuildingOperate::OnClose() {
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onUpdate);
    for (auto& [kind, button] : buttons) button->SetActive(false);
    // The callback runs before buildingData is reset because it receives it, and is cleared
    // afterwards so that a second close does not run it again.
    if (closeWindowAction) EventHelper::Instance.Do(closeWindowAction, buildingData);
    closeWindowAction = nullptr;
    buildingData.reset();
    for (const auto& guide : kGuideTargets) DialogServices::GuideManagerRemove(guide.step);
    DialogWindow::OnClose();
}
