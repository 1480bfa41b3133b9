/*
 * Runs several single-pack pop-ups from one table of records, where the record decides which
 * widgets are bound and how rewards are drawn. OnInit binds the reward layout, OnData reads the
 * pack's sn and paints the looks from its sell row, and OnOpen adds stock, count-down, price and
 * rewards. mParam, confSell and giftInfo carry the pack between these steps, so OnData has to come
 * before OnOpen. OnTick keeps the count-down going and closes the pop-up when no time is left.
 * Payment and closing both work from the sell row loaded in OnData.
 */
#include "features/gifts/Window_GiftFrame.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "features/FeatureText.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/HeroAscendedGiftAwardItem.h"
#include "features/gifts/HeroGiftRows.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

// The position is the hero's relation minus one: relation 3 shows the entry at index 2,
// bg/bgMask/bglan. Reordering the list changes which background a hero gets.
constexpr std::array<const char*, 5> kBackgrounds{"bg/bgMask/bghong", "bg/bgMask/bglv", "bg/bgMask/bglan",
                                                  "bg/bgMask/bgzi", "bg/bgMask/bgjin"};
constexpr const char* kList = "Scroll View";
// The list's row template, kept hidden in the viewport; each reward shows in a copy of it.
constexpr const char* kListRow = "AwardItem";

// A missing object, or one without a Graphic, is skipped, so a template may lack a part that a
// layout tints.
void TintObject(engine::SceneObject* o, const std::string& html) {
    if (auto* g = o ? o->GetComponent<engine::Graphic>() : nullptr) g->set_color(CommonUtil::GetColorFromHtml(html));
}

using feature_text::Upper;

}  // namespace

const std::vector<Window_GiftFrame::Member>& Window_GiftFrame::Members() {
    using Q = MessageQueueType;
    // The windows keep references into this list, so it is static and must not change after it is
    // built. Entries that stop at the reward kind take the struct's defaults for titlesOnly and
    // the two paths.
    static const std::vector<Member> members{
        {2502, "Window_Diamond1Gift", "Window_Gift/Window_Diamond1Gift", GiftType::Diamond1Gift, Q::Diamond1Gift, Stock::TemplateColour, true, true,
         Rewards::FourCells},
        {2503, "Window_Diamond2Gift", "Window_Gift/Window_Diamond2Gift", GiftType::Diamond2Gift, std::nullopt, Stock::Red, false, true, Rewards::GemLine},
        {2504, "Window_Diamond3Gift", "Window_Gift/Window_Diamond3Gift", GiftType::Diamond3Gift, std::nullopt, Stock::Red, true, false,
         Rewards::ThreeBonusCells},
        {2505, "Window_Diamond4Gift", "Window_Gift/Window_Diamond4Gift", GiftType::Diamond4Gift, Q::Diamond4Gift, Stock::Red, false, false, Rewards::List},
        {2506, "Window_HeroAscendedGift", "Window_Gift/Window_HeroAscendedGift", GiftType::HeroAscendedGift, std::nullopt, Stock::None, true, false,
         Rewards::List},
        {2509, "Window_HeroTrainGift", "Window_Gift/Window_HeroTrainGift", GiftType::HeroTrainGift, std::nullopt,
         Stock::TemplateColour, false, false, Rewards::HeroTrainRows, true, "Time_bg/time_cd", "RewardBg/Stock_text"},
        {2510, "Window_HeroGift", "Window_Gift/Window_HeroGift", GiftType::HeroGift, std::nullopt, Stock::TemplateColour, false,
         false, Rewards::HeroRows, true, "Time_bg/time_cd", "RewardBg/Stock_text"},
    };
    return members;
}

// The record is held by reference and has to outlive the window; pass an element of Members(), not
// a temporary.
Window_GiftFrame::Window_GiftFrame(const Member& member) : GiftPopup(member.id), member_(member) {}
// Defined here because the header only forward-declares HeroGiftRows, and unique_ptr needs the
// complete type to delete it.
Window_GiftFrame::~Window_GiftFrame() = default;

void Window_GiftFrame::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { PayEvent(); });
    // Layouts with fixed cells have four or three of them, named from Item1 upwards; the other
    // layouts bind none.
    const std::size_t cells = member_.rewards == Rewards::FourCells ? 4 : member_.rewards == Rewards::ThreeBonusCells ? 3 : 0;
    // A cell that is not found is still stored as null, which keeps position i in awardItemList
    // matched to reward i. fillCells skips the nulls.
    for (std::size_t i = 1; i <= cells; ++i)
        awardItemList.push_back(Bind<AwardItemScript1>(engine::Format("Rect_Reward/Item{0}", static_cast<int>(i))));
    // The list starts with no rows; ShowRewardList sets the real count at each opening.
    if (member_.rewards == Rewards::List)
        rewardListView.InitListView(Bind(kList), [this](LoopListView&, int index) { return SetItemByIndex(index); }, 0,
                                    LoopListView::Direction::Horizontal);
    if (member_.rewards == Rewards::HeroRows) rows_ = std::make_unique<HeroGiftRows>(ViewRoot(), "RewardBg", false);
    if (member_.rewards == Rewards::HeroTrainRows) rows_ = std::make_unique<HeroGiftRows>(ViewRoot(), "RewardBg/RewardPanel", true);
    if (member_.heroArt) {
        // The check keeps a second display handle from being added when the template already has
        // one.
        if (auto* body = Bind("HeroBodyMask/GPos/HeroBodyPos/Image_Body"); body && !body->GetComponent<HeroDisplayHandlePool>())
            body->AddComponent<HeroDisplayHandlePool>();
    }
}

void Window_GiftFrame::OnData() {
    ReadParam(mParam);
    confSell = ConfSell::Get(mParam.giftId);
    // An unknown sn leaves confSell null and the template's looks untouched. The later steps test
    // confSell before they use it.
    if (!confSell) return;
    // Pop-ups with full looks end here; those marked titlesOnly go on to their two titles and hero
    // rows.
    if (!member_.titlesOnly) return UpdateUIWidget(*confSell);
    SetText(Bind<engine::Text>("Text_Title"), Text(confSell->name));
    SetText(Bind<engine::Text>("Text_Title/Image/Text_Title2"), Text(confSell->name));
    // The rows are filled as the data arrives, not at each opening.
    if (rows_) {
        const auto drop = GiftModel::Instance().GetGiftDrop(mParam.giftId);
        // The pointer refers to the local copy of the drop, so it is good only for the length of
        // this call. A pack without a drop passes null.
        rows_->Fill(drop ? &*drop : nullptr);
    }
}

void Window_GiftFrame::UpdateUIWidget(const ConfSell& row) {
    // An empty name in the sell row keeps the sprite that the template came with.
    const auto sprite = [this](const char* path, IconType set, const std::string& name) {
        if (!name.empty()) hero_view::SetIcon(Bind(path), set, name);
    };
    const auto discount = [this, &row](const char* path) {
        SetText(Bind<engine::Text>(path), LanguageManager::Instance().GetLanguageText(row.discountDesc, AmountOrNone(row.discount)));
    };
    // Returns the title, which may be null, so that a layout can add an outline on top of the
    // gradient.
    const auto gradientTitle = [this, &row] {
        auto* title = Bind<engine::Text>("title");
        SetText(title, Text(row.name));
        TitleGradient(title, row.nameColor1, row.nameColor2);
        return title;
    };
    // itemDesc may be empty, and front() on an empty list is undefined, hence the check.
    const std::string firstDesc = row.itemDesc.empty() ? std::string() : Text(row.itemDesc.front());
    // The templates name their parts differently, so each case touches the paths of its own
    // template. A new gift type without a case falls to the default set of paths.
    switch (member_.giftType) {
        case GiftType::Diamond2Gift:
            TintObject(Bind("bg2"), row.bgImageColor);
            discount("hot_sale/Text");
            // The frame keeps its template's sprite and takes only the colour.
            TintObject(Bind("BgKuangImage"), row.bgImageFrameColor);
            if (!row.itemImage.empty()) sprite("diamond/image", IconType::Shop, row.itemImage.front());
            gradientTitle();
            TintObject(Bind("time_bg"), row.bgImageFrameColor2);
            TintObject(Bind("BgKuangImage/BgFlower"), row.bgImageFrameColor);
            TintObject(Bind("BgKuangImage/ImageStone"), row.bgImageFrameColor);
            break;
        case GiftType::Diamond3Gift:
            SetText(Bind<engine::Text>("Reward_Desc"), Text(row.desc));
            discount("hot_sale/Text");
            sprite("BgKuangImage", IconType::Summon, row.bgImageFrame);
            TintObject(Bind("BgKuangImage/ImageStone"), row.bgImageFrameColor);
            TintObject(Bind("time_bg"), row.bgImageFrameColor2);
            sprite("bg1", IconType::Gift, row.bgImage);
            if (!row.itemImage.empty()) sprite("diamond", IconType::Shop, row.itemImage.front());
            // The outline goes on the same text that gradientTitle has just filled and coloured.
            TitleOutline(gradientTitle(), row.nameColor3);
            break;
        case GiftType::Diamond4Gift: {
            sprite("bg1", IconType::Gift, row.bgImage);
            TintObject(Bind("middle_bg"), row.bgImageColor);
            sprite("BgKuangImage", IconType::Gift, row.bgImageFrame);
            TintObject(Bind("BgKuangImage"), row.bgImageFrameColor);
            TintObject(Bind("BgKuangImage/ImageStone"), row.bgImageFrameColor);
            TintObject(Bind("time_bg"), row.bgImageFrameColor2);
            SetText(Bind<engine::Text>("describe_bg/desc"), Upper(firstDesc));
            sprite("describe_bg/desc_icon1", IconType::BattleUIMatch, row.rewardTitleBg);
            sprite("describe_bg/desc_icon2", IconType::BattleUIMatch, row.rewardTitleBg);
            // Two texts of the name, the upper over the lower, which shows as its shadow.
            auto* lower = Bind<engine::Text>("Title/TitleDiText");
            auto* upper = Bind<engine::Text>("Title/TitleUpText");
            SetText(lower, Text(row.name));
            TitleGradient(lower, row.nameColor4, {});
            TitleOutline(lower, row.nameColor5);
            SetText(upper, Text(row.name));
            TitleGradient(upper, row.nameColor1, row.nameColor2);
            break;
        }
        case GiftType::HeroAscendedGift:
            TintObject(Bind("bg1"), row.bgImageColor);
            TintObject(Bind("describe_bg"), row.rewardTitleColor);
            TintObject(Bind("HeroBodyMask/hero_bg"), row.bgEffectColor);
            TintObject(Bind("image_effect"), row.bgEffectColor2);
            TintObject(Bind("name_bg"), row.nameBgImageColor);
            sprite("BgKuangImage", IconType::Gift, row.bgImageFrame);
            SetText(Bind<engine::Text>("describe_bg/desc"), firstDesc);
            discount("off_percent");
            SetText(Bind<engine::Text>("name_bg/name"), Text(row.name));
            SetText(Bind<engine::Text>("flag/tip"), Text(row.ribbonDesc));
            break;
        // Of the members listed above, Diamond1Gift is the one that lands here: the two hero
        // pop-ups are titlesOnly and do not reach this method.
        default:
            TintObject(Bind("bg"), row.bgImageColor);
            discount("hot_sale/Text");
            sprite("BgKuangImage", IconType::Gift, row.bgImageFrame);
            TintObject(Bind("BgKuangImage"), row.bgImageFrameColor);
            TintObject(Bind("BgKuangImage/ImageStone"), row.bgImageFrameColor);
            if (!row.itemImage.empty()) sprite("diamond", IconType::Shop, row.itemImage.front());
            gradientTitle();
            break;
    }
    if (!member_.elementBackgrounds && !member_.heroArt) return;
    // The sell row names the hero. Without a hero row, both the background and the picture stay as
    // the template has them.
    const auto hero = ConfHero::Get(row.bgHumanId);
    if (member_.elementBackgrounds && hero) ShowBg(hero->relation);
    if (member_.heroArt && hero) {
        // The skeleton is unfrozen in the callback handed to SetData, not straight after the call.
        if (auto* body = Bind<HeroDisplayHandlePool>("HeroBodyMask/GPos/HeroBodyPos/Image_Body"))
            body->SetData(hero, [body] { body->SetSkeletonFreeze(false); });
        if (auto* pos = Bind("HeroBodyMask/GPos/HeroBodyPos")) {
            pos->transform().SetLocalScale({row.bgHumanScaleX, row.bgHumanScaleY, row.bgHumanScaleY});
            // An anchored position exists only on a RectTransform, so a plain transform takes the
            // scale and keeps its place.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&pos->transform())) rect->SetAnchoredPosition({row.bgHumanPosX, row.bgHumanPosY});
        }
    }
}

// Exactly one background shows for a relation from 1 to 5; any other value hides all five.
void Window_GiftFrame::ShowBg(int relation) {
    for (int e = 1; e <= 5; ++e) hero_view::Show(Bind(kBackgrounds[static_cast<std::size_t>(e - 1)]), e == relation);
}

void Window_GiftFrame::OnOpen() {
    DialogWindow::OnOpen();
    const msg::DGiftInfo* held = GiftModel::Instance().GetGift(mParam.giftId);
    // A copy is kept for the count-down, and it is cleared when the pack is not held, so no record
    // of an earlier pack stays behind.
    giftInfo = held ? std::optional<msg::DGiftInfo>(*held) : std::nullopt;
    if (member_.stock != Stock::None && giftInfo && confSell) {
        auto* stock = Bind<engine::Text>(member_.stockPath);
        SetText(stock, LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001",
                                                                    confSell->Stock(giftInfo->buyedamount())));
        if (stock && member_.stock == Stock::Red) stock->set_color(UIColor::red2);
    }
    // The scrolling list is filled before the count-down, the other layouts after the price.
    if (member_.rewards == Rewards::List) ShowRewardList();
    // A pack past its end closes the pop-up as its opening completes.
    if (!UpdateTxt()) return;
    SetPriceText();
    SetAward();
    // Listening begins last, so a pop-up that has just closed itself for lack of time does not get
    // this far.
    Listen(false);
}

bool Window_GiftFrame::UpdateTxt() {
    // No value means the time is up, or that there is none to show, and the pop-up closes itself.
    // Callers must stop when this returns false, as OnOpen does.
    const auto left = SecondsLeft(mParam.giftId, GiftCountDown::Frame(), giftInfo);
    if (!left) {
        CloseUI();
        return false;
    }
    SetText(Bind<engine::Text>(member_.timePath), TimeHelper::ToTimeText4(*left));
    return true;
}

void Window_GiftFrame::OnTick() {
    // Due limits the work to certain frames. The result can be ignored here because nothing
    // follows the update.
    if (GiftCountDown::Frame().Due(engine::Time::frameCount())) UpdateTxt();
}

void Window_GiftFrame::SetPriceText() {
    if (!confSell) return;
    // Without a shop item the button keeps the price text it had.
    if (const auto item = ShopModel::Instance().GetShopGemsItem(confSell->sn)) SetText(Bind<engine::Text>("GameButton_Ok/price"), item->uiPrice);
}

void Window_GiftFrame::SetAward() {
    // The hero rows were filled in OnData and the scrolling list in ShowRewardList, so neither is
    // drawn again here.
    if (!confSell || rows_ || member_.rewards == Rewards::List) return;
    const auto drop = GiftModel::Instance().GetGiftDrop(mParam.giftId);
    if (!drop) return;
    if (!confSell->itemDesc.empty())
        SetText(Bind<engine::Text>("diamond/text"), LanguageManager::Instance().GetLanguageText(confSell->itemDesc.front(), drop->diamond()));
    switch (member_.rewards) {
        case Rewards::FourCells: return fillCells(GiftRewards::FrameCells(*drop, 4));
        case Rewards::ThreeBonusCells: return fillCells(GiftRewards::BonusCells(*drop, 3));
        // The line of text set above is the whole reward display for GemLine. The other three
        // kinds have already left at the top of the method.
        case Rewards::GemLine:
        case Rewards::HeroRows:
        case Rewards::HeroTrainRows:
        case Rewards::List: return;
    }
}

void Window_GiftFrame::ShowRewardList() {
    // A pack without a record shows an empty list, never the rewards of the pack shown before.
    const auto drop = confSell ? GiftModel::Instance().GetGiftDrop(mParam.giftId) : std::nullopt;
    // The list must be replaced before the count is set, because SetItemByIndex reads rewardList
    // when a row is asked for.
    rewardList = drop ? GiftRewards::ListRewards(*drop) : std::vector<GiftRewards::Cell>{};
    rewardListView.SetListItemCount(static_cast<int>(rewardList.size()), true);
    // Puts the scroll back to its start, so a reopened pop-up does not keep the last position.
    if (auto* scroll = Bind<engine::ScrollRect>(kList)) scroll->set_horizontalNormalizedPosition(0);
}

engine::SceneObject* Window_GiftFrame::SetItemByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(rewardList.size())) return nullptr;
    engine::SceneObject* row = rewardListView.NewListViewItem(kListRow);
    if (!row) return nullptr;
    // The copy of the hidden template starts hidden, and its cell finds its pictures only once
    // it is shown: filled before that, it would draw its bare box.
    row->SetActive(true);
    const GiftRewards::Cell& reward = rewardList[static_cast<std::size_t>(index)];
    if (auto* item = row->GetComponent<HeroAscendedGiftAwardItem>()) item->SetData(reward.type, reward.id, reward.num);
    return row;
}

void Window_GiftFrame::fillCells(const std::vector<std::optional<GiftRewards::Cell>>& cells) {
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < awardItemList.size() && i < cells.size(); ++i) {
        AwardItemScript1* item = awardItemList[i];
        if (!item) continue;
        // An empty entry hides its cell: with three cells and the third entry empty, Item1 and
        // Item2 are filled and Item3 disappears.
        if (!cells[i]) {
            item->Hide();
            continue;
        }
        // The cells are reused between openings, so one hidden for a smaller pack has to be shown
        // again.
        item->Show();
        item->SetData(cells[i]->type, cells[i]->id, cells[i]->num, 0, 1.0f, 1);
    }
}

void Window_GiftFrame::PayEvent() {
    if (confSell) BuyWithMoney(*confSell, true);
}

void Window_GiftFrame::CloseUI() {
    // Two of the members name a queue kind; the rest leave the queue alone.
    if (member_.dropsQueued) MessageQueueManager::Instance().RemoveMessage(*member_.dropsQueued);
    WindowMemoryManager::HideWindow(member_.id);
}

void Window_GiftFrame::OnClose() {
    // Reported here and not in CloseUI, using the row that OnData loaded; a pop-up without a row
    // reports nothing.
    if (confSell) ReportClose(confSell->sn);
    GiftPopup::OnClose();
}
