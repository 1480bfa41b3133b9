/*
 * Shows what a craft, training or research order costs and sends it once confirmed, one template
 * serving both the forge and the camp through its View. Opening stores the parameter and draws the
 * time, item rows and resource rows from its formula. Confirming checks the bag and balances anew
 * rather than trusting the drawn colours, and ends in the request, a shortage dialog or a gem
 * top-up. The rows are copies owned by one opening, and closing destroys them.
 */
#include "features/home/windows/Window_BuildWorkshopConsume.h"

#include <cctype>

#include "battle/flow/BattleHooks.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/TimeHelper.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
using home_windows::Lang;
using home_windows::kConfirmDialog;
constexpr int kTopUpDialog = 1514;

using home_windows::Upper;

// An item the bag lacks and a bag not yet initialised both count as 0, so callers can compare the
// result without a null check.
int BagCount(int itemId) {
    ItemModel& bag = ItemModel::Instance();
    const auto item = bag.IsInit() ? bag.KeyChaData(itemId) : nullptr;
    return item ? item->Num : 0;
}

std::string ResType(int resourceSn) {
    const auto& resource = ConfGameResource::Get(resourceSn);
    return resource ? std::string(resource->resType) : std::string();
}

// The two overloads let UpdateView call Product with either formula type. This one needs the
// crafted item's table row and leaves the header as it is without one; the training overload takes
// name and icon from the formula itself.
void Product(engine::SceneObject* root, const ConfCraftFormula& f) {
    const auto& item = ConfItem::Get(f.craftItem);
    if (!item) return;
    DialogWindow::SetText(home_scene::Get<engine::Text>(root, "Rect_Top/Text_Title"), Upper(Lang(item->name)));
    DialogServices::SetIcon(home_scene::Child(root, "Rect_Item/Item/Icon"), IconType::Item, std::string(item->icon));
    DialogWindow::SetText(home_scene::Get<engine::Text>(root, "Rect_Item/Item/Inventory"),
                          LanguageManager::Instance().GetLanguageText("blacksmith_research_panel_desc_001", BagCount(f.craftItem)));
}
void Product(engine::SceneObject* root, const ConfTrainningFormula& f) {
    DialogWindow::SetText(home_scene::Get<engine::Text>(root, "Rect_Top/Text_Title"), Upper(Lang(f.trainningName)));
    DialogServices::SetIcon(home_scene::Child(root, "Rect_Hero/Item/Icon"), IconType::TrainIcon, std::string(f.trainningIcon));
}
using home_windows::Desc;
}  // namespace

// Gives 0 when the window was opened without a building record.
template <class View>
int Window_BuildWorkshopConsume<View>::buildingId() const {
    return m_Param.record ? m_Param.record->building().buildingid() : 0;
}

template <class View>
void Window_BuildWorkshopConsume<View>::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Image"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [this] { OnConfirmClick(); });
}

template <class View>
void Window_BuildWorkshopConsume<View>::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(m_Param);
    UpdateView();
    // Registers the confirm button under the guide's training step; OnClose removes it again.
    if constexpr (std::is_same_v<View, TrainView>) DialogServices::GuideManagerAdd(View::kGuideTrainStep, Bind("GameButton_Confirm"));
}

template <class View>
void Window_BuildWorkshopConsume<View>::UpdateView() {
    if (!m_Param.formula) return;
    const auto& f = *m_Param.formula;
    const std::string product = View::Product;
    Product(ViewRoot(), f);
    SetText(Bind<engine::Text>(product + "/Image_DescBg/Text"), Lang(Desc(f)));
    // The two Item objects are templates: AddResourceItem and AddCostItem copy them and switch a
    // copy on once it is filled. NoRequired starts hidden and is decided by the branches below.
    for (const char* hidden : {"Rect_Consume/Rect_Resource/NoRequired", "Rect_Consume/Rect_Resource/Items/Item", "Rect_Consume/Rect_Cost/Items/Item"})
        home_scene::SetActive(Bind(hidden), false);
    auto* time = Bind<engine::Text>(product + "/Rect_Time/Text");
    auto* label = Bind<engine::Text>("GameButton_Confirm/Text");
    if (m_Param.consumeType == ConsumeType::Craft) {
        SetText(time, LanguageManager::Instance().GetLanguageText(View::ProduceTimeKey, TimeHelper::ToTimeText4(f.produceCostTime)));
        SetText(label, Lang(View::NotarizeID));
        home_scene::SetActive(Bind("Rect_Consume/Rect_Resource/Items"), true);
        // Items and amounts pair up by index, so lists of unequal length are not read at all.
        // MissingItem applies the same rule, which keeps the check in step with what is drawn.
        if (f.produceCostItem.size() == f.produceCostItemNum.size())
            for (std::size_t i = 0; i < f.produceCostItem.size(); ++i) AddResourceItem(f.produceCostItem[i], f.produceCostItemNum[i]);
        for (const auto& [resource, amount] : Traits::ResourceCosts(f)) AddCostItem(resource, amount);
        // A product that takes no items says so, as research does, rather than leaving the items' box empty.
        home_scene::SetActive(Bind("Rect_Consume/Rect_Resource/NoRequired"), m_ResourceItemDic.empty());
    } else if (m_Param.consumeType == ConsumeType::Research) {
        SetText(time, LanguageManager::Instance().GetLanguageText("blacksmith_research_panel_desc_002", TimeHelper::ToTimeText4(f.researchCostTime)));
        SetText(label, Lang("blacksmith_craft_panel_btn_002"));
        home_scene::SetActive(Bind("Rect_Consume/Rect_Resource/NoRequired"), true);
        home_scene::SetActive(Bind("Rect_Consume/Rect_Resource/Items"), false);
        AddCostItem(f.researchResource, f.researchCost);
    }
}

template <class View>
void Window_BuildWorkshopConsume<View>::AddCostItem(int type, int num) {
    // A table's cost below 0 is none, shown and compared as such.
    num = AmountOrNone(num);
    const auto& resource = ConfGameResource::Get(type);
    engine::SceneObject* templateRow = Bind("Rect_Consume/Rect_Cost/Items/Item");
    engine::SceneObject* parent = Bind("Rect_Consume/Rect_Cost/Items");
    if (!resource || !templateRow || !parent) return;
    engine::SceneObject* row = UGUIHelper::AddChild(parent, templateRow, true);
    DialogServices::SetIcon(home_scene::Child(row, "Icon"), IconType::Token, std::string(resource->resIcon));
    auto* text = home_scene::Get<engine::Text>(row, "Num");
    SetText(text, std::to_string(num));
    // Having exactly the cost is enough: for a cost of 200, a balance of 199 gets the Short colour
    // and 200 the Enough colour.
    if (text) text->set_color(PlayerModel::Instance().GetTok(resource->resType) < num ? View::Short : View::Enough);
    row->SetActive(true);
    // Every copy is kept, so a closing takes all of them even when two costs share a resource.
    m_CostItemDic.emplace_back(type, row);
}

template <class View>
void Window_BuildWorkshopConsume<View>::AddResourceItem(int id, int num) {
    num = AmountOrNone(num);
    engine::SceneObject* row = nullptr;
    // One row per item id: an id met again redraws its existing row instead of adding another.
    if (auto it = m_ResourceItemDic.find(id); it != m_ResourceItemDic.end()) row = it->second;
    if (!row) {
        engine::SceneObject* templateRow = Bind("Rect_Consume/Rect_Resource/Items/Item");
        engine::SceneObject* parent = Bind("Rect_Consume/Rect_Resource/Items");
        if (!templateRow || !parent) return;
        row = UGUIHelper::AddChild(parent, templateRow, true);
        m_ResourceItemDic[id] = row;
    }
    const int held = BagCount(id);
    if (const auto& item = ConfItem::Get(id)) DialogServices::SetIcon(home_scene::Child(row, "Icon"), IconType::Item, std::string(item->icon));
    auto* text = home_scene::Get<engine::Text>(row, "Num");
    // With 3 held and 5 needed the text reads 3/5. The tag gives the "/5" its own colour, so the
    // Short or Enough colour set next marks the held count.
    SetText(text, engine::Format("{0}<color=#f0f0f0>/{1}</color>", held, num));
    if (text) text->set_color(held < num ? View::Short : View::Enough);
    row->SetActive(true);
    if (auto* button = row->GetComponent<GameButton>()) {
        // A reused row still carries its earlier listener, which would open a tip with the old
        // count. The new one keeps the count held at drawing time and reads the row's position at
        // the click.
        button->ClearAllListener();
        OnClick(button, [row, id, held] {
            const engine::Vector3 at = row->transform().position();
            ItemData shown;
            shown.InitDataBySn(id, held);
            TipManager::Instance().ShowItemTip(shown.ConfItem, {at.x, at.y}, 0, false, PageTipType::Common);
        });
    }
}

// Returns the id of the first item the bag is short of, or 0 when there is none. The caller must
// have checked the formula, which is dereferenced here directly.
template <class View>
int Window_BuildWorkshopConsume<View>::MissingItem() const {
    const auto& f = *m_Param.formula;
    if (f.produceCostItem.size() != f.produceCostItemNum.size()) return 0;
    for (std::size_t i = 0; i < f.produceCostItem.size(); ++i)
        if (BagCount(f.produceCostItem[i]) < AmountOrNone(f.produceCostItemNum[i])) return f.produceCostItem[i];
    return 0;
}

template <class View>
void Window_BuildWorkshopConsume<View>::ShowItemShortage() {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = Lang("insufficient_resources_title_001");
    dialog.InfoID = Lang("insufficient_resources_desc_001");
    dialog.OKID = "insufficient_gems_panel_btn_001";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    // Captures nothing of this window, which is hidden right after the dialog is shown. The
    // chapter to jump to is looked up at the click, not when the dialog is built.
    dialog.OK = [] { JumpManager::Instance().Jump(eJumpType::MapS1Chapter, {std::any(JumpManager::Models().WorldMapModelCurChapterId()), std::any(true)}); };
    UITwoManager::ShowWindow(kConfirmDialog, dialog);
    UITwoManager::HideWindow(Id);
}

// Sends the order when the balance covers it, otherwise offers to buy the difference with gems.
// The exchange value does two jobs: it tells research from production here, and it names the
// exchange in the top-up request. The bypass flag skips the balance comparison alone; callers do
// their item checks first.
template <class View>
void Window_BuildWorkshopConsume<View>::PayOrTopUp(int resourceSn, int need, bool bypass, int exchange) {
    need = AmountOrNone(need);
    const int id = buildingId(), sn = m_Param.formula->sn;
    const std::string resType = ResType(resourceSn);
    PlayerModel& player = PlayerModel::Instance();
    const std::int64_t held = player.GetTok(resType);
    if (held >= need || bypass) {
        if (exchange == View::ExchangeResearch) View::Of().CSResearch(id, sn);
        else View::Of().CSProduce(id, sn);
        UITwoManager::HideWindow(Id);
        return;
    }
    // Each resource is priced with its own table: iron with the iron table, the others as food.
    const auto& table = resType == "Mineral" ? player.TableIron : player.TableFood;
    Window_TwiceTokenConfirmForConstrustScript::Param topUp;
    topUp.ConfGameResourceSn = resourceSn;
    // Just the gap is priced: needing 500 with 320 held, the gem figure is worked out for 180. The
    // dialog still gets the full 500 as NeedTokenNum.
    topUp.NeedGemNum = PlayerModel::GetLackTokForGem(need - held, table);
    topUp.NeedTokenNum = need;
    const bool produce = exchange == View::ExchangeProduce;
    // Everything the callback needs is copied, since it runs later from the other dialog.
    // Production sends building, formula and a trailing 1; research sends the first two.
    topUp.ac = [exchange, id, sn, produce] {
        std::vector<std::int64_t> params{id, sn};
        if (produce) params.push_back(1);
        PlayerModel::CSExchangeFunc(exchange, params);
        UITwoManager::HideWindow(Id);
    };
    // This window stays open under the top-up dialog and hides when the callback runs, so a player
    // who declines comes back to it.
    UITwoManager::ShowWindow(kTopUpDialog, topUp);
}

template <class View>
void Window_BuildWorkshopConsume<View>::OnConfirmClick() {
    if (!m_Param.formula) return;
    const auto& f = *m_Param.formula;
    // Research costs a single resource and no items, so it goes straight to the payment.
    if (m_Param.consumeType == ConsumeType::Research) return PayOrTopUp(f.researchResource, f.researchCost, false, View::ExchangeResearch);
    if (m_Param.consumeType != ConsumeType::Craft) return;
    if constexpr (std::is_same_v<View, TrainView>) {
        // Trainees first; the dialog only informs, and this window stays.
        if (PlayerModel::Instance().GetTok(ResType(f.produce2Resource)) < AmountOrNone(f.produce2ResourceNum)) {
            Window_TwiceNotarizeScript::Param dialog;
            dialog.TitleID = Lang("not_enough_trainee_title_001");
            dialog.InfoID = Lang("not_enough_trainee_desc_001");
            dialog.OKID = "UI_Window_HeroLevelUpResult_04";
            dialog.OpenType = OpenTwiceNotarizeType::OneOK;
            UITwoManager::ShowWindow(kConfirmDialog, dialog);
            return;
        }
        // Items are checked before the resource, so a player short of both is told about the items
        // and isn't offered gems for an order that still could not start.
        if (MissingItem() != 0) return ShowItemShortage();
        // On the guide's own training step the resource balance is not compared, so the tutorial
        // can't stall on it. Trainees and items have already been checked by then and are not
        // waived.
        const bool guide = home_scene::IsGuide() && BattleHooks::GuideId() == View::kGuideTrainStep;
        return PayOrTopUp(f.produce1Resource, f.produce1ResourceNum, guide, View::ExchangeProduce);
    } else {
        if (MissingItem() != 0) return ShowItemShortage();
        return PayOrTopUp(f.produceResource, f.produceResourceNum, false, View::ExchangeProduce);
    }
}

// The maps must be emptied along with the rows: AddResourceItem looks rows up by id, and at the
// next opening would otherwise write into a destroyed one.
template <class View>
void Window_BuildWorkshopConsume<View>::OnClose() {
    for (auto& [id, row] : m_ResourceItemDic) engine::Object::DestroyImmediate(row);
    for (auto& [id, row] : m_CostItemDic) engine::Object::DestroyImmediate(row);
    m_ResourceItemDic.clear();
    m_CostItemDic.clear();
    if constexpr (std::is_same_v<View, TrainView>) DialogServices::GuideManagerRemove(View::kGuideTrainStep);
    DialogWindow::OnClose();
}

// The member bodies live in this source file, so the two views in use are instantiated here for
// other sources to link against. A further view needs its own line.
template class Window_BuildWorkshopConsume<CraftView>;
template class Window_BuildWorkshopConsume<TrainView>;
