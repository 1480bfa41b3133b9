/*
 * Runs the lucky wheel from the request to the reward window. Spin sends the request and remembers
 * the model's spin count; a notification with a different count starts the needle, then showWin
 * pulses the won slot, and endShow frees the buttons and calls claim. With the jump toggle on, the
 * needle is set at once and claim follows directly. The rewards and counts come from WheelModel,
 * the slots from ActivityModel or, failing that, from the config tables. One timer handle, show_,
 * serves both stages of the show, and another drives the countdown.
 */
#include "features/gifts/Window_WheelSurfScript.h"

#include <cstdlib>
#include <memory>

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfSell.h"
#include "engine/DateTime.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GiftPopup.h"
#include "features/gifts/WheelModel.h"
#include "features/viewparts/AwardItemScript1.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "protocol/schema/calendar.pb.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kFromLuckyWheel = 9;
constexpr std::size_t kSlots = 8;
// The needle's turn and the won slot's pulse; the view template leaves their timing to the code.
constexpr float kSpinSeconds = 4.0f;
constexpr float kPulseSeconds = 0.25f;

std::string Dated(std::int64_t ms) { return TimeHelper::JavaLongTimeToDateTime(ms).ToString("yyyy/MM/dd"); }

}  // namespace

// The last match wins: looking for 5 among 5, 7, 5 gives index 2. A null list or an unknown sn
// gives no index, which setEndAngle turns into slot 0.
std::optional<std::size_t> Window_WheelSurfScript::SlotIndex(const std::vector<msg::DDailyGrid>* grids, std::int32_t sn) {
    std::optional<std::size_t> index;
    if (!grids) return index;
    for (std::size_t i = 0; i < grids->size(); ++i)
        if ((*grids)[i].sn() == sn) index = i;
    return index;
}

// Both spin buttons follow the status, so neither can be pressed between the start of the needle's
// turn and endShow.
void Window_WheelSurfScript::SetCurStatus(RotaryStatus status) {
    rotaryStatus = status;
    for (const char* path : {"Rect_Rotary/StartButon", "Rect_Rotary/StartButon_10"})
        if (auto* button = Bind<GameButton>(path)) button->SetButtonEnable(status == RotaryStatus::None);
}

void Window_WheelSurfScript::OnInit() {
    if (engine::SceneObject* cell = Bind("Rect_Rotary/Rotary/Item")) cell->SetActive(false);
    OnClick(Bind<GameButton>("Rect_Rotary/StartButon"), [this] { Spin(0); });
    OnClick(Bind<GameButton>("Rect_Rotary/StartButon_10"), [this] { Spin(1); });
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("chogzhi/GameButton_GoNow"), [this] { goToShop(); });
    auto* tips = Bind<GameButton>("UnderFrame/Q");
    OnClick(tips, [tips] {
        const engine::Vector3 at = tips->transform().position();
        TipManager::Instance().ShowCommonTip("", Text("roulette_ui_desc4"), {at.x + 1.3f, at.y - 0.8f}, 0.5f);
    });
    // The toggle starts off without raising its change event.
    if (auto* jump = Bind<engine::Toggle>("Rect_Rotary/JumpIsOn/Toggle")) jump->SetIsOnWithoutNotify(false);
    smallTx_ = Bind("Rect_Rotary/Rotary/small_tx");
    bigTx_ = Bind("Rect_Rotary/Rotary/big_tx");
    if (engine::SceneObject* list = Bind("Rect_Rotary/Rotary/AwardList"))
        for (int i = 0; i < list->transform().childCount(); ++i) rewardsList.push_back(&list->transform().GetChild(i)->gameObject());
    engine::SceneObject* rotary = Bind("Rect_Rotary/Rotary");
    engine::SceneObject* needle = Bind("Rect_Rotary/Needle");
    if (rotary && needle) {
        // The tween component lives on the wheel but is pointed at the needle, so the needle turns
        // and the slots stand still. It stays disabled until startSpin sets its two angles.
        uTween = rotary->GetComponent<UTweenRotation>();
        if (!uTween) uTween = rotary->AddComponent<UTweenRotation>();
        uTween->m_transform.Set(*uTween, &needle->transform());
        uTween->m_local = true;
        uTween->m_duration = kSpinSeconds;
        uTween->SetEnabled(false);
    }
    if (engine::SceneObject* list = Bind("Rect_Rotary/Rotary/AwardList")) {
        // One pulse tween serves all slots. It sits on the list, and setEndAngle aims it at the
        // won slot before each show.
        tweenScale = list->AddComponent<UTweenScale>();
        tweenScale->from = {1, 1, 1};
        tweenScale->to = {1.15f, 1.15f, 1};
        tweenScale->m_duration = kPulseSeconds;
        tweenScale->SetEnabled(false);
    }
    const ActivityModel& activity = ActivityModel::Instance();
    const auto start = activity.GetGiftStartTime(ActivityType::WheelSurfActivity);
    const auto end = activity.GetGiftEndTime(ActivityType::WheelSurfActivity);
    // The dates are written once, and only when both ends of the activity are known; otherwise the
    // label keeps its template text.
    if (start > 0 && end > 0)
        SetText(Bind<engine::Text>("UnderFrame/2/time"), LanguageManager::Instance().GetLanguageText("roulette_ui_desc6", Dated(start), Dated(end)));
    refreshCountdown();
}

void Window_WheelSurfScript::OnOpen() {
    DialogWindow::OnOpen();
    showSlots();
    hideEffects();
    refreshCounts();
    if (!listening_) {
        NotificationManager::Instance().Add(ApplicationCMD::LUCKY_WHEEL, MsgCallbackForVoid(this, &Window_WheelSurfScript::onWheelChanged));
        NotificationManager::Instance().Add(ApplicationCMD::LUCKY_WHEEL_REFUSED, MsgCallbackForVoid(this, &Window_WheelSurfScript::onSpinRefused));
        listening_ = true;
    }
    // A countdown left from an earlier opening is stopped first, or two chains of ticks would run
    // side by side.
    OrbexUtil::StopCoroution(countdown_);
    countdown_ = OrbexUtil::SetTimeOut(1.0f, [this] { countdownTick(); });
}

void Window_WheelSurfScript::countdownTick() {
    refreshCountdown();
    // Each tick arms the next and replaces the handle, so OnClose can stop whichever one is
    // pending.
    countdown_ = OrbexUtil::SetTimeOut(1.0f, [this] { countdownTick(); });
}

void Window_WheelSurfScript::refreshCountdown() {
    auto* label = Bind<engine::Text>("endTime");
    const WheelModel& wheel = WheelModel::Instance();
    // The time matters only when no free spin is left, so the label is hidden while freecount is 1
    // or more.
    SetShown(label, wheel.luckyWheel.freecount() < 1);
    if (wheel.luckyWheel.freecount() < 1) SetText(label, Text(TimeHelper::ToTimeText4(wheel.timer)));
}

void Window_WheelSurfScript::refreshCounts() {
    const msg::DLuckyWheel& w = WheelModel::Instance().luckyWheel;
    auto& lang = LanguageManager::Instance();
    SetText(Bind<engine::Text>("keyongcishu"), lang.GetLanguageText("roulette_ui_title3", w.recharge()));
    SetText(Bind<engine::Text>("mianfeicishu"), lang.GetLanguageText("roulette_ui_desc", w.freecount()));
    SetText(Bind<engine::Text>("yiyongcishu"), lang.GetLanguageText("roulette_ui_desc2", w.remindcount()));
    SetText(Bind<engine::Text>("UnderFrame/2/desc"), lang.GetLanguageText("roulette_ui_desc5", w.totaldiamond(), w.needdiamond()));
}

namespace {

// Empties a slot for refilling and returns the parent for its new cells, or null when the slot or
// its background is missing.
engine::SceneObject* SlotReset(engine::SceneObject* slot) {
    engine::Transform* bg = slot ? slot->transform().Find("AwardItemBg") : nullptr;
    if (!bg) return nullptr;
    bg->gameObject().SetActive(true);
    OrbexUtil::ClearChildrenImmediate(bg);
    // Cells taken away mark no layout, and a slot left empty would keep the last set's fit.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bg)) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    return &bg->gameObject();
}

void AddCell(engine::SceneObject* parent, engine::SceneObject* prefab, int type, int id, int num, float scale) {
    GiftPopup::CreateAwardItem(parent, prefab, type, id, num, scale);
}

}  // namespace

void Window_WheelSurfScript::showSlots() {
    engine::SceneObject* prefab = Bind("Rect_Rotary/Rotary/Item");
    const auto* grids = ActivityModel::Instance().GetCalendarGiftWithType(ActivityType::WheelSurfActivity);
    if (grids && !grids->empty()) {
        // The shorter of the two lists sets the limit, so extra grids are not shown and extra
        // slots keep what they had.
        for (std::size_t i = 0; i < rewardsList.size() && i < grids->size(); ++i) {
            engine::SceneObject* bg = SlotReset(rewardsList[i]);
            const msg::DDropInfo& d = (*grids)[i].dropinfo();
            // The three plain amounts become cells of type 1 with ids 1, 2 and 3, and an amount of
            // zero makes no cell. The bonuses follow them in the server's order.
            if (d.diamond() > 0) AddCell(bg, prefab, 1, 1, d.diamond(), 0.8f);
            if (d.food() > 0) AddCell(bg, prefab, 1, 2, d.food(), 0.8f);
            if (d.iron() > 0) AddCell(bg, prefab, 1, 3, d.iron(), 0.8f);
            for (const msg::DBonus& b : d.bonus())
                AddCell(bg, prefab, b.type(), b.amounttype(), b.amount(), b.type() == 3 ? 0.65f : b.type() == 7 ? 0.7f : 0.8f);
        }
        return;
    }
    // Without the server's slots the table's segments stand in.
    const auto drops = ConfSell::WheelSegmentDrops();
    for (std::size_t i = 0; i < rewardsList.size() && i < drops.size(); ++i) {
        engine::SceneObject* bg = SlotReset(rewardsList[i]);
        const auto& row = ConfDrops::Get(drops[i]);
        // The slot has already been emptied here, so a segment without a drop row shows nothing.
        if (!row) continue;
        for (const ConfDrops::Bonus& entry : row->WheelEntries())
            AddCell(bg, prefab, entry.type, entry.amountType, entry.amount, entry.type == ConfDrops::BonusHero ? 0.6f : 0.8f);
    }
}

// Type 0 asks for one spin and any other type for ten. Free and recharged spins count together: 2
// free and 7 recharged allow a single spin but not ten. A remindcount of 0 refuses both, whatever
// the other two hold.
void Window_WheelSurfScript::Spin(std::int32_t wheelType) {
    const msg::DLuckyWheel& w = WheelModel::Instance().luckyWheel;
    const std::int32_t need = wheelType == 0 ? 1 : 10;
    // A press while a spin is asked for would spend a second spin on the same press.
    if (awaitingSpin_) return;
    // The sum is taken in 64 bits so that two large counts cannot overflow.
    if (std::int64_t{w.freecount()} + w.recharge() >= need && w.remindcount() != 0) {
        // The count is taken before the request goes out, so the answer is measured against the
        // state before the spin.
        awaitingSpin_ = WheelModel::Instance().spins;
        msg::CSLuckyWheel spin;
        spin.set_wheeltype(wheelType);
        Functions::Net::Send(spin, true);
        return;
    }
    // The first text is for too few spins in hand, the second for a remindcount of 0.
    TipManager::Instance().ShowErrorTip(w.remindcount() != 0 ? "turntable_ui_desc" : "turntable_ui_desc2", 0, true, 1.0f);
}

void Window_WheelSurfScript::onWheelChanged() {
    refreshCounts();
    // A notification can come with no new reward. If 4 was remembered and the count is still 4,
    // only the labels change and the wait goes on; at 5 the wheel starts.
    refreshCountdown();
    // Only the reward of the spin asked for here turns the wheel.
    if (!awaitingSpin_ || WheelModel::Instance().spins == *awaitingSpin_) return;
    // The wait ends before the show begins; from then on the button status, not this value, holds
    // off presses during the turn.
    awaitingSpin_.reset();
    startSpin();
}

// A later reward, of a spin asked for elsewhere, must not turn the wheel for this one.
void Window_WheelSurfScript::onSpinRefused() { awaitingSpin_.reset(); }

void Window_WheelSurfScript::setEndAngle() {
    const auto* grids = ActivityModel::Instance().GetCalendarGiftWithType(ActivityType::WheelSurfActivity);
    const auto index = SlotIndex(grids, WheelModel::Instance().rewardSn);
    if (index) rewardSn = (*grids)[*index].sn();
    // A reward found in no slot still needs a place to stop, so the needle goes to slot 0.
    const std::size_t slot = index.value_or(0);
    endAngle = EndAngle(slot);
    // The two remainders keep the index inside the list: slot 9 with eight objects gives 1, and
    // slot 7 with six objects also gives 1.
    targetObject = rewardsList.empty() ? nullptr : rewardsList[slot % kSlots % rewardsList.size()];
    if (tweenScale && targetObject) tweenScale->m_transform.Set(*tweenScale, &targetObject->transform());
}

void Window_WheelSurfScript::startSpin() {
    hideEffects();
    // The angle and target are set before the toggle is read, since both the jump and the turn use
    // them.
    setEndAngle();
    engine::SceneObject* needle = Bind("Rect_Rotary/Needle");
    auto* jump = Bind<engine::Toggle>("Rect_Rotary/JumpIsOn/Toggle");
    if (jump && jump->isOn()) {
        if (needle) needle->transform().SetLocalEulerAngles({0, 0, endAngle});
        claim();
        return;
    }
    // A timer from an earlier show would otherwise call showWin or endShow in the middle of this
    // turn.
    stopShow();
    if (uTween && needle) {
        // The turn begins where the needle last stopped, not at zero.
        uTween->from = needle->transform().localEulerAngles();
        uTween->to = {0, 0, endAngle};
        uTween->SetEnabled(true);
        uTween->Play(true);
    }
    SetCurStatus(RotaryStatus::Transposition);
    // Without the tween the delay is zero, so the show still runs on to the claim.
    show_ = OrbexUtil::SetTimeOut(uTween ? uTween->m_duration : 0.0f, [this] { showWin(); });
}

void Window_WheelSurfScript::showWin() {
    engine::SceneObject* won = rewardSn == kBigPrizeSn ? bigTx_ : smallTx_;
    engine::SceneObject* other = won == bigTx_ ? smallTx_ : bigTx_;
    if (other) other->SetActive(false);
    if (won && targetObject) {
        won->SetActive(true);
        // The effect moves into the won slot, centred, and as first sibling it is drawn behind the
        // slot's cells.
        won->transform().SetParent(&targetObject->transform(), false);
        won->transform().SetLocalPosition({0, 0, 0});
        won->transform().SetAsFirstSibling();
    }
    if (tweenScale) {
        tweenScale->SetEnabled(true);
        tweenScale->Play(true);
    }
    // The pulse runs for six tween lengths, 6 * 0.25 = 1.5 seconds, so the reward window comes
    // about 5.5 seconds after the needle starts.
    show_ = OrbexUtil::SetTimeOut(6 * (tweenScale ? tweenScale->m_duration : 0.0f), [this] { endShow(); });
}

void Window_WheelSurfScript::endShow() {
    if (tweenScale) tweenScale->Stop();
    // Stop can catch the pulse at any size up to 1.15, so width and height are put back to 1.
    if (targetObject) targetObject->transform().SetLocalScale({1, 1, 0});
    SetCurStatus(RotaryStatus::None);
    claim();
}

void Window_WheelSurfScript::hideEffects() {
    for (engine::SceneObject* fx : {smallTx_, bigTx_})
        if (fx) fx->SetActive(false);
}

void Window_WheelSurfScript::stopShow() { OrbexUtil::StopCoroution(show_); }

// The model's wheelType, not the button pressed, decides the form: 1 hands over the whole list of
// drops, anything else the single drop if there is one. The drops are copied, so the reward window
// does not depend on the model keeping them.
void Window_WheelSurfScript::claim() {
    const WheelModel& wheel = WheelModel::Instance();
    param::Window_ChapterBoxGetRewardScript reward;
    reward.FromType = kFromLuckyWheel;
    if (wheel.wheelType == 1) {
        for (const msg::DDropInfo& d : wheel.dDropInfos) reward.dDropInfos.push_back(std::make_shared<const msg::DDropInfo>(d));
    } else if (wheel.dDropInfo) {
        reward.DDropInfo = std::make_shared<const msg::DDropInfo>(*wheel.dDropInfo);
    }
    UITwoManager::ShowWindow(2105, std::any(reward));
}

// This window is hidden before the shop is asked for, and its Id goes along with the call.
void Window_WheelSurfScript::goToShop() {
    CloseUI();
    GiftPopup::GemShopReopening(Id);
}

void Window_WheelSurfScript::CloseUI() {
    // The win effects go back under the wheel before the slots can be rebuilt.
    if (engine::SceneObject* rotary = Bind("Rect_Rotary/Rotary"))
        for (engine::SceneObject* fx : {smallTx_, bigTx_})
            if (fx) fx->transform().SetParent(&rotary->transform(), false);
    UITwoManager::HideWindow(Id);
}

void Window_WheelSurfScript::OnClose() {
    DialogWindow::OnClose();
    // An answer lost with the window gone leaves the next opening free to spin.
    awaitingSpin_.reset();
    // Listeners are removed only if OnOpen added them, and clearing the flag lets the next opening
    // add them again.
    if (listening_) {
        NotificationManager::Instance().Remove(ApplicationCMD::LUCKY_WHEEL, MsgCallbackForVoid(this, &Window_WheelSurfScript::onWheelChanged));
        NotificationManager::Instance().Remove(ApplicationCMD::LUCKY_WHEEL_REFUSED, MsgCallbackForVoid(this, &Window_WheelSurfScript::onSpinRefused));
        listening_ = false;
    }
    OrbexUtil::StopCoroution(countdown_);
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}
