#include "battle/presentation/EnemyItem.h"

#include <algorithm>
#include <cmath>

#include "assets/managers/AssetItemManager.h"
#include "assets/managers/IconType.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/ViewClock.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"
#include "ui/GameButton.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShaderManager.h"
#include "ui/UIEventListener.h"

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;


namespace {
engine::Color Rgba(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// The ring colours by element colour 1 to 5.
bool RingColour(std::int32_t relation, engine::Color& out) {
    static const engine::Color colours[] = {Rgba(255, 136, 136, 200), Rgba(164, 255, 136, 200), Rgba(136, 223, 255, 200),
                                            Rgba(237, 136, 255, 200), Rgba(255, 248, 136, 200)};
    if (relation < 1 || relation > 5) return false;
    out = colours[relation - 1];
    return true;
}

float FrameFactor() {
    const int rate = engine::Time::targetFrameRate();
    return rate > 0 ? static_cast<float>(rate) / 60.0f : 1.0f;
}
int Frames(float count) { return static_cast<int>(std::ceil(count * FrameFactor())); }

// A frame-counted flash: one stage a frame until it answers false, then the next one.
struct FlashRun {
    std::vector<std::function<bool(int)>> stages;
    std::function<void()> done;
    std::weak_ptr<int> alive;
    std::size_t stage = 0;
    int frame = 0;
};

void AdvanceFlash(const std::shared_ptr<FlashRun>& run) {
    if (!run->alive.lock()) return;
    while (run->stage < run->stages.size() && !run->stages[run->stage](run->frame)) {
        ++run->stage;
        run->frame = 0;
    }
    if (run->stage >= run->stages.size()) {
        if (run->done) run->done();
        return;
    }
    ++run->frame;
    OrbexUtil::SetFrameOut(1, [run] { AdvanceFlash(run); });
}
}  // namespace

EnemyItem::~EnemyItem() {
    if (attackMove_) attackMove_->Kill(false);
}

void EnemyItem::Build(engine::SceneObject* parent, std::shared_ptr<engine::ViewTemplate> tmpl) {
    engine::SceneObject* root = Attach(parent, std::move(tmpl), TemplatePath, [this] { OnFrame(); });
    if (!root) return;
    npcGroup_ = Node(root, "npcGroup");
    roundGroup_ = Node(root, "roundGroup");
    npcImage_ = Part<engine::Image>(root, "npcGroup/npcImage");
    circleImage_ = Part<engine::Image>(root, "circleGroup/circleImage");
    circleAnim_ = Part<engine::Image>(root, "circleGroup/CircleAnim");
    roundLabel_ = Part<engine::Text>(root, "roundGroup/roundLabel");
    damageContent_ = Part<engine::RectTransform>(root, "damageContent");
    if (engine::SceneObject* at = Node(root, "HpUIPos"))
        if (auto bar = engine::ViewTemplate::Load(ResourcePath::GetUIPrefabPath(HpUI::TemplatePath)))
            hpUI.Bind(bar->Instantiate(at));
    if (engine::SceneObject* at = Node(root, "HpBossUIPos"))
        if (auto bar = engine::ViewTemplate::Load(ResourcePath::GetUIPrefabPath(HpBossUI::TemplatePath)))
            hpBossUI.Bind(bar->Instantiate(at));
    if (engine::SceneObject* body = npcGroup_.get()) {
        UIEventListener* touch = UIEventListener::Get(*body);
        touch->onDown = [this](engine::SceneObject*) { OnDownMonster(); };
        touch->onUp = [this](engine::SceneObject*) { OnUpMonster(); };
    }
    if (engine::Image* body = npcImage_.get()) {
        ShaderManager::SetEffect(&body->transform(), ShaderType::ColorFill);
        // The view's own copy: the fill tints this body alone.
        material_ = std::make_shared<engine::Material>(*body->material());
        body->set_material(material_);
        setFill(0.0f, engine::Color::white());
    }
}

bool EnemyItem::isTitan() const { return enemyData && enemyData->Boss() == 2; }

void EnemyItem::Init(CallBackContext* spawnContext, bool isDead) {
    deadShown = isDead;
    hidden = false;
    isStartDead = false;
    std::weak_ptr<int> alive = life_;
    engine::SceneObject* root = view();
    if (!root) {
        refreshRound();
        if (!spawnContext) return;
        OrbexUtil::SetFrameOut(kEntryFrames, [alive, spawnContext] {
            if (alive.lock()) spawnContext->doCallBack();
        });
        return;
    }
    engine::SceneObject* body = npcGroup_.get();
    npcOriginalY = body ? body->transform().localPosition().y : 0.0f;
    if (enemyData) {
        const std::int32_t relation = enemyData->getRelation();
        if (engine::Image* ring = circleImage_.get())
            ring->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(
                IconType::BattleUI, "enemy_collision_marker_" + std::to_string(relation)));
        engine::Color colour;
        if (engine::Image* ring = circleAnim_.get(); ring && RingColour(relation, colour)) ring->set_color(colour);
        if (isTitan()) {
            if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(false);
            hpBossUI.init(*enemyData);
        } else {
            if (engine::SceneObject* bar = hpBossUI.widget()) bar->SetActive(false);
            hpUI.currentState = "enemy";
            hpUI.init(*enemyData);
        }
    }
    refreshRound();
    // The fade-in ends the entry: the wave's join counts this enemy as standing.
    engine::Image* image = npcImage_.get();
    if (isDead || !image) {
        if (spawnContext) spawnContext->doCallBack();
        return;
    }
    engine::Color c = image->color();
    c.a = 0.0f;
    image->set_color(c);
    engine::Tweens::Fade(*image, 1.0f, kFadeInSeconds)->SetEase(engine::Ease::Linear)->OnComplete([alive, spawnContext] {
        if (alive.lock() && spawnContext) spawnContext->doCallBack();
    });
}

void EnemyItem::refreshRound() {
    if (!enemyData) return;
    if (enemyData->isFullPower() && !enemyData->silence()) {
        if (engine::SceneObject* g = roundGroup_.get()) g->SetActive(true);
        setPowerFullEffect();
        return;
    }
    countdownText = std::to_string(enemyData->round);
    willAttackShown = enemyData->round == 1 && enemyData->getHp() >= 1;
    if (engine::SceneObject* g = roundGroup_.get()) g->SetActive(enemyData->round != 0);
    if (engine::Text* label = roundLabel_.get()) label->set_text(countdownText);
}

void EnemyItem::setPower(std::int32_t value) {
    shownPower = value;
    if (isTitan()) hpBossUI.setPower(static_cast<float>(value));
    else hpUI.setPower(static_cast<float>(value));
}

// --- shown HP

std::int64_t EnemyItem::getHp() const {
    if (!built()) return shownHp;
    return static_cast<std::int64_t>(isTitan() ? hpBossUI.getHp() : hpUI.getHp());
}

void EnemyItem::setBarHp(float hp) {
    shownHp = static_cast<std::int64_t>(hp);
    if (isTitan()) hpBossUI.setNewHp(hp);
    else hpUI.setNewHp(hp);
}

void EnemyItem::reduceHp(std::int32_t hp) {
    float now = std::max(static_cast<float>(getHp()) - static_cast<float>(hp), 0.0f);
    // The bar never shows 0 for an enemy that lives.
    if (now <= 0.0f && enemyData && enemyData->getHp() > 0) now = static_cast<float>(enemyData->getHp());
    setBarHp(now);
}

void EnemyItem::addHp(std::int32_t hp) {
    float now = static_cast<float>(getHp()) + static_cast<float>(hp);
    if (enemyData) now = std::min(now, static_cast<float>(BattleUtils::getMaxHp(*enemyData)));
    setBarHp(now);
}

void EnemyItem::RefreshHp() {
    if (enemyData && built()) setBarHp(static_cast<float>(enemyData->getHp()));
}

// --- body, ring and flash

float EnemyItem::FillPhase() const { return material_ ? material_->GetFloat("_FillPhase") : 0.0f; }
engine::Color EnemyItem::FillColor() const { return material_ ? material_->GetColor("_FillColor") : engine::Color::white(); }

void EnemyItem::setFill(float phase, engine::Color colour) {
    if (!material_) return;
    material_->SetFloat("_FillPhase", phase);
    material_->SetColor("_FillColor", colour);
}

void EnemyItem::tick() {
    engine::SceneObject* body = npcGroup_.get();
    if (!body) return;
    engine::Transform& t = body->transform();
    engine::Vector3 at = t.localPosition();
    if (at.y > npcOriginalY) {
        at.y = std::max(at.y - 3.0f, npcOriginalY);
        t.SetLocalPosition(at);
    }
    if (isStartDead) return;
    if (DelayCircleNum > 0) {
        --DelayCircleNum;
    } else if (engine::SceneObject* ring = Node(view(), "circleGroup")) {
        const float x = ring->transform().localScale().x;
        if (x > 1.0f) {
            const float s = std::max(x - 0.1f, 1.0f);
            ring->transform().SetLocalScale({s, s, 1.0f});
        }
    }
    if (DelayColorNum == 0 && material_) {
        const float phase = material_->GetFloat("_FillPhase");
        if (phase > 0.0f) material_->SetFloat("_FillPhase", std::max(phase - 0.3f, 0.0f));
    }
}

void EnemyItem::completeAttackMove() {
    if (attackMove_) attackMove_->Complete();
}

void EnemyItem::moveBody(float dy, Action callBack) {
    engine::SceneObject* body = npcGroup_.get();
    if (!body) {
        After(0, std::move(callBack));
        return;
    }
    const float y = body->transform().localPosition().y;
    completeAttackMove();
    engine::Transform& t = body->transform();
    const engine::Vector3 at = t.localPosition();
    std::weak_ptr<int> alive = life_;
    attackMove_ = engine::Tweens::LocalMove(t, {at.x, y + dy, at.z}, 0.2f)
                      ->SetEase(engine::Ease::Linear)
                      ->OnComplete([this, alive, callBack] {
                          if (alive.lock()) attackMove_.reset();
                          if (callBack) callBack();
                      });
}

void EnemyItem::attackAction(Action callBack) { moveBody(-ATTACK_LENGTH, std::move(callBack)); }
void EnemyItem::attackEndAction(Action callBack) { moveBody(ATTACK_LENGTH, std::move(callBack)); }

void EnemyItem::pushUp() {
    std::weak_ptr<int> alive = life_;
    OrbexUtil::SetFrameOut(1, [this, alive] {
        engine::SceneObject* body = alive.lock() ? npcGroup_.get() : nullptr;
        if (!body) return;
        const engine::Vector3 at = body->transform().localPosition();
        engine::Tweens::LocalMove(body->transform(), {at.x, npcOriginalY + BACK_LENGTH, at.z}, 0.03f)
            ->SetEase(engine::Ease::Linear);
    });
}

void EnemyItem::hurtEffect(std::int32_t holdMs) {
    if (!npcGroup_) return;
    completeAttackMove();
    pushUp();
    if (engine::SceneObject* ring = Node(view(), "circleGroup")) ring->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    DelayCircleNum = 3;
    if (material_) material_->SetFloat("_FillPhase", 1.0f);
    DelayColorNum = holdMs > 0 ? 1 : 0;
    if (holdMs > 0) {
        std::weak_ptr<int> alive = life_;
        OnView(static_cast<float>(holdMs) / 1000.0f, [this, alive] {
            if (alive.lock()) DelayColorNum = 0;
        });
    }
}

void EnemyItem::ShowWhiteColor(std::int32_t hitTime) {
    if (hitTime <= 0 || !material_) return;
    material_->SetFloat("_FillPhase", 1.0f);
    DelayColorNum = 1;
    std::weak_ptr<int> alive = life_;
    OnView(static_cast<float>(hitTime) / 1000.0f, [this, alive] {
        if (alive.lock()) DelayColorNum = 0;
    });
}

// --- numbers

void EnemyItem::showNumber(const std::string& text, const std::string& skin, const std::string&, bool placeByRule) {
    engine::SceneObject* root = view();
    if (!root) return;
    engine::SceneObject* number = BattlePreLoadRes::getFreeDamageUIItem("putong_fnt");
    if (!number) return;
    engine::RectTransform* area = damageContent_.get();
    number->SetParent(area ? &area->gameObject() : root, false);
    number->SetActive(true);
    number->transform().SetLocalScale(engine::Vector3::one());
    if (placeByRule && area) {
        // Cosmetic spread: the engine's unseeded random, never the battle's stream.
        const engine::Vector2 size = area->sizeDelta();
        const float x = engine::ViewRandom::Range(0.0f, size.x / 3.0f) + size.x / 3.0f * static_cast<float>(areaSep) - 50.0f;
        const float y = engine::ViewRandom::Range(0.0f, size.y / 4.0f) + size.y / 4.0f * static_cast<float>(areaSepY);
        number->transform().SetLocalPosition({x, y, 0.0f});
        areaSep = (areaSep + 1) % 3;
        areaSepY = (areaSepY + 1 + engine::ViewRandom::Range(0, 2)) % 4;
    }
    if (auto* label = number->GetComponentInChildren<engine::Text>(true)) label->set_text(text);
    (void)skin;
    engine::WeakRef<engine::SceneObject> shown = number;
    Framework::Util::TimeUtil::SetTimeOut(1.3f, [shown] {
        if (engine::SceneObject* n = shown.get()) BattlePreLoadRes::unSpawnDamageUIItem(n);
    });
}

void EnemyItem::commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback, const std::string& damageText,
                           const std::string& damageSkin) {
    std::string line = damageSkin;
    line += ':';
    line += damageText.empty() ? std::to_string(realDamage) : damageText;
    texts.push_back(std::move(line));
    if (built()) {
        if (enemyData && npcOriginalY + BACK_LENGTH - npcGroup_->transform().localPosition().y > 2.0f)
            enemyData->showZhuangjiEffect();
        completeAttackMove();
        pushUp();
        if (engine::SceneObject* ring = Node(view(), "circleGroup")) ring->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
        DelayCircleNum = 0;
        if (material_) material_->SetFloat("_FillPhase", 1.0f);
        if (damage >= 1) {
            showNumber(std::to_string(damage), damageSkin, "", true);
            reduceHp(realDamage);
        }
    }
    After(0, std::move(callback));
}

void EnemyItem::commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback, const std::string& damageText,
                           const std::string& damageSkin, Point3) {
    commonHurt(realDamage, damage, std::move(callback), damageText, damageSkin);
}

void EnemyItem::showHurtText(const std::string& text, const std::string& skin, bool repeat) {
    UnitViewBase::showHurtText(text, skin, repeat);
    showNumber(text, skin, "", true);
}

void EnemyItem::showDamageUI(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                             bool isBuff) {
    if (!built()) {
        UnitViewBase::showDamageUI(realDamage, damage, std::move(callBack), buffImage, isBuff);
        return;
    }
    texts.push_back("damage:" + std::to_string(realDamage));
    reduceHp(realDamage);
    if (callBack) EventHelper::Instance.Do(callBack);
    if (damage >= 1) showNumber(std::to_string(damage), "putong_fnt", buffImage, true);
}

void EnemyItem::skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string& buffImage,
                             std::int32_t hitTime) {
    if (!built()) {
        UnitViewBase::skillRecover(amount, delay, std::move(callBack), buffImage, hitTime);
        return;
    }
    texts.push_back("recover:" + std::to_string(amount));
    addHp(amount);
    if (callBack) EventHelper::Instance.Do(callBack);
    showNumber(std::to_string(amount), "huixue_fnt", buffImage, buffImage.empty());
}

void EnemyItem::buffHurt(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                         std::int32_t hurtTime) {
    if (!built()) {
        UnitViewBase::buffHurt(realDamage, damage, std::move(callBack), buffImage, hurtTime);
        return;
    }
    showDamageUI(realDamage, damage, nullptr, buffImage, true);
    hurtEffect(hurtTime);
}

void EnemyItem::skillHurt(const ConfImpact& impact, std::int32_t hurtAmount, const std::vector<std::int32_t>& hurtInterval,
                          std::int32_t damageTime, std::int32_t damage, std::int32_t realDamage, Action callBack,
                          Action effctCallBack) {
    if (!built()) {
        UnitViewBase::skillHurt(impact, hurtAmount, hurtInterval, damageTime, damage, realDamage, std::move(callBack),
                                std::move(effctCallBack));
        return;
    }
    std::weak_ptr<int> alive = life_;
    ScheduleHits(impact, hurtAmount, hurtInterval, alive, [this](std::int32_t hold) { hurtEffect(hold); });
    const std::int32_t firstHold = FirstHold(impact);
    // A hit still to land is kept, so that a death shown before it lands lands it first.
    auto landed = std::make_shared<bool>(false);
    auto land = [this, alive, landed, damage, realDamage, callBack, hurtAmount, firstHold] {
        if (*landed) return;
        *landed = true;
        if (!alive.lock()) {
            if (callBack) EventHelper::Instance.Do(callBack);
            return;
        }
        if (damage < 0) {
            if (callBack) EventHelper::Instance.Do(callBack);
        } else {
            showDamageUI(realDamage, damage, callBack, "", false);
        }
        if (hurtAmount == 0) hurtEffect(firstHold);
    };
    if (damageTime <= 0) {
        EventHelper::Instance.Do(land);
        return;
    }
    pendingHits_.push_back(land);
    Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(damageTime) / 1000.0f, land);
}

// --- touch

void EnemyItem::OnDownMonster() {
    downTime = engine::Time::unscaledTime();
    isDown = true;
}

void EnemyItem::OnFrame() {
    if (!isDown || isShowTip || !enemyData || engine::Time::unscaledTime() - downTime < kLongPressSeconds) return;
    isShowTip = true;
    // An opponent's hero opens the hero tip, a monster the monster tip.
    const char* notice = enemyData->confMonster ? MonsterTipNotice : "ApplicationCMD_BATTLE_HERO_TIP";
    NotificationManager::Instance().Notify(notice, static_cast<BattleHuman*>(enemyData));
}

void EnemyItem::OnUpMonster() {
    const bool wasTip = isShowTip;
    if (isShowTip) {
        NotificationManager::Instance().NotifyList(MonsterTipNotice, std::nullopt);
        isShowTip = false;
    }
    isDown = false;
    if (!wasTip && engine::Time::unscaledTime() - downTime < kLongPressSeconds) Tap();
}

void EnemyItem::Tap() {
    BattleManager& manager = BattleManager::Instance();
    BattleModel* battle = manager.battleInfo.get();
    if (!battle || !enemyData) return;
    if (battle->itemChoose && enemyData->getHp() > 0) {
        BattleItem* item = battle->itemChoose;
        const auto row = ConfItem::Get(item->sn);
        const auto skill = row ? ConfSkill::Get(row->skill) : nullptr;
        if (skill && !skill->targetEnemy.empty() && itemChosen) {
            battle->itemTarget = enemyData;
            manager.itemSkillAttack(*item);
        }
    } else {
        for (const auto& enemy : battle->enemies)
            if (enemy.get() == enemyData) battle->chooseTarget(enemy);
        if (!selected) select();
    }
    battle->clearTap();
}

void EnemyItem::select() {
    if (enemyData && (enemyData->isDead() || enemyData->getHp() == 0)) return;
    selected = true;
}

// --- deaths

void EnemyItem::playDead(CallBackContext* context) {
    deadShown = true;
    // Hits still on their way land first, so their joins are done before the death's.
    std::vector<Action> pending;
    pending.swap(pendingHits_);
    for (auto& hit : pending) hit();
    if (!built()) {
        if (context) context->doCallBack();
        return;
    }
    isStartDead = true;
    willAttackShown = false;
    if (enemyData && enemyData->boss) {
        bossDead(context);
    } else {
        normolDead(context);
    }
    if (engine::Text* label = roundLabel_.get()) label->gameObject().SetActive(false);
    if (selected) {
        if (BattleModel* battle = BattleManager::Instance().battleInfo.get()) battle->clearTarget();
        cancelSelect();
    }
}

void EnemyItem::runFlash(std::vector<std::function<bool(int)>> stages, std::function<void()> done) {
    AdvanceFlash(std::make_shared<FlashRun>(FlashRun{std::move(stages), std::move(done), life_}));
}

void EnemyItem::endBody() {
    isStartDead = false;
    if (enemyData && enemyData->getHp() < 1)
        if (engine::SceneObject* root = view()) root->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void EnemyItem::normolDead(CallBackContext* context) {
    itemChosen = false;
    selected = false;
    DelayCircleNum = 30;
    std::weak_ptr<int> alive = life_;
    if (engine::SceneObject* ring = Node(view(), "circleGroup")) ring->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    if (engine::Image* ring = circleImage_.get()) {
        engine::Tweens::Kill(ring, false);
        engine::Tweens::ColorTo(*ring, {0.0f, 0.0f, 0.0f, 0.7f}, 0.5f);
    }
    OnView(0.44f, [this, alive] {
        if (!alive.lock()) return;
        if (engine::Image* ring = circleImage_.get()) engine::Tweens::ColorTo(*ring, engine::Color::clear(), 1.0f);
        if (engine::SceneObject* ring = Node(view(), "circleGroup")) engine::Tweens::Scale(ring->transform(), 1.0f, 0.8f);
        if (engine::Image* ring = circleAnim_.get()) ring->gameObject().SetActive(false);
    });
    const bool boss = enemyData && enemyData->boss;
    if (!boss) {
        const int rise = Frames(6), redden = Frames(12), fade = Frames(22);
        const float tf = FrameFactor();
        runFlash({[this](int f) {
                      if (f > 0) return false;
                      setFill(1.0f, engine::Color::white());
                      return true;
                  },
                  [this, rise, tf](int f) {
                      if (f >= rise) return false;
                      if (material_) material_->SetFloat("_FillPhase", 0.166f / tf * static_cast<float>(f));
                      return true;
                  },
                  [this, redden, tf](int f) {
                      if (f >= redden) return false;
                      const float v = 1.0f - 0.0833f / tf * static_cast<float>(f);
                      setFill(1.0f, {1.0f, v, v, 1.0f});
                      return true;
                  },
                  [this, fade, tf](int f) {
                      if (f >= fade) return false;
                      const float v = std::max(1.0f - 0.046f / tf * static_cast<float>(f), 0.0f);
                      setFill(1.0f, {v, 0.0f, 0.0f, v});
                      return true;
                  }},
                 nullptr);
    }
    OnView(kNormalDeathSeconds, [this, alive, context, boss] {
        if (context) context->doCallBack();
        if (!alive.lock()) return;
        if (!boss) endBody();
        dropAll();
    });
    GameButton::SoundManagerPlaySound(26);
    OnView(0.6f, [this, alive] {
        if (!alive.lock()) return;
        if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(false);
        if (engine::SceneObject* bar = hpBossUI.widget()) bar->SetActive(false);
    });
}

void EnemyItem::dropAll() {
    if (!enemyData) return;
    const std::int32_t boxes = enemyData->boxAmount, material = enemyData->MaterialAmount;
    for (std::int32_t i = 0; i < boxes; ++i) drops.emplace_back("box");
    for (std::int32_t i = 0; i < material / 50; ++i) drops.emplace_back("Material");
    std::weak_ptr<int> alive = life_;
    OnView(kDropCountSeconds, [alive, material] {
        if (alive.lock()) BattleServerModel::Instance().DropFoodAndIron += material;
    });
}

void EnemyItem::bossDead(CallBackContext* context) {
    GameButton::SoundManagerPlaySound(27);
    std::weak_ptr<int> alive = life_;
    const int rise = Frames(30), pause = 2, redden = Frames(25), darken = Frames(20), fade = Frames(25);
    const float tf = FrameFactor();
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    OnView(kBossFlashStartSeconds, [this, alive, context, rise, pause, redden, darken, fade, tf, red] {
        if (!alive.lock()) {
            if (context) context->doCallBack();
            return;
        }
        runFlash({[this, rise, tf, red](int f) {
                      if (f >= rise) return false;
                      setFill(0.034f / tf * static_cast<float>(f), red);
                      return true;
                  },
                  [this, pause](int f) {
                      if (f >= pause) return false;
                      setFill(0.0f, engine::Color::white());
                      return true;
                  },
                  [this, redden, tf, red](int f) {
                      if (f >= redden) return false;
                      setFill(1.0f, engine::Color::LerpUnclamped(engine::Color::white(), red, 0.04f / tf * static_cast<float>(f)));
                      return true;
                  },
                  [this, darken, tf, red](int f) {
                      if (f >= darken) return false;
                      setFill(1.0f, engine::Color::LerpUnclamped(red, engine::Color::black(), 0.05f / tf * static_cast<float>(f)));
                      return true;
                  },
                  [this, fade, tf](int f) {
                      if (f >= fade) return false;
                      setFill(1.0f, {0.0f, 0.0f, 0.0f, std::max(1.0f - 0.04f / tf * static_cast<float>(f), 0.0f)});
                      return true;
                  }},
                 [this, alive, context] {
                     if (context) context->doCallBack();
                     if (alive.lock()) endBody();
                 });
    });
    OnView(0.8f, [] { GameButton::SoundManagerPlaySound(28); });
    OnView(1.1f, [this, alive] {
        if (alive.lock()) normolDead(nullptr);
    });
}

void EnemyItem::PlayDeadQuickly() {
    hidden = true;
    willAttackShown = false;
    if (!built()) return;
    if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(false);
    if (engine::SceneObject* bar = hpBossUI.widget()) bar->SetActive(false);
    if (engine::Image* ring = circleAnim_.get()) ring->gameObject().SetActive(false);
    if (engine::Text* label = roundLabel_.get()) label->gameObject().SetActive(false);
    if (engine::Image* ring = circleImage_.get()) ring->set_color(engine::Color::clear());
    view()->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void EnemyItem::revive(std::int64_t hp) {
    shownHp = hp;
    deadShown = false;
    hidden = false;
    isStartDead = false;
    if (engine::SceneObject* root = view()) {
        root->transform().SetLocalScale(engine::Vector3::one());
        if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(!isTitan());
        if (engine::Image* ring = circleAnim_.get()) ring->gameObject().SetActive(true);
        if (engine::Text* label = roundLabel_.get()) label->gameObject().SetActive(true);
        if (engine::Image* ring = circleImage_.get()) ring->set_color(engine::Color::white());
        setFill(0.0f, engine::Color::white());
        if (isTitan()) hpBossUI.revive(static_cast<float>(hp));
        else hpUI.revive(static_cast<float>(hp));
    }
    refreshRound();
    if (enemyData && enemyData->isFullPower()) {
        clearPowerFullEffect();
        fullPower();
    }
}

void EnemyItem::DeadGhost() {
    ghostShown = true;
    if (engine::Image* body = npcImage_.get()) body->set_color({1.0f, 1.0f, 1.0f, 0.4f});
}

void EnemyItem::GhostToNormal() {
    ghostShown = false;
    if (engine::Image* body = npcImage_.get()) body->set_color(engine::Color::white());
}

void EnemyItem::fullPower() {
    if (enemyData) setPower(enemyData->maxPower);
    hpUI.fullPower = true;
    fullPowerShown = true;
    setPowerFullEffect();
}

void EnemyItem::clearPowerFullEffect() {
    willAttackShown = false;
    fullPowerShown = false;
    hpUI.fullPower = false;
    refreshRound();
}

void EnemyItem::setPowerFullEffect() {
    if (enemyData && enemyData->silence()) return;
    countdownText = std::string(1, 'S');  // the will-attack mark
    if (engine::Text* label = roundLabel_.get()) label->set_text(countdownText);
    willAttackShown = !enemyData || enemyData->getHp() >= 1;
}
