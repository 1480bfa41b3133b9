/*
 * Runs a table of nine cards that the player shuffles, turns over for gems and resets. Taps send
 * requests, and the table changes when the answers arrive on the notification bus: onShuffle plays
 * the shuffle, onOpen turns one card. Both lock the table through the Lock node. A shuffle frees
 * it by timer; a turned card frees it in flyEnd, once its reward has flown to the top bar. What a
 * card shows is redrawn from ActivityModel by SetRewardItemList, so the model must be up to date
 * before a notification is handled.
 */
#include "features/gifts/Window_TarotDrawCard.h"

#include <algorithm>
#include <cctype>

#include "assets/media/SoundManager.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/CommonFlyManager.h"
#include "features/gifts/GiftPopup.h"
#include "features/viewparts/ViewElements.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/viewparts/AwardItemScript1.h"
#include "foundation/NumHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "protocol/schema/calendar.pb.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShopWindowParam.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

using State = ActivityModel::TarotState;
// The window opened by the view-rewards button; CloseUI hides it together with this one.
constexpr int kRecord = 3003;
// Resource types as they arrive in the first element of a harvest notification, read in onHarvest.
constexpr int kHarvestFood = 2, kHarvestIron = 3;

// Reads element i of a notification that carries either a list or a single value, which counts as
// element 0. A missing element or another type gives null and does not throw, and the type must
// match exactly: an int is not found as an int64. The pointer refers into data and is valid as
// long as data is.
template <class T>
const T* Nth(const std::any& data, std::size_t i) {
    if (const auto* list = std::any_cast<std::vector<std::any>>(&data)) return i < list->size() ? std::any_cast<T>(&(*list)[i]) : nullptr;
    return i == 0 ? std::any_cast<T>(&data) : nullptr;
}

}  // namespace

// Bonus type 2 has its own sound for 3 and for 4 stars; with another star count, or another type,
// it gets the common 2004.
int Window_TarotDrawCard::TurnSound(std::int32_t bonusType, std::int32_t stars) {
    if (bonusType == 2 && stars == 3) return 2014;
    if (bonusType == 2 && stars == 4) return 2015;
    return 2004;
}

// The result also chooses the route in onOpen, which tests for 5: type 1 with sn 2 or 3 gives 5
// and goes to the harvest manager, type 1 with sn 1 gives 1 and goes to the common flyer. A change
// to the 5 has to be made in both places.
int Window_TarotDrawCard::FlyIcons(std::int32_t bonusType, std::int32_t bonusSn) { return bonusType == 1 && (bonusSn == 2 || bonusSn == 3) ? 5 : 1; }

// The Lock node's own active flag is the state itself, so there is no second flag to keep in step
// with setLock.
bool Window_TarotDrawCard::Locked() const {
    engine::SceneObject* lock = Bind("Lock");
    return lock && lock->activeSelf();
}

void Window_TarotDrawCard::OnInit() {
    // Registers where harvested food and iron land; onOpen later names these places by
    // eHarvestTarget.
    ResourceHarvestManager::Instance().SetTarotTarget(Bind("Rect_Top/ResourceGroup/Rect_Food"), Bind("Rect_Top/ResourceGroup/Rect_Mineral"));
    // The handler holds its own copy of the request, because the message passed in is a temporary.
    const auto send = [](auto message) {
        return [message]() mutable { Functions::Net::Send(message, true); };
    };
    OnClick(Bind<GameButton>("Rect_Bottom/GameButton_Start"), send(msg::CSActivityTarotStart{}));
    OnClick(Bind<GameButton>("Rect_Bottom/GameButton_Reset"), send(msg::CSActivityTarotReset{}));
    OnClick(Bind<GameButton>("Rect_Bottom/GameButton_ViewRewards"), [] { UITwoManager::ShowWindow(kRecord); });
    BindTopBar();
    shuffleAnim = Bind<engine::Animator>("Rect_Middle");
}

void Window_TarotDrawCard::OnOpen() {
    DialogWindow::OnOpen();
    const PlayerModel& player = PlayerModel::Instance();
    // The running totals start from the player's stores, and onHarvest then raises them arrival by
    // arrival.
    foodCount = player.Food;
    ironCount = player.Mineral;
    RefreshTopBar();
    UpdateTime();
    SetInfo();
    SetRewardItemList();
    restShuffle();
    // A turn cut short by closing can leave the table locked, so each opening frees it.
    setLock(false);
    // The flag keeps a repeated OnOpen without a close from subscribing twice, which would handle
    // each answer twice.
    if (!listening_) {
        auto& bus = NotificationManager::Instance();
        bus.Add("ApplicationCMD_TarotShuffle", MsgCallbackForVoid(this, &Window_TarotDrawCard::onShuffle));
        bus.Add("ApplicationCMD_TarotOpen", MsgCallback(this, &Window_TarotDrawCard::onOpen));
        bus.Add("ApplicationCMD_HarvestResAnimCallback", MsgCallback(this, &Window_TarotDrawCard::onHarvest));
        StartTick();
        listening_ = true;
    }
}

void Window_TarotDrawCard::OnClose() {
    DialogWindow::OnClose();
    if (listening_) {
        // The object and method pairs must match those added in OnOpen, so a new subscription
        // needs a line in both places.
        auto& bus = NotificationManager::Instance();
        bus.Remove("ApplicationCMD_TarotShuffle", MsgCallbackForVoid(this, &Window_TarotDrawCard::onShuffle));
        bus.Remove("ApplicationCMD_TarotOpen", MsgCallback(this, &Window_TarotDrawCard::onOpen));
        bus.Remove("ApplicationCMD_HarvestResAnimCallback", MsgCallback(this, &Window_TarotDrawCard::onHarvest));
        StopTick();
        listening_ = false;
    }
    // Flights still in the air are dropped; their callback would call flyEnd on a closed window.
    CommonFlyManager::Instance().Clear();
}

void Window_TarotDrawCard::CloseUI() {
    UITwoManager::HideWindow(kRecord);
    UITwoManager::HideWindow(Id);
}

// Each state shows one button: Select the start button, Start the reward list, End the reset. The
// description is hidden in Select and changes text and colour between the other two.
void Window_TarotDrawCard::SetInfo() {
    const ActivityModel& model = ActivityModel::Instance();
    const State state = model.tarotState;
    SetShown(Bind<GameButton>("Rect_Bottom/GameButton_Start"), state == State::Select);
    auto* reset = Bind<GameButton>("Rect_Bottom/GameButton_Reset");
    SetShown(reset, state == State::End);
    SetShown(Bind<GameButton>("Rect_Bottom/GameButton_ViewRewards"), state == State::Start);
    auto* desc = Bind<engine::Text>("Rect_Bottom/Text_Desc");
    SetShown(desc, state != State::Select);
    if (state == State::Start) {
        SetText(desc, Text("UI_Window_tarot_desk_desc"));
        if (desc) desc->set_color(CommonUtil::GetColorFromHtml("#A1CAEC"));
    } else if (state == State::End) {
        // With a maximum of 3 and 1 reset used, 2 are left: the text names 2 and the button gets 2
        // and 3. With all 3 used, the second text appears and the button is shown but disabled.
        const std::int32_t left = model.tarotRestMaxNum - model.tarotRestNum;
        auto& lang = LanguageManager::Instance();
        SetText(desc, left < 1 ? Text("UI_Window_tarot_desk_restart_desc2") : lang.GetLanguageText("UI_Window_tarot_desk_restart_desc", left));
        if (desc) desc->set_color(CommonUtil::GetColorFromHtml("#ADFF31"));
        SetText(Bind<engine::Text>("Rect_Bottom/GameButton_Reset/Text"), lang.GetLanguageText("UI_Window_tarot_desk_restart_btn", left, model.tarotRestMaxNum));
        if (reset) reset->SetButtonEnable(left > 0);
    }
}

void Window_TarotDrawCard::SetRewardItemList() {
    const ActivityModel& model = ActivityModel::Instance();
    const std::int32_t cost = model.GetDrawCardPrice();
    // Positions count from 1, as in the node names and in tarotOpenDict, while selectSns counts
    // from 0, hence p - 1.
    for (std::int32_t p = 1; p <= 9; ++p) {
        Card& card = drawCardItemDict[p];
        // A card's view is built once and then reused. If building failed, root stays null,
        // setCard skips the card and the next redraw tries again.
        if (!card.root) {
            card.root = GetItem(Bind("Rect_Middle/ItemParent/item" + std::to_string(p)));
            card.pos = p;
            if (card.root) OnClick(card.root->GetComponent<GameButton>(), [this, p] { OpenCard(p); });
            hero_view::Show(Bind("Rect_Middle/ItemParent/item" + std::to_string(p) + "/effect_UI_card_1"), false);
        }
        // Zero stands for no known reward; outside Select it makes setCard draw the card face
        // down.
        std::int32_t sn = 0;
        if (model.tarotState == State::Select) {
            if (static_cast<std::size_t>(p - 1) < model.selectSns.size()) sn = model.selectSns[static_cast<std::size_t>(p - 1)];
        } else if (const auto at = model.tarotOpenDict.find(p); at != model.tarotOpenDict.end()) {
            sn = at->second;
        }
        setCard(card, sn, cost);
    }
}

void Window_TarotDrawCard::setCard(Card& card, std::int32_t sn, std::int32_t cost) {
    if (!card.root) return;
    // Hidden on every redraw, so the effect started by onOpen ends when the card is redrawn
    // halfway through its turn.
    hero_view::Show(Bind("Rect_Middle/ItemParent/item" + std::to_string(card.pos) + "/effect_UI_card_1"), false);
    if (ActivityModel::Instance().tarotState == State::Select) {
        // In Select every card lies face up, showing what the table holds, and without the claimed
        // mark.
        card.star = SetFrontSide(card.root, sn, card.star);
        return;
    }
    if (sn < 1) {
        // Stored for OpenCard, so the gem check uses the price that was drawn on the card.
        card.cost = cost;
        engine::SceneObject* reverse = hero_view::Find(card.root, "Reverse");
        hero_view::Show(reverse, true);
        // An earlier turn leaves the back rotated away, so it is put back to its starting angle
        // before it shows again.
        if (auto* tween = reverse ? reverse->GetComponent<UTweenRotation>() : nullptr) tween->ResetToBeginning();
        auto* costText = hero_view::Find<engine::Text>(card.root, "Reverse/Text_Cost");
        SetText(costText, std::to_string(cost));
        hero_view::Show(costText, cost > 0);
        hero_view::Show(hero_view::Find(card.root, "Reverse/Free"), cost < 1);
        // The face-down card opens on a tap anywhere; the reward's own button beneath is for a turned card.
        hero_view::Show(hero_view::Find(card.root, "Front/AwardItem/GameButton_Item"), false);
        return;
    }
    card.star = SetFrontSide(card.root, sn, card.star);
    // Has to follow SetFrontSide, which hides the mark.
    hero_view::Show(hero_view::Find(card.root, "Front/Claimed"), true);
}

// Shows the front for reward sn and returns its star count for the caller to keep. An sn without a
// configuration still turns the face up but leaves the old contents, and the star passed in comes
// back unchanged.
std::int32_t Window_TarotDrawCard::SetFrontSide(engine::SceneObject* card, std::int32_t sn, std::int32_t star) {
    hero_view::Show(hero_view::Find(card, "Reverse"), false);
    hero_view::Show(hero_view::Find(card, "Front/Claimed"), false);
    hero_view::Show(hero_view::Find(card, "Front/AwardItem/GameButton_Item"), true);
    const auto* row = ActivityModel::Instance().GetRewardConfig(sn);
    if (!row) return star;
    auto* num = hero_view::Find<engine::Text>(card, "Front/Text_Num");
    SetText(num, "<color=#A1CAEC>x</color> " + std::to_string(row->bonusamount()));
    if (auto* cell = hero_view::Find<AwardItemScript1>(card, "Front/AwardItem")) {
        // The cell receives amount 0 because the amount is written in Text_Num beside it.
        cell->SetItemData(row->bonustype(), row->bonussn(), 0, 1.5f, 1, false);
        // The count is read before the cell's own stars are set to 0; the card draws them in
        // Front/Stars instead.
        star = cell->ItemStar;
        cell->SetItemStars(0);
        std::string name = cell->ItemName;
        // The parameter is unsigned because toupper is undefined for negative values, which bytes
        // of non-ASCII text can be in a plain char.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        SetText(hero_view::Find<engine::Text>(card, "Front/Text_Name"), name);
    }
    hero_view::ShowFirst(hero_view::Find(card, "Front/Stars"), star);
    hero_view::Show(hero_view::Find(card, "Front/effect"), row->blink() == 1);
    // The amount is 70 wide on a card with stars and takes 280 when there are none; the height
    // stays.
    if (auto* rect = num ? num->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeDelta({star != 0 ? 70.0f : 280.0f, rect->sizeDelta().y});
    return star;
}

// Starts the turn of both sides and returns its full length, the sum of the two tweens. Two tweens
// of 0.3 give 0.6, and onOpen swaps the faces at half of that. A side without a tween counts as
// kSideTurnSeconds, so the caller's timers still get a usable length.
float Window_TarotDrawCard::Rotation(engine::SceneObject* card) {
    float seconds = 0.0f;
    for (const char* side : {"Reverse", "Front"}) {
        engine::SceneObject* part = hero_view::Find(card, side);
        auto* tween = part ? part->GetComponent<UTweenRotation>() : nullptr;
        if (!tween) {
            seconds += kSideTurnSeconds;
            continue;
        }
        // The front stands edge-on until its half of the turn.
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        tween->Play(true);
        seconds += tween->m_duration;
    }
    return seconds;
}

// Null when the template or the place is missing.
engine::SceneObject* Window_TarotDrawCard::GetItem(engine::SceneObject* place) {
    const auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Window_Tarot/TarotDrawCardItem"));
    return view && place ? UGUIHelper::AddChild(place, view.get(), true) : nullptr;
}

void Window_TarotDrawCard::setLock(bool locked) { hero_view::Show(Bind("Lock"), locked); }

// The tap turns nothing itself: it sends the position, and the card turns when onOpen receives the
// answer. Gems equal to the cost are enough, so 50 gems open a card of 50, while 49 lead to the
// gems-short dialog.
void Window_TarotDrawCard::OpenCard(std::int32_t pos) {
    const auto at = drawCardItemDict.find(pos);
    if (at == drawCardItemDict.end()) return;
    if (PlayerModel::Instance().Gem >= at->second.cost) {
        msg::CSActivityTarotOpen open;
        open.set_opensn(pos);
        Functions::Net::Send(open, true);
        return;
    }
    GiftPopup::GemsShortReopening(Id);
}

// Looks for the clip by name so that the lock lasts as long as the animation really does. Without
// an animator, controller or matching clip it falls back to the fixed length.
float Window_TarotDrawCard::ShuffleSeconds() const {
    if (engine::Animator* anim = shuffleAnim.get())
        if (const auto& controller = anim->runtimeAnimatorController())
            for (const auto& clip : controller->animationClips())
                if (clip && clip->name == AnimName) return clip->length;
    return kShuffleSeconds;
}

// The table waits on the shuffle's first frame, its controller off until the next shuffle.
void Window_TarotDrawCard::restShuffle() {
    engine::Animator* anim = shuffleAnim.get();
    if (!anim) return;
    anim->Play(AnimName, 0, 0.0f);
    anim->SetEnabled(false);
}

void Window_TarotDrawCard::onShuffle() {
    // The cards are redrawn before the animation starts, so it already moves the new deal.
    SetInfo();
    SetRewardItemList();
    if (engine::Animator* anim = shuffleAnim.get()) {
        // restShuffle left the animator disabled, so it must be enabled before it can play.
        anim->SetEnabled(true);
        anim->Play(AnimName);
    }
    setLock(true);
    // The table is freed first and then put back to the shuffle's first frame, ready for the next
    // one.
    OrbexUtil::SetTimeOut(ShuffleSeconds(), [this] {
        setLock(false);
        restShuffle();
    });
}

// The payload's first element is the position. The turn goes ahead if the model already holds a
// positive reward for that position and the table has a card there; otherwise nothing is locked or
// moved.
void Window_TarotDrawCard::onOpen(const std::any& data) {
    const std::int32_t* pos = Nth<std::int32_t>(data, 0);
    if (!pos) return;
    const ActivityModel& model = ActivityModel::Instance();
    const auto turned = model.tarotOpenDict.find(*pos);
    const auto card = drawCardItemDict.find(*pos);
    if (turned == model.tarotOpenDict.end() || turned->second <= 0 || card == drawCardItemDict.end()) return;
    const std::int32_t sn = turned->second;
    const std::int32_t p = *pos;
    const float t = Rotation(card->second.root);
    setLock(true);
    hero_view::Show(Bind("Rect_Middle/ItemParent/item" + std::to_string(p) + "/effect_UI_card_1"), true);
    // At half the turn the card is edge-on, so the redraw can change its face unseen. That redraw
    // also sets the claimed mark, which is hidden again until the reward has landed and flyEnd
    // redraws.
    OrbexUtil::SetTimeOut(t * 0.5f, [this, p] {
        SetInfo();
        SetRewardItemList();
        hero_view::Show(hero_view::Find(drawCardItemDict[p].root, "Front/Claimed"), false);
    });
    OrbexUtil::SetTimeOut(t, [this, p, sn] {
        // A window closed during the turn gets no sound and no flight; the lock left on is cleared
        // at the next opening.
        if (!UITwoManager::IsOpen(Id)) return;
        SetText(Bind<engine::Text>("Rect_Top/Rect_Gem/Text_GemNum"), std::to_string(PlayerModel::Instance().Gem));
        const auto* row = ActivityModel::Instance().GetRewardConfig(sn);
        // Nothing flies for a reward the pool does not know, so no arrival would free the table.
        if (!row) return setLock(false);
        Card& card = drawCardItemDict[p];
        // card.star is already this reward's count, because the redraw at half the turn stored it.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TurnSound(row->bonustype(), card.star));
        const int icons = FlyIcons(row->bonustype(), row->bonussn());
        // The two routes report their end differently: a harvest through a notification that
        // onHarvest reads, the other flight through its callback. Both arrive in flyEnd, which
        // unlocks the table.
        if (icons == 5) {
            ResourceHarvestManager::Instance().Play(row->bonussn() == 2 ? eHarvestTarget::TarotFood : eHarvestTarget::TarotIron,
                                                    row->bonusamount(), &card.root->transform(), {0, 0, 0}, icons);
            return;
        }
        engine::SceneObject* gem = Bind("Rect_Top/Rect_Gem/GemBtn");
        // Rewards on this route fly to the gem button whatever their type; without that node the
        // target is the origin.
        const engine::Vector3 end = gem ? gem->transform().position() : engine::Vector3{};
        CommonFlyManager::Instance().Play(card.root->transform().position(), end, row->bonustype(), row->bonussn(), row->bonusamount(), icons,
                                          [this] { flyEnd(); });
    });
}

// The elements are type, amount and a flag for the last arrival. When the flag is true, the amount
// is not added here and flyEnd refreshes the top bar instead.
void Window_TarotDrawCard::onHarvest(const std::any& data) {
    const bool* last = Nth<bool>(data, 2);
    if (last && *last) return flyEnd();
    const int* type = Nth<int>(data, 0);
    const int* amount = Nth<int>(data, 1);
    if (!type || !amount) return;
    const PlayerModel& p = PlayerModel::Instance();
    if (*type == kHarvestIron) {
        // The total stops at the cap: 950 plus 100 under a cap of 1000 shows 1000. The explicit
        // 64-bit type lets min compare operands of different widths.
        ironCount = std::min<std::int64_t>(ironCount + *amount, p.Max_Mineral());
        if (auto* s = Bind<engine::Slider>("Rect_Top/ResourceGroup/Rect_Mineral/Slider_SliderMineral")) s->set_value(Fill(ironCount, p.Max_Mineral()));
        SetText(Bind<engine::Text>("Rect_Top/ResourceGroup/Rect_Mineral/Text_MineralNums"), NumHelper::ToNumberString(ironCount));
    } else if (*type == kHarvestFood) {
        // Same steps as for iron, against the food cap and the food nodes.
        foodCount = std::min<std::int64_t>(foodCount + *amount, p.Max_Food());
        if (auto* s = Bind<engine::Slider>("Rect_Top/ResourceGroup/Rect_Food/Slider_SliderFood")) s->set_value(Fill(foodCount, p.Max_Food()));
        SetText(Bind<engine::Text>("Rect_Top/ResourceGroup/Rect_Food/Text_FoodNums"), NumHelper::ToNumberString(foodCount));
    }
}

// Common end of both flight routes. The redraw brings back the claimed mark that onOpen held off
// during the flight.
void Window_TarotDrawCard::flyEnd() {
    setLock(false);
    RefreshTopBar();
    SetInfo();
    SetRewardItemList();
}
