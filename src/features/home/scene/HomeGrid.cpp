#include "features/home/scene/HomeGrid.h"

#include "config/tables/ConfBuildingDefaultSpace.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "ui/DialogServices.h"
#include "ui/UIEventListener.h"

namespace {
// The tutorial builds its first building on this grid.
constexpr int kGuideGrid = 1004, kGuideStep = 1040006;
}  // namespace

SceneHighlight& HomeGrid::Highlight() {
    static SceneHighlight grids;
    return grids;
}

void HomeGrid::Awake() {
    if (engine::Transform* t = transform().Find("Wasteland")) {
        wasteland = &t->gameObject();
        image = t->gameObject().GetComponent<engine::Image>();
        SetOperateObj(wasteland.get());
    }
    SetClickEvent([this](engine::SceneObject*) { ClickGrid(); });
    HomeScreenElement::Awake();
}

void HomeGrid::SetData(int id, Callback click) {
    gridId = id;
    clickCallback = std::move(click);
    if (const auto& row = ConfBuildingDefaultSpace::Get(id)) gridType = static_cast<eBuildingGrid>(row->spaceType);
    if (!wasteland) return;
    home_scene::SetActive(wasteland.get(), true);
    if (gridId == kGuideGrid) DialogServices::GuideManagerAdd(kGuideStep, wasteland.get());
}

void HomeGrid::Dispose() { DialogServices::GuideManagerRemove(kGuideStep); }

void HomeGrid::ClickGrid() {
    if (clickCallback) clickCallback(this);
}

void HomeGrid::SetActive(bool active) { home_scene::SetActive(wasteland.get(), active); }

void HomeGrid::SetBright(bool bright) { Highlight().SetBright(image.get(), bright, isFlicker); }

void HomeGrid::SetFlicker() { Highlight().SetFlicker(image.get(), isFlicker, currentBlendRate); }

void HomeGrid::SetGuide(bool isGuide) {
    engine::SceneObject* w = wasteland.get();
    if (!w || !w->activeSelf() || gridId > HomeGridLockModel::Instance().GetNewGridid() || home_scene::IsGuide()) return;
    if (isGuide) SetFlicker();
    else SetBright(false);
}

void HomeGrid::Update() {
    HomeScreenElement::Update();
    // A plot of an area still locked has nothing to build on: it takes no tap, and a press on it
    // falls to the ground beneath, which drags the map as anywhere else. The area's lock sign tells
    // what opens it.
    if (engine::SceneObject* w = wasteland.get()) {
        const bool open = HomeGridLockModel::Instance().IsUnlockGrid(gridId);
        if (engine::Image* i = image.get()) i->raycastTarget = open;
        if (auto* listener = w->GetComponent<UIEventListener>()) listener->SetEnabled(open);
    }
    Highlight().Flicker(image.get(), isFlicker, currentBlendRate);
}
