#pragma once
#include <memory>
#include <string>

#include "engine/Delegate.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "features/home/models/HomeBuildingData.h"

// The marks over one building kept in step with its record: the level badge and the upgrade
// arrow, the idle function text, the busy picture in place of the building while it is built or
// upgraded, the farm's winnower and the magic building's flag.
class HomeBuildingCheck {
public:
    HomeBuildingCheck(engine::SceneObject* view, engine::Image* buildingImage);
    ~HomeBuildingCheck();
    HomeBuildingCheck(const HomeBuildingCheck&) = delete;
    HomeBuildingCheck& operator=(const HomeBuildingCheck&) = delete;

    using Record = std::shared_ptr<HomeBuildingData>;
    void ShowInfo(const Record& record);
    // Each frame: a change of the busy flag shows at once, the arrow and texts every 15th frame.
    void CheckMarkShow(const Record& record);
    void SetMarkShow(bool busy, const Record& record);
    void SetMarkInfo(const Record& record);
    void SetBusyState(const Record& record);
    void SetWinnower(const Record& record);
    void SetQiZhi(const Record& record);
    void LanguageChange();

    // The six conditions of the upgrade arrow.
    static bool ShowsUpgradeArrow(const HomeBuildingData& record);
    // The idle text of the forge, camp and college, while none of their work runs or waits.
    static bool ShowsIdleText(const Record& record);
    // A stronghold picture keeps its size when exactly 320 wide; every other is 470 x 460.
    static void SizePicture(engine::Image* image, const HomeBuildingData& record);

    engine::SceneObject* markGo() const { return mark.get(); }
    engine::SceneObject* upgradeMarkGo() const { return upgradeMark.get(); }
    engine::SceneObject* functionMark() const { return functionMarkGo.get(); }
    engine::Image* busyIconImage() const { return busyIcon.get(); }
    engine::Text* levelText() const { return level.get(); }

private:
    engine::WeakRef<engine::Image> buildingImage, busyIcon, winnowerIcon, winnowerShadow;
    engine::WeakRef<engine::SceneObject> mark, functionMarkGo, upgradeMark, winnowerGo, qizhiGo;
    engine::WeakRef<engine::Text> functionText, level;
    engine::WeakRef<engine::RectTransform> levelImageTf;
    bool isCheckBusy = false;
    std::string functionDesc;
    engine::Delegate<void()> language{this, &HomeBuildingCheck::LanguageChange};
};
