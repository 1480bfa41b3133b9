/*
 * Carries out small layout, panel, tip and placement steps on the objects it is handed, and keeps
 * no state between calls.
 */
#include "features/home/windows/HomeWindowParts.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "ui/GameButton.h"
#include "ui/TipManager.h"

namespace home_windows {

// The group is measured and arranged before the fitter runs, because the fitter takes the object's
// width from that measure. Either component may be absent.
void LayoutHorizontal(engine::SceneObject* object) {
    if (!object) return;
    if (auto* group = object->GetComponent<engine::HorizontalLayoutGroup>()) {
        group->CalculateLayoutInputHorizontal();
        group->SetLayoutHorizontal();
    }
    if (auto* fitter = object->GetComponent<engine::ContentSizeFitter>()) fitter->SetLayoutHorizontal();
}

// A handled type returns from inside the switch; a break leads to the error log and None, so a new
// building type needs its own case.
PanelSection SectionOf(eBuildingType type, bool collegeIsOther) {
    switch (type) {
        case eBuildingType::House:
        case eBuildingType::FoodStorage:
        case eBuildingType::IronStorage: return PanelSection::Storage;
        case eBuildingType::Farm:
        case eBuildingType::Mine: return PanelSection::Producer;
        case eBuildingType::Watchtower: return PanelSection::Watchtower;
        case eBuildingType::Stronghold:
        case eBuildingType::Forge:
        case eBuildingType::TrainingCamp:
        case eBuildingType::Magic: return PanelSection::Other;
        case eBuildingType::College:
            if (collegeIsOther) return PanelSection::Other;
            break;
        default: break;
    }
    engine::EngineLog::Error(engine::Format("未处理的类型 ---{0}", static_cast<int>(type)));
    return PanelSection::None;
}

void CapTip(GameButton* button, std::string_view titleKey, std::string_view textKey, const std::string& cap, float drop) {
    if (!button) return;
    const engine::Vector3 at = button->transform().position();
    // The drop is taken off the button's y: 300 with a drop of 40 puts the tip at 260.
    TipManager::Instance().ShowCommonTip(Lang(titleKey), LanguageManager::Instance().GetLanguageText(textKey, cap), {at.x, at.y - drop}, 0.5f);
}

// A null object, or one without a RectTransform, is left alone; x and y count from the rect's
// anchors.
void Place(engine::SceneObject* object, float x, float y, float w, float h) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
}

}  // namespace home_windows
