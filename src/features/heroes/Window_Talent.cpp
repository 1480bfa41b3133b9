/*
 * Drives two windows: one draws a hero's talent tree, the other prices a reset of it and asks the
 * server for that reset. Both take their parameter in OnData and draw from it in OnOpen, so OnData
 * must come first. The tree window hands the reset window the hero's id, a copy of its talents and
 * its own parameter. The reset window changes no hero or player data itself; it only sends a
 * request. The tree window redraws when the talent refresh notification arrives, and its resource
 * bar alone on a token refresh.
 */
#include "features/heroes/Window_Talent.h"

#include <limits>
#include <string>

#include "config/tables/ConfClass.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "features/heroes/HeroExchange.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/NumHelper.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/TalentModel.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/ZiShiYingHuaFeiButton.h"

namespace {
using hero_view::kConfirmDialog;
constexpr int kShop = 2301;
// These values go out as the request's resettype, so they have to match what the server reads
// there.
constexpr std::int32_t kResetWithItem = 1, kResetWithGems = 2;

using hero_view::Held;

// Drops z and adds the offset in world units. A null object counts as the default position, so a
// missing button moves the tip but does not crash.
engine::Vector2 WorldOf(engine::SceneObject* o, engine::Vector2 offset) {
    const engine::Vector3 p = o ? o->transform().position() : engine::Vector3{};
    return {p.x + offset.x, p.y + offset.y};
}
}  // namespace

// ---- Window_Talent ----

void Window_Talent::OnInit() {
    // Built once with the window and kept across openings. OnOpen and RefreshShow pass it the hero
    // each time.
    treeLogic_ = std::make_unique<TalentTreeLogic>(Bind("ScrollView/Viewport/Content"));
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { OnCloseUI(); });
    OnClick(Bind<GameButton>("Rect_Top/ResourceGroup/GameButton_Gem"), [this] {
        tip(Bind("Rect_Top/ResourceGroup/GameButton_Gem"), "ui_tips_title_Gems", Text("ui_tips_content_Gems"), {-0.7f, -0.7f});
    });
    OnClick(Bind<GameButton>("Rect_Top/ResourceGroup/GameButton_Food"), [this] {
        // The cap is read at the tap, not when the window is built, so the tip shows the limit as
        // it stands now.
        const std::string cap = NumHelper::ToNumberString(PlayerModel::Instance().Max_Food());
        tip(Bind("Rect_Top/ResourceGroup/GameButton_Food"), "ui_tips_title_Food",
            LanguageManager::Instance().GetLanguageText("ui_tips_content_Food", cap), {0.7f, -0.7f});
    });
    OnClick(Bind<GameButton>("Rect_Top/ResourceGroup/GameButton_Mineral"), [this] {
        const std::string cap = NumHelper::ToNumberString(PlayerModel::Instance().Max_Mineral());
        tip(Bind("Rect_Top/ResourceGroup/GameButton_Mineral"), "ui_tips_title_Iron",
            LanguageManager::Instance().GetLanguageText("ui_tips_content_Iron", cap), {0, -0.7f});
    });
    OnClick(Bind<GameButton>("Rect_Info/GameButton_TalentItem"),
            [this] { TipManager::Instance().ShowTalentItemTip(WorldOf(Bind("Rect_Info/GameButton_TalentItem"), {-1, -0.2f})); });
    OnClick(Bind<GameButton>("Rect_Info/GameButton_Reset"), [this] { ClickReset(); });
    OnClick(Bind<GameButton>("Rect_Info/HeroItem"), [this] { ClickHeroItem(); });
}

void Window_Talent::tip(engine::SceneObject* button, const char* title, const std::string& text, engine::Vector2 offset) {
    TipManager::Instance().ShowCommonTip(Text(title), text, WorldOf(button, offset), 0.5f);
}

void Window_Talent::OnData() { ReadParam(param_); }

void Window_Talent::OnOpen() {
    DialogWindow::OnOpen();
    fillCard();
    if (treeLogic_) treeLogic_->OnOpen(param_.heroData);
    SetInfo();
    refreshUI();
    auto& bus = NotificationManager::Instance();
    // Added after the first draw and taken off in OnClose. Both calls must name the same member
    // delegates, or a closed window would go on being redrawn.
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onRefreshToken_);
    bus.Add("ApplicationCMD_TalentWindowRefresh", onTalentRefresh_);
}

void Window_Talent::OnClose() {
    DialogWindow::OnClose();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onRefreshToken_);
    bus.Remove("ApplicationCMD_TalentWindowRefresh", onTalentRefresh_);
    if (treeLogic_) treeLogic_->OnClose();
}

void Window_Talent::fillCard() {
    engine::SceneObject* card = Bind("Rect_Info/HeroItem");
    if (!card) return;
    // The row component is added only when the card lacks one, so reopening or refreshing refills
    // the same row instead of stacking a second one.
    auto* row = card->GetComponent<HeroItem_New>();
    if (!row) row = card->AddComponent<HeroItem_New>();
    row->IniUI(param_.heroData, OpenHeroInfoType::None, false, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
}

// Without a hero or its class, the icon and texts keep what they last showed, but the reset button
// is still set, and goes disabled. With a hero, the button is enabled from the first learned
// talent on. The count of held talent items is read anew on each call.
void Window_Talent::SetInfo() {
    const auto& hero = param_.heroData;
    if (hero && hero->ConfClass) {
        const ConfClass& cls = *hero->ConfClass;
        hero_view::SetIcon(Bind("Rect_Info/TalentIcon"), IconType::Talent, std::string(cls.icon));
        SetText(Bind<engine::Text>("Rect_Info/Text_Name"), Text(cls.name));
        SetText(Bind<engine::Text>("Rect_Info/Text_Name/Image/Text_Name2"), Text(cls.name));
        SetText(Bind<engine::Text>("Rect_Info/Text_Desc"), Text(cls.description));
        if (const auto& item = ConfItem::Get(cls.classItemId)) {
            hero_view::SetIcon(Bind("Rect_Info/GameButton_TalentItem/ItemIcon"), IconType::Item, std::string(item->icon));
            SetText(Bind<engine::Text>("Rect_Info/GameButton_TalentItem/Text_Num"), NumHelper::ToNumberString(Held(cls.classItemId)));
        }
    }
    if (auto* reset = Bind<GameButton>("Rect_Info/GameButton_Reset"))
        reset->SetButtonEnable(hero && hero->Dhero.talents_size() > 0);
}

// Reads only the player's balances, never the hero, which is why it can serve as the token
// callback by itself. The talent item count is not part of it; SetInfo draws that.
void Window_Talent::refreshUI() {
    const PlayerModel& p = PlayerModel::Instance();
    hero_view::SetIcon(Bind("Rect_Top/ResourceGroup/GameButton_Gem/Image_Gem"), IconType::Token, "icon_resource_gem");
    SetText(Bind<engine::Text>("Rect_Top/ResourceGroup/GameButton_Gem/Text_GemNum"), std::to_string(p.Gem));
    hero_view::SetIcon(Bind("Rect_Top/ResourceGroup/GameButton_Food/Image_FoodIcon"), IconType::Token, "icon_resource_food");
    SetText(Bind<engine::Text>("Rect_Top/ResourceGroup/GameButton_Food/Text_FoodNums"), p.GetTokText("Food"));
    hero_view::SetIcon(Bind("Rect_Top/ResourceGroup/GameButton_Mineral/Image_MineralIcon"), IconType::Token, "icon_resource_iron");
    SetText(Bind<engine::Text>("Rect_Top/ResourceGroup/GameButton_Mineral/Text_MineralNums"), p.GetTokText("Mineral"));
    // A cap of zero or less gives an empty bar instead of a division by zero. 250 of 1000 gives
    // 0.25; a stock above its cap gives more than 1, as 1200 of 1000 gives 1.2, and is handed to
    // the slider unclamped.
    const auto share = [](std::int64_t have, std::int64_t cap) { return cap > 0 ? static_cast<float>(have) / cap : 0.0f; };
    if (auto* s = Bind<engine::Slider>("Rect_Top/ResourceGroup/GameButton_Food/Slider_SliderFood")) s->set_value(share(p.Food, p.Max_Food()));
    if (auto* s = Bind<engine::Slider>("Rect_Top/ResourceGroup/GameButton_Mineral/Slider_SliderMineral"))
        s->set_value(share(p.Mineral, p.Max_Mineral()));
}

void Window_Talent::RefreshShow() {
    // The model may hold a newer object for the same hero, so it is looked up again by ID. If the
    // lookup finds nothing, the old object stays. This has to come first, because the card, the
    // tree and the info below all draw from param_.
    if (param_.heroData)
        if (auto fresh = HeroModel::Instance().KeyChaData(param_.heroData->ID)) param_.heroData = fresh;
    fillCard();
    if (treeLogic_) treeLogic_->RefreshShow(param_.heroData);
    SetInfo();
    refreshUI();
}

void Window_Talent::ClickHeroItem() {
    WindowParams::HeroInfo info;
    info.HeroData = param_.heroData;
    info.OpenHeroInfoType = OpenHeroInfoType::None;
    UITwoManager::ShowWindow(HeroInfoId, std::any(std::move(info)));
}

void Window_Talent::ClickReset() {
    if (!param_.heroData) return;
    WindowParams::TalentReset reset;
    reset.heroId = param_.heroData->ID;
    // Copied by value, so the reset window works out its price from the talents as they stood at
    // the tap, even if the hero changes while it is open.
    reset.talentGrids.assign(param_.heroData->Dhero.talents().begin(), param_.heroData->Dhero.talents().end());
    // Carried along only so that GotoShop can name the talent window, with this parameter, as the
    // one to come back to.
    reset.talentParam = param_;
    UITwoManager::ShowWindow(ResetId, std::any(std::move(reset)));
    if (treeLogic_) treeLogic_->HideEffect();
}

// The memory brings the hero list back; a tree opened from a hero's page leads back to that page
// over it, not to the list alone.
void Window_Talent::OnCloseUI() {
    // Copied out before the hide, so the page shown afterwards does not depend on what closing
    // does to param_.
    std::optional<WindowParams::HeroInfo> page = param_.heroPage;
    WindowMemoryManager::HideWindow(Id);
    if (page) UITwoManager::ShowWindow(HeroInfoId, std::any(std::move(*page)));
}

// ---- Window_TalentReset ----

void Window_TalentReset::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // The constants are read once a run, when the window is first built.
    price_ = TalentResetPrice::Read();
    // The item price is the same for every hero, so its label is set once here. The gem price
    // depends on the hero's talents and is set at each opening.
    SetText(Bind<engine::Text>("Image_Bg2/GameButton_ItemReset/Text_TokenNum"), std::to_string(price_.costItemNum));
    // A price item the tables do not know has no icon to show: hide the slot rather than leave it blank.
    const auto& item = ConfItem::Get(price_.costItemId);
    engine::SceneObject* itemIcon = Bind("Image_Bg2/GameButton_ItemReset/Image_Icon");
    hero_view::Show(itemIcon, item != nullptr);
    if (item) hero_view::SetIcon(itemIcon, IconType::Item, std::string(item->icon));
    hero_view::SetIcon(Bind("GameButton_Reset/Image_Gem"), IconType::Token, "icon_resource_gem");
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { ClickClose(); });
    OnClick(Bind<GameButton>("GameButton_Cancle"), [this] { ClickClose(); });
    OnClick(Bind<GameButton>("GameButton_Reset"), [this] { ClickGemReset(); });
    OnClick(Bind<GameButton>("Image_Bg2/GameButton_ItemReset"), [this] { ClickItemReset(); });
}

void Window_TalentReset::OnData() { ReadParam(param_); }

void Window_TalentReset::OnOpen() {
    DialogWindow::OnOpen();
    // The order matters: the amount given back is what the gem price is worked out from. The
    // results are kept in members because the taps compare and pay against them.
    givenBack_ = price_.GivenBack(param_.talentGrids);
    costGemNum_ = price_.GemCost(givenBack_);
    // Counted once per opening; ClickItemReset compares with this number, while the gem balance is
    // read again at the tap.
    haveItemNum_ = Held(price_.costItemId);
    SetText(Bind<engine::Text>("Image_Bg1/Text_Info"), LanguageManager::Instance().GetLanguageText("UI_Window_reset_desc", givenBack_));
    if (auto* cost = Bind<engine::Text>("GameButton_Reset/Text_TokenNum"))
        cost->set_color(PriceColor(PlayerModel::Instance().Gem >= costGemNum_));
    // The custom button writes its caption and price together. Where that component is absent, the
    // price goes straight into the text.
    if (auto* button = Bind<ZiShiYingHuaFeiButton>("GameButton_Reset"))
        button->Init(Text("UI_Window_talentgrid_reset_btn"), std::to_string(costGemNum_));
    else
        SetText(Bind<engine::Text>("GameButton_Reset/Text_TokenNum"), std::to_string(costGemNum_));
    SetText(Bind<engine::Text>("Image_Bg2/Rect_HaveItem/Text_Num"), std::to_string(haveItemNum_));
}

void Window_TalentReset::ClickGemReset() {
    // The same comparison colours the price in OnOpen. Holding exactly the price is enough: 120
    // gems pay a cost of 120, while 119 lead to the dialog.
    if (PlayerModel::Instance().Gem >= costGemNum_) {
        Reset(kResetWithGems);
        return;
    }
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = Text("UI_Window_TwiceNotarize_12");
    dialog.InfoID = Text("UI_Window_TwiceNotarize_13");
    // The callback holds a bare this, so the reset window has to exist for as long as the dialog
    // can still be confirmed.
    dialog.OK = [this] { GotoShop(); };
    dialog.OKID = "insufficient_gems_panel_btn_001";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(kConfirmDialog, std::any(std::move(dialog)));
}

void Window_TalentReset::GotoShop() {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    // Names the talent window and its parameter as the origin, not this reset window, so the way
    // back from the shop leads to the tree.
    WindowMemoryManager::ShowWindow(Window_Talent::Id, param_.talentParam, kShop, std::any(std::move(shop)));
}

void Window_TalentReset::ClickItemReset() {
    // With a price of 3, holding 2 shows the shortage notice and sends nothing; holding 3 goes on
    // to the request.
    if (haveItemNum_ < price_.costItemNum) {
        HeroExchange::ShowItemsShort();
        return;
    }
    Reset(kResetWithItem);
}

// Both ways of paying end here, after their own balance check. If TalentCloseTip returns true,
// nothing is sent. No gems or items are deducted on this side, and the window is not closed here.
void Window_TalentReset::Reset(std::int32_t type) {
    if (TalentModel::Instance().TalentCloseTip()) return;
    msg::CSResetHeroTalent request;
    request.set_heroid(param_.heroId);
    request.set_resettype(type);
    Functions::Net::Send(request, true);
}

void Window_TalentReset::ClickClose() { UITwoManager::HideWindow(Id); }
