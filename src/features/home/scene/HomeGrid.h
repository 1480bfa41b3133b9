#pragma once
#include <functional>

#include "config/rules/eBuildingType.h"
#include "engine/Graphic.h"
#include "features/viewparts/HomeScreenElement.h"
#include "features/viewparts/SceneHighlight.h"

// One build grid of the home scene: its wasteland picture while nothing stands on it, its clicks
// for the click logic, and its light or flicker.
class HomeGrid : public HomeScreenElement {
public:
    using Callback = std::function<void(HomeGrid*)>;

    static SceneHighlight& Highlight();

    void SetData(int gridId, Callback click);
    void ClickGrid();
    // Shows or hides the wasteland; a building standing on the grid hides it.
    void SetActive(bool active);
    void SetBright(bool bright);
    void SetFlicker();
    void SetGuide(bool isGuide);
    // Every grid drops the tutorial's target, whichever grid holds it.
    void Dispose();

    int gridId = 0;
    eBuildingGrid gridType = eBuildingGrid::Stronghold;
    engine::SceneObject* wastelandObj() const { return wasteland.get(); }
    engine::Image* buildingImage() const { return image.get(); }

protected:
    void Awake() override;
    void Update() override;
    bool IsCheckClickPerson() override { return true; }

private:
    engine::WeakRef<engine::SceneObject> wasteland;
    engine::WeakRef<engine::Image> image;
    Callback clickCallback;
    bool isFlicker = false;
    float currentBlendRate = 1.0f;
};
