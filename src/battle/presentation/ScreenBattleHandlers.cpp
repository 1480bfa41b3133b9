// What the battle screen does with the battle's notifications: the veil and the lock of the board
// between turns, the road between waves, the first wave, the item aiming, the tips, the skill
// names, the end texts, the combo and the server's verdict.
#include "battle/board/Calculate4.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattleEndTextUI.h"
#include "battle/presentation/BattleItemTip.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/HeroTip.h"
#include "battle/presentation/MonsterTip.h"
#include "battle/presentation/ScreenBattle.h"

#include "battle/presentation/ScreenBattleHooks.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "battle/presentation/ViewParts.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "engine/Animation.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "foundation/EventHelper.h"
#include "foundation/UTweener.h"
#include "state/StateHooks.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {

// Turns battle notifications into the board's lock and veil, the road between waves, the tips, the
// banners and the end texts. Payloads arrive as std::any and are read with the pointer form of
// any_cast, so an unexpected type gives null and takes a default path instead of throwing. The
// board's lock is the static flag in Match3Manager: StartRunBg sets it, the first wave clears it,
// and onLockOpen clears it once the veil has lifted. Delayed steps go through after(), which drops
// them when the screen has closed. Plain state such as boardDimmed, comboShown and aiming is
// written without a view too.
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// Black at roughly a tenth of full opacity, so the board stays readable under the veil.
constexpr engine::Color kVeil{0.0f, 0.0f, 0.0f, 25.0f / 255.0f};
// Used for both directions, so with a view the board stays locked 0.1 s longer than the
// notification that opens it.
constexpr float kVeilSeconds = 0.1f;
constexpr int kGuideFirstWaves = 60005;
constexpr int kItemHintLevel = 10201;
constexpr int kItemHintItem = 601;
constexpr int kItemHintGuide = 1030001;

// The type must match exactly, so a string literal arrives as const char* and not as std::string.
// True becomes "True", an item in position 2 becomes "2", and a null item or an unlisted type
// becomes an empty text.
std::string textOf(const std::any& v) {
    if (const auto* s = std::any_cast<std::string>(&v)) return *s;
    if (const auto* c = std::any_cast<const char*>(&v)) return *c;
    if (const auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
    if (const auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
    if (const auto* item = std::any_cast<BattleItem*>(&v); item && *item) return std::to_string((*item)->position);
    return {};
}

// The aiming list as texts, sent as a list of texts or as the bus's list of values.
std::vector<std::string> textsOf(const std::any& list) {
    if (const auto* texts = std::any_cast<std::vector<std::string>>(&list)) return *texts;
    std::vector<std::string> out;
    if (const auto* values = std::any_cast<MsgValues>(&list))
        for (const std::any& v : *values) out.push_back(textOf(v));
    // A payload of neither kind gives an empty list, which onShowStage treats as the end of
    // aiming.
    return out;
}

// The slot's part of the aiming list: the item, whether the tap marked anyone, the slot.
void fillTip(BattleItemTip* tip, const std::any& list) {
    const auto* values = std::any_cast<MsgValues>(&list);
    // The tip needs the typed values, so a list sent as plain texts, or one with fewer than four
    // entries, leaves its contents as they were.
    if (!tip || !values || values->size() < 4) return;
    const auto* sn = std::any_cast<std::int32_t>(&(*values)[1]);
    const auto* marked = std::any_cast<bool>(&(*values)[2]);
    const auto* slot = std::any_cast<BattleItem*>(&(*values)[3]);
    // An entry of the wrong type falls back to 0, false or no slot; it does not stop the update.
    tip->OnUpdate(sn ? *sn : 0, marked && *marked, slot ? *slot : nullptr);
}

void selectMark(bool on) {
    BattleModel* model = BattleManager::Instance().battleInfo.get();
    BattleEnemy* target = model ? model->getSelectedTarget() : nullptr;
    // Without a running battle or a chosen target there is no mark to change.
    if (!target) return;
    on ? target->select() : target->cancelSelect();
}

}  // namespace

// --- the turn's lock and veil

void ScreenBattle::onLockClose() {
    // Dims the board but does not lock it; a caller that needs the lock sets it itself, as
    // StartRunBg does.
    boardDimmed = true;
    if (!matchBgBlack) return;
    // A fade still running on the veil would go on writing its colour against the new one.
    engine::Tweens::Kill(matchBgBlack);
    // Starts from fully clear before the object is shown, so the colour left by the last fade does
    // not flash up.
    matchBgBlack->set_color(kClear);
    engine::Tweens::ColorTo(*matchBgBlack, kVeil, kVeilSeconds);
    matchBgBlack->gameObject().SetActive(true);
}

// The board opens when the veil has lifted; without a veil it opens at once.
void ScreenBattle::onLockOpen() {
    boardDimmed = false;
    // Runs either at once or from the tween's end, when the screen may already have closed; the
    // weak reference makes it do nothing then.
    const auto lifted = [this, alive = std::weak_ptr<bool>(life_)] {
        if (alive.expired()) return;
        ViewParts::Show(matchBgBlack, false);
        // The tutorial moves on while the board is still locked, so its next step is in place
        // before the player can touch a tile.
        if (ScreenBattleHooks::IsNextMatchOperate()) StateHooks::GuideNext();
        Match3Manager::isLocked = false;
        // Comes after the unlock, because it may switch auto battle off and point at a hero for a
        // board that is ready for input.
        CheckUseItemGuide();
    };
    if (!matchBgBlack) {
        lifted();
        return;
    }
    engine::Tweens::Kill(matchBgBlack);
    // The fade starts from whatever colour the veil has now, so an opening that interrupts a
    // closing does not jump.
    engine::Tweens::ColorTo(*matchBgBlack, kClear, kVeilSeconds)->OnComplete(lifted);
}

// Locks the board: isLocked becomes true, while the veil and boardDimmed stay as they are.
void ScreenBattle::onLockOpen2() { Match3Manager::isLocked = true; }

// --- the road between waves

void ScreenBattle::StartRunBg() {
    // The tips are put away first, because the road's end clears the enemies' part of the screen.
    parkTips();
    Match3Manager::isLocked = true;
    if (BattleRoadAnim) BattleRoadAnim->Play();
    onLockClose();
    // The turn cycle waits for the road's end before it brings the enemies, so the end always
    // comes: after the road's length on the battle's clock, whether or not the road is on view.
    const float seconds = roadSeconds();
    // With a road on view the end comes after its length plus 5 frames; without a length it comes
    // after 1 + 5 = 6 frames.
    if (seconds > 0.0f) after(seconds, [this] { afterFrames(kRoadEndDelayFrames, [this] { roadEnd(); }); });
    else afterFrames(kRoadFrames + kRoadEndDelayFrames, [this] { roadEnd(); });
}

void ScreenBattle::roadEnd() {
    // The old wave's bars and stage children are destroyed before the notification goes out. The
    // other way round, views that a listener makes for the next wave would be destroyed with them.
    if (EnemyHpGroup) ViewParts::DestroyChildren(&EnemyHpGroup->gameObject());
    ViewParts::DestroyChildren(heroStageBG);
    NotificationManager::Instance().Notify("ApplicationCMD_BG_ROAD_END_RUN");
}

void ScreenBattle::onRefreshFinish(const std::any& value) {
    const int* wave = std::any_cast<int>(&value);
    if (!wave) return;
    // The first wave opens the battle: the start time is taken, the board unlocked, and the turn's
    // notifications are listened to from here on. The death checks follow once those listeners are
    // in place, so what the checks set off can reach them. Later waves do not unlock the board
    // here.
    if (*wave == 1) {
        BattleServerModel::Instance().SetBattleStartTime();
        Match3Manager::isLocked = false;
        subscribeTurn(true);
        Calculate4::Instance().CheckDie2();
        Calculate4::Instance().DoCheckDieCallBack();
    }
    if (BattleHooks::GuideId() == kGuideFirstWaves && *wave == 2) StateHooks::GuideNext();
}

// --- item aiming and tips

void ScreenBattle::onShowStage(const std::any& msg) {
    const std::vector<std::string> items = textsOf(msg);
    const std::string kind = items.empty() ? std::string() : items[0];
    // Shown before the side is known; the branch for any other text hides it again.
    ViewParts::Show(StageGroup, true);
    auto* overlay = StageGroup ? StageGroup->GetComponent<engine::RectTransform>() : nullptr;
    if (kind == "friend") {
        // Lifts the overlay's lower edge by 185 units, which leaves a strip at the bottom
        // uncovered when the item is aimed at the player's own side.
        if (overlay) overlay->SetOffsetMin({0.0f, 185.0f});
    } else if (kind == "enemy") {
        if (overlay) overlay->SetOffsetMin({0.0f, 0.0f});
        // The mark on the chosen enemy is taken off while an enemy is being aimed at; the closing
        // branch puts it back.
        selectMark(false);
    } else {
        // Any other text, or an empty list, ends the aiming: the stored state, the tip and the
        // overlay go together.
        aiming.reset();
        ViewParts::Show(battleItemTip, false);
        ViewParts::Show(StageGroup, false);
        selectMark(true);
        return;
    }
    // Missing entries read as empty texts, so a list of two fills the side and the item and leaves
    // flag and slot empty.
    const auto at = [&items](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
    aiming = Aiming{at(0), at(1), at(2), at(3)};
    // Takes the raw message, since the texts above have lost the slot pointer, and fills the tip
    // before it is shown so that old contents do not appear.
    fillTip(battleItemTip, msg);
    ViewParts::Show(battleItemTip, true);
}

void ScreenBattle::parkTips() {
    if (monsterTip) monsterTip->SetPoolX();
    if (heroTip) heroTip->SetPoolX();
}

void ScreenBattle::onShowMonsterTip(const std::any& data) {
    // While an item is being aimed the overlay owns the touches, so neither a hold nor a release
    // changes the tips.
    if (ViewParts::IsShown(StageGroup)) return;
    BattleEnemy* const* enemy = std::any_cast<BattleEnemy*>(&data);
    // A null enemy or any other payload counts as the release of the hold.
    if (!enemy || !*enemy) {
        parkTips();
        return;
    }
    if (!monsterTip) return;
    monsterTip->OnUpdate(**enemy);
    monsterTip->SetVisible();
}

// A held own hero card fills the tip for its hero, a held opponent's hero (an enemy of a raid or an
// alliance war) for that enemy; a release (no unit) parks both tips.
void ScreenBattle::onShowHeroTip(const std::any& data) {
    if (ViewParts::IsShown(StageGroup)) return;
    BattleHuman* unit = nullptr;
    // std::any does not convert a derived pointer to its base, so each pointer type a sender may
    // use is tried by itself; a null pointer of any of them ends up as a release.
    if (const auto* any = std::any_cast<BattleHuman*>(&data)) unit = *any;
    else if (const auto* hero = std::any_cast<BattleHeroData*>(&data)) unit = *hero;
    else if (const auto* enemy = std::any_cast<BattleEnemy*>(&data)) unit = *enemy;
    if (!unit) {
        parkTips();
        return;
    }
    if (!heroTip) return;
    // The real class decides, not the pointer type that was sent: a hero sent as BattleHuman*
    // still fills the hero's tip. A unit of neither class leaves the tip unchanged.
    if (auto* hero = dynamic_cast<BattleHeroData*>(unit)) heroTip->OnUpdate(*hero);
    else if (auto* enemy = dynamic_cast<BattleEnemy*>(unit)) heroTip->OnUpdateEnemy(*enemy);
}

// --- skill names

void ScreenBattle::onShowHeroSkillName(const std::any& skillName) {
    // Must come before showSkillName, which takes its weak reference from this ticket. Replacing
    // the pointer destroys the old ticket, as the waiting steps hold it weakly.
    heroSkillNameTicket_ = std::make_shared<int>(0);
    showSkillName(BattleSkillNameText, BattleSkillNameAnim, true);
    if (BattleSkillNameText) BattleSkillNameText->set_text(LanguageManager::Instance().GetLanguageText(textOf(skillName)));
}

void ScreenBattle::onShowAllianceSkillName(const std::any& skillName) {
    // Asks the battle manager for the kind and not the screen's own battleType.
    if (BattleManager::Instance().currentBattleType != BattleType::ALLIANCE_BATTLE) return;
    allianceSkillNameTicket_ = std::make_shared<int>(0);
    showSkillName(BattleAllianceSkillNameText, BattleAllianceSkillNameAnim, false);
    if (BattleAllianceSkillNameText)
        BattleAllianceSkillNameText->set_text(LanguageManager::Instance().GetLanguageText(textOf(skillName)));
}

// The banner shows, plays its animation a second later and hides 0.4 s after that; a new name
// takes a new ticket, so the hide of the one before does nothing.
void ScreenBattle::showSkillName(engine::Text* text, engine::Animation* anim, bool resetImage) {
    if (!text) return;
    // resetImage also tells the two banners apart: true is the hero's ticket, false the
    // alliance's, so a name on one does not cancel the hide of the other.
    const std::shared_ptr<int>& ticket = resetImage ? heroSkillNameTicket_ : allianceSkillNameTicket_;
    std::weak_ptr<int> mine = ticket;
    engine::Transform* banner = text->transform().parent();
    if (banner) banner->gameObject().SetActive(true);
    // The banner's last animation may have left the text faded, so full white is written back
    // before it shows again.
    text->set_color(engine::Color{1, 1, 1, 1});
    if (resetImage && banner)
        if (auto* image = banner->gameObject().GetComponent<engine::Image>()) image->set_color(engine::Color{1, 1, 1, 1});
    // The steps run later, so the banner and the animation are held weakly and tested again before
    // use.
    engine::WeakRef<engine::SceneObject> bannerObject = banner ? &banner->gameObject() : nullptr;
    engine::WeakRef<engine::Animation> animation = anim;
    after(1.0f, [this, mine, bannerObject, animation] {
        // With a name at 0 s and another at 0.5 s, the first one's step at 1.0 s finds its ticket
        // gone; the second plays at 1.5 s and hides at 1.9 s.
        if (mine.expired()) return;
        if (animation) animation->Play();
        after(0.4f, [mine, bannerObject] {
            // Tested a second time because a new name can arrive during the 0.4 s, and its banner
            // must stay.
            if (!mine.expired() && bannerObject) bannerObject->SetActive(false);
        });
    });
}

// --- the end

void ScreenBattle::showEndText(engine::SceneObject* endText, const std::string& key) {
    if (!endText) return;
    endText->SetActive(true);
    // The caption part is given the key itself, while a plain label is given the text looked up
    // for that key.
    if (auto* caption = endText->GetComponent<BattleEndTextUI>()) caption->SetText(key);
    else if (auto* label = endText->GetComponentInChildren<engine::Text>(true))
        label->set_text(LanguageManager::Instance().GetLanguageText(key));
}

void ScreenBattle::onBattleEndText(const std::any& value) {
    const int* v = std::any_cast<int>(&value);
    // A payload that is no int becomes -1, which matches none of the plain results and so brings
    // no end text outside the titan battle.
    const int end = v ? *v : -1;
    // The skip layer is up for every result at first; the value 2 takes it down again below.
    ViewParts::Show(JumpEndSpine, true);
    ViewParts::Show(TitansVictoryAnim, false);
    if (battleType == BattleType::ALLIANCE_TITAN) {
        // In a titan battle 2 hides everything, and any other value shows the same titan text,
        // whether won or lost.
        if (end == 2) {
            for (engine::SceneObject* o : {JumpEndSpine, VictoryAnim, DefeatAnim, TitansVictoryAnim}) ViewParts::Show(o, false);
            return;
        }
        ViewParts::Show(VictoryAnim, false);
        ViewParts::Show(DefeatAnim, false);
        showEndText(TitansVictoryAnim, "titan_battle_result_desc_001");
        return;
    }
    // Outside the titan battle 1 shows the victory text, 0 the defeat text, and 2 clears the skip
    // layer and both texts.
    if (end == 1) showEndText(VictoryAnim, "UI_battle_report_effect_001");
    else if (end == 0) showEndText(DefeatAnim, "UI_battle_report_effect_002");
    else if (end == 2)
        for (engine::SceneObject* o : {JumpEndSpine, VictoryAnim, DefeatAnim}) ViewParts::Show(o, false);
}

void ScreenBattle::JumpEndSpineFun() {
    ViewParts::Show(JumpEndSpine, false);
    // In the local guide battle a tap hides the layer, but the end sequence still runs its full
    // length.
    if (BattleHooks::IsLocalGuideBattle()) return;
    ScreenMatchEffectManager::SkipBattleEnd();
}

// --- combo and verdict

void ScreenBattle::ComboPlay(const std::any& obj) {
    // The count comes from the board's model and not from the notification's payload.
    const int n = SysModel::ComboNum();
    comboShown = n;
    (void)obj;
    comboUI.play(n);
    // The sound step is held to 1 to 9 so that the index stays inside the nine entries: 0 gives
    // step 1 and sound 11, 5 gives 15, and 12 gives step 9 and sound 19. The combo display above
    // gets the real count.
    const int k = n < 2 ? 1 : (n > 9 ? 9 : n);
    GameButton::SoundManagerPlaySound(ComboArray[static_cast<std::size_t>(k - 1)]);
}

void ScreenBattle::ComboStop() {
    comboShown = 0;
    comboUI.playStopAnim();
}

void ScreenBattle::onShowBattleResult(const std::any& isWin) {
    const bool* win = std::any_cast<bool>(&isWin);
    ViewParts::Show(battleResultPanel, true);
    // Shows the plain word for the verdict; a payload that is no bool reads as "false".
    if (battleResultTxt) battleResultTxt->set_text(win && *win ? "true" : "false");
    after(10.0f, [this] { ViewParts::Show(battleResultPanel, false); });
}

// --- tutorial

void ScreenBattle::CheckUseItemGuide() {
    // Called each time the veil lifts, so the cheap tests come first: no other guide may be
    // running, and both the screen's level and the battle's current level must be the hint's.
    if (StateHooks::IsGuide() || LevelId != kItemHintLevel || BattleHooks::CurLevelId() != kItemHintLevel) return;
    bool hasItem = false;
    for (const auto& slot : battleItemList) hasItem = hasItem || (slot && slot->sn == kItemHintItem);
    if (!hasItem) return;
    for (const auto& head : heroList) {
        // Skips empty places, hidden heads and heroes at full health, for whom the hint would have
        // no use.
        if (!head || !head->hero || !ViewParts::IsShown(head->view()) || head->IsFullHp()) continue;
        head->SetUseItemGuideTarget();
        // SetDediva is called in any case; auto battle is switched off when it returns true, so
        // that the board does not play on by itself during the hint.
        if (StateHooks::SetDediva(kItemHintGuide) && Match3Manager::isAutoBattle) setAuto(false);
        // The first hero that fits is enough; the others are not marked.
        return;
    }
}

void ScreenBattle::HideBattleMatch() {
    // Without a fade to wait for, the tutorial moves on at once, so it does not hang on a screen
    // without a view.
    if (!battleMatchTween) {
        StateHooks::GuideNext();
        return;
    }
    battleMatchTween->m_duration = 2.5f;
    // The tween woke with the screen, before the board's cells were made: it fades the board as it
    // stands now.
    battleMatchTween->CollectGraphics();
    // Callbacks from an earlier run would otherwise pile up, and one fade would move the tutorial
    // on more than once.
    battleMatchTween->onFinished.Clear();
    battleMatchTween->onFinished.Add([] { StateHooks::GuideNext(); });
    battleMatchTween->PlayForward();
}
