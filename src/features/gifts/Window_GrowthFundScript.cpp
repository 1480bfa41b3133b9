/*
 * Shows a fund that is bought once and the stage rewards it opens, one row a stage. The config
 * rows are gathered once in OnInit, while SDataInit joins them with the held packs again at every
 * gift update. UpdateUi then refreshes the buy button and hands the rows to a looping list, which
 * calls UpdateGrowthFundItem to fill its reused row objects. GrowthFund::RowState decides a row's
 * look from the fund, the stage's pack and the chapters. The update listener lives from OnOpen to
 * OnClose, guarded by listening_.
 */
#include "features/gifts/Window_GrowthFundScript.h"

#include <algorithm>

#include "config/rules/DiaoLuoZhushou.h"
#include "engine/LayoutRebuilder.h"
#include "engine/SettingsStore.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/GrowthFund.h"
#include "features/viewparts/ViewElements.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "protocol/schema/shop.pb.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerModel.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {

// Upper limit on the row objects made for the loop list: 20 stages still use 7 objects, which are
// refilled as the list moves.
constexpr int kVisibleRows = 7;
// One line of texts per group in the info bar; a null ends a group early, as in the third, which
// has two texts.
const char* const kIntroduce[3][3] = {
    {"ChapterGrowthFund_desc_06", "ChapterGrowthFund_desc_11", "ChapterGrowthFund_desc_07"},
    {"ChapterGrowthFund_desc_08", "ChapterGrowthFund_desc_12", "ChapterGrowthFund_desc_09"},
    {"ChapterGrowthFund_desc_13", "ChapterGrowthFund_desc_10", nullptr},
};

std::int32_t CurChapter() { return JumpManager::Models().WorldMapModelCurChapterId(); }

// Gives the chapter listed for the row's sn, or 0 when no stage carries it.
std::int32_t ChapterOf(const ConfSell& row) {
    for (const ConfSell::FundStage& stage : ConfSell::GrowthFundStages())
        if (stage.sn == row.sn) return stage.chapter;
    return 0;
}


// Returns null when the template cannot be loaded or there is no parent, so callers must check
// before using the result.
engine::SceneObject* Instantiate(engine::SceneObject* parent, const char* name) {
    const auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(name));
    engine::SceneObject* made = view && parent ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (made) made->SetActive(true);
    return made;
}

}  // namespace

void Window_GrowthFundScript::OnInit() {
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("GameButton_Buy"), [this] { Buy(); });
    auto* tips = Bind<GameButton>("GameButton_Tips");
    OnClick(tips, [tips] {
        // The position is read at the click, not at binding, so the tip opens where the button is
        // by then.
        const engine::Vector3 at = tips->transform().position();
        TipManager::Instance().ShowCommonTip("", Text("ChapterGrowthFund_desc_04"), {at.x + 1.3f, at.y - 0.5f}, 0.5f);
    });
    // Two gift types are in play: GrowthFundGift is the fund itself, sGrowthFundGift its stages.
    // Only the stages become rows.
    for (const auto& row : ConfSell::array)
        if (row->type == static_cast<std::int32_t>(GiftType::sGrowthFundGift)) rowList_.push_back(row);
    SDataInit();
}

void Window_GrowthFundScript::OnData() {
    const msg::DGiftInfo* fund = GiftModel::Instance().GetGift(GiftType::GrowthFundGift);
    if (!fund || fund->sn() < 1) return;
    // InitFundIntroduce reads fund_ without a check, so it has to be set first.
    fund_ = *fund;
    InitFundIntroduce();
}

void Window_GrowthFundScript::InitFundIntroduce() {
    if (const auto item = ShopModel::Instance().GetShopGemsItem(fund_->sn()))
        SetText(Bind<engine::Text>("Image_InfoBar/GameButton_Buy/Text_Cost"), item->uiPrice);
    SetText(Bind<engine::Text>("Image_HeadFrame/Text_Tittle"), Text("ChapterGrowthFund_title"));
    // Group and position make up the path: group 1, text 2 goes to
    // Image_InfoBar/Text_introduce1/Text2.
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < 3 && kIntroduce[group][i]; ++i)
            SetText(Bind<engine::Text>("Image_InfoBar/Text_introduce" + std::to_string(group) + "/Text" + std::to_string(i)),
                    Text(kIntroduce[group][i]));
}

void Window_GrowthFundScript::OnOpen() {
    DialogWindow::OnOpen();
    // The texts were changed in OnData, so the groups are laid out again at once instead of
    // showing a stale arrangement first.
    for (int group = 0; group < 3; ++group)
        if (auto* rect = Bind<engine::RectTransform>("Image_InfoBar/Text_introduce" + std::to_string(group)))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // Without the flag, a second opening with no close between would register the callback twice.
    if (!listening_) {
        NotificationManager::Instance().Add(ApplicationCMD::MAIN_UI_GIFT_UPDATE, MsgCallbackForVoid(this, &Window_GrowthFundScript::UpdateUi));
        listening_ = true;
    }
    UpdateUi();
    SaveData();
}

void Window_GrowthFundScript::SDataInit() {
    rows_.clear();
    const auto held = GiftModel::Instance().GetGiftInfoList(GiftType::sGrowthFundGift);
    // Every stage gets a row in config order, held or not. A stage without a held pack keeps an
    // empty giftInfo, which RowState receives as no value.
    for (const auto& row : rowList_) {
        GrowthFundData data{row, std::nullopt};
        for (const msg::DGiftInfo& pack : held)
            if (pack.sn() == row->sn) data.giftInfo = pack;
        rows_.push_back(std::move(data));
    }
}

void Window_GrowthFundScript::UpdateUi() {
    SDataInit();
    const msg::DGiftInfo* fund = GiftModel::Instance().GetGift(GiftType::GrowthFundGift);
    fund_ = fund ? std::optional<msg::DGiftInfo>(*fund) : std::nullopt;
    // An amount of 0 shows the button; an amount of 1, or no fund at all, hides it.
    const bool buyable = fund_ && fund_->buyedamount() != 1;
    SetShown(Bind<GameButton>("GameButton_Buy"), buyable);
    // The price sits in the info bar, outside the button, so it has to go with it.
    SetShown(Bind<engine::RectTransform>("Image_InfoBar/GameButton_Buy"), buyable);
    InitFundItemUI();
}

void Window_GrowthFundScript::InitFundItemUI() {
    auto* list = Bind<ScrollViewLoop>("Scroll_MoneyFrame");
    if (!list || !list->content()) return;
    list->LoopState = true;
    list->MaxCount = static_cast<int>(rows_.size());
    list->ChildSize = {632, 200};
    engine::SceneObject& content = list->content()->gameObject();
    const int wanted = std::min<int>(static_cast<int>(rows_.size()), kVisibleRows);
    // Counting from the children already present makes this safe to repeat: with 3 rows the first
    // call makes three objects and the next update makes none.
    for (int i = content.childCount(); i < wanted; ++i) Instantiate(&content, "Window_GrowthFund/GetFundItem");
    // The callback is set before InitScrollView starts the list, so that rows have something to
    // fill them.
    list->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateGrowthFundItem(index, row); };
    list->InitScrollView(0, true, false);
}

void Window_GrowthFundScript::UpdateGrowthFundItem(int index, engine::SceneObject* row) {
    if (!row) return;
    // A reused object given an index outside the data is hidden, and is shown again below once it
    // gets a valid one.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return row->SetActive(false);
    row->SetActive(true);
    const GrowthFundData& data = rows_[static_cast<std::size_t>(index)];
    const ConfSell& sell = *data.growthFunddatas;
    const std::int32_t chapter = ChapterOf(sell);
    // One stage has a text of its own with no chapter in it; the others insert the chapter found
    // by ChapterOf.
    SetText(hero_view::Find<engine::Text>(row, "RequestDesc"), sell.sn == ConfSell::kGrowthStageWithoutChapter
                                                        ? Text("ChapterGrowthFund_desc_14")
                                                        : LanguageManager::Instance().GetLanguageText("ChapterGrowthFund_desc_05", chapter));
    SetText(hero_view::Find<engine::Text>(row, "GetButton/Text_Get"), Text("ChapterGrowthFund_btn_01"));
    SetText(hero_view::Find<engine::Text>(row, "NotImage/Text_DontGet"), Text("ChapterGrowthFund_btn_03"));
    SetText(hero_view::Find<engine::Text>(row, "Done/Text_Done"), Text("ChapterGrowthFund_btn_04"));
    InitAward(row, sell);
    // No value means the pack is not held, which differs from 0, a pack held but not yet bought.
    const GrowthFund::Packs packs{fund_ ? std::optional<std::int32_t>(fund_->buyedamount()) : std::nullopt,
                                  data.giftInfo ? std::optional<std::int32_t>(data.giftInfo->buyedamount()) : std::nullopt};
    auto* alpha = row->GetComponent<UTweenAlpha>();
    if (!alpha) alpha = row->AddComponent<UTweenAlpha>();
    const auto look = GrowthFund::RowState(packs, CurChapter(), chapter);
    // A reward's tip area is an invisible hit box over its icon: a fade that gave it the row's
    // alpha would paint it black over the picture.
    alpha->filterNames = {"GameButton_Tips"};
    if (look) {
        using B = GrowthFund::RowLook::Button;
        auto* get = hero_view::Find<GameButton>(row, "GetButton");
        SetShown(get, look->button != B::Hidden);
        if (get) get->SetButtonEnable(look->button == B::Enabled);
        if (auto* mark = hero_view::Find(row, "NotImage")) mark->SetActive(look->notYet);
        if (auto* mark = hero_view::Find(row, "Done")) mark->SetActive(look->claimed);
        // The claimed mark and its text are left out of the row's alpha too. The name list was
        // reset just above, so additions do not pile up on a reused row.
        if (look->claimed) alpha->filterNames.insert(alpha->filterNames.end(), {"Done", "Text_Done"});
        // Equal ends make the tween set a fixed alpha rather than run a visible fade.
        alpha->from = alpha->to = look->alpha;
    }
    alpha->Play(true);
    if (auto* get = hero_view::Find<GameButton>(row, "GetButton")) {
        // Rows are reused, so the old listener must go first; otherwise one click would also claim
        // the stage the row showed before.
        get->onEnableClick().RemoveAllListeners();
        const std::size_t at = static_cast<std::size_t>(index);
        get->onEnableClick().AddListener(engine::UIEvent<>::Handler([this, at, row] { Claim(at, row); }));
    }
}

void Window_GrowthFundScript::InitAward(engine::SceneObject* row, const ConfSell& sell) {
    engine::SceneObject* rewards = hero_view::Find(row, "ScrollView_Rewards/Rect_Reward");
    if (!rewards) return;
    // A reused row still holds the icons of its former stage.
    OrbexUtil::ClearChildrenImmediate(&rewards->transform());
    for (const QingQiuJiChuShuJu& entry : DiaoLuoZhushou::GetQingQiuJiChuShuJu(sell.dropId)) {
        engine::SceneObject* icon = Instantiate(rewards, "Window_GrowthFund/AwardForFund");
        if (!icon) continue;
        if (!entry.IconName.empty()) hero_view::SetIcon(hero_view::Find(icon, "Image_Icon"), static_cast<IconType>(entry.IconType), entry.IconName);
        SetText(hero_view::Find<engine::Text>(icon, "Text_Nums"), "x" + std::to_string(entry.NeedNum));
        // The tip speaks of gems whatever the reward is.
        OnClick(hero_view::Find<GameButton>(icon, "GameButton_Tips"), [icon] {
            const engine::Vector3 at = icon->transform().position();
            TipManager::Instance().ShowCommonTip(Text("ui_tips_title_Gems"), Text("ui_tips_content_Gems"), {at.x, at.y + 0.7f}, 0.5f);
        });
    }
}

void Window_GrowthFundScript::Claim(std::size_t index, engine::SceneObject* row) {
    // The index was captured when the row was filled, and rows_ is rebuilt on updates, so it is
    // checked again.
    if (index >= rows_.size()) return;
    const auto item = ShopModel::Instance().GetShopGemsItem(rows_[index].growthFunddatas->sn);
    if (!item) return;
    // The gem effect below is skipped when the call reports failure.
    if (!ShopModel::Instance().CSBuyNoRechargeGift(item->sn)) return;
    const auto& gem = GlobalConstants::MainGemPos;
    engine::SceneObject* from = hero_view::Find(row, "ScrollView_Rewards");
    // The effect starts at the row's reward strip, or at the zero vector if the strip is not
    // found.
    const engine::Vector3 start = from ? from->transform().position() : engine::Vector3{};
    ResourceHarvestManager::Instance().Play(start, {gem.x, gem.y, gem.z}, "icon_resource_gem", 15, nullptr, nullptr);
}

void Window_GrowthFundScript::Buy() {
    if (!fund_) return;
    const auto item = ShopModel::Instance().GetShopGemsItem(fund_->sn());
    if (!item) return;
    // Sell type 1 goes through a recharge order and is recorded for analytics; type 2 uses the
    // same call as claiming a stage. Other types do nothing.
    if (item->sellType == 1) {
        ShopNetManager::Instance().RequestRechargeOrder(item->sn);
        auto& analytics = DataCollectionManager::Instance();
        analytics.EnterPayDataCollection(50101, item->productId, "");
        analytics.SpecialSellBuyCollection(item->sn);
        analytics.SpecialSellShowCollection(fund_->sn(), false, false, false, true, false);
    } else if (item->sellType == 2) {
        ShopModel::Instance().CSBuyNoRechargeGift(item->sn);
    }
}

void Window_GrowthFundScript::SaveData() {
    // The marker is kept per player ID, so accounts on one device do not share it. It is written
    // only when opening at the current chapter changes it.
    const std::string key = GrowthFund::MarkerKey(PlayerModel::Instance().ID);
    const std::int32_t marker = engine::SettingsStore::GetInt(key, 0);
    const std::int32_t next = GrowthFund::MarkerAfterOpen(GrowthFund::MilestoneChapters(), CurChapter(), marker);
    if (next != marker) engine::SettingsStore::SetInt(key, next);
}

void Window_GrowthFundScript::CloseUI() {
    UITwoManager::HideWindow(Id);
    // The queue is checked after the window has been hidden, with this window's Id.
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}

void Window_GrowthFundScript::OnClose() {
    DialogWindow::OnClose();
    if (listening_) {
        // Removal names the same object and method as the registration in OnOpen. Clearing the
        // flag lets the next opening register again.
        NotificationManager::Instance().Remove(ApplicationCMD::MAIN_UI_GIFT_UPDATE, MsgCallbackForVoid(this, &Window_GrowthFundScript::UpdateUi));
        listening_ = false;
    }
}
