/*
 * Lists the avatar offers and takes a purchase from the tap to the server request. The window
 * keeps no offers of its own: its list asks row() for each line, which reads GiftModel and fills
 * either the featured cell or a row of four regular cells. Cells keep a copy of their offer,
 * because list items are reused. A purchase passes through the gem-cost confirmation and a gem
 * check before the request is sent, and the two server notifications hooked in OnOpen redraw the
 * list. Count-down texts are refreshed every tenth frame by the scripts on the items.
 */
#include "features/shop/Window_BuyHeadScript.h"

#include <any>

#include "config/tables/ConfHeadPhoto.h"
#include "engine/Time.h"
#include "features/gifts/GiftModel.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/ShopRows.h"
#include "features/FeatureText.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/shop.pb.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShaderManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr int kGemConfirm = 1118;

// No parameter is passed because the window's OnData reads the offers from GiftModel again, so it
// comes back with current data.
void Reopen() { UITwoManager::ShowWindow(Window_BuyHeadScript::Id); }

void ShowTime(engine::SceneObject& row, const msg::DAvatarGiftInfo& offer) {
    shop_view::SetTextOf(row, "Text_Time", TimeHelper::ToTimeText4(AvatarOfferSecondsLeft(offer)));
}

}  // namespace

// The offer's end is divided by 1000 to bring it to the scale of the player clock, dropping the
// remainder: an end of 1000999 at clock 940 gives 1000 - 940 = 60. After the end the result is
// negative.
std::int64_t AvatarOfferSecondsLeft(const msg::DAvatarGiftInfo& offer) {
    return offer.timeend() / 1000 - PlayerInfoModel::Instance().CurrentTimestamp64();
}

// ---- cells

void BuyHeadItemScript::bindOnce() {
    // SetData runs again whenever the list reuses the cell. Without this guard each run would add
    // another pair of listeners, and one tap would then call OnBuy several times.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject& cell = gameObject();
    if (engine::SceneObject* look = shop_view::Part(cell, "GameButton_Look"))
        if (auto* b = look->GetComponent<GameButton>())
            b->onEnableClick().AddListener(engine::UIEvent<>::Handler([this, look] {
                // The handlers read the cell's members at the time of the tap, so one binding
                // serves whatever offer the cell holds by then.
                if (!has_) return;
                const engine::Vector3 p = look->transform().position();
                TipManager::Instance().HeadItemTips(info_.goodssn(), {p.x, p.y});
            }));
    if (engine::SceneObject* buy = shop_view::Part(cell, "GameButton_Buy"))
        if (auto* b = buy->GetComponent<GameButton>()) b->onEnableClick().AddListener(engine::UIEvent<>::Handler([this] { OnBuy(); }));
}

void BuyHeadItemScript::Init() { shop_view::ShowRow(gameObject(), false); }

void BuyHeadItemScript::SetData(const msg::DAvatarGiftInfo* info) {
    bindOnce();
    // A null offer only clears this flag; the old record stays in info_. Code that reads info_ on
    // a tap or a tick therefore has to test has_ first.
    has_ = info != nullptr;
    if (!info) return;
    info_ = *info;
    // Drawn before it is shown, so a reused cell does not appear with the picture of its former
    // offer.
    UpdateView();
    shop_view::ShowRow(gameObject(), true);
}

void BuyHeadItemScript::UpdateView() {
    engine::SceneObject& cell = gameObject();
    // A reused cell may still show the images of another kind, so all four are hidden and the
    // branches below turn on just their own: both backgrounds for type 1, the first background and
    // the icon for type 2, the pin for type 3. Another type shows no image and an empty kind text.
    for (const char* name : {"Image_HeadBg1", "Image_HeadBg2", "Image_HeadIcon", "Image_Pin"})
        hero_view::Show(shop_view::Part(cell, name), false);
    if (const auto& photo = ConfHeadPhoto::Get(info_.goodssn())) {
        std::string kind;
        if (photo->type == 1) {
            hero_view::Show(shop_view::Part(cell, "Image_HeadBg1"), true);
            hero_view::Show(shop_view::Part(cell, "Image_HeadBg2"), true);
            DialogServices::SetIcon(shop_view::Part(cell, "Image_HeadBg2"), IconType::HeadBgIcon, photo->image);
            kind = "avater_type_background_001";
        } else if (photo->type == 2) {
            hero_view::Show(shop_view::Part(cell, "Image_HeadBg1"), true);
            hero_view::Show(shop_view::Part(cell, "Image_HeadIcon"), true);
            DialogServices::SetIcon(shop_view::Part(cell, "Image_HeadIcon"), IconType::HeroPhoto, photo->image);
            kind = "avater_type_avatar_001";
        } else if (photo->type == 3) {
            hero_view::Show(shop_view::Part(cell, "Image_Pin"), true);
            DialogServices::SetIcon(shop_view::Part(cell, "Image_Pin"), IconType::HeadPinIcon, photo->image);
            kind = "avater_type_pin_001";
        }
        shop_view::SetTextOf(cell, "Text_Name", feature_text::Lang(photo->name));
        shop_view::SetTextOf(cell, "Text_Type", kind.empty() ? std::string() : feature_text::Lang(kind));
    }
    // An offer of stall 1 gets the fixed title; the others are numbered one below their location,
    // so location 3 is titled with 2. The value is widened before the subtraction so that it
    // cannot overflow.
    shop_view::SetTextOf(cell, "Text_Title", info_.stall() == 1 ? feature_text::Lang("avater_shop_title_001")
                                                                : shop_view::KeyWith("avater_shop_title_002", std::to_string(std::int64_t{info_.location()} - 1)));
    // Ownership is asked for on every redraw, and each branch sets both states. The button, its
    // grey effect, the price block and the owned text must be switched back as well as on, since
    // the cell may next hold an offer that is not owned.
    const bool owned = PlayerAvatarModel::Instance().IsAcatarOwned(info_.goodssn());
    if (engine::SceneObject* buy = shop_view::Part(cell, "GameButton_Buy")) {
        if (auto* b = buy->GetComponent<GameButton>()) b->SetButtonEnable(!owned);
        Framework::Manager::ShaderManager::SetEffect(&buy->transform(), owned ? Framework::Manager::ShaderType::ImageGray
                                                                               : Framework::Manager::ShaderType::None);
    }
    hero_view::Show(shop_view::Part(cell, "Rect_BuyRoot"), !owned);
    hero_view::Show(shop_view::Part(cell, "Text_Owned"), owned);
    shop_view::SetTextOf(cell, "Text_Price", std::to_string(info_.price()));
}

void BuyHeadItemScript::OnBuy() {
    if (!has_) return;
    // The confirmation outlives this call, and the list may give the cell another offer meanwhile.
    // The callbacks hold this copy and not the cell, so the player pays for the offer that was
    // tapped.
    const msg::DAvatarGiftInfo offer = info_;
    Window_TwiceTokenConfirmScript::Param confirm;
    confirm.NeedGemNum = offer.price();
    confirm.Action_Close = [] { Reopen(); };
    confirm.Action_Confirm = [offer] {
        // The gems are compared when the player confirms, not when the dialog opens, so gems
        // gained or spent in between count. A balance equal to the price is enough.
        if (PlayerModel::Instance().Gem >= offer.price()) {
            // Nothing is marked as owned here. The shop is opened again and the request sent; the
            // cell changes when a server update makes the window refresh.
            Reopen();
            msg::CSBuyAvatarGift request;
            request.set_sn(offer.sn());
            Functions::Net::Send(request, true);
            return;
        }
        // The first callback leads on to the shop's gem tab, the second returns to the avatar
        // shop. Both hide the question themselves before opening the next window.
        UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(Window_TwiceNotarizeScript::NotEnoughGems(
                                               [] {
                                                   UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
                                                   UITwoManager::ShowWindow(WindowType::Window_Shop, std::any(Window_ShopScriptParam{OpenShopType::Gems, {}, {}}));
                                               },
                                               [] {
                                                   UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
                                                   Reopen();
                                               })));
    };
    UITwoManager::ShowWindow(kGemConfirm, std::any(std::move(confirm)));
}

void BuyHeadItemScript1::Update() {
    // The featured cell carries its own time text, while regular cells have none of their own and
    // rely on the one of their row.
    if (has_ && engine::Time::frameCount() % 10 == 0) ShowTime(gameObject(), info_);
}

// ---- a row of regular offers

BuyHeadItemScript2* BuyHeadItemsScript::Cell(int index) const {
    // Children are named from 1 while the index starts at 0, so index 0 is Cell1 and index 3 is
    // Cell4. The script is added on first use and found again later; a missing child gives null,
    // which callers must test.
    engine::SceneObject* cell = shop_view::Part(gameObject(), "Cell" + std::to_string(index + 1));
    if (!cell) return nullptr;
    if (auto* script = cell->GetComponent<BuyHeadItemScript2>()) return script;
    return cell->AddComponent<BuyHeadItemScript2>();
}

void BuyHeadItemsScript::Fill(int row, const std::vector<msg::DAvatarGiftInfo>& offers, const msg::DAvatarGiftInfo& countdown) {
    // All four cells are hidden first, so those past the last offer stay hidden when a row is
    // reused with fewer offers.
    for (int k = 0; k < Cells; ++k)
        if (BuyHeadItemScript2* cell = Cell(k)) cell->Init();
    // Copied, because Update goes on reading it after the caller's reference may be gone.
    countdown_ = countdown;
    ShowTime(gameObject(), countdown_);
    // Regular rows hold the stall-2 offers only: a featured offer is not shown twice.
    std::vector<const msg::DAvatarGiftInfo*> regular;
    for (const auto& offer : offers)
        if (offer.stall() == 2) regular.push_back(&offer);
    for (int k = 0; k < Cells; ++k) {
        // Rows count from 1 here, since row 0 of the list is the featured one. With 6 regular
        // offers, row 2 asks for indices 4 to 7: 4 and 5 are filled, 6 and 7 are out of range and
        // skipped. A row of 0 would give a negative number that the cast turns into a huge one.
        const std::size_t index = static_cast<std::size_t>((row - 1) * Cells + k);
        if (index < regular.size())
            if (BuyHeadItemScript2* cell = Cell(k)) cell->SetData(regular[index]);
    }
}

void BuyHeadItemsScript::Update() {
    if (engine::Time::frameCount() % 10 == 0) ShowTime(gameObject(), countdown_);
}

// ---- the window

int Window_BuyHeadScript::RowCount(int offers) {
    if (offers <= 0) return 0;
    // One offer is taken as the featured one and the rest are divided by four, rounding up: 1
    // offer gives 1 row, 5 give 1 + 7 / 4 = 2, and 6 give 1 + 8 / 4 = 3.
    return 1 + (offers - 1 + CellsPerRow - 1) / CellsPerRow;
}

void Window_BuyHeadScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Title/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("ModalBlocker"), [this] { Close(); });
    // The list starts with no items; Refresh sets the real count once the window gets its data.
    list_.InitListView(Bind("Scroll View"), [this](LoopListView& view, int index) { return row(view, index); }, 0);
}

void Window_BuyHeadScript::OnData() { Refresh(); }

void Window_BuyHeadScript::OnOpen() {
    DialogWindow::OnOpen();
    auto& bus = NotificationManager::Instance();
    // Offers and ownership arrive in separate messages, and both lead to the same Refresh. The
    // callback is a member, so OnClose removes the one that was added here.
    bus.Add("ApplicationCMD_SCAvatarGiftUpdate", onAvatars_);
    bus.Add("ApplicationCMD_SCHumanRecordUpdate", onAvatars_);
    DataCollectionManager::Instance().EnterPayDataCollection(50500, "", "");
}

void Window_BuyHeadScript::OnClose() {
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_SCAvatarGiftUpdate", onAvatars_);
    bus.Remove("ApplicationCMD_SCHumanRecordUpdate", onAvatars_);
    DialogWindow::OnClose();
}

void Window_BuyHeadScript::Refresh() {
    list_.SetListItemCount(RowCount(static_cast<int>(GiftModel::Instance().AvatarGiftInfos().size())));
    // A purchase can change ownership while the number of offers stays the same, so the visible
    // rows are redrawn as well as counted.
    list_.RefreshAllShownItem();
}

// The featured row shows the first stall-1 offer itself, wherever the location order puts it.
engine::SceneObject* Window_BuyHeadScript::row(LoopListView& view, int index) {
    const GiftModel& gifts = GiftModel::Instance();
    const auto& offers = gifts.AvatarGiftInfos();
    if (index == 0) {
        if (!gifts.AvatarGiftInfo1() || offers.empty()) return nullptr;
        engine::SceneObject* item = view.NewListViewItem("Item1");
        engine::SceneObject* cell = item ? shop_view::Part(*item, "Cell") : nullptr;
        if (!cell) return item;
        auto* script = cell->GetComponent<BuyHeadItemScript1>();
        // Items come back from the list with their script attached, so it is added only the first
        // time; adding it again would leave two scripts on one cell.
        if (!script) script = cell->AddComponent<BuyHeadItemScript1>();
        script->SetData(gifts.AvatarGiftInfo1());
        // SetData does not write the time, and Update waits for a tenth frame, so the text is set
        // here to keep a reused item from showing an old count-down.
        ShowTime(*cell, *gifts.AvatarGiftInfo1());
        return item;
    }
    if (index < 0 || !gifts.AvatarGiftInfo2()) return nullptr;
    engine::SceneObject* item = view.NewListViewItem("Item2");
    if (!item) return nullptr;
    auto* rowScript = item->GetComponent<BuyHeadItemsScript>();
    if (!rowScript) rowScript = item->AddComponent<BuyHeadItemsScript>();
    // The list index serves directly as the row number: index 1 is the first regular row and shows
    // regular offers 0 to 3. Every regular row gets the same count-down offer.
    rowScript->Fill(index, offers, *gifts.AvatarGiftInfo2());
    return item;
}
