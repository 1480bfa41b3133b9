/*
 * Lists what one more unit of a formula costs against what the player holds, written once as a
 * template for the forge's view and the camp's. Opening takes the shared data handed to the window
 * and builds rows by cloning two hidden templates, one for items and one for resources; closing
 * destroys the clones. Item rows are kept by item id and resource rows in a plain list, and both
 * have to be emptied before the next opening, because drawing adds to them.
 */
#include "features/home/windows/Window_CostConsumeTip.h"

#include "config/rules/RuleMath.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "state/ItemData.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"

namespace {
using home_windows::kGreen;
using home_windows::kRed;

void Tint(engine::SceneObject* row, bool enough) {
    if (auto* num = home_scene::Get<engine::Text>(row, "Num")) num->set_color(enough ? kGreen : kRed);
}

// The formula's type picks the overload and so the matching traits, which lets UpdateView stay one
// body for both views.
std::vector<std::pair<int, int>> Costs(const ConfCraftFormula& f) { return CraftTraits::ResourceCosts(f); }
std::vector<std::pair<int, int>> Costs(const ConfTrainningFormula& f) { return TrainTraits::ResourceCosts(f); }
}  // namespace

// The need is left untagged, so it takes the green or red that Tint gives the whole text, while
// the tag fixes the colour of the rest. Need 5 with 3 left reads 5/3 with a red 5.
template <class View>
std::string CostConsumeTip<View>::ItemNumText(std::int64_t need, std::int64_t left) {
    return engine::Format("{0}<color=#f0f0f0>/{1}</color>", need, left);
}

// The camp's tip holds its parts under its ground, the forge's at its root.
template <class View>
std::string CostConsumeTip<View>::path(std::string_view child) const {
    return (std::is_same_v<View, TrainView> ? std::string("Image_Bg/") : std::string()) + std::string(child);
}

// Confirm is just a second way to close the tip: it spends nothing.
template <class View>
void CostConsumeTip<View>::OnInit() {
    if constexpr (std::is_same_v<View, TrainView>) Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>(path("GameButton_Close")), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>(path("GameButton_Confirm")), [] { UITwoManager::HideWindow(Id); });
}

template <class View>
void CostConsumeTip<View>::OnOpen() {
    DialogWindow::OnOpen();
    // The pointer form of any_cast gives null for another type instead of throwing, and m_Data
    // then stays as it was. The call is qualified because the alias Data of this class hides the
    // inherited method of that name.
    if (const auto* data = std::any_cast<std::shared_ptr<Data>>(&this->UIView::Data())) m_Data = *data;
    UpdateView();
}

template <class View>
void CostConsumeTip<View>::UpdateView() {
    // The templates are hidden before the early return, so an opening without a formula shows no
    // sample rows.
    home_scene::SetActive(Bind(path("Rect_Resources/Rect_Resource/Items/Item")), false);
    home_scene::SetActive(Bind(path("Rect_Resources/Rect_Cost/Items/Item")), false);
    if (!m_Data || !m_Data->m_Formula) return;
    const auto& formula = *m_Data->m_Formula;
    // Ids and amounts are parallel arrays. When their lengths differ no item row is built, as an
    // index could run past the shorter one.
    if (formula.produceCostItem.size() == formula.produceCostItemNum.size())
        for (std::size_t i = 0; i < formula.produceCostItem.size(); ++i) AddResourceItem(formula.produceCostItem[i], formula.produceCostItemNum[i]);
    for (const auto& [resource, amount] : Costs(formula)) AddCostItem(resource, amount);
    // A formula that takes no items says so in the items' box.
    home_scene::SetActive(Bind(path("Rect_Resources/Rect_Resource/NoRequired")), m_ResourceItemDic.empty());
}

template <class View>
void CostConsumeTip<View>::AddResourceItem(int itemId, int need) {
    // A table's cost below 0 is none, shown and compared as such.
    need = AmountOrNone(need);
    engine::SceneObject* row = nullptr;
    // An item id has one row: a repeated id refreshes the row it already has instead of cloning
    // another.
    if (auto it = m_ResourceItemDic.find(itemId); it != m_ResourceItemDic.end()) row = it->second;
    if (!row) {
        engine::SceneObject* templateRow = Bind(path("Rect_Resources/Rect_Resource/Items/Item"));
        engine::SceneObject* parent = Bind(path("Rect_Resources/Rect_Resource/Items"));
        if (!templateRow || !parent) return;
        row = UGUIHelper::AddChild(parent, templateRow, true);
        if (std::is_same_v<View, TrainView>) row->SetName(engine::Format("Item{0}", itemId));
        m_ResourceItemDic[itemId] = row;
    }
    const std::int64_t left = m_Data->GetRemainItemNum(itemId);
    if (const auto& item = ConfItem::Get(itemId)) DialogServices::SetIcon(home_scene::Child(row, "Icon"), IconType::Item, std::string(item->icon));
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Num"), ItemNumText(need, left));
    // Holding exactly the need counts as enough: 50 left for a need of 50 is green.
    Tint(row, left >= need);
    row->SetActive(true);
    if (auto* button = row->GetComponent<GameButton>()) {
        // A reused row still carries its earlier listener, and without this one click would open
        // the tip twice.
        button->ClearAllListener();
        // The count is captured by value, so the item tip shows the same number the row was drawn
        // with.
        OnClick(button, [row, itemId, left] {
            const engine::Vector3 at = row->transform().position();
            ItemData shown;
            shown.InitDataBySn(itemId, static_cast<std::int32_t>(left));
            TipManager::Instance().ShowItemTip(shown.ConfItem, {at.x, at.y}, itemId, false, PageTipType::Common);
        });
    }
}

template <class View>
void CostConsumeTip<View>::AddCostItem(int resourceId, int need) {
    need = AmountOrNone(need);
    const auto& resource = ConfGameResource::Get(resourceId);
    engine::SceneObject* templateRow = Bind(path("Rect_Resources/Rect_Cost/Items/Item"));
    engine::SceneObject* parent = Bind(path("Rect_Resources/Rect_Cost/Items"));
    // Checked before cloning, so an unknown resource leaves no half-filled row behind.
    if (!resource || !templateRow || !parent) return;
    engine::SceneObject* row = UGUIHelper::AddChild(parent, templateRow, true);
    DialogServices::SetIcon(home_scene::Child(row, "Icon"), IconType::Token, std::string(resource->resIcon));
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "Num"), std::to_string(need));
    Tint(row, m_Data->GetRemainTokenNum(std::string(resource->resType)) >= need);
    row->SetActive(true);
    // Every copy is kept, so a closing takes all of them even when two costs share a resource.
    m_CostItemDic.emplace_back(resourceId, row);
}

// The containers hold raw pointers, so they are cleared together with the rows. An id left in the
// map would make the next opening fill a destroyed row.
template <class View>
void CostConsumeTip<View>::OnClose() {
    for (auto& [id, row] : m_ResourceItemDic) engine::Object::DestroyImmediate(row);
    for (auto& [id, row] : m_CostItemDic) engine::Object::DestroyImmediate(row);
    m_ResourceItemDic.clear();
    m_CostItemDic.clear();
    DialogWindow::OnClose();
}

// The member bodies live in this file and the header declares both instances extern, so a further
// view needs a line in both places.
template class CostConsumeTip<CraftView>;
template class CostConsumeTip<TrainView>;
