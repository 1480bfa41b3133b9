/*
 * Shows one hero unit as a card and turns touches on it into skill casts or item targets. Build
 * binds the nodes, then init attaches a unit and fills them. The HP shown moves by its own hits
 * and heals, with the unit's real HP as limit and fallback. Free timers can outlive the card, so
 * they test a weak copy of life_ before touching it; the heal, hit and reveal timers pass their
 * callback on even then, because the battle flow waits for it. Without nodes the state and the
 * recorded texts, numbers and flashes are still kept.
 */
#include "battle/presentation/BattleHero.h"

#include <algorithm>

#include "assets/managers/AssetItemManager.h"
#include "assets/managers/IconType.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/BattleModel.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/ViewClock.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfSkill.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/UIOneManager.h"
#include "ui/UIEventListener.h"

// The card's own component: its delayed calls hang on it, and it forwards the frame and the

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

namespace {
// Frame counts for 60 frames a second; colourFlash scales them to the target rate.
constexpr int kRedFrames = 3, kFadeFrames = 6;

void SetIcon(engine::Image* image, IconType set, const std::string& name) {
    // An empty name leaves the sprite that is already there.
    if (!image || name.empty()) return;
    image->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(set, name));
}

// A flash hold in seconds: a hold of 0 or less stands for 0.1 ms.
float HoldSeconds(std::int32_t holdMs) { return (holdMs <= 0 ? 0.1f : static_cast<float>(holdMs)) / 1000.0f; }
}  // namespace

BattleHero::~BattleHero() {
    // The tween is stopped without being finished, so nothing more is written for a card that is
    // going away.
    if (tw_) tw_->Kill(false);
}

void BattleHero::Build(engine::SceneObject* parent, std::shared_ptr<engine::ViewTemplate> tmpl) {
    engine::SceneObject* root = Attach(parent, std::move(tmpl), TemplatePath, [this] { OnFrame(); });
    // Without a root the node handles stay empty. The methods below test them one by one, so the
    // card still follows its unit.
    if (!root) return;
    heroImage_ = Part<engine::Image>(root, "heroImage");
    heroImageMask_ = Part<engine::Image>(root, "heroImage/heroImageMask");
    bg1_ = Part<engine::Image>(root, "bg1");
    bgKuang_ = Part<engine::Image>(root, "bgKuang");
    familyIconImage_ = Part<engine::Image>(root, "FamilyIconImage");
    hpLabel_ = Part<engine::Text>(root, "hpLabel");
    engine::Transform* handbook = root->transform().Find("handbook");
    handbook_ = handbook ? &handbook->gameObject() : nullptr;
    particalPos_ = Node(root, "ParticalPos");
    animation_ = root->GetComponent<engine::Animation>();
    // The bar comes from a template of its own and starts out below the card; liftOutOfCard later
    // moves it to the screen's HP layer.
    if (engine::Transform* barPlace = root->transform().Find("HpUIPos"))
        if (auto bar = ViewParts::Template(HpUI::TemplatePath))
            hpUI.Bind(bar->Instantiate(&barPlace->gameObject()));
    UIEventListener* touch = UIEventListener::Get(*root);
    touch->onDown = [this](engine::SceneObject*) { OnPointerDown(); };
    touch->onUp = [this](engine::SceneObject*) { OnPointerUp(); };
    // The resting scale, which init, the end of a press and the end of the reveal all restore.
    root->transform().SetLocalScale({kRestScaleX, 1.0f, 1.0f});
}

engine::Transform* BattleHero::HeroImage() const {
    engine::Image* image = heroImage_.get();
    return image ? &image->transform() : nullptr;
}

engine::Transform* BattleHero::ParticalPos() const {
    engine::SceneObject* anchor = particalPos_.get();
    return anchor ? &anchor->transform() : nullptr;
}

engine::Vector3 BattleHero::worldPosition() const {
    engine::SceneObject* root = view();
    return root ? root->transform().position() : engine::Vector3{};
}

int BattleHero::rowIndex() const {
    // The place in the screen's hero list comes first; the sibling index serves only when the card
    // is not listed there. Without a view the answer is -1, so a caller must check it before using
    // it as an index, as setDead does.
    if (battleScene)
        for (std::size_t i = 0; i < battleScene->heroList.size(); ++i)
            if (battleScene->heroList[i].get() == this) return static_cast<int>(i);
    engine::SceneObject* root = view();
    return root ? root->transform().GetSiblingIndex() : -1;
}

void BattleHero::init(std::int32_t position_, BattleHeroData* hero_) {
    position = position_;
    hero = hero_;
    hidden = false;
    deadShown = ghostShown = false;
    if (engine::SceneObject* root = view()) {
        root->SetActive(true);
        root->transform().SetLocalScale({kRestScaleX, 1.0f, 1.0f});
    }
    // Without a unit the card is switched on and its looks are reset, but no art, bar or guide
    // target is set.
    if (!hero) return;
    if (const auto conf = hero->confHero) {
        const std::string relation = std::to_string(conf->relation);
        // The relation number picks the frames by name: relation 3 gives "Ui_common_avatarBg_03"
        // here and "UI_hero_handbook_3" for the full art's background.
        SetIcon(bg1_.get(), IconType::HeroFrame, "Ui_common_avatarBg_0" + relation);
        SetIcon(heroImage_.get(), IconType::YXIcon, conf->icon);
        SetIcon(bgKuang_.get(), IconType::HeroFrame, ConfRelation::BattleCardFrame(conf->relation));
        if (engine::SceneObject* book = handbook_.get()) {
            SetIcon(Part<engine::Image>(book, "handbookbg"), IconType::HeroFrame, "UI_hero_handbook_" + relation);
            engine::Image* mask = Part<engine::Image>(book, "handbookMask");
            // Mask and body take the same painting at its native size, so the mask has the outline
            // of the picture it covers.
            for (engine::Image* art : {mask, Part<engine::Image>(book, "handbookMask/handbookbody")}) {
                if (!art) continue;
                SetIcon(art, IconType::HeroSmallPainting, conf->battlePaintingImg);
                art->SetNativeSize();
            }
            if (mask) mask->transform().SetLocalPosition(engine::Vector3{});
            // The full art stays hidden until skillAttackMovie shows it for a reveal.
            book->SetActive(false);
        }
    }
    hpUI.currentState = "hero";
    hpUI.init(*hero);
    showHp(hero->getHp());
    hero->setUI(this);
    buffIcons.clear();
    // Numbers with a buff icon take their height from oldY instead of the card's present place, so
    // they stay level while a cast lifts the card.
    oldY = 0.0f;
    // The card's resting height is known once the screen's layout has settled.
    std::weak_ptr<int> alive = life_;
    Framework::Util::TimeUtil::SetTimeOut(3.0f, [this, alive] {
        if (alive.lock()) oldY = worldPosition().y;
    });
    // With a navigator the screen is looked up by its id, otherwise the battle manager supplies
    // it. Either way it may be null, which rowIndex and liftOutOfCard allow for.
    battleScene = UIOneManager::Navigator ? dynamic_cast<ScreenBattle*>(UIOneManager::GetScreen(ScreenBattle::kScreenId))
                                          : BattleManager::Instance().battleScene;
    // Must follow the lookup above, because the target layers belong to battleScene.
    liftOutOfCard();
    if (hero->confHero && hero->confHero->sn == FirstFightHero())
        DialogServices::GuideManagerAdd(kGuideFirstFight, view());
}

std::int32_t BattleHero::FirstFightHero() {
    return ConfConstants::GetInt("GUIDE_STEP_FIGHT1_HERO_ID", 0, ConfConstants::Need::Optional);
}

// The bar, the HP text and the full art draw above every card from the screen's own layers, each
// where it stood on screen; they move once the card's layout has placed them.
void BattleHero::liftOutOfCard() {
    if (!view() || !battleScene) return;
    // The part is looked up only when its frames have passed, and the layer is held weakly, so a
    // part or layer that is gone by then is skipped. The three moves wait 2, 3 and 4 frames and so
    // run one after another.
    const auto moveTo = [this](engine::RectTransform* layer, std::function<engine::SceneObject*()> part, int frames) {
        if (!layer) return;
        engine::WeakRef<engine::RectTransform> into = layer;
        OnView(0.0f, [into, part = std::move(part)] {
            engine::SceneObject* moved = part();
            if (moved && into) moved->SetParent(&into->gameObject(), true);
        }, frames);
    };
    moveTo(battleScene->heroHpGroup, [this] { return hpUI.widget(); }, 2);
    moveTo(battleScene->heroHpGroup, [this] {
        engine::Text* label = hpLabel_.get();
        return label ? &label->gameObject() : nullptr;
    }, 3);
    moveTo(battleScene->heroHandBookGroup, [this] { return handbook_.get(); }, 4);
}

void BattleHero::SetUseItemGuideTarget() { DialogServices::GuideManagerAdd(kGuideUseItem, view()); }

void BattleHero::setEmpty() {
    // With no unit, taps, HP refreshes and power changes return early. The nodes stay bound, so a
    // later init can use the card again.
    hero = nullptr;
    hidden = true;
    if (engine::SceneObject* root = view()) root->SetActive(false);
}

bool BattleHero::IsFullHp() const { return hero && hero->getHp() >= BattleUtils::getMaxHp(*hero); }

// --- shown HP

void BattleHero::showHp(std::int64_t hp) {
    // The label prints the exact 64-bit value, while the bar works with a float, which holds every
    // whole number only up to 16777216.
    addCurHp = hp;
    hpUI.setNewHp(static_cast<float>(hp));
    // The bar keeps its value also where the HP drawn stays put (a dead bar).
    hpUI.hp = static_cast<float>(hp);
    if (engine::Text* label = hpLabel_.get()) label->set_text(std::to_string(hp));
}

void BattleHero::reduceHp(std::int32_t hp) {
    if (hp <= 0) return;
    // A dead unit shows 0 whatever the size of the hit, and so does one with TalentCallBack75 set.
    if (!hero || hero->isDead() || hero->TalentCallBack75) {
        showHp(0);
        return;
    }
    // The shown HP is 64-bit like the unit's: a bar past 2^31 takes its hits as it is.
    const std::int64_t now = getHp() - hp;
    // Keeps the plain difference, below zero too, limited to the 32-bit range.
    reduceCurHp = Clamp32(now);
    // The shown HP can run out before the unit's does, as hits land on screen at their own time.
    // With 100 shown, a hit of 120 and a living unit at 30 HP, the card shows 30 and not 0.
    if (now > 0) showHp(now);
    else showHp(std::max<std::int64_t>(hero->getHp(), 0));
}

void BattleHero::addHp(std::int32_t hp) {
    if (!hero || hero->isDead()) {
        showHp(0);
        return;
    }
    // Widened before adding, so the sum cannot overflow 32 bits. With 900 shown, a heal of 200 and
    // a maximum of 1000, the card shows 1000.
    const std::int64_t now = static_cast<std::int64_t>(hp) + getHp();
    showHp(std::min(now, BattleUtils::getMaxHp(*hero)));
}

void BattleHero::RefreshHp() {
    if (hero) showHp(hero->getHp());
}

// --- numbers

engine::Vector3 BattleHero::stackedPlace() {
    const float now = engine::Time::unscaledTime();
    // Each number is timed against the one before it, so a quick run keeps climbing: the third in
    // a row stands two steps above the card. A pause of kStackSeconds or more starts again at the
    // card itself. Unscaled time keeps the stacking independent of the game's speed.
    posIndex = now - textShowTime < kStackSeconds ? posIndex + 1 : 0;
    textShowTime = now;
    const engine::Vector3 at = worldPosition();
    TextPos = {at.x, at.y + kStackStep * static_cast<float>(posIndex), at.z};
    return TextPos;
}

void BattleHero::showNumber(const std::string& text, const std::string& skin, const std::string& icon,
                            engine::Vector3 place) {
    // Recorded before the view is tested, so a battle without nodes lists its numbers too.
    numbers.push_back({text, skin, icon, place});
    engine::SceneObject* root = view();
    if (!root) return;
    // Without a layer of its own the number goes beside the card, below the same parent, and so
    // does not take on the card's scale or tweens.
    engine::SceneObject* layer = numberLayer ? numberLayer.get() : root->parent();
    // Every number comes from the one pool of plain numbers; its skin is given when it shows.
    engine::SceneObject* number = BattlePreLoadRes::getFreeDamageUIItem(DamageUI::commonSkin);
    if (!number) return;
    number->SetParent(layer, false);
    number->SetActive(true);
    // A pooled number may still carry the scale and place of its last use, so both are set each
    // time.
    number->transform().SetLocalScale(engine::Vector3::one());
    number->transform().SetPosition(place);
    // Newer numbers draw beneath the older ones.
    number->transform().SetAsFirstSibling();
    ShowPooledNumber(*number, text, skin, icon, [] {});
}

void BattleHero::showDamageUI(std::int32_t realDamage, std::int32_t damage, Action callBack,
                              const std::string& buffImage, bool isBuff) {
    // realDamage is what leaves the shown HP, damage is what the number prints; the two may
    // differ.
    reduceHp(realDamage);
    texts.push_back("damage:" + std::to_string(realDamage));
    // Run before the check below, because the caller must hear of a hit that prints no number as
    // well.
    if (callBack) EventHelper::Instance.Do(callBack);
    if (damage < 1) return;
    engine::Vector3 place;
    if (!buffImage.empty() && isBuff) {
        const engine::Vector3 at = worldPosition();
        place = {at.x + 0.1f, oldY + 0.5f, at.z};
    } else {
        place = stackedPlace();
    }
    showNumber(std::to_string(damage), "zengqiang_fnt", buffImage, place);
}

void BattleHero::showHurtText(const std::string& text, const std::string& skin, bool) {
    texts.push_back(skin + ":" + text);
    showNumber(text, skin, "", stackedPlace());
}

void BattleHero::skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string& buffImage,
                              std::int32_t) {
    // The text is recorded at the call, the heal itself only when the delay is over.
    texts.push_back("recover:" + std::to_string(amount));
    std::weak_ptr<int> alive = life_;
    auto heal = [this, alive, amount, buffImage, callBack] {
        if (alive.lock()) {
            // The unit's state counts at this moment: if it died during the delay, addHp shows 0,
            // though the number still appears.
            addHp(amount);
            engine::Vector3 place;
            if (buffImage.empty()) {
                place = stackedPlace();
            } else {
                const engine::Vector3 at = worldPosition();
                place = {at.x + 0.1f, oldY + 0.2f, at.z};
            }
            showNumber(std::to_string(amount), "huixue_fnt", buffImage, place);
        }
        // Outside the life test, so the caller goes on even when the card is gone.
        if (callBack) EventHelper::Instance.Do(callBack);
    };
    if (delay <= 0) heal();
    else Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(delay) / 1000.0f, heal);
}

void BattleHero::buffHurt(std::int32_t realDamage, std::int32_t damage, Action, const std::string& buffImage,
                          std::int32_t hurtTime) {
    texts.push_back("buff:" + std::to_string(realDamage));
    showDamageUI(realDamage, damage, nullptr, buffImage, true);
    // showDamageUI added a "damage:" line of its own. It is taken off again, so the hit is listed
    // once, as "buff:".
    texts.pop_back();
    hurtEffect(hurtTime);
}

void BattleHero::skillHurt(const ConfImpact& impact, std::int32_t hurtAmount, const std::vector<std::int32_t>& hurtInterval,
                           std::int32_t damageTime, std::int32_t damage, std::int32_t realDamage, Action callBack,
                           Action) {
    std::weak_ptr<int> alive = life_;
    // The flashes and the damage run on separate clocks: ScheduleHits spreads the flashes over the
    // hit intervals, while the number and the HP loss land once, after damageTime.
    ScheduleHits(impact, hurtAmount, hurtInterval, alive, [this](std::int32_t hold) { hurtEffect(hold); });
    const std::int32_t firstHold = FirstHold(impact);
    auto land = [this, alive, damage, realDamage, callBack, hurtAmount, firstHold] {
        if (!alive.lock()) {
            if (callBack) EventHelper::Instance.Do(callBack);
            return;
        }
        // A negative damage means there is nothing to show: HP and texts stay as they are and only
        // the callback runs. A damage of 0 still goes through showDamageUI, which takes off
        // realDamage but prints no number.
        if (damage < 0) {
            if (callBack) EventHelper::Instance.Do(callBack);
        } else {
            texts.push_back("hurt:" + std::to_string(realDamage));
            showDamageUI(realDamage, damage, callBack, "", false);
            texts.pop_back();
        }
        // With no scheduled hits the landing itself gives the one flash, held for the impact's
        // first hold.
        if (hurtAmount == 0) hurtEffect(firstHold);
    };
    if (damageTime <= 0) EventHelper::Instance.Do(land);
    else Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(damageTime) / 1000.0f, land);
}

// --- flashes

void BattleHero::colourFlash(const char* kind, float r, float g, float b, bool stopRunning, float fadeSeconds,
                             std::int32_t holdMs) {
    // Recorded before the mask is tested, so the flash is known without nodes as well.
    flashes.push_back({kind, HoldSeconds(holdMs)});
    // A red flash cuts the running tween off where it stands; a white one lets it jump to its end
    // first.
    if (tw_) tw_->Kill(!stopRunning);
    if (!heroImageMask_) return;
    std::weak_ptr<int> alive = life_;
    const float hold = HoldSeconds(holdMs);
    const int rate = engine::Time::targetFrameRate();
    // A target rate of 0 or less counts as 60. At 30 frames a second the factor is 0.5, so the 3
    // frames before the flash become 1, rounded down, and the 6 before the fade become 3.
    const float tf = rate > 0 ? static_cast<float>(rate) / 60.0f : 1.0f;
    const int startFrames = static_cast<int>(static_cast<float>(kRedFrames) * tf);
    const int fadeFrames = static_cast<int>(static_cast<float>(kFadeFrames) * tf);
    OnView(0.0f, [this, alive, r, g, b, hold, fadeSeconds, fadeFrames] {
        engine::Image* mask = heroImageMask_.get();
        if (!alive.lock() || !mask) return;
        // The mask starts in the flash's own colour with no opacity, so the tween changes only the
        // opacity and never mixes in the last flash's colour.
        mask->set_color(Rgba(r, g, b, 0));
        tw_ = engine::Tweens::ColorTo(*mask, Rgba(r, g, b, 255), 0.15f)->SetEase(engine::Ease::Linear);
        // The hold is counted from the start of the rise, not from its end. A hold of 500 ms gives
        // 0.15 s of rise and about 0.35 s at full colour, then the fade frames pass before the
        // mask fades.
        OnView(hold, [this, alive, fadeSeconds, fadeFrames] {
            if (!alive.lock()) return;
            OnView(0.0f, [this, alive, fadeSeconds] {
                engine::Image* m = heroImageMask_.get();
                if (!alive.lock() || !m) return;
                tw_ = engine::Tweens::Fade(*m, 0.0f, fadeSeconds)->SetEase(engine::Ease::Linear);
            }, fadeFrames);
        });
    }, startFrames);
}

void BattleHero::hurtEffect(std::int32_t holdMs) { colourFlash("red", 131, 0, 0, true, 0.32f, holdMs); }

void BattleHero::ShowWhiteColor(std::int32_t hitTime) {
    // Unlike hurtEffect, which flashes briefly even for a hold of 0, a white flash needs a
    // positive time.
    if (hitTime <= 0) return;
    colourFlash("white", 255, 255, 255, false, 0.16f, hitTime);
}

void BattleHero::skillFlash() {
    flashes.push_back({"skill", 0.0f});
    engine::Image* mask = heroImageMask_.get();
    if (!mask) return;
    // Every tween on the mask is stopped here, not just the one in tw_, since this flash has to
    // start from clear white. It has no hold: the fade follows one frame after full white.
    engine::Tweens::Kill(mask, false);
    mask->set_color(Rgba(255, 255, 255, 0));
    std::weak_ptr<int> alive = life_;
    tw_ = engine::Tweens::ColorTo(*mask, Rgba(255, 255, 255, 255), 0.15f)
              ->SetEase(engine::Ease::Linear)
              ->OnComplete([this, alive] {
                  OnView(0.0f, [this, alive] {
                      engine::Image* m = heroImageMask_.get();
                      if (!alive.lock() || !m) return;
                      tw_ = engine::Tweens::Fade(*m, 0.0f, 0.16f)->SetEase(engine::Ease::Linear);
                  }, 1);
              });
}

// --- touch

void BattleHero::OnPointerDown() {
    PressDown();
    if (engine::SceneObject* root = view()) root->transform().SetLocalScale({kPressScale, kPressScale, 1.0f});
}

void BattleHero::OnPointerUp() {
    if (engine::SceneObject* root = view()) root->transform().SetLocalScale({kRestScaleX, 1.0f, 1.0f});
    // The scale is restored first, whether or not PressUp counts the release as a tap.
    if (PressUp(HeroTipNotice)) Tap();
}

void BattleHero::OnFrame() {
    // A press during a guide step opens no tip: the step waits for its own touch.
    PressFrame(hero != nullptr && !(isDown && !isShowTip && StateHooks::IsGuide()),
               [this] { NotificationManager::Instance().Notify(HeroTipNotice, static_cast<BattleHuman*>(hero)); },
               HeroTipNotice);
}

void BattleHero::Tap() {
    // Taps are dropped during the card's own reveal, in auto battle, and while the board is locked
    // or moving, so a tap cannot start a cast in the middle of another step.
    if (isPlayerAni || Match3Manager::isAutoBattle || Match3Manager::isLocked || SysModel::Instance().isMoving || !hero)
        return;
    BattleManager& manager = BattleManager::Instance();
    BattleModel* battle = manager.battleInfo.get();
    if (battle && battle->itemChoose) {
        BattleItem* item = battle->itemChoose;
        const auto row = ConfItem::Get(item->sn);
        const auto skill = row ? ConfSkill::Get(row->skill) : nullptr;
        // An item aimed at enemies only leaves the heroes' taps alone.
        if (skill && !skill->targetFriend.empty()) {
            // The target is set before the call because itemSkillAttack is given only the item. A
            // tap on a card that is not waiting to be chosen uses nothing, but clearTap still ends
            // the choice.
            if (waitingChoose()) {
                battle->itemTarget = hero;
                manager.itemSkillAttack(*item);
            }
            battle->clearTap();
        }
    } else {
        // The task carries the unit and not the card, so it keeps its target even if the card
        // changes hands.
        BattleHeroData* unit = hero;
        EventHelper::Instance.Do([unit] { BattleManager::Instance().heroSkillAttack(*unit); });
    }
    // In these two guide steps every tap that passed the checks above moves the guide on, also one
    // that started no skill.
    const std::int32_t step = BattleHooks::GuideId();
    if (step == kGuideFirstFight || step == kGuideUseItem) StateHooks::GuideNext();
}

// --- power

void BattleHero::setPower(std::int32_t value) { hpUI.setPower(static_cast<float>(value)); }

void BattleHero::AddPower(std::int32_t amount) {
    if (!hero) return;
    // A unit without power empties the bar, whatever amount was to be added.
    if (hero->getPower() == 0) {
        hpUI.setPower(0.0f);
        return;
    }
    // The limit is the unit's present power, not its maximum, so the bar never runs ahead of the
    // unit: with 20 shown, 30 to add and a unit at 45, it stops at 45.
    addCurPower = std::min<std::int32_t>(amount + static_cast<std::int32_t>(hpUI.GetPower()),
                                         static_cast<std::int32_t>(hero->getPower()));
    hpUI.setPower(static_cast<float>(addCurPower));
}

void BattleHero::fullPower() {
    // fullPowerCard lets the sound and the burst start once per filling; clearPowerFullEffect arms
    // them again.
    if (!hero || hero->getHp() < 1 || fullPowerCard) return;
    GameButton::SoundManagerPlaySound(25);
    hpUI.setPower(static_cast<float>(hero->getMaxPower()));
    fullPowerCard = true;
    fullPowerEffect.Hold(MatchEffectManager::Current().showHeroenergyfullburst(worldPosition()));
}

void BattleHero::clearPowerFullEffect() {
    // The unit decides here, not the bar. A living unit that is still full keeps its effect, so
    // clearPower and setDead remove it only if the unit's power or HP has been lowered beforehand.
    if (hero && hero->getPower() >= hero->getMaxPower() && hero->getHp() >= 1) return;
    fullPowerCard = false;
    fullPowerEffect.Release();
}

void BattleHero::clearPower() {
    clearPowerFullEffect();
    setPower(0);
}

// --- the skill show

void BattleHero::skillAttackMovie(Action callBack) {
    const auto conf = hero ? hero->confHero : nullptr;
    const auto skill = conf ? ConfSkill::Get(conf->specialSkill) : nullptr;
    std::weak_ptr<int> alive = life_;
    // True for a skill without a screen effect whose first bullet is of type 2 or 7; further
    // bullets are not looked at. After its jump such a card keeps its raised drawing layer.
    const bool staysRaised = [&] {
        if (!skill || skill->screenEffect != 0) return false;
        const ConfImpact* impact = BattleUtils::GetBulletImpact(*skill);
        if (!impact || impact->bulletID.empty()) return false;
        const auto bullet = ConfBullet::Get(impact->bulletID.front());
        return bullet && (bullet->type == 2 || bullet->type == 7);
    }();
    // The steps after the reveal: the bullet timer ends the cast, the jump follows its own timer.
    auto afterReveal = [this, alive, callBack, skill, bulletMs = skill ? skill->bulletTime : 0,
                        jumpMs = skill ? skill->cardJump : 0, staysRaised] {
        // The card went away during the reveal: nothing is drawn any more, but the cast must still
        // be reported.
        if (!alive.lock()) {
            if (callBack) EventHelper::Instance.Do(callBack);
            return;
        }
        if (skill && skill->gatherEffectCard < 1) {
            const engine::Vector3 at = worldPosition();
            MatchEffectManager::Current().HeroSkillJuqiEff({at.x, at.y, 10.0f}, hero->confHero->relation, [] {});
        } else if (skill) {
            MatchEffectManager::Current().showSKillEffect(*hero, skill->gatherEffectCard, 0, nullptr, nullptr);
        }
        // Both timers start now and run side by side. With bulletTime 800 and cardJump 300 the
        // card jumps half a second before the flash and the callback. Without a skill both are 0:
        // the callback comes with no delay and there is no jump.
        OnView(static_cast<float>(bulletMs) / 1000.0f, [this, alive, callBack] {
            if (alive.lock()) skillFlash();
            if (callBack) EventHelper::Instance.Do(callBack);
        });
        if (jumpMs > 0)
            Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(jumpMs) / 1000.0f, [this, alive, staysRaised] {
                if (alive.lock()) cardJump(staysRaised);
            });
        // Does not wait for the two timers: the bar empties as soon as the reveal is over.
        clearPower();
    };
    engine::SceneObject* root = view();
    if (!root) {
        // Headless: nothing to reveal, the cast goes on at once.
        afterReveal();
        return;
    }
    // Blocks taps on this card until its clip has ended.
    isPlayerAni = true;
    GameButton::SoundManagerPlaySound(2038);
    if (engine::SceneObject* book = handbook_.get()) book->SetActive(true);
    const engine::Vector3 rest = root->transform().localPosition();
    // The card is moved far out of sight instead of being switched off, so its object stays
    // active. The full art remains visible when liftOutOfCard has moved it to the screen's own
    // layer.
    root->transform().SetLocalPosition({10000.0f, 10000.0f, 10000.0f});
    handbook_guangxian.Hold(MatchEffectManager::Current().showHeroHandBookGuangxian(worldPosition()));
    handbook_xingguang.Hold(MatchEffectManager::Current().showHeroHandBookLizi(worldPosition()));
    Framework::Util::TimeUtil::SetTimeOut(kRevealSparkSeconds, [this, alive] {
        if (alive.lock()) handbook_xingguang.SetShown(true);
    });
    // A free timer: the reveal must end also while the card is moved away.
    Framework::Util::TimeUtil::SetTimeOut(kRevealSparkSeconds + kRevealHoldSeconds, [this, alive, rest, afterReveal] {
        // If the card has lost its view during the hold, the clip is skipped and afterReveal is
        // called directly, since callBack is reached only through it.
        engine::SceneObject* card = alive.lock() ? view() : nullptr;
        if (!card) {
            afterReveal();
            return;
        }
        if (engine::SceneObject* book = handbook_.get()) book->SetActive(false);
        card->transform().SetLocalPosition(rest);
        handbook_guangxian.Release();
        handbook_xingguang.Release();
        // Without an animation or a clip the length stays 0, and the next step follows with no
        // wait.
        float clip = 0.0f;
        if (engine::Animation* anim = animation_.get()) {
            anim->SetEnabled(true);
            anim->Stop();
            anim->Play();
            if (const auto& c = anim->clip()) clip = c->length;
        }
        Framework::Util::TimeUtil::SetTimeOut(clip, [this, alive, afterReveal] {
            engine::SceneObject* c = alive.lock() ? view() : nullptr;
            if (!c) {
                afterReveal();
                return;
            }
            if (engine::Animation* a = animation_.get()) {
                a->Stop();
                a->SetEnabled(false);
            }
            // The clip may stop at any pose, so rotation and scale are put back by hand.
            c->transform().SetLocalRotation(engine::Quaternion::identity());
            c->transform().SetLocalScale({kRestScaleX, 1.0f, 1.0f});
            // Cleared before afterReveal, so this flag no longer blocks taps while the bullet and
            // jump timers run.
            isPlayerAni = false;
            afterReveal();
        });
    });
}

void BattleHero::cardJump(bool staysRaised) {
    engine::SceneObject* root = view();
    if (!root) return;
    engine::Transform& t = root->transform();
    // Running moves are finished before the place is read. Otherwise a second jump during the
    // first would take a raised height as its home and leave the card there.
    engine::Tweens::Complete(&t);
    std::weak_ptr<int> alive = life_;
    engine::Text* label = hpLabel_.get();
    // The bar and the label no longer hang below the card once lifted out, so they get a movement
    // of their own: 10 down and back while the card rises.
    for (engine::SceneObject* part : {hpUI.widget(), label ? &label->gameObject() : nullptr}) {
        if (!part) continue;
        engine::Transform& b = part->transform();
        engine::Tweens::Complete(&b);
        const engine::Vector3 at = b.localPosition();
        engine::Tweens::LocalMove(b, {at.x, at.y - 10.0f, at.z}, 0.07f)->SetEase(engine::Ease::Linear)->OnComplete([&b, at] {
            engine::Tweens::LocalMove(b, at, 0.15f)->SetEase(engine::Ease::Linear);
        });
    }
    // The layer changes while the card is still rising, halfway through its 0.1 s.
    OnView(0.05f, [this, alive] {
        if (alive.lock()) ChangeLayer(true);
    });
    const engine::Vector3 at = t.localPosition();
    engine::Tweens::Scale(t, {1.1f, 1.1f, 1.0f}, 0.1f)->SetEase(engine::Ease::Linear);
    // From a height of 100 the card reaches 140 after 0.1 s and is back at 100 after 0.2 s. Unless
    // it stays raised, it returns to its normal layer 0.05 s later.
    engine::Tweens::LocalMove(t, {at.x, at.y + 40.0f, at.z}, 0.1f)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([this, alive, &t, at, staysRaised] {
            if (!alive.lock()) return;
            engine::Tweens::Scale(t, {1.0f, 1.0f, 1.0f}, 0.1f)->SetEase(engine::Ease::Linear);
            engine::Tweens::LocalMove(t, at, 0.1f)->SetEase(engine::Ease::Linear)->OnComplete([this, alive, staysRaised] {
                if (!alive.lock() || staysRaised) return;
                OnView(0.05f, [this, alive] {
                    if (alive.lock()) ChangeLayer(false);
                });
            });
        });
}

void BattleHero::ChangeLayer(bool isChange) {
    // Noted even without a view, so the order can be read in a battle without nodes.
    ownCanvasOrder = isChange ? 20 : 0;
    engine::SceneObject* root = view();
    if (!root) return;
    engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
    if (isChange) {
        // A card left raised by an earlier jump still has its canvas, which is used again instead
        // of adding a second one.
        if (!canvas) canvas = root->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(20);
    } else if (canvas) {
        // Without a canvas of its own the card is sorted with its parent again.
        engine::Object::Destroy(canvas);
    }
}

// --- life looks

void BattleHero::setDead() {
    deadShown = true;
    BattleModel* battle = BattleManager::Instance().battleInfo.get();
    if (battle && battle->battleType == BattleType::Maze) {
        const std::vector<std::int32_t> status = BattleHooks::MazeHerosStatus();
        const int slot = rowIndex();
        // The slot is checked against the maze's status list, since rowIndex can return -1 or a
        // place beyond its end. MazeSetIsAllDie comes after the slot is written, so this death is
        // already counted.
        if (slot >= 0 && static_cast<std::size_t>(slot) < status.size()) PresentationHooks::MazeSetHeroStatus(slot, 1);
        PresentationHooks::MazeSetIsAllDie();
    }
    MatchEffectManager::Current().HeroDeadSkill(MatchEffectManager::EffectPoint(worldPosition()));
    if (engine::SceneObject* root = view()) ShaderManager::SetEffect(&root->transform(), ShaderType::Gray);
    hpUI.setDead();
    clearPowerFullEffect();
    if (engine::Text* label = hpLabel_.get()) label->set_text("0");
}

void BattleHero::revive(std::int64_t hp) {
    deadShown = false;
    if (engine::SceneObject* root = view()) ShaderManager::SetEffect(&root->transform(), ShaderType::None);
    // The bar has its own way back from the dead look, so HP and label are set here directly
    // instead of through showHp.
    hpUI.revive(static_cast<float>(hp));
    addCurHp = hp;
    if (engine::Text* label = hpLabel_.get()) label->set_text(std::to_string(hp));
    // Power kept through death brings the full effect back. fullPower refuses a unit with less
    // than 1 HP, so the unit must have its HP again before this call.
    if (hero && hero->getPower() == hero->getMaxPower()) fullPower();
}

void BattleHero::DeadGhost() {
    ghostShown = true;
    if (engine::Image* image = heroImage_.get()) image->set_color({1.0f, 1.0f, 1.0f, 0.3f});
    // Only the label reads 0; the bar and addCurHp keep their values until GhostToNormal takes the
    // HP from the unit again.
    if (engine::Text* label = hpLabel_.get()) label->set_text("0");
}

void BattleHero::GhostToNormal() {
    ghostShown = false;
    if (engine::Image* image = heroImage_.get()) image->set_color(engine::Color::white());
    RefreshHp();
}

void BattleHero::DodgeDamage() {
    texts.push_back("dodge");
    engine::SceneObject* root = view();
    if (!root) return;
    engine::Transform& t = root->transform();
    const engine::Vector3 s = t.localScale();
    // The card seems to turn over: its width shrinks to nothing in 0.1 s and grows back in another
    // 0.1 s, while the height stays.
    engine::Tweens::Scale(t, {0.0f, s.y, s.z}, 0.1f)->SetEase(engine::Ease::Linear)->OnComplete([&t, s] {
        engine::Tweens::Scale(t, {1.0f, s.y, s.z}, 0.1f)->SetEase(engine::Ease::Linear);
    });
}

void BattleHero::ShowSilenceUI(bool isSilence) {
    silenceShown = isSilence;
    hpUI.PowerSilence(isSilence);
}

void BattleHero::itemChoose() {
    itemChosen = true;
    selectItemMovie = true;
    // The effect is made by a function, so its place is read from the card when that function
    // runs.
    selectItemEffect.Show([this] {
        return MatchEffectManager::Current().selectTargetEffect_UseItem(MatchEffectManager::EffectPoint(worldPosition()));
    });
}

void BattleHero::clearItemChoose() {
    itemChosen = false;
    selectItemMovie = false;
    selectItemEffect.Release();
}

void BattleHero::SetMinionGroup(bool bb) {
    minionGroupShown = bb;
    if (auto* layout = Part<engine::HorizontalLayoutGroup>(view(), "MinionGroup")) layout->SetEnabled(bb);
}

void BattleHero::RefreshFamilyIcon() {
    BattleModel* battle = BattleManager::Instance().battleInfo.get();
    if (!battle || !hero || !hero->confHero) return;
    const std::int32_t n = battle->CheckHeroFamilyNum(hero->confHero->family);
    // Two to five heroes of one family earn the family's mark.
    if (n < 2 || n > 5) return;
    const auto family = ConfFamily::Get(hero->confHero->family);
    if (!family) return;
    // Recorded before the image is tested, so the earned mark is known without nodes too.
    familyIcon = family->icon;
    familyIconShown = true;
    if (engine::Image* image = familyIconImage_.get()) {
        SetIcon(image, IconType::Talent, family->icon);
        image->gameObject().SetActive(true);
    }
}
