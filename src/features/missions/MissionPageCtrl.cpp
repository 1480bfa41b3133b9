/*
 * Runs one page of the missions window: its toggle, its badge and its share of the common scroll
 * list. Switching the toggle on leads to OnPage, which sets the headers and the list's top edge,
 * and then to buildList, which reshapes the list and fills rows through FillRow. The pages use the
 * same list, so each build first clears what the last one left there.
 */
#include "features/missions/MissionPageCtrl.h"

#include <algorithm>

#include "engine/LayoutGroup.h"
#include "engine/Selectable.h"
#include "features/missions/MissionAwards.h"
#include "features/missions/Window_MissionScript.h"
#include "ui/HongDian.h"
#include "ui/HongDianManager.h"
#include "ui/ScrollViewLoop.h"

namespace {
constexpr int kRowsMade = 9;
}

engine::SceneObject* MissionPageCtrl::Bind(std::string_view path) const { return window.Find(path); }

void MissionPageCtrl::Init() {
    const std::string toggle = std::string("Rect_Top/Toggle_Group_Top/Viewport/Content/") + layout.toggle;
    if (engine::SceneObject* dot = Bind(toggle + "/RedDotItem")) badge = dot->GetComponent<HongDian>();
    if (engine::SceneObject* t = Bind(toggle))
        if (auto* toggleWidget = t->GetComponent<engine::Toggle>())
            toggleWidget->onValueChanged.AddListener([this](bool on) {
                // Only the page being switched on draws; the one going off has nothing to undo, as
                // the next build recycles the rows.
                if (on) OnPage();
            });
    bind();
}

void MissionPageCtrl::OnPage() {
    if (engine::SceneObject* list = Bind("Scroll_Task"))
        if (auto* rect = list->GetComponent<engine::RectTransform>()) {
            rect->SetOffsetMax({rect->offsetMax().x, layout.upperOffsetY});
            rect->SetOffsetMin({rect->offsetMin().x, 0});
        }
    mission_view::Show(window.ViewRoot(), "Active", layout.daily);
    mission_view::Show(window.ViewRoot(), "GuideTop", layout.guide);
    buildList();
}

void MissionPageCtrl::buildList() {
    auto* list = window.List();
    if (!list || !list->content()) return;
    // The old callback goes first, so that no row is filled from the previous page while the rows
    // and sizes change.
    list->OnUpdateItem = nullptr;
    window.RecycleAll();
    window.taskPage = layout.page;
    window.rowsTemplate = layout.rowTemplate;
    engine::SceneObject& content = list->content()->gameObject();
    if (auto* grid = content.GetComponent<engine::GridLayoutGroup>()) {
        grid->cellSize = {layout.cellW, layout.cellH};
        grid->spacing = {0, layout.spacingY};
        grid->padding.left = layout.leftInset;
    }
    list->LoopState = true;
    list->MaxCount = ItemCount();
    list->ChildSize = {layout.rowW, layout.rowH};
    list->Spacing = layout.spacingY;
    // Makes no more rows than can be used: 4 items need 4 rows, 30 items need 9. Children already
    // in the content count towards that number.
    const int wanted = std::min(ItemCount(), kRowsMade);
    for (int i = content.childCount(); i < wanted; ++i) mission_view::TakeRow(layout.rowTemplate, &content);
    list->OnUpdateItem = [this](int index, engine::SceneObject* row) {
        if (!row) return;
        // The count is read anew at each call, so a row whose item has since gone is hidden
        // instead of being filled past the end.
        if (index >= ItemCount()) {
            row->SetActive(false);
            return;
        }
        FillRow(index, row);
        row->SetActive(true);
    };
    // Comes last, once the count, sizes, rows and callback are all in place.
    list->InitScrollView(0, true, false);
}

void MissionPageCtrl::AttachBadge() {
    if (badge) HongDianManager::Instance().AddDian(layout.badge, badge);
}

void MissionPageCtrl::DetachBadge() {
    if (badge) HongDianManager::Instance().RemoveDian(layout.badge, badge);
}

// Goes by the badge id, so the number is set even when the page found no dot to bind.
void MissionPageCtrl::SetRedPoint() { HongDianManager::Instance().SetDianShu(layout.badge, RedDotNum(), 0); }

void MissionPageCtrl::Choose() {
    engine::SceneObject* t = Bind(std::string("Rect_Top/Toggle_Group_Top/Viewport/Content/") + layout.toggle);
    auto* toggle = t ? t->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) {
        OnPage();
        return;
    }
    // Setting a toggle that is already on raises no change event, so the page is run directly.
    if (toggle->isOn())
        OnPage();
    else
        toggle->set_isOn(true);
}

void MissionPageCtrl::SwitchOff() {
    engine::SceneObject* t = Bind(std::string("Rect_Top/Toggle_Group_Top/Viewport/Content/") + layout.toggle);
    // Switched off silently, so no toggle listener runs.
    if (auto* toggle = t ? t->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOnWithoutNotify(false);
}
