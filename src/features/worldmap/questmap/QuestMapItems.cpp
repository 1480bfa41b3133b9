/*
 * Draws the quest buttons of the map and keeps them in step with the server clock. A quest handed
 * in is stored first, then the subclass redraws from it, and the button is shown last. After that
 * the per-frame step re-reads the clock on polled frames and changes the countdown or the phase,
 * or hides the button. Taps travel from the node's map element to the stored action, which the
 * month race wraps with a check of its phase. Child nodes are looked up by path at each use, so a
 * missing one is skipped.
 */
#include "features/worldmap/questmap/QuestMapItems.h"

#include <algorithm>
#include <cstdint>

#include "assets/managers/AssetResGuanli.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/HomeScreenElement.h"
#include "features/worldmap/MapViewTweens.h"
#include "foundation/TimeHelper.h"
#include "foundation/ToolFuncs.h"
#include "state/PlayerInfoModel.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShaderManager.h"
#include "ui/ShellConstants.h"

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

namespace {
// The picture that catches the pointer for the button; the press reaches the button's own map
// element, so a drag that starts on a button still pans the map.
constexpr std::string_view kTapArea = "Image_TapArea";

std::string Upper(std::string text) { return StringEx::ToUpper2(text); }
std::int64_t ServerNow() { return PlayerInfoModel::Instance().CurrentTimestamp64(); }
bool OnTheWholeMap() { return QuestMapModel::Instance().CurQuestMapState == QuestMapState::QuestMap; }
bool TenthFrame() { return engine::Time::frameCount() % 10 == 0; }
// A hidden button is not polled, so once its own clock check has hidden it, it stays hidden until
// Show is called from outside.
bool Polls(const engine::SceneObject* item) { return item && item->activeSelf() && TenthFrame() && OnTheWholeMap(); }

// Shows the picture; with `hideWithout`, the image stands only while there is one.
void SetSprite(engine::SceneObject* image, const engine::SpritePtr& sprite, bool hideWithout) {
    auto* img = image ? image->GetComponent<engine::Image>() : nullptr;
    if (!img) return;
    // A null sprite is set too, so a reused button does not keep the picture of its previous
    // quest.
    img->set_sprite(sprite);
    if (hideWithout) image->SetActive(static_cast<bool>(sprite));
}

// Works both ways: passing false puts the effect back to None, which a button leaving a grey phase
// relies on.
void Grey(engine::SceneObject* o, bool grey) {
    if (o) ShaderManager::SetEffect(&o->transform(), grey ? ShaderType::ImageGray : ShaderType::None);
}

void PlaceAt(engine::SceneObject* item, engine::Vector2 at) {
    if (auto* rect = item ? item->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(at);
}
}  // namespace

QuestMapItemScript::QuestMapItemScript(engine::SceneObject* item)
    : item_(item), onLanguage_(this, 1, [this] { OnSettingLanguageChange(); }) {
    // The handler reads click_ at the moment of the tap, so the action may be set or replaced at
    // any time after construction; until then a tap does nothing.
    if (item) item->AddComponent<HomeScreenElement>()->SetClickEvent([this](engine::SceneObject*) { OnTap(); });
    NotificationManager::Instance().Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onLanguage_);
}

QuestMapItemScript::~QuestMapItemScript() {
    // The element may outlive this script on its node: it must not call back into it.
    if (auto* element = item_ ? item_->GetComponent<HomeScreenElement>() : nullptr) element->SetClickEvent({});
    // The callback captures this, so it must be taken off the notification list before the object
    // goes.
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onLanguage_);
}

engine::SceneObject* QuestMapItemScript::Find(std::string_view path) const { return hero_view::Find(item_.get(), path); }

// The quest is stored before UpdateView because the overrides draw from m_QuestInfo. A null quest
// is accepted: the overrides test for it before reading it.
void QuestMapItemScript::SetData(std::shared_ptr<QuestInfo> quest) {
    m_QuestInfo = std::move(quest);
    UpdateView();
    Show();
}

void QuestMapItemScript::SetClick(std::function<void()> action) { click_ = std::move(action); }

void QuestMapItemScript::OnTap() {
    if (click_) click_();
}

// OnFaded receives the target alpha right after the tween call, so a subclass reacts to where the
// fade is going and not to its end.
void QuestMapItemScript::CrossFadeAlpha(float alpha, bool play, float duration) {
    MapViewTweens::CrossFadeAlpha(item_.get(), kTapArea, alpha, play, duration);
    OnFaded(alpha);
}

void QuestMapItemScript::Show() { hero_view::Show(item_.get(), true); }
void QuestMapItemScript::Hide() { hero_view::Show(item_.get(), false); }

// ---- activity and season quests

const char* QuestMapActiveLevelItemScript::QualityKey(std::int32_t level) {
    // An unknown level gives an empty string and not null, because SetQuality reads the first
    // character of the result without a null check.
    switch (level) {
        case 1: return "hero_quality_common_txt";
        case 2: return "hero_quality_uncommon_txt";
        case 3: return "hero_quality_rare_txt";
        case 4: return "quest_type_talent";
        case 5: return "quest_mission_seasonal_txt_001";
        default: return "";
    }
}

void QuestMapActiveLevelItemScript::UpdateView() {
    if (m_QuestInfo) {
        const QuestInfo& quest = *m_QuestInfo;
        PlaceAt(item_.get(), quest.Pos());
        SetSprite(Find("Image_Icon"), quest.IconSprite(), false);
        // Of the four pictures this is the one whose node is hidden when the quest has no sprite
        // for it.
        SetSprite(Find("Image_IconBg"), quest.IconBgSprite(), true);
        SetSprite(Find("Image_IconFrame"), quest.IconFrameSprite(), false);
        SetSprite(Find("Image_BtnBg"), quest.BtnBgSprite(), false);
        hero_view::Show(Find("Rect_New"), quest.IsNew);
        hero_view::Show(Find("Rect_Completed"), quest.IsCompleted(0));
        SetButtonEffect();
    }
    SetName();
    SetQuality();
    SetEndTime();
}

// One effect object at most, however often the button is drawn again.
void QuestMapActiveLevelItemScript::SetButtonEffect() {
    // Reads m_QuestInfo unchecked: the one caller, UpdateView, has already tested it.
    const auto look = m_QuestInfo->Look();
    if (look.effect.empty()) return;
    // The old effect is destroyed at once and the reference cleared before loading, so a failed
    // load below leaves no stale effect for OnFaded to switch on.
    if (engine::SceneObject* old = m_ButtonEffect.get()) engine::Object::DestroyImmediate(old);
    m_ButtonEffect.reset();
    engine::SceneObject* parent = Find("Rect_Effect");
    const auto effect = parent ? Framework::Asset::AssetResGuanli::YiBuJiazaiPfb(ResourcePath::GetZDTeXiaoPath(look.effect)) : nullptr;
    if (!effect) return;
    engine::SceneObject* made = effect->Instantiate(parent);
    if (!made) return;
    // The instance is put at the parent's origin at full size, whatever transform the prefab was
    // saved with.
    made->transform().SetLocalPosition({0, 0, 0});
    made->transform().SetLocalScale({1, 1, 1});
    made->SetActive(true);
    m_ButtonEffect = made;
}

void QuestMapActiveLevelItemScript::SetName() {
    if (m_QuestInfo) hero_view::SetText(hero_view::Find<engine::Text>(item_.get(), "Text_Name"), Upper(m_QuestInfo->Name()));
}

void QuestMapActiveLevelItemScript::SetQuality() {
    if (!m_QuestInfo) return;
    const char* key = QualityKey(m_QuestInfo->Level);
    // An empty key clears the label and skips the language lookup, so a reused button does not
    // show an earlier rarity.
    hero_view::SetText(hero_view::Find<engine::Text>(item_.get(), "Text_Level"), *key ? LanguageManager::Instance().GetLanguageText(key) : std::string());
}

// A quest whose end has passed leaves the map until the buttons are drawn again.
void QuestMapActiveLevelItemScript::SetEndTime() {
    if (!m_QuestInfo) return Hide();
    // EndTime is in milliseconds and the server clock in seconds. With EndTime 90500 and the clock
    // at 60, the division gives 90 and 30 seconds are left; at clock 90 nothing is left and the
    // button hides.
    const std::int64_t left = m_QuestInfo->EndTime / 1000 - ServerNow();
    engine::SceneObject* time = Find("Text_Time");
    hero_view::Show(time, left > 0);
    // The 64-bit remainder is capped at INT32_MAX before it is formatted, so a very distant end
    // shows as a huge time and does not wrap negative.
    if (left > 0)
        return hero_view::SetText(time ? time->GetComponent<engine::Text>() : nullptr,
                                  TimeHelper::ToTimeText4(std::min<std::int64_t>(left, INT32_MAX)));
    Hide();
}

void QuestMapActiveLevelItemScript::OnFrame() {
    if (Polls(item_.get())) SetEndTime();
}

// The time text is not redrawn here; the next poll writes it again anyway.
void QuestMapActiveLevelItemScript::OnSettingLanguageChange() {
    SetName();
    SetQuality();
}

void QuestMapActiveLevelItemScript::OnFaded(float alpha) {
    // The effect is a separate object that is switched, not faded: any target other than exactly 1
    // turns it off, and a fade back to 1 turns it on.
    if (engine::SceneObject* effect = m_ButtonEffect.get()) effect->SetActive(alpha == 1.0f);
}

// ---- the month race

void QuestMapMonthRaceItemScript::SetClick(std::function<void()> action) {
    // The phase is tested when the tap comes, not when the action is set, so a button wired up
    // before the start begins to answer as soon as the phase leaves Ready.
    QuestMapItemScript::SetClick([this, action = std::move(action)] {
        if (m_MonthRaceState != MonthRaceState::Ready && action) action();
    });
}

// The order matters. Entering EndWait repaints the name in grey, so the bright name has to be
// drawn before SetMonthRaceState, and SetEndTime comes last because it picks its target time by
// the phase just set.
void QuestMapMonthRaceItemScript::UpdateView() {
    if (m_QuestInfo) {
        PlaceAt(item_.get(), m_QuestInfo->Pos());
        SetSprite(Find("Image_Icon"), m_QuestInfo->IconSprite(), true);
        hero_view::Show(Find("Rect_New"), m_QuestInfo->IsNew);
    }
    SetName(false);
    SetQuality();
    SetMonthRaceState();
    SetEndTime();
}

// The colour is written into the text as a rich text tag, so changing it means writing the whole
// name again.
void QuestMapMonthRaceItemScript::SetName(bool grey) {
    if (!m_QuestInfo) return;
    hero_view::SetText(hero_view::Find<engine::Text>(item_.get(), "Text_Name"),
                       engine::Format("<color=#{0}>{1}</color>", grey ? "F1F1F1" : "FFF1A5", Upper(m_QuestInfo->Name())));
    hero_view::SetText(hero_view::Find<engine::Text>(item_.get(), "Rect_Ready/Text_ReadyName"),
                       Upper(LanguageManager::Instance().GetLanguageText("quest_mission_challenge_txt_002")));
}

void QuestMapMonthRaceItemScript::SetQuality() {
    if (m_QuestInfo) hero_view::SetText(hero_view::Find<engine::Text>(item_.get(), "Text_Level"), LanguageManager::Instance().GetLanguageText("quest_mission_challenge_txt_001"));
}

void QuestMapMonthRaceItemScript::OnSettingLanguageChange() {
    SetName(false);
    SetQuality();
}

void QuestMapMonthRaceItemScript::SetEffects(bool on) {
    hero_view::Show(Find("Image_Effect"), on);
    hero_view::Show(Find("Rect_Effect"), on);
}

// Picks the phase from the clock in seconds. With start 100, end 200 and a wait of 50, the race is
// Ready up to 99, Open from 100 to 199, EndWait from 200 to 250, and End from 251.
void QuestMapMonthRaceItemScript::SetMonthRaceState() {
    if (!m_QuestInfo) return Hide();
    const std::int64_t now = ServerNow(), start = m_QuestInfo->StartTime / 1000, end = m_QuestInfo->EndTime / 1000;
    const std::int64_t wait = QuestInfo::EndWaitTime(), delay = QuestInfo::RewardDelayTime();
    // Answers true just on the step into a phase, so the nodes and shader effects are set once per
    // phase and not at each poll.
    const auto enter = [this](MonthRaceState phase) {
        if (m_MonthRaceState == phase) return false;
        m_MonthRaceState = phase;
        return true;
    };
    // Rect_Ready and Rect_Open exclude each other, and the grey effect is applied to the one being
    // shown.
    const auto look = [this](bool ready, bool greyOpen, bool time, bool level, bool completed) {
        hero_view::Show(Find("Rect_Ready"), ready);
        if (ready) Grey(Find("Rect_Ready"), true);
        hero_view::Show(Find("Rect_Open"), !ready);
        if (!ready) Grey(Find("Rect_Open"), greyOpen);
        hero_view::Show(Find("Rect_Time"), time);
        hero_view::Show(Find("Text_Level"), level);
        hero_view::Show(Find("Rect_Completed"), completed);
    };
    if (now > end + wait) {
        if (enter(MonthRaceState::End)) Hide();
    } else if (now < start) {
        if (!enter(MonthRaceState::Ready)) return;
        SetEffects(false);
        look(true, false, true, false, false);
    } else if (now < end) {
        if (!enter(MonthRaceState::Open)) return;
        SetEffects(true);
        look(false, false, true, true, false);
    } else {
        if (enter(MonthRaceState::EndWait)) {
            SetEffects(false);
            look(false, true, false, false, true);
            SetName(true);
        }
        // Written on each poll, outside the entry block, because the text changes in the middle of
        // the phase: with end 200 and a delay of 20 it says processing up to 219 and ended from
        // 220.
        hero_view::SetText(hero_view::Find<engine::Text>(item_.get(), "Rect_Completed/Text_EventEnd"),
                           LanguageManager::Instance().GetLanguageText(now < end + delay ? "event_quest_processing_txt" : "event_quest_end_txt_001"));
    }
}

void QuestMapMonthRaceItemScript::SetEndTime() {
    if (!m_QuestInfo) return;
    // Ready counts down to the start and Open to the end; the other phases show no time and leave
    // the text alone.
    std::int64_t left = 0;
    if (m_MonthRaceState == MonthRaceState::Open) left = m_QuestInfo->EndTime / 1000 - ServerNow();
    else if (m_MonthRaceState == MonthRaceState::Ready) left = m_QuestInfo->StartTime / 1000 - ServerNow();
    else return;
    // The clock is read again after the phase was chosen, so the remainder may already have
    // slipped below zero; the clamp shows 0 then.
    hero_view::SetText(hero_view::Find<engine::Text>(item_.get(), "Rect_Time/Text_Time"),
                       TimeHelper::ToTimeText4(std::clamp<std::int64_t>(left, 0, INT32_MAX)));
}

void QuestMapMonthRaceItemScript::OnFrame() {
    if (!Polls(item_.get())) return;
    // The phase goes first, so that on the poll that opens the race the countdown already runs to
    // the end and not to the start.
    SetMonthRaceState();
    SetEndTime();
}
