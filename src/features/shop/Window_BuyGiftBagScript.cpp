/*
 * Draws one diamond gift bag in a window and, in GiftBagButton, a small version of it on the main
 * screen. The window takes its bag and config rows in OnData, fills its views in OnOpen and then
 * rechecks the time left through the run timer until OnClose unhooks it. The button has no
 * parameter: it reads the pushed bag from ShopGiftModel when it starts, is enabled or is notified,
 * and hides when there is nothing to show. Both count down with Remaining and draw through
 * shop_view::DrawBag. Buying goes out through ShopGiftModel, or leads to the shop's gem tab when
 * the gems fall short.
 */
#include "features/shop/Window_BuyGiftBagScript.h"

#include <any>
#include <cmath>

#include "config/rules/RuleMath.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/RewardView.h"
#include "features/shop/ShopGiftModel.h"
#include "features/viewparts/ShopRows.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "engine/LayoutGroup.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr const char* kSlots = "Rect_Rewards/Scroll View/Viewport/Content";

// EndTime is on the same scale as the player clock, so it is subtracted without conversion; it is
// widened first so that the subtraction is done in 64 bits. The result goes negative once the bag
// has ended: an end of 1000 at clock 940 gives 60, at clock 1010 it gives -10. Callers therefore
// test for greater than zero, not for zero.
std::int64_t Remaining(const DiamondGiftBagInfo& bag) {
    return static_cast<std::int64_t>(bag.EndTime) - PlayerInfoModel::Instance().CurrentTimestamp64();
}

void OpenShop(OpenShopType type) { UITwoManager::ShowWindow(WindowType::Window_Shop, std::any(Window_ShopScriptParam{type, {}, {}})); }

}  // namespace

// ---- the window

Window_BuyGiftBagScript::Grid Window_BuyGiftBagScript::GridFor(int slots) {
    // Half the slots, rounded up, is the width two rows need. 9 slots give 4.5, so 5 columns at
    // the tighter spacing of 40; 8 slots give exactly 4 and fall through to the fixed four columns
    // at 74, as do all smaller counts, zero included.
    const int columns = static_cast<int>(std::ceil(slots * 0.5));
    if (columns > 4) return {columns, 40, 60};
    return {4, 74, 60};
}

void Window_BuyGiftBagScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("ModalBlocker"), [this] { Close(); });
    OnClick(Bind<GameButton>("GameButton_Help"), [this] { OnHelpClick(); });
    OnClick(Bind<GameButton>("GameButton_Buy"), [this] { OnBuyClick(); });
}

void Window_BuyGiftBagScript::OnData() {
    Param param;
    ReadParam(param);
    m_DiamondGiftBagInfo = param.DiamondGiftBagInfo;
    // Both rows become null together with the bag, so the later null checks cannot meet a row left
    // over from a bag shown earlier.
    m_ConfGiftBag = m_DiamondGiftBagInfo ? m_DiamondGiftBagInfo->ConfGiftBag() : nullptr;
    m_ConfGiftDrop = m_DiamondGiftBagInfo ? m_DiamondGiftBagInfo->ConfGiftDrop() : nullptr;
    m_IsEnd = false;
    // SetAwardItems only appends to this text, so it has to start empty for every new bag or the
    // tip would also list the chances of the previous one.
    m_DropTipText1.clear();
    if (m_DiamondGiftBagInfo)
        DataCollectionManager::Instance().EnterPayDataCollection(50401, std::to_string(m_DiamondGiftBagInfo->Id), "");
}

void Window_BuyGiftBagScript::OnOpen() {
    DialogWindow::OnOpen();
    // The delegate is a member so that OnClose can take off the same one that was added here. The
    // timer may be absent, which is why both sides test it.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(frame_);
    UpdateView();
}

void Window_BuyGiftBagScript::OnClose() {
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(frame_);
    DialogWindow::OnClose();
}

// Both rows are needed to show a bag; a bag without its drop row shows its name and time only.
void Window_BuyGiftBagScript::UpdateView() {
    if (!m_DiamondGiftBagInfo || !m_ConfGiftBag) return;
    const ::ConfGiftBag& bag = *m_ConfGiftBag;
    shop_view::DrawBag({Bind<engine::Text>("Rect_Content/Text"), Bind("Rect_Content/Item/Icon"), Bind("Rect_Content/Item/Model"),
                        {Bind("Rect_Content/Item/Stars/Item1"), Bind("Rect_Content/Item/Stars/Item2"),
                         Bind("Rect_Content/Item/Stars/Item3")}},
                       bag, *m_DiamondGiftBagInfo);
    // For a bag that has already ended this schedules the close, and the rest of the window is
    // still filled in before the close runs.
    SetEndTime();
    SetAwardItems();
    SetText(Bind<engine::Text>("GameButton_Buy/RectRoot/Num"), std::to_string(AmountOrNone(bag.number)));
    SetText(Bind<engine::Text>("Rect_Rewards/Text"), Text(bag.inDescribe));
    // Without a drop row there are no chances to explain, so the help button is hidden then too.
    SetShown(Bind<GameButton>("GameButton_Help"), m_ConfGiftDrop && m_ConfGiftDrop->HasHelp());
}

void Window_BuyGiftBagScript::SetEndTime() {
    if (!m_DiamondGiftBagInfo) return;
    const std::int64_t remaining = Remaining(*m_DiamondGiftBagInfo);
    hero_view::Show(Bind("Rect_Content/Time"), remaining > 0);
    if (remaining > 0) SetText(Bind<engine::Text>("Rect_Content/Time/Item/Text"), TimeHelper::ToTimeText4(remaining));
    else if (!m_IsEnd) {
        // Once per opening: the end closes the window, and a later tick of the same opening does not.
        // The close waits a frame, so that a window found ended while it opens has finished opening.
        m_IsEnd = true;
        SetTimeout([this] { Close(); }, 0.0f);
    }
}

void Window_BuyGiftBagScript::onFrame() {
    // The timer calls this on every update, but the time is only recomputed on every tenth frame,
    // which is enough for a text and for noticing the end.
    if (IsOpen && engine::Time::frameCount() % 10 == 0) SetEndTime();
}

void Window_BuyGiftBagScript::SetAwardItems() {
    engine::SceneObject* slotTemplate = Bind("Rect_Rewards/Scroll View/Item");
    engine::SceneObject* parent = Bind(kSlots);
    // The template is hidden before the drop check, so it does not show as a stray slot when the
    // bag has no drop row.
    hero_view::Show(slotTemplate, false);
    if (!parent || !m_ConfGiftDrop) return;
    // The container stays inactive while its slots are destroyed and rebuilt, and is switched on
    // again after the loop, also when slot creation stops early.
    parent->SetActive(false);
    // Counting down matters because DestroyImmediate removes the child at once: going upwards, the
    // remaining children would shift and every second one would be skipped.
    for (int i = parent->transform().childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(&parent->transform().GetChild(i)->gameObject());
    // Puts the scrolled content back to its origin, so a new bag is not shown at the scroll offset
    // of the last one.
    parent->transform().SetLocalPosition({0, 0, 0});
    const ::ConfGiftDrop& drop = *m_ConfGiftDrop;
    const int n = static_cast<int>(drop.dropID.size());
    if (auto* grid = parent->GetComponent<engine::GridLayoutGroup>()) {
        const Grid g = GridFor(n);
        grid->constraintCount = g.columns;
        grid->spacing = {g.spacingX, g.spacingY};
    }
    // Only the line before is compared, so the entries' order shapes the tip: tips A, A, B, A come
    // out as the three lines A, B, A.
    std::string lastTip;
    for (const ::ConfGiftDrop::Entry& entry : drop.Entries()) {
        AwardItemScript1* slot = AwardItemScript1::Create(parent);
        if (!slot) break;
        slot->SetData(entry.type, entry.id, entry.number, entry.weight, 1.2f, 2);
        // A run of one reward at one chance makes one line; another reward at the same chance is a
        // line of its own, or the tip would leave that reward out.
        if (slot->ProbabilityTip() != lastTip) {
            lastTip = slot->ProbabilityTip();
            m_DropTipText1 += lastTip + "\n";
        }
    }
    parent->SetActive(true);
}

void Window_BuyGiftBagScript::OnHelpClick() {
    if (!m_DiamondGiftBagInfo) return;
    engine::SceneObject* help = Bind("GameButton_Help");
    // The tip is placed 1.2 to the right of the help button; if the button is not found, the
    // offset is taken from the origin.
    const engine::Vector3 p = help ? help->transform().position() : engine::Vector3{};
    TipManager::Instance().ShowDropProbabilityTip(Text("summon_probability_tips_title_001"), m_DiamondGiftBagInfo->DropDesc1,
                                                  m_DropTipText1, {p.x + 1.2f, p.y}, 1.0f);
}

void Window_BuyGiftBagScript::OnBuyClick() {
    // The window closes on every outcome, even when there is no bag to buy. The bag and its row
    // are still read below, so OnClose must not clear them.
    Close();
    if (!m_DiamondGiftBagInfo || !m_ConfGiftBag) return;
    // Having exactly the price is enough: 100 gems buy a bag of 100, 99 lead to the question
    // below.
    if (PlayerModel::Instance().Gem >= m_ConfGiftBag->number) {
        ShopGiftModel::Instance().CSBuyDiamondGiftbag(m_DiamondGiftBagInfo->Id);
        return;
    }
    // The callback captures nothing from this window, which is already closed when the player
    // answers. It hides the question first and then opens the shop on the gem tab.
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(Window_TwiceNotarizeScript::NotEnoughGems([] {
                                 UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
                                 OpenShop(OpenShopType::Gems);
                             })));
}

// ---- the main screen's button

void GiftBagButton::Register() { reward_view::RegisterComponent<GiftBagButton>("GiftBagButton"); }

void GiftBagButton::Start() {
    // Set before anything else because the enable, disable and destroy hooks do nothing without
    // it: an enable ahead of Start needs no drawing, as Start draws itself, and a destroy without
    // Start has no listeners to remove.
    m_Started = true;
    listen(true);
    SetData();
}

void GiftBagButton::OnEnable() {
    if (m_Started) SetData();
}

void GiftBagButton::OnDisable() {
    if (m_Started) SetData();
}

void GiftBagButton::OnDestroy() {
    if (m_Started) listen(false);
}

void GiftBagButton::listen(bool on) {
    // The handler is built anew for adding and for removing, so both must name the same object and
    // method for the removal to find its match.
    const engine::UIEvent<>::Handler tap(this, &GiftBagButton::OnItemClick);
    if (engine::SceneObject* item = shop_view::Part(gameObject(), "GameButton_Item"))
        if (auto* button = item->GetComponent<GameButton>())
        {
            if (on) button->onEnableClick().AddListener(tap);
            else button->onEnableClick().RemoveListener(tap);
        }
    // The listeners are made from this button, never kept as members: a button copied from its
    // template would otherwise copy listeners bound to the template's own prototype.
    const MsgCallback show(this, &GiftBagButton::onShow);
    const MsgCallbackForVoid hide(this, &GiftBagButton::onHide);
    const MsgCallbackForVoid language(this, &GiftBagButton::onLanguage);
    auto& bus = NotificationManager::Instance();
    if (on) {
        bus.Add("ApplicationCMD_SHOP_GIFTBAG_SHOW_BUTTON", show);
        bus.Add("ApplicationCMD_SHOP_GIFTBAG_CLOSE", hide);
        bus.Add("ApplicationCMD_SETTING_LANGUAGE_CHANGE", language);
    } else {
        // These mirror the three Add calls above by name and callback. A message added there needs
        // its Remove here, or the bus would keep a callback into a destroyed button.
        bus.Remove("ApplicationCMD_SHOP_GIFTBAG_SHOW_BUTTON", show);
        bus.Remove("ApplicationCMD_SHOP_GIFTBAG_CLOSE", hide);
        bus.Remove("ApplicationCMD_SETTING_LANGUAGE_CHANGE", language);
    }
}

// The message's payload is ignored; SetData takes the bag from the model, so the model has to be
// set before the message is sent.
void GiftBagButton::onShow(const std::any&) { SetData(); }
void GiftBagButton::onHide() { Hide(); }
// Only redraws the texts. UpdateView never calls Show, so a language change does not bring back a
// button that was hidden.
void GiftBagButton::onLanguage() { UpdateView(); }

void GiftBagButton::SetData() {
    // Hiding first means that each early return below leaves the button hidden: no pushed bag, no
    // bag row or no drop row.
    Hide();
    m_DiamondGiftBagInfo = ShopGiftModel::Instance().PushDiamondGiftBagInfo;
    if (!m_DiamondGiftBagInfo || !m_DiamondGiftBagInfo->ConfGiftBag() || !m_DiamondGiftBagInfo->ConfGiftDrop()) return;
    UpdateView();
    Show();
}

void GiftBagButton::UpdateView() {
    if (!m_DiamondGiftBagInfo || !m_DiamondGiftBagInfo->ConfGiftBag()) return;
    engine::SceneObject& root = gameObject();
    engine::SceneObject* name = shop_view::Part(root, "Text_Name");
    shop_view::DrawBag({name ? name->GetComponent<engine::Text>() : nullptr, shop_view::Part(root, "Image_ItemIcon"),
                        shop_view::Part(root, "Rect_ItemModel"), shop_view::Children(shop_view::Part(root, "Rect_Stars"))},
                       *m_DiamondGiftBagInfo->ConfGiftBag(), *m_DiamondGiftBagInfo);
    SetEndTime();
}

void GiftBagButton::SetEndTime() {
    if (!m_DiamondGiftBagInfo) return Hide();
    const std::int64_t remaining = Remaining(*m_DiamondGiftBagInfo);
    engine::SceneObject* time = shop_view::Part(gameObject(), "Text_Time");
    hero_view::Show(time, remaining > 0);
    // The text is clamped to zero, so a bag ended 10 seconds ago is written as zero time and not
    // as a negative one.
    hero_view::SetText(time ? time->GetComponent<engine::Text>() : nullptr,
                       TimeHelper::ToTimeText4(remaining > 0 ? remaining : 0));
    if (remaining <= 0) Hide();
}

void GiftBagButton::Update() {
    // A hidden button skips the work, so once SetEndTime has hidden it the count-down rests until
    // Show is called again.
    if (engine::Time::frameCount() % 10 == 0 && Shown()) SetEndTime();
}

void GiftBagButton::Show() { hero_view::Show(shop_view::Part(gameObject(), "Rect_Content"), true); }
void GiftBagButton::Hide() { hero_view::Show(shop_view::Part(gameObject(), "Rect_Content"), false); }

bool GiftBagButton::Shown() const {
    engine::SceneObject* content = shop_view::Part(gameObject(), "Rect_Content");
    return content && content->activeSelf();
}

void GiftBagButton::OnItemClick() {
    // Tapping uses up the push: the model forgets the bag, so the next SetData finds none and
    // keeps the button hidden until another bag is pushed.
    ShopGiftModel::Instance().PushDiamondGiftBagInfo = nullptr;
    OpenShop(OpenShopType::Featured);
}
