/*
 * Each of these result dialogs wires its buttons once in OnInit through the same helper and fills
 * in its content on every OnOpen. The two research dialogs take a bare int as their open data and
 * use it as a formula number, while the crafted-items dialog reads a whole record into a member. A
 * failed config lookup ends OnOpen early: the dialog stays open and its buttons still work, but
 * its icon and name are not written.
 */
#include "features/home/windows/WorkshopResultWindows.h"

#include <cctype>

#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTrainningFormula.h"
#include "engine/Format.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

namespace {
using home_windows::Lang;

using home_windows::Upper;

// The scale-back effect, the close button and the confirm button of each result window.
template <class W>
void Wire(W& window, std::function<void()> confirm) {
    window.Effect = std::make_shared<ScaleBackEffect>();
    // Both lambdas close the window by its Id and capture nothing, so the handler holds no pointer
    // to the window.
    DialogWindow::OnClick(window.template FindChildComponentByPath<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(W::Id); });
    DialogWindow::OnClick(window.template FindChildComponentByPath<GameButton>("GameButton_Confirm"), std::move(confirm));
}

void ConfirmSound(const DialogWindow& window, int index) {
    if (auto* b = window.FindChildComponentByPath<GameButton>("GameButton_Confirm")) b->SetMusicIndex(index);
}

// The pointer form of any_cast gives null for empty data or another type instead of throwing. The
// type must be exactly int: a long holding 5 reads as 0.
int IntParam(const std::any& data) {
    const int* sn = std::any_cast<int>(&data);
    return sn ? *sn : 0;
}
}  // namespace

void Window_BuildCraftResearchDone::OnInit() { Wire(*this, [] { UITwoManager::HideWindow(Id); }); }

void Window_BuildCraftResearchDone::OnOpen() {
    DialogWindow::OnOpen();
    ConfirmSound(*this, 1);
    const auto& formula = ConfCraftFormula::Get(IntParam(Data()));
    // Two steps lead to the product: the formula number gives the formula, whose craftItem gives
    // the item. A missing formula yields null here, so the one check below covers both lookups.
    const auto& item = formula ? ConfItem::Get(formula->craftItem) : nullptr;
    if (!item) return;
    DialogServices::SetIcon(Bind("Rect_Item/Icon"), IconType::Item, std::string(item->icon));
    SetText(Bind<engine::Text>("Rect_Item/Title/Num"), Upper(Lang(item->name)));
}

void Window_BuildTrainResearchDone::OnInit() { Wire(*this, [] { UITwoManager::HideWindow(Id); }); }

void Window_BuildTrainResearchDone::OnOpen() {
    DialogWindow::OnOpen();
    ConfirmSound(*this, 1);
    // No item lookup is needed here, as the name and the icon both come from the formula row.
    const auto& formula = ConfTrainningFormula::Get(IntParam(Data()));
    if (!formula) return;
    SetText(Bind<engine::Text>("Rect_Hero/Title/Num"), Lang(formula->trainningName));
    DialogServices::SetIcon(Bind("Rect_Hero/Item/Icon"), IconType::TrainIcon, std::string(formula->trainningIcon));
}

// The name "Iron Sword" with count 3 gives "IRON SWORD <color=#a1ff9d>X3</color> ", including the
// space at the end.
std::string Window_BuildCraftDone::NameText(const std::string& name, int count) {
    // Only the words go to capitals: the colour tag has to stay as the text layout knows it.
    return engine::Format("{0} <color=#a1ff9d>X{1}</color> ", Upper(name), count);
}

void Window_BuildCraftDone::OnInit() {
    Wire(*this, [] {
        UITwoManager::HideWindow(Id);
        // Only the confirm button moves the tutorial on, the backdrop does not.
        if (home_scene::IsGuide()) {
            UITwoManager::HideWindow(kForgeWindow);
            home_scene::GuideNext();
        }
    });
}

void Window_BuildCraftDone::OnOpen() {
    DialogWindow::OnOpen();
    // This has to come before the item lookup, which reads ItemId from the member.
    ReadParam(m_Param);
    ConfirmSound(*this, 1);
    const auto& item = ConfItem::Get(m_Param.ItemId);
    if (!item) return;
    DialogServices::SetIcon(Bind("Rect_Item/Icon"), IconType::Item, std::string(item->icon));
    SetText(Bind<engine::Text>("Rect_Item/Title/Num"), NameText(Lang(item->name), m_Param.ItemNum));
}
