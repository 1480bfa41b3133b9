/*
 * Draws one enemy in battle: body, ring, countdown, HP and power bars, damage numbers, target
 * marks and deaths. Build binds the template's parts, then Init dresses them for enemyData and
 * hands some of them to the screen's shared layers. Hurt, heal and death calls change that state
 * afterwards, while tick eases the body, ring and white fill back to rest. Delayed steps that use
 * the view capture a weak copy of life_ and test it first, because they can run after the view is
 * gone. Without a built view, many methods only record what would be shown.
 */
#include "battle/presentation/EnemyItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/managers/AssetItemManager.h"
#include "assets/managers/IconType.h"
#include "assets/media/PoolInstantiater.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/DropItem.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/ViewClock.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/UIEventListener.h"
#include "ui/UIOneManager.h"

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;


namespace {
engine::Vector3 V3(Point3 p) { return {p.x, p.y, p.z}; }

// The ring colours by element colour 1 to 5.
bool RingColour(std::int32_t relation, engine::Color& out) {
    static const engine::Color colours[] = {
        UnitViewBase::Rgba(255, 136, 136, 200), UnitViewBase::Rgba(164, 255, 136, 200),
        UnitViewBase::Rgba(136, 223, 255, 200), UnitViewBase::Rgba(237, 136, 255, 200),
        UnitViewBase::Rgba(255, 248, 136, 200)};
    // Element 1 takes the first entry. Outside 1 to 5 the output colour is left untouched, so a
    // caller has to test the answer before using it.
    if (relation < 1 || relation > 5) return false;
    out = colours[relation - 1];
    return true;
}

// Converts frame counts written for 60 frames a second to the target rate: a target of 30 gives
// 0.5 and 120 gives 2. Without a positive target rate the counts stay as written.
float FrameFactor() {
    const int rate = engine::Time::targetFrameRate();
    return rate > 0 ? static_cast<float>(rate) / 60.0f : 1.0f;
}
int Frames(float count) { return static_cast<int>(std::ceil(count * FrameFactor())); }

// The scale that brings a body drawn larger than its place down to fit it; a body that fits
// keeps its own size.
float FitScale(const engine::SceneObject& body, const engine::SceneObject& place) {
    const auto* drawn = body.GetComponentInChildren<engine::RectTransform>(true);
    const auto* room = place.GetComponent<engine::RectTransform>();
    if (!drawn || !room) return 1.0f;
    const engine::Vector2 size = drawn->sizeDelta(), fit = room->sizeDelta();
    float scale = 1.0f;
    // The tighter axis wins and the starting 1 is the ceiling: a 400 by 300 body in a 200 by 200
    // place gets min(1, 0.5, 0.667) = 0.5. An axis with a zero size is skipped, which also avoids
    // dividing by it.
    if (size.x > 0.0f && fit.x > 0.0f) scale = std::min(scale, fit.x / size.x);
    if (size.y > 0.0f && fit.y > 0.0f) scale = std::min(scale, fit.y / size.y);
    return scale;
}

// A frame-counted flash: one stage a frame until it answers false, then the next one.
struct FlashRun {
    std::vector<std::function<bool(int)>> stages;
    std::function<void()> done;
    std::weak_ptr<int> alive;
    std::size_t stage = 0;
    int frame = 0;
};

// Runs the current stage for this frame and books itself again one frame later, and that booking
// keeps the shared run alive. A stage that answers false hands over within the same frame, since
// the next one is called at once with frame 0, so no frame is left unpainted between stages. A
// stage limited to 6 paints frames 0 to 5. When the view's life token is gone the run stops, and
// done is not called.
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
    bossEff.Release();
    // The parts drawn in the screen's shared layers go with the view.
    engine::SceneObject* root = view();
    // This list has to match the parts stagedMove takes out of the view; a part moved there and
    // missed here would stay on the screen after its enemy. Parts still below the root are
    // skipped, and with no root left each remaining one is destroyed.
    for (engine::SceneObject* part : {hpUI.widget(), roundGroup_.get(), buffGroup_.get(), circleGroup_.get(),
                                          roundLabel_ ? &roundLabel_->gameObject() : nullptr, minionGroup_.get()})
            if (part && (!root || !part->transform().IsChildOf(root->transform()))) engine::Object::Destroy(part);
}

// Looks up each part by its path below the new root. A part the template lacks leaves its
// reference empty, which is why later methods test each part before using it. Without a root
// nothing is bound, and the methods that ask for the view take their path without one.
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
    damaTC_ = Part<engine::RectTransform>(root, "damageTextContent");
    // The staged moves take these out of the view: they are kept, not looked up again.
    circleGroup_ = Node(root, "circleGroup");
    buffGroup_ = Node(root, "buffGroup");
    minionGroup_ = Node(root, "MinionGroup");
    skillNameBox_ = Node(root, "SkillNameBox");
    xiaoBaojian_ = Part<engine::Image>(root, "roundGroup/xiaoBaojian");
    AttackMinAnim_ = Part<engine::Animation>(root, "roundGroup/xiaoBaojian");
    npcImageMask_ = Part<engine::Image>(root, "npcGroup/npcImageMask");
    if (engine::SceneObject* at = Node(root, "HpUIPos"))
        if (auto bar = ViewParts::Template(HpUI::TemplatePath))
            hpUI.Bind(bar->Instantiate(at));
    if (engine::SceneObject* at = Node(root, "HpBossUIPos"))
        if (auto bar = ViewParts::Template(HpBossUI::TemplatePath))
            hpBossUI.Bind(bar->Instantiate(at));
    NpcIdleAnim_ = Part<engine::Animation>(root, "npcGroup/NpcIdleAnim");
    circleEffect_ = Node(root, "circleGroup/circleEffect");
    if (engine::SceneObject* area = Node(root, "npcGroup/npcGroupClick")) {
        UIEventListener* touch = UIEventListener::Get(*area);
        touch->onDown = [this](engine::SceneObject*) { OnDownMonster(); };
        touch->onUp = [this](engine::SceneObject*) { OnUpMonster(); };
    }
}

// Decides which of the two bars carries HP, power and silence: hpBossUI for a titan, hpUI for the
// rest. The separate flag enemyData->boss picks the aura and the boss death, so the two tests are
// not interchangeable.
bool EnemyItem::isTitan() const { return enemyData && enemyData->Boss() == 2; }

// Prepares the view for enemyData and runs the entry. Without a view the context is called after
// kEntryFrames. On the battle screen it is called at once for an enemy that enters dead or has no
// npcImage, and otherwise when the fade-in completes. An enemy that enters dead also gets its aura
// and staged moves immediately instead of spread over frames.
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
    // Set up only on the battle screen: its layers draw the parts moved out of the view. A view
    // standing alone (no window registry) takes the screen of its battle.
    battleScene = UIOneManager::Navigator
                      ? dynamic_cast<ScreenBattle*>(UIOneManager::GetScreen(ScreenBattle::kScreenId))
                      : BattleManager::Instance().battleScene;
    if (!battleScene) return;
    engine::SceneObject* body = npcGroup_.get();
    // This is the body's resting height. tick lowers the body towards it and pushUp measures from
    // it, so it is read before this method or a later hit moves the body.
    npcOriginalY = body ? body->transform().localPosition().y : 0.0f;
    if (enemyData) {
        const std::int32_t relation = enemyData->getRelation();
        if (engine::Image* ring = circleImage_.get())
            ring->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(
                IconType::BattleUI, "enemy_collision_marker_" + std::to_string(relation)));
        // The body is placed while its group still has the old scale. scaleBodyAndRing then scales
        // the group, and with it the body and its small lift above the group's origin.
        InitBody();
        scaleBodyAndRing();
        engine::Color colour;
        if (engine::Image* ring = circleAnim_.get(); ring && RingColour(relation, colour)) ring->set_color(colour);
        // Both bars were bound by Build, so the one this enemy does not use has to be hidden.
        if (isTitan()) {
            if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(false);
            hpBossUI.init(*enemyData);
        } else {
            if (engine::SceneObject* bar = hpBossUI.widget()) bar->SetActive(false);
            hpUI.currentState = "enemy";
            hpUI.init(*enemyData);
        }
    }
    if (isDead) showBossAura();
    else OnView(0.0f, [this, alive] { if (alive.lock()) showBossAura(); }, 5);
    refreshRound();
    // Buff icons of an earlier view of this enemy are not its own.
    if (engine::SceneObject* buffs = buffGroup_.get())
        for (int i = buffs->childCount() - 1; i >= 0; --i) engine::Object::Destroy(buffs->GetChild(i));
    // The row is placed before it moves, so the move keeps that place.
    InitMinionGroupPos();
    // Each step's own number is its delay in frames, so a living enemy has one part reparented per
    // frame rather than all of them in the frame it appears.
    for (int step = 1; step <= kStagedMoves; ++step) {
        if (isDead) stagedMove(step);
        else OnView(0.0f, [this, alive, step] { if (alive.lock()) stagedMove(step); }, step);
    }
    if (engine::SceneObject* box = skillNameBox_.get()) box->SetActive(false);
    if (engine::SceneObject* ring = circleEffect_.get()) ring->SetActive(true);
    // The fade-in ends the entry: the wave's join counts this enemy as standing.
    engine::Image* image = npcImage_.get();
    // With no fade to wait for, the context is released here.
    if (isDead || !image) {
        if (spawnContext) spawnContext->doCallBack();
        return;
    }
    // The image and the skeleton are tinted separately, so both are made transparent before the
    // fade starts; otherwise the body would stand fully visible until the first tween update.
    engine::Color c = image->color();
    c.a = 0.0f;
    image->set_color(c);
    setBodyColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The tween can outlive the image as well as the view, so its callback holds the image weakly
    // and checks both.
    engine::WeakRef<engine::Image> fading = image;
    engine::Tweens::Fade(*image, 1.0f, kFadeInSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnUpdate([this, alive, fading] {
            // The body fades in with the image that drives it.
            if (alive.lock() && fading) setBodyColor({1.0f, 1.0f, 1.0f, fading->color().a});
        })
        ->OnComplete([alive, spawnContext] {
            if (alive.lock() && spawnContext) spawnContext->doCallBack();
        });
}

// Each part keeps its world place, so it stays over the enemy while the screen's layer draws it.
void EnemyItem::stagedMove(int step) {
    // Without a battle screen or its HP group, the steps that use this layer leave their part
    // where it is.
    engine::SceneObject* hpGroup = battleScene && battleScene->EnemyHpGroup ? &battleScene->EnemyHpGroup->gameObject() : nullptr;
    auto intoHpGroup = [hpGroup](engine::SceneObject* part, bool first) {
        if (!part || !hpGroup) return;
        part->SetParent(hpGroup, true);
        // Only the HP bar asks to be first. It goes to the start of the layer's child order and
        // the parts of the later steps go to the end, so the bars of several enemies come before
        // their countdowns and icons.
        if (first) part->transform().SetAsFirstSibling();
        else part->transform().SetAsLastSibling();
        // Keeping the world place can leave a depth offset in the local position, so z is set to 0
        // and the part lies in the layer's own plane.
        engine::Vector3 at = part->transform().localPosition();
        at.z = 0.0f;
        part->transform().SetLocalPosition(at);
    };
    switch (step) {
        case 1: {
            // The layout above the enemy hangs on one height, taken from the monster's row or from
            // kOpponentHitPoint for a unit without one. With h = 100 the words sit at 100, the
            // numbers at 170 and the skill name at 200, and the touch area is 320 high.
            const float h = enemyData && enemyData->confMonster ? static_cast<float>(enemyData->confMonster->hitPoint)
                                                                : kOpponentHitPoint;
            intoHpGroup(hpUI.widget(), true);
            if (engine::RectTransform* words = damaTC_.get()) words->SetAnchoredPosition({words->anchoredPosition().x, h});
            if (engine::RectTransform* numbers = damageContent_.get())
                numbers->SetAnchoredPosition({numbers->anchoredPosition().x, 1.7f * h});
            if (auto* box = skillNameBox_ ? skillNameBox_->GetComponent<engine::RectTransform>() : nullptr)
                box->SetAnchoredPosition({box->anchoredPosition().x, 2.0f * h});
            // sizeDelta leaves out the ring's scale, so it is multiplied in: a ring 120 wide at
            // scale 1.5 gives a touch area 180 wide. The ring must already have its final scale,
            // which scaleBodyAndRing has set before the staged moves.
            auto* touch = Part<engine::RectTransform>(npcGroup_.get(), "npcGroupClick/npcGroupImage");
            if (engine::Image* ring = circleImage_.get(); touch && ring)
                touch->SetSizeDelta({ring->rectTransform().sizeDelta().x * ring->transform().localScale().x, 3.2f * h});
            break;
        }
        case 2: intoHpGroup(roundGroup_.get(), false); break;
        case 3: intoHpGroup(buffGroup_.get(), false); break;
        case 4:
            // The ring alone goes to the stage background instead of the HP group, and it stays in
            // the view when that background is not there.
            if (engine::SceneObject* ring = circleGroup_.get(); ring && battleScene && battleScene->heroStageBG) {
                ring->SetParent(battleScene->heroStageBG, true);
                engine::Vector3 at = ring->transform().localPosition();
                at.z = 0.0f;
                ring->transform().SetLocalPosition(at);
            }
            break;
        // The label was bound inside roundGroup, which step 2 has already moved. From here on it
        // is a child of the layer itself, so the deaths and revive switch it separately.
        case 5: intoHpGroup(roundLabel_ ? &roundLabel_->gameObject() : nullptr, false); break;
        case 6: intoHpGroup(minionGroup_.get(), false); break;
        default: break;
    }
}

// isInit lets this pass only once, so a repeated Init does not take a second aura from the pool.
// The unit's element is part of the effect's name.
void EnemyItem::showBossAura() {
    if (!enemyData || !enemyData->boss || isInit) return;
    isInit = true;
    engine::Image* ring = circleImage_.get();
    const engine::Vector3 at = ring ? ring->transform().position() : engine::Vector3::zero();
    engine::SceneObject* aura = PoolInstantiater::GetPoolObject(
        "tx_zhandou_bossguanghuan_" + std::to_string(enemyData->getRelation()), at, false, true, 1, true, -1);
    bossEff.Hold(aura);
    if (!aura) return;
    if (engine::RectTransform* layer = battleScene ? battleScene->EffectGroup() : nullptr) aura->SetParent(&layer->gameObject(), false);
    // Reparenting without keeping the world place would shift the aura, so it is put back at the
    // ring's position.
    aura->transform().SetPosition(at);
}

// Takes the skeleton body from the shared pool, puts it under npcGroup and chooses what animates
// it: its own looping clip, or the view's idle clip when it has none of any length. Init and
// revive both come through here. When the pool gives no body, EnemyObj stays null and the rest is
// skipped.
void EnemyItem::InitBody() {
    engine::SceneObject* group = npcGroup_.get();
    if (!enemyData || !group) return;
    // A body still standing (a revive before its death put it away) goes back first.
    releaseBody();
    const engine::Vector3 at = group->transform().position();
    engine::SceneObject* body = PoolInstantiater::GetPoolSpineObject(enemyData->npcImage, at, true, kBodyOrderLayer, 1);
    EnemyObj = body;
    if (!body) return;
    // The pooled body waits outside the UI at the template's own size, its size in the view: it
    // keeps that scale and takes its place in the view's world units.
    body->SetParent(group, false);
    body->transform().SetPosition({at.x, at.y + 0.025f, -1.0f});
    // A hero standing as a defender comes with the model the hero windows draw, larger than an
    // enemy's place.
    const float fit = FitScale(*body, *group);
    body->transform().SetLocalScale({fit, fit, 1.0f});
    engine::SkeletonGraphic* skeleton = body->GetComponentInChildren<engine::SkeletonGraphic>(true);
    SkenAnim = skeleton;
    float length = 0.0f;
    if (skeleton) {
        engine::SkeletalAnimation* tracks = skeleton->animation();
        // A model without the clip is one without a skeletal animation: it stands still, as one of
        // length 0 does, and the idle clip moves it.
        const engine::SkeletonDataPtr data = tracks ? tracks->skeletonData() : nullptr;
        if (data && data->FindAnimation("animation"))
            if (engine::TrackEntry* track = tracks->SetAnimation(0, "animation", true)) length = track->animationEnd();
        skeleton->set_color(engine::Color::white());
        ShaderManager::SetEffect(&skeleton->transform(), ShaderType::ColorFill);
        // Without the fill shader the graphic is left on the shared default material: the fill
        // must tint this body alone.
        if (!skeleton->hasCustomMaterial()) skeleton->set_material(std::make_shared<engine::Material>(*skeleton->material()));
        // Taken only after the shader switch and the copy above. setFill and tick write to this
        // pointer, and one taken earlier could belong to a material the body no longer uses.
        material = skeleton->material();
        // The death flashes leave the fill at full strength when the body goes back to the pool,
        // so each body starts from a cleared fill.
        setFill(0.0f, engine::Color::white());
    }
    if (engine::Animation* idle = NpcIdleAnim_.get()) {
        // The length is still 0 when there is no skeleton, no such clip, or a clip without
        // duration. The idle clip runs in those cases and is switched off in the others, so the
        // two do not animate the body together.
        idle->SetEnabled(length == 0.0f);
        if (length == 0.0f) {
            idle->Play();
            if (engine::SceneObject* ring = circleEffect_.get()) ring->SetActive(true);
        }
    }
}

void EnemyItem::scaleBodyAndRing() {
    if (engine::SceneObject* group = npcGroup_.get()) {
        engine::Transform& t = group->transform();
        const float s = enemyData->npcScale * t.localScale().x;
        t.SetLocalScale({s, s, 1.0f});
        const engine::Vector3 at = t.position();
        // Kept now because the drops appear only after the death, when the body may have been
        // moved or put away.
        globalDropPoint = {at.x, at.y};
    }
    engine::Image* ring = circleImage_.get();
    if (!ring) return;
    const float before = ring->transform().localScale().x;
    const float c = enemyData->npcCircleScale * before;
    const float r = enemyData->npcCircleScale;
    ring->transform().SetLocalScale({c, c, 1.0f});
    // This scale is set outright rather than multiplied onto the old one. An npcCircleScale of 1.5
    // gives 3.0 by 1.2, a wide and flat shape.
    if (engine::SceneObject* effect = circleEffect_.get()) effect->transform().SetLocalScale({2.0f * r, 0.8f * r, 1.0f});
    engine::Image* coloured = circleAnim_.get();
    if (!coloured) return;
    coloured->transform().SetLocalScale({c, c, 1.0f});
    // A titan's ring is drawn lower as it grows; every other ring keeps its place.
    if (isTitan()) {
        // The offset grows with the ring: a y of -20 at scale 1.5 becomes -30.
        engine::RectTransform& place = coloured->rectTransform();
        const engine::Vector2 at = place.anchoredPosition();
        place.SetAnchoredPosition({at.x, at.y * r});
    }
}

// Leaves room for the element mark of the bar in use: with the mark showing, the row sits 33 units
// lower for a titan and 26.4 lower for other enemies. It reads the mark's state, so it has to run
// after the bars have been initialised.
void EnemyItem::InitMinionGroupPos() {
    auto* row = minionGroup_ ? minionGroup_->GetComponent<engine::RectTransform>() : nullptr;
    if (!row) return;
    auto* layout = row->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    if (isTitan()) {
        row->SetAnchoredPosition({0.0f, hpBossUI.ElementCounterMark().activeSelf() ? -215.0f : -182.0f});
        if (layout) layout->childAlignment = engine::TextAnchor::UpperCenter;
    } else {
        row->SetAnchoredPosition({-8.7f, hpUI.ElementCounterMark().activeSelf() ? -167.0f : -140.6f});
        if (layout) layout->childAlignment = engine::TextAnchor::UpperLeft;
    }
}

void EnemyItem::ShowSkillName(const std::string& name) {
    // Recorded before the part is looked up, so the name is kept for a unit without a view. The
    // raw name is stored, and the label gets the text the language manager returns for it.
    skillName = name;
    auto* text = Part<engine::Text>(skillNameBox_.get(), "SkillNameText");
    engine::Transform* box = text ? text->transform().parent() : nullptr;
    if (!box) return;
    text->set_text(LanguageManager::Instance().GetLanguageText(name));
    box->gameObject().SetActive(true);
    engine::WeakRef<engine::SceneObject> shown = &box->gameObject();
    OnView(1.0f, [shown] {
        if (engine::SceneObject* b = shown.get()) b->SetActive(false);
    });
}

void EnemyItem::ShowSilenceUI(bool isSilence) {
    silenceShown = isSilence;
    if (isTitan()) hpBossUI.PowerSilence(isSilence);
    else hpUI.PowerSilence(isSilence);
}

// Slides the body group to x = 50 and then back to x = 0, 0.2 s each way. The return starts when
// the first move completes, and it is skipped if the group is gone by then.
void EnemyItem::DodgeDamage() {
    texts.push_back("dodge");
    auto* group = Part<engine::RectTransform>(view(), "npcGroup");
    if (!group) return;
    engine::WeakRef<engine::RectTransform> moved = group;
    engine::Tweens::AnchoredPositionX(*group, 50.0f, 0.2f)->SetEase(engine::Ease::Linear)->OnComplete([moved] {
        if (engine::RectTransform* g = moved.get()) engine::Tweens::AnchoredPositionX(*g, 0.0f, 0.2f)->SetEase(engine::Ease::Linear);
    });
}

engine::RectTransform* EnemyItem::rectTransform() {
    // Looked up on first use, and again whenever the kept reference has become empty.
    if (!rectTransform_)
        if (engine::SceneObject* root = view()) rectTransform_ = root->GetComponent<engine::RectTransform>();
    return rectTransform_.get();
}

engine::Transform* EnemyItem::BodyImage() const {
    engine::Image* body = npcImage_.get();
    return body ? &body->transform() : nullptr;
}

void EnemyItem::SetAsLastSibling() {
    if (engine::SceneObject* root = view()) root->transform().SetAsLastSibling();
}

void EnemyItem::SetAsFirstSibling() {
    if (engine::SceneObject* root = view()) root->transform().SetAsFirstSibling();
}

// Moves the marker in world x only and leaves its height and depth alone. The value is also
// stored, so GetWeakPointPos can still answer with this x, and 0 for y and z, when there is no
// marker.
void EnemyItem::UpdateWeakPoint(float x) {
    weakPointX = x;
    engine::RectTransform* marker = hpBossUI.WeakPoint();
    if (!marker) return;
    marker->gameObject().SetActive(true);
    engine::Vector3 at = marker->position();
    at.x = x;
    marker->SetPosition(at);
}

Point3 EnemyItem::GetWeakPointPos() const {
    if (const engine::RectTransform* marker = hpBossUI.WeakPoint()) {
        const engine::Vector3 at = marker->position();
        return {at.x, at.y, at.z};
    }
    return {weakPointX, 0.0f, 0.0f};
}

void EnemyItem::SetBossCenterText(const std::string& text) {
    centerText = text;
    hpBossUI.SetCenterText(text);
}

// A time scale of 0 holds the current pose without clearing the track, so the clip goes on from
// the same point when the scale returns to 1.
void EnemyItem::WeakAnim(bool frozen) {
    stunnedShown = frozen;
    if (engine::SkeletonGraphic* skeleton = SkenAnim.get())
        if (engine::SkeletalAnimation* tracks = skeleton->animation()) tracks->timeScale = frozen ? 0.0f : 1.0f;
}

// Gives the body back and drops the references into it. Later colour, fill and freeze calls then
// find nothing to change, rather than altering a body that another unit may have taken from the
// pool. With no body held, only the references are cleared.
void EnemyItem::releaseBody() {
    // The pool is shared with the hero windows, which take the model at its own size.
    if (engine::SceneObject* body = EnemyObj.get()) {
        body->transform().SetLocalScale(engine::Vector3::one());
        PoolInstantiater::UnSpawn(true, body);
    }
    EnemyObj = nullptr;
    SkenAnim = nullptr;
    material.reset();
}

void EnemyItem::setBodyColor(engine::Color colour) {
    if (engine::SkeletonGraphic* skeleton = SkenAnim.get()) skeleton->set_color(colour);
}

// Answers whether the screen point hits an enemy's body, not which enemy it is: 1 for a hit, -1
// otherwise or without a UI camera. The prefix test on the parent's name also accepts
// npcGroupClick, the node of the touch area.
int EnemyItem::PickGateHeroPoint(engine::Vector3 screenPoint) {
    engine::Camera* camera = GlobalConstants::UICamera();
    if (!camera) return -1;
    const engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(screenPoint), kPickReach);
    if (!hit) return -1;
    const engine::Transform* parent = hit.collider->transform().parent();
    return parent && parent->gameObject().name().starts_with("npcGroup") ? 1 : -1;
}

// Chooses between the will-attack mark and the countdown. Full power shows the mark only while the
// enemy is not silenced; a silenced enemy at full power falls through to its ordinary countdown.
void EnemyItem::refreshRound() {
    if (!enemyData) return;
    if (enemyData->isFullPower() && !enemyData->silence()) {
        if (engine::SceneObject* g = roundGroup_.get()) g->SetActive(true);
        setPowerFullEffect();
        return;
    }
    if (engine::SceneObject* g = roundGroup_.get()) g->SetActive(enemyData->round != 0);
    // An enemy that never counts down hides its countdown and leaves the warning as it stands.
    if (enemyData->round == 0) return;
    showRound();
}

// countdownText is updated even without a label, so the text can be read from a unit that has no
// view. The warning follows through EventHelper, where showyujingEff looks at the unit's HP and
// round again.
void EnemyItem::showRound() {
    countdownText = std::to_string(enemyData->round);
    if (engine::Text* label = roundLabel_.get()) label->set_text(countdownText);
    EventHelper::Instance.Do([this] { showyujingEff(); });
}

// Brings the warning in line with the unit. A dead one loses it, a round of 1 turns it on, and
// another round takes it off, stops the icon's clip and sets the icon back to white. For example,
// a countdown raised from 1 to 2 ends a warning that was already showing.
void EnemyItem::showyujingEff() {
    if (!enemyData || enemyData->getHp() < 1) {
        willAttackShown = false;
        yujingEff.Release();
        return;
    }
    if (engine::Image* icon = xiaoBaojian_.get()) icon->gameObject().SetActive(true);
    if (enemyData->round == 1) {
        playWarning();
        return;
    }
    willAttackShown = false;
    yujingEff.Release();
    if (engine::Animation* anim = AttackMinAnim_.get()) anim->Stop();
    if (engine::Image* icon = xiaoBaojian_.get()) icon->set_color(engine::Color::white());
}

void EnemyItem::playWarning() {
    willAttackShown = true;
    if (engine::Animation* anim = AttackMinAnim_.get()) {
        // normolDead switches this component off, so a revived enemy needs it enabled before the
        // clip can play again.
        anim->SetEnabled(true);
        anim->Stop();
        anim->Play();
    }
    yujingEff.Show([this] {
        engine::Text* label = roundLabel_.get();
        const engine::Vector3 at = label ? label->transform().position() : engine::Vector3::zero();
        return MatchEffectManager::Current().ShowEnemyWillAttackEff(MatchEffectManager::EffectPoint(at));
    });
}

// Where the target marks stand: over the body, a little above the word texts.
engine::Vector3 EnemyItem::markPoint(float z) const {
    engine::SceneObject* body = npcGroup_.get();
    engine::RectTransform* words = damaTC_.get();
    const engine::Vector3 at = body ? body->transform().position() : engine::Vector3::zero();
    // Without the word area the body's own height is used, so the mark still stands 0.4 above
    // something known.
    return {at.x, (words ? words->transform().position().y : at.y) + 0.4f, z};
}

void EnemyItem::setPower(std::int32_t value) {
    shownPower = value;
    if (isTitan()) hpBossUI.setPower(static_cast<float>(value));
    else hpUI.setPower(static_cast<float>(value));
}

// --- shown HP

std::int64_t EnemyItem::getHp() const {
    // With a view the bar itself is the source, so the answer is the HP being shown. That can
    // differ from enemyData->getHp() while a hit is still on its way, and reduceHp and addHp count
    // on from it.
    if (!built()) return shownHp;
    return static_cast<std::int64_t>(isTitan() ? hpBossUI.getHp() : hpUI.getHp());
}

// Both HP changes and RefreshHp pass through here, which keeps shownHp in step with the bar. The
// stored value drops any fraction.
void EnemyItem::setBarHp(float hp) {
    shownHp = static_cast<std::int64_t>(hp);
    if (isTitan()) hpBossUI.setNewHp(hp);
    else hpUI.setNewHp(hp);
}

// Counts down from the shown value, not from the unit's own HP. With 50 shown, a hit of 80 clamps
// to 0, but if the unit still has 12 left the bar stops at 12.
void EnemyItem::reduceHp(std::int32_t hp) {
    float now = std::max(static_cast<float>(getHp()) - static_cast<float>(hp), 0.0f);
    // The bar never shows 0 for an enemy that lives.
    if (now <= 0.0f && enemyData && enemyData->getHp() > 0) now = static_cast<float>(enemyData->getHp());
    setBarHp(now);
}

// The shown value is capped at the unit's maximum: 950 plus a heal of 100 with a maximum of 1000
// gives 1000. Without enemyData there is no cap.
void EnemyItem::addHp(std::int32_t hp) {
    float now = static_cast<float>(getHp()) + static_cast<float>(hp);
    if (enemyData) now = std::min(now, static_cast<float>(BattleUtils::getMaxHp(*enemyData)));
    setBarHp(now);
}

// Discards the count kept by reduceHp and addHp and shows the unit's current HP instead.
void EnemyItem::RefreshHp() {
    if (enemyData && built()) setBarHp(static_cast<float>(enemyData->getHp()));
}

// --- body, ring and flash

float EnemyItem::FillPhase() const { return material ? material->GetFloat("_FillPhase") : 0.0f; }
engine::Color EnemyItem::FillColor() const { return material ? material->GetColor("_FillColor") : engine::Color::white(); }

void EnemyItem::setFill(float phase, engine::Color colour) {
    if (!material) return;
    material->SetFloat("_FillPhase", phase);
    material->SetColor("_FillColor", colour);
}

// Takes one step back towards rest. The amounts are per call, not per second: a body 20 above its
// resting height goes down by 3 each time and arrives on the seventh call. A body at or below that
// height is left alone, so a move below it is not undone here.
void EnemyItem::tick() {
    engine::SceneObject* body = npcGroup_.get();
    if (!body) return;
    engine::Transform& t = body->transform();
    engine::Vector3 at = t.localPosition();
    if (at.y > npcOriginalY) {
        at.y = std::max(at.y - 3.0f, npcOriginalY);
        t.SetLocalPosition(at);
    }
    // During a death the ring and the fill belong to the death's own steps. Going on would shrink
    // the ring and drain the flash's fill between its frames.
    if (isStartDead) return;
    // Holds the swollen ring for that many calls before it shrinks. From 1.3 it then goes through
    // 1.2 and 1.1 to 1.0 and stays there.
    if (DelayCircleNum > 0) {
        --DelayCircleNum;
    } else if (engine::SceneObject* ring = circleGroup_.get()) {
        const float x = ring->transform().localScale().x;
        if (x > 1.0f) {
            const float s = std::max(x - 0.1f, 1.0f);
            ring->transform().SetLocalScale({s, s, 1.0f});
        }
    }
    // The white fades only while no hold is set. A full fill goes 0.7, 0.4, 0.1 and 0, so it is
    // gone after four calls.
    if (DelayColorNum == 0 && material) {
        const float phase = material->GetFloat("_FillPhase");
        if (phase > 0.0f) material->SetFloat("_FillPhase", std::max(phase - 0.3f, 0.0f));
    }
}

void EnemyItem::completeAttackMove() {
    if (attackMove_) attackMove_->Complete();
}

void EnemyItem::moveBody(float dy, Action callBack) {
    engine::SceneObject* body = npcGroup_.get();
    // A caller may be waiting for the move, so its callback is still passed on when there is no
    // body to move.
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
                          // Only the view's own pointer needs the life test. The caller's callback
                          // runs even if the view has gone, so a sequence waiting for the attack
                          // can continue.
                          if (alive.lock()) attackMove_.reset();
                          if (callBack) callBack();
                      });
}

// The two moves are equal and opposite, so they belong together as a pair. The first alone leaves
// the body away from its resting height.
void EnemyItem::attackAction(Action callBack) { moveBody(-ATTACK_LENGTH, std::move(callBack)); }
void EnemyItem::attackEndAction(Action callBack) { moveBody(ATTACK_LENGTH, std::move(callBack)); }

// Waits one frame and then lifts the body quickly, after which tick brings it down. The target is
// BACK_LENGTH above the resting height, not above the current place, so rapid hits do not carry
// the body higher and higher.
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

// Shows the reaction to a hit: push-up, swollen ring and white fill. A positive holdMs sets
// DelayColorNum, which keeps tick from fading the white until the timer clears it; 250 holds it
// for 0.25 s. With 0 the fade begins at the next tick.
void EnemyItem::hurtEffect(std::int32_t holdMs) {
    if (!npcGroup_) return;
    // A running attack move is finished first, so that it and the push-up do not both drive the
    // body's position.
    completeAttackMove();
    pushUp();
    if (engine::SceneObject* ring = circleGroup_.get()) ring->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    DelayCircleNum = 3;
    if (material) material->SetFloat("_FillPhase", 1.0f);
    DelayColorNum = holdMs > 0 ? 1 : 0;
    if (holdMs > 0) {
        std::weak_ptr<int> alive = life_;
        OnView(static_cast<float>(holdMs) / 1000.0f, [this, alive] {
            if (alive.lock()) DelayColorNum = 0;
        });
    }
}

// Whitens the body without moving it or the ring. Unlike hurtEffect, a hitTime of 0 or less gives
// no flash at all.
void EnemyItem::ShowWhiteColor(std::int32_t hitTime) {
    if (hitTime <= 0 || !built()) return;
    if (material) material->SetFloat("_FillPhase", 1.0f);
    DelayColorNum = 1;
    std::weak_ptr<int> alive = life_;
    OnView(static_cast<float>(hitTime) / 1000.0f, [this, alive] {
        if (alive.lock()) DelayColorNum = 0;
    });
}

// --- numbers

void EnemyItem::showNumber(const std::string& text, const std::string& skin, const std::string& icon, Place place,
                           std::function<void()> finished, engine::Vector3 at) {
    // Takes a number from the pool, places it and hands it to ShowPooledNumber. Without a view or
    // a free number, finished is called at once, so a caller that tracks the number is not left
    // waiting for it.
    engine::SceneObject* root = view();
    engine::SceneObject* number = root ? BattlePreLoadRes::getFreeDamageUIItem("putong_fnt") : nullptr;
    if (!number) {
        if (finished) finished();
        return;
    }
    engine::RectTransform* area = place == Place::Word ? damaTC_.get() : damageContent_.get();
    number->SetParent(area ? &area->gameObject() : root, false);
    number->SetActive(true);
    number->transform().SetLocalScale(engine::Vector3::one());
    // A number with a given place stays under its area at that world position. The others are
    // spread over the area and then moved to the screen's number layer.
    if (place == Place::At) {
        number->transform().SetPosition(at);
    } else if (area) {
        // Cosmetic spread: the engine's unseeded random, never the battle's stream.
        const engine::Vector2 size = area->sizeDelta();
        // The area is split into three columns, shifted 50 to the left. With a width of 300,
        // column 1 gives x from 50 to 150. Words keep the area's own x and vary only in height.
        const float x = place == Place::Word ? area->anchoredPosition().x
                                             : engine::ViewRandom::Range(0.0f, size.x / 3.0f) +
                                                   size.x / 3.0f * static_cast<float>(areaSep) - 50.0f;
        // The height is split into four rows: with an area 200 high, row 2 gives y from 100 to
        // 150.
        const float y = engine::ViewRandom::Range(0.0f, size.y / 4.0f) + size.y / 4.0f * static_cast<float>(areaSepY);
        number->transform().SetLocalPosition({x, y, 0.0f});
        // The column moves on by one, and the row by one plus a small random amount that stays
        // below a full turn. Two numbers in succession therefore never share a column or a row.
        areaSep = (areaSep + 1) % 3;
        areaSepY = (areaSepY + 1 + engine::ViewRandom::Range(0, 2)) % 4;
        // Drawn in the screen's number layer, over every enemy, where it was placed.
        if (battleScene && battleScene->hurtTextGroup) number->SetParent(&battleScene->hurtTextGroup->gameObject(), true);
    }
    // The number's own queue reveals it in the hit's skin, one at a time, and gives it back.
    ShowPooledNumber(*number, text, skin, icon, std::move(finished));
}

// Shared by both commonHurt forms. The number shows damage, while the bar loses realDamage. When
// damage is below 1 the body is still pushed and whitened, but no number appears and the bar does
// not move.
void EnemyItem::CommonHurtSame(std::int32_t realDamage, std::int32_t damage, const std::string& damageSkin) {
    texts.push_back(damageSkin + ":" + std::to_string(realDamage));
    if (!built()) return;
    // A volley of troops makes one impact flash per 0.1 s at most.
    const float now = engine::Time::time();
    // The flash needs a body still more than 2 units short of the top of its push, so one already
    // lifted by a hit just before gives none. This must be measured before pushUp below. A
    // negative oldTime means that no flash has been made yet.
    if (enemyData && npcOriginalY + BACK_LENGTH - npcGroup_->transform().localPosition().y > 2.0f &&
        // Hits a tenth apart each flash, whatever the clock's float sum makes of that tenth.
        (oldTime < 0.0f || now - oldTime >= kCollisionSeconds - 1e-4f)) {
        enemyData->showZhuangjiEffect();
        oldTime = now;
    }
    completeAttackMove();
    pushUp();
    if (engine::SceneObject* ring = circleGroup_.get()) ring->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    // With no hold, the ring starts shrinking at the next tick, whereas hurtEffect keeps it
    // swollen for three calls.
    DelayCircleNum = 0;
    if (material) material->SetFloat("_FillPhase", 1.0f);
    if (damage < 1) return;
    showNumber(std::to_string(damage), damageSkin, "", Place::Rule);
    reduceHp(realDamage);
}

// A blow that does no damage shows no word either: the counter's word comes with the hurt back's
// own call.
void EnemyItem::commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback, const std::string& damageText,
                           const std::string& damageSkin) {
    CommonHurtSame(realDamage, damage, damageSkin);
    if (damage >= 1 && !damageText.empty()) showHurtText(damageText, damageSkin, false);
    // Handed on whether or not the blow did damage, since the attack's sequence may depend on it.
    After(0, std::move(callback));
}

void EnemyItem::commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback, const std::string& damageText,
                           const std::string& damageSkin, Point3 position) {
    CommonHurtSame(realDamage, damage, damageSkin);
    if (damage >= 1 && !damageText.empty()) ShowHurtTextPos(damageText, damageSkin, position, false);
    After(0, std::move(callback));
}

void EnemyItem::showHurtText(const std::string& text, const std::string& skin, bool repeat) {
    SameShowHurtText(text, skin, repeat, Place::Word, {});
}

void EnemyItem::ShowHurtTextPos(const std::string& text, const std::string& skin, Point3 position, bool repeat) {
    SameShowHurtText(text, skin, repeat, Place::At, V3(position));
}

// hurtTextContent lists the words now showing or queued. Each finished number removes one entry,
// not every equal one, so a word repeated on purpose keeps blocking ordinary repeats until its
// last copy has finished. Without a view nothing is listed and nothing is held back.
void EnemyItem::SameShowHurtText(const std::string& text, const std::string& skin, bool repeat, Place place,
                                 engine::Vector3 at) {
    // The same word twice at once on one enemy reads as one, unless the caller repeats it on purpose.
    if (built() && !repeat && std::find(hurtTextContent.begin(), hurtTextContent.end(), text) != hurtTextContent.end())
        return;
    UnitViewBase::showHurtText(text, skin, repeat);
    if (!built()) return;
    // Added before showNumber, which may call finished at once when no number is free. In the
    // other order the removal would find nothing, and the word would stay blocked for good.
    hurtTextContent.push_back(text);
    std::weak_ptr<int> alive = life_;
    showNumber(text, skin, "", place,
               [this, alive, text] {
                   if (!alive.lock()) return;
                   if (auto it = std::find(hurtTextContent.begin(), hurtTextContent.end(), text);
                       it != hurtTextContent.end())
                       hurtTextContent.erase(it);
               },
               at);
}

// With a view, the bar drops and the callback goes out before the number has been revealed. A
// damage below 1 shows no number, yet realDamage still comes off the bar, unlike in
// CommonHurtSame.
void EnemyItem::showDamageUI(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                             bool isBuff) {
    if (!built()) {
        UnitViewBase::showDamageUI(realDamage, damage, std::move(callBack), buffImage, isBuff);
        return;
    }
    texts.push_back("damage:" + std::to_string(realDamage));
    reduceHp(realDamage);
    if (callBack) EventHelper::Instance.Do(callBack);
    if (damage >= 1) showNumber(std::to_string(damage), "putong_fnt", buffImage, Place::Rule);
}

// delay and hitTime matter only to the base class's path without a view. With a view the heal is
// added to the bar at once. An icon decides the placing: a plain heal is spread like damage, and
// one with an icon gets a fixed spot.
void EnemyItem::skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string& buffImage,
                             std::int32_t hitTime) {
    if (!built()) {
        UnitViewBase::skillRecover(amount, delay, std::move(callBack), buffImage, hitTime);
        return;
    }
    texts.push_back("recover:" + std::to_string(amount));
    addHp(amount);
    if (callBack) EventHelper::Instance.Do(callBack);
    if (buffImage.empty()) {
        showNumber(std::to_string(amount), "huixue_fnt", buffImage, Place::Rule);
        return;
    }
    // A heal with its buff's icon stands beside the body, just over the word texts.
    const engine::SceneObject* body = npcGroup_.get();
    const engine::RectTransform* words = damaTC_.get();
    const float x = body ? body->transform().position().x : 0.0f;
    const float y = words ? words->position().y : 0.0f;
    showNumber(std::to_string(amount), "huixue_fnt", buffImage, Place::At, nullptr, {x + 0.1f, y + 0.2f, 0.0f});
}

void EnemyItem::buffHurt(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                         std::int32_t hurtTime) {
    if (!built()) {
        UnitViewBase::buffHurt(realDamage, damage, std::move(callBack), buffImage, hurtTime);
        return;
    }
    showDamageUI(realDamage, damage, nullptr, buffImage, true);
    // hurtTime is passed on as the milliseconds the white is held.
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
    // Two timelines start here. The scheduled hits only shake and whiten the body, while land
    // below takes the HP off and shows the number, once, after damageTime milliseconds.
    ScheduleHits(impact, hurtAmount, hurtInterval, alive, [this](std::int32_t hold) { hurtEffect(hold); });
    const std::int32_t firstHold = FirstHold(impact);
    // A hit still to land is kept, so that a death shown before it lands lands it first.
    auto landed = std::make_shared<bool>(false);
    auto land = [this, alive, landed, damage, realDamage, callBack, hurtAmount, firstHold] {
        // Both the timer and pendingHits_ hold this step, and playDead may run it early. The
        // shared flag makes the later call do nothing, so the HP is taken off once and the
        // callback runs once.
        if (*landed) return;
        *landed = true;
        // With the view gone there is nothing to draw, but the caller is still told that the hit
        // has landed.
        if (!alive.lock()) {
            if (callBack) EventHelper::Instance.Do(callBack);
            return;
        }
        // A negative damage means there is nothing to show or take off, so only the callback runs.
        // A damage of 0 still goes through showDamageUI.
        if (damage < 0) {
            if (callBack) EventHelper::Instance.Do(callBack);
        } else {
            showDamageUI(realDamage, damage, callBack, "", false);
        }
        // With hurtAmount 0 the body's reaction comes together with the landing, held for the
        // impact's first hold time.
        if (hurtAmount == 0) hurtEffect(firstHold);
    };
    if (damageTime <= 0) {
        EventHelper::Instance.Do(land);
        return;
    }
    // A landed step stays in the list until playDead empties it, and by then its flag makes it do
    // nothing. A hit without delay is not listed, since it is handed over above.
    pendingHits_.push_back(land);
    Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(damageTime) / 1000.0f, land);
}

// --- touch

void EnemyItem::OnDownMonster() { PressDown(); }

// An opponent's hero opens the hero tip, a monster the monster tip; both read the unit as the
// enemy it is, and a release parks both.
void EnemyItem::OnFrame() {
    PressFrame(enemyData != nullptr,
               [this] {
                   const char* notice = enemyData->confMonster ? MonsterTipNotice : HeroTipNotice;
                   NotificationManager::Instance().Notify(notice, enemyData);
               },
               MonsterTipNotice);
}

void EnemyItem::OnUpMonster() {
    // The tap action follows only when PressUp answers true.
    if (PressUp(MonsterTipNotice)) Tap();
}

void EnemyItem::Tap() {
    BattleManager& manager = BattleManager::Instance();
    BattleModel* battle = manager.battleInfo.get();
    if (!battle || !enemyData) return;
    // While an item is chosen, a tap on a living enemy concerns that item. If its skill has no
    // enemy target or this enemy is not marked for it, nothing is attacked and the current target
    // stays. A tap on an enemy without HP takes the other branch, where select refuses it.
    if (battle->itemChoose && enemyData->getHp() > 0) {
        BattleItem* item = battle->itemChoose;
        const auto row = ConfItem::Get(item->sn);
        const auto skill = row ? ConfSkill::Get(row->skill) : nullptr;
        if (skill && !skill->targetEnemy.empty() && itemChosen) {
            // Set before the attack starts, because the call below is given only the item and not
            // the enemy.
            battle->itemTarget = enemyData;
            manager.itemSkillAttack(*item);
        }
    } else {
        // enemyData is a plain pointer, so the battle's own entry for this enemy is looked up and
        // passed on. An enemy no longer in the list is not chosen.
        for (const auto& enemy : battle->enemies)
            if (enemy.get() == enemyData) battle->chooseTarget(enemy);
        if (!selected) select();
    }
    battle->clearTap();
}

// An enemy that is dead or has no HP cannot be marked. The mark is made at the body's own depth,
// while the item mark uses a fixed z of 10.
void EnemyItem::select() {
    if (enemyData && (enemyData->isDead() || enemyData->getHp() == 0)) return;
    const float z = npcGroup_ ? npcGroup_->transform().position().z : 0.0f;
    selectMovie.Show([this, z] { return MatchEffectManager::Current().selectTargetEffect(markPoint(z)); });
    selected = true;
}

void EnemyItem::cancelSelect() {
    selected = false;
    selectMovie.Release();
}

// The flag is what Tap checks before it uses the chosen item on this enemy, so it is set even if
// the mark cannot be drawn.
void EnemyItem::itemChoose() {
    itemChosen = true;
    selectItemMovie.Show([this] { return MatchEffectManager::Current().selectTargetEffect_UseItem(markPoint(10.0f)); });
}

void EnemyItem::clearItemChoose() {
    itemChosen = false;
    selectItemMovie.Release();
}

// --- deaths

void EnemyItem::playDead(CallBackContext* context) {
    deadShown = true;
    // Hits still on their way land first, so their joins are done before the death's.
    std::vector<Action> pending;
    // The list is emptied before the hits run, because their callbacks may reach this unit again
    // and change the list during the loop.
    pending.swap(pendingHits_);
    for (auto& hit : pending) hit();
    if (!built()) {
        if (context) context->doCallBack();
        return;
    }
    // From here tick leaves the ring and the fill to the death, until endBody or revive clears the
    // flag.
    isStartDead = true;
    willAttackShown = false;
    yujingEff.Release();
    if (enemyData && enemyData->boss) {
        bossDead(context);
    } else {
        normolDead(context);
        MatchEffectManager::Current().PlayDeadEffect(V3(enemyData ? enemyData->getSkillEndPoint() : Point3{}), nullptr);
    }
    if (engine::Text* label = roundLabel_.get()) label->gameObject().SetActive(false);
    if (selected) {
        if (BattleModel* battle = BattleManager::Instance().battleInfo.get()) battle->clearTarget();
        cancelSelect();
    }
}

// The first frame is painted within this call. The run holds the view's life token weakly, so the
// stages can use this object without testing it themselves.
void EnemyItem::runFlash(std::vector<std::function<bool(int)>> stages, std::function<void()> done) {
    AdvanceFlash(std::make_shared<FlashRun>(FlashRun{std::move(stages), std::move(done), life_}));
}

// Puts the body away once the flash is over. An enemy that has HP again by then was revived in the
// meantime and keeps its body. Otherwise the whole view is scaled to nothing, which revive undoes
// by setting the scale back to one.
void EnemyItem::endBody() {
    isStartDead = false;
    if (!enemyData || enemyData->getHp() >= 1) return;
    releaseBody();
    if (engine::SceneObject* root = view()) root->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

// Plays a monster's death and also the last part of a boss's. bossDeadRing passes no context,
// because bossDead reports its own, and the boss flag skips the body flash and endBody that
// bossDead has already taken care of.
void EnemyItem::normolDead(CallBackContext* context) {
    clearItemChoose();
    cancelSelect();
    DelayCircleNum = 30;
    std::weak_ptr<int> alive = life_;
    if (engine::SceneObject* ring = circleGroup_.get()) ring->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    if (engine::Image* ring = circleImage_.get()) {
        // An earlier colour tween on the ring would fight with the new one over the same colour.
        engine::Tweens::Kill(ring, false);
        engine::Tweens::ColorTo(*ring, {0.0f, 0.0f, 0.0f, 0.7f}, 0.5f);
    }
    if (engine::SceneObject* effect = circleEffect_.get()) effect->SetActive(false);
    OnView(0.44f, [this, alive] {
        if (!alive.lock()) return;
        if (engine::Image* ring = circleImage_.get()) engine::Tweens::ColorTo(*ring, engine::Color::clear(), 1.0f);
        if (engine::SceneObject* effect = circleEffect_.get()) effect->SetActive(false);
        if (engine::SceneObject* ring = circleGroup_.get()) engine::Tweens::Scale(ring->transform(), 1.0f, 0.8f);
        if (engine::Image* ring = circleAnim_.get()) ring->gameObject().SetActive(false);
    });
    const bool boss = enemyData && enemyData->boss;
    if (engine::Animation* anim = AttackMinAnim_.get()) {
        anim->Stop();
        anim->SetEnabled(false);
    }
    if (engine::Image* icon = xiaoBaojian_.get()) {
        icon->set_color(engine::Color::white());
        engine::Tweens::Fade(*icon, 0.0f, 0.4f);
    }
    if (!boss) {
        const int rise = Frames(6), redden = Frames(12), fade = Frames(22);
        // The stages are one white frame, a rising fill, white to red, and red to nothing. At 60
        // frames a second they last 1, 6, 12 and 22 frames. At 30 the counts halve, and dividing
        // the step by the factor doubles it, so the colours cover about the same range in the same
        // time.
        const float tf = FrameFactor();
        runFlash({[this](int f) {
                      if (f > 0) return false;
                      setFill(1.0f, engine::Color::white());
                      return true;
                  },
                  [this, rise, tf](int f) {
                      if (f >= rise) return false;
                      if (material) material->SetFloat("_FillPhase", 0.166f / tf * static_cast<float>(f));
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
    // The context is called before the life test, so that whoever waits for this death goes on
    // even if the view is gone. The drops fall only after that, and only from a view that still
    // exists.
    OnView(kNormalDeathSeconds, [this, alive, context, boss] {
        if (context) context->doCallBack();
        if (!alive.lock()) return;
        if (!boss) endBody();
        dropAll();
    });
    GameButton::SoundManagerPlaySound(26);
    OnView(0.6f, [this, alive] {
        if (!alive.lock()) return;
        // Both bars are hidden without asking which is in use, since a titan's death also ends
        // here.
        if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(false);
        if (engine::SceneObject* bar = hpBossUI.widget()) bar->SetActive(false);
        if (engine::Image* icon = xiaoBaojian_.get()) icon->gameObject().SetActive(false);
        if (engine::SceneObject* body = npcGroup_.get())
            MatchEffectManager::Current().PlayDeadWuEffect(body->transform().position(), nullptr);
    });
}

// Shows a limited number of items but counts the full amounts. Material shows one item per full
// 50: 120 shows two and 49 shows none, provided kMaxShownDrops allows it, yet all 120 or 49 are
// added to the counter.
void EnemyItem::dropAll() {
    if (!enemyData) return;
    const std::int32_t boxes = enemyData->boxAmount, gathered = enemyData->MaterialAmount;
    for (std::int32_t i = 0; i < std::min(boxes, kMaxShownDrops); ++i) drop("box");
    for (std::int32_t i = 0; i < std::min(gathered / 50, kMaxShownDrops); ++i) drop("Material");
    // The amounts are set aside until the flying items have had time to arrive. countDrops then
    // adds them, either from the timer below or early from revive.
    uncountedBoxes_ += boxes;
    uncountedMaterial_ += gathered;
    std::weak_ptr<int> alive = life_;
    OnView(kDropCountSeconds, [this, alive] {
        if (alive.lock()) countDrops();
    });
}

// Taking the amounts also zeroes them, so a second call, from a timer or from revive, adds nothing
// twice. The material total is kept on the server model and grows even without a screen, while the
// box count lives on the screen.
void EnemyItem::countDrops() {
    const std::int32_t boxes = std::exchange(uncountedBoxes_, 0), gathered = std::exchange(uncountedMaterial_, 0);
    if (boxes == 0 && gathered == 0) return;
    BattleServerModel& server = BattleServerModel::Instance();
    server.DropFoodAndIron += gathered;
    if (ScreenBattle* screen = battleScene) {
        screen->dropAmount += boxes;
        if (screen->boxAmount) screen->boxAmount->set_text(std::to_string(screen->dropAmount));
        if (screen->resAmount) screen->resAmount->set_text(std::to_string(server.DropFoodAndIron));
    }
}

// Launches one item from the stored drop point. The kind is recorded first, so drops lists it even
// when no item can be made.
void EnemyItem::drop(const std::string& kind) {
    drops.push_back(kind);
    engine::SceneObject* item = BattlePreLoadRes::GetFreeDropItem();
    DropItem* flight = item ? item->GetComponent<DropItem>() : nullptr;
    if (!flight) return;
    BattleManager& manager = BattleManager::Instance();
    ScreenBattle* screen = battleScene;
    const float gx = globalDropPoint.x, gy = globalDropPoint.y;
    // Cosmetic spread: the engine's unseeded random, never the battle's stream.
    const float a = static_cast<float>(engine::EngineRandom::Range(0, 2)), b = static_cast<float>(engine::EngineRandom::Range(0, 2));
    const bool box = kind == "box";
    // Boxes start a little to the left and material a little to the right, so the two kinds do not
    // cover each other.
    const float startX = box ? gx - 0.15f : gx + 0.15f;
    const engine::Vector2 target = box ? manager.getBoxPoint() : manager.getMarterialPoint();
    // The control point lies at least 0.5 to the left of the drop point and 0.5 above it, so the
    // item swings out to that side before it heads for its counter.
    flight->Init({startX, gy + 0.1f}, {gx - 0.5f - a, gy + 0.5f + b}, {target.x, target.y, 0.0f}, kind);
    engine::Transform& t = item->transform();
    // Under the screen's top layer first: reparenting keeps the world scale, so a scale set
    // before it would be divided by the layer's and the drop would start huge.
    if (screen && screen->TopUI) item->SetParent(&screen->TopUI->gameObject(), true);
    t.SetLocalScale({0.4f, 0.4f, 1.0f});
    const float z = t.position().z;
    // The item appears at 0.4 above the drop point and falls to 0.1 in 0.2 s. That is the start
    // point given to Init, so the flight begins without a jump.
    t.SetPosition({startX, gy + 0.4f, z});
    engine::Tweens::Move(t, {startX, gy + 0.1f, z}, 0.2f);
    BattleHuman* unit = enemyData;
    engine::WeakRef<engine::SceneObject> flying = item;
    // The growth takes as long as the fall, so its end is the moment to start collecting. The item
    // is held weakly, because it may be destroyed before then.
    engine::Tweens::Scale(t, 1.0f, 0.2f)->OnComplete([flying, screen, unit] {
        if (engine::SceneObject* o = flying.get())
            if (auto* d = o->GetComponent<DropItem>()) d->StartCollect(screen, unit);
    });
}

// Runs two timelines side by side: the body's flash, which reports to the context when it ends,
// and the ring and burst, which start after kBossFreeSeconds. The view is used here without a
// test, so this may be called only after built() has been checked, as playDead does.
void EnemyItem::bossDead(CallBackContext* context) {
    const engine::Vector3 at = view()->transform().position();
    const bool titan = isTitan();
    bossEff.Release();
    if (titan) MatchEffectManager::Current().PlayTitanDeadEffect(at, nullptr);
    MatchEffectManager::Current().PlayBossDeadStartEffect(at);
    GameButton::SoundManagerPlaySound(27);
    std::weak_ptr<int> alive = life_;
    // The white pause is a constant: the flashes read it without capturing it.
    constexpr int pause = 2;
    // At 60 frames a second the flash lasts 30 + 2 + 25 + 20 + 25 = 102 frames, or 1.7 s. The
    // white pause is not scaled with the rate, so at 30 the sum is 15 + 2 + 13 + 10 + 13 = 53
    // frames.
    const int rise = Frames(30), redden = Frames(25), darken = Frames(20), fade = Frames(25);
    const float tf = FrameFactor();
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    OnView(kBossFlashStartSeconds, [this, alive, context, rise, redden, darken, fade, tf, red] {
        // If the view went before the flash could start, the context is still called, so the wait
        // for this death ends.
        if (!alive.lock()) {
            if (context) context->doCallBack();
            return;
        }
        runFlash({[this, rise, tf, red](int f) {
                      if (f >= rise) return false;
                      setFill(0.034f / tf * static_cast<float>(f), red);
                      return true;
                  },
                  [this](int f) {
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
    // The first stretch runs on the persistent root whatever becomes of the view; what follows is
    // the view's own.
    Framework::Util::TimeUtil::SetTimeOut(kBossFreeSeconds, [this, alive, at, titan] {
        if (!alive.lock()) return;
        OnView(kBossRingSeconds, [this, alive] {
            if (alive.lock()) bossDeadRing();
        });
        // Uses only the captured position and flag, not the view's members, so it needs no life
        // test. A titan had its own effect at the start and gets only the sound here.
        OnView(kBossBurstSeconds, [at, titan] {
            GameButton::SoundManagerPlaySound(28);
            if (!titan) MatchEffectManager::Current().PlayBossDeadEffect(at, nullptr);
        });
    });
}

// The ring swells and darkens under the dying boss, springs back, and then goes as a monster's does.
void EnemyItem::bossDeadRing() {
    DelayCircleNum = 30;
    if (engine::SceneObject* ring = circleGroup_.get())
        engine::Tweens::Scale(ring->transform(), engine::Vector3{1.3f, 1.3f, 1.0f}, kBossRingResetSeconds);
    if (engine::Image* ring = circleImage_.get()) engine::Tweens::ColorTo(*ring, Rgba(41, 33, 0, 255), kBossRingResetSeconds);
    std::weak_ptr<int> alive = life_;
    // Timed to the length of the two tweens above, so the reset comes as they finish.
    OnView(kBossRingResetSeconds, [this, alive] {
        if (alive.lock()) bossDeadRingReset();
    });
    OnView(kBossNormalDeathSeconds, [this, alive] {
        if (alive.lock()) normolDead(nullptr);
    });
}

// Each tween is killed before its value is set; one still in its last frames would write over the
// reset.
void EnemyItem::bossDeadRingReset() {
    if (engine::SceneObject* ring = circleGroup_.get()) {
        engine::Tweens::Kill(&ring->transform(), false);
        ring->transform().SetLocalScale(engine::Vector3::one());
    }
    if (engine::Image* ring = circleImage_.get()) {
        engine::Tweens::Kill(ring, false);
        ring->set_color(engine::Color::white());
    }
    if (engine::Image* mask = npcImageMask_.get()) {
        engine::Tweens::Kill(mask, false);
        mask->set_color({1.0f, 1.0f, 1.0f, 0.0f});
    }
    if (engine::SceneObject* effect = circleEffect_.get()) effect->SetActive(false);
}

// Puts up the look of a dead enemy at once, with no flash, sound, drops or report to a context.
// The unit's HP is not touched, and hidden tells this state apart from a death that was played.
void EnemyItem::PlayDeadQuickly() {
    hidden = true;
    willAttackShown = false;
    yujingEff.Release();
    bossEff.Release();
    if (!built()) return;
    if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(false);
    if (engine::SceneObject* bar = hpBossUI.widget()) bar->SetActive(false);
    if (engine::Image* icon = xiaoBaojian_.get()) icon->gameObject().SetActive(false);
    if (engine::Image* ring = circleAnim_.get()) ring->gameObject().SetActive(false);
    if (engine::Text* label = roundLabel_.get()) label->gameObject().SetActive(false);
    if (engine::Image* ring = circleImage_.get()) ring->set_color(engine::Color::clear());
    if (engine::SceneObject* ring = circleEffect_.get()) ring->SetActive(false);
    releaseBody();
    view()->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void EnemyItem::revive(std::int64_t hp) {
    shownHp = hp;
    deadShown = false;
    hidden = false;
    isStartDead = false;
    if (engine::SceneObject* root = view()) {
        if (engine::SceneObject* box = skillNameBox_.get()) box->SetActive(false);
        // The death's steps end here; what it gathered still counts.
        countDrops();
        // Comes after the drops are counted, because the timer that would have counted them is
        // among the steps stopped here.
        if (engine::Component* host = host_.get()) host->StopAllCoroutines();
        root->transform().SetLocalScale(engine::Vector3::one());
        if (engine::SceneObject* body = npcGroup_.get()) body->SetActive(true);
        if (engine::Image* ring = circleImage_.get()) ring->gameObject().SetActive(true);
        if (engine::SceneObject* bar = hpUI.widget()) bar->SetActive(!isTitan());
        if (engine::Image* ring = circleAnim_.get()) ring->gameObject().SetActive(true);
        if (engine::Text* label = roundLabel_.get()) label->gameObject().SetActive(true);
        if (engine::Image* icon = xiaoBaojian_.get()) {
            // The death started fading this icon. Without the kill, that tween would make it
            // transparent again after the white is set.
            engine::Tweens::Kill(icon, false);
            icon->set_color(engine::Color::white());
            icon->gameObject().SetActive(true);
        }
        if (engine::Image* ring = circleImage_.get()) ring->set_color(engine::Color::white());
        // The death may already have given the body back or may still hold it. InitBody covers
        // both: it releases a body still held and takes a fresh one with a cleared fill.
        InitBody();
        if (isTitan()) hpBossUI.revive(static_cast<float>(hp));
        else hpUI.revive(static_cast<float>(hp));
    }
    refreshRound();
    // The power state is cleared before it is set, since clearing writes the countdown number and
    // fullPower must be the last to write the label.
    if (enemyData && enemyData->isFullPower()) {
        clearPowerFullEffect();
        fullPower();
    }
}

// Only the skeleton's opacity changes, to 0.4. The flag is recorded even when there is no body to
// tint.
void EnemyItem::DeadGhost() {
    ghostShown = true;
    setBodyColor({1.0f, 1.0f, 1.0f, 0.4f});
}

void EnemyItem::GhostToNormal() {
    ghostShown = false;
    setBodyColor(engine::Color::white());
}

// Fills the power bar to the unit's maximum, then replaces the countdown with the will-attack
// mark.
void EnemyItem::fullPower() {
    if (enemyData) setPower(enemyData->maxPower);
    hpUI.fullPower = true;
    fullPowerShown = true;
    setPowerFullEffect();
}

// showRound puts the countdown number back over the mark and has the warning judged again, so an
// enemy with a round of 1 still shows it.
void EnemyItem::clearPowerFullEffect() {
    fullPowerShown = false;
    hpUI.fullPower = false;
    if (enemyData) showRound();
}

void EnemyItem::clearPower() {
    clearPowerFullEffect();
    setPower(0);
}

// Switches only the component that arranges the row; the row itself stays active and its children
// keep their places.
void EnemyItem::SetMinionGroup(bool bb) {
    minionGroupShown = bb;
    if (auto* layout = minionGroup_ ? minionGroup_->GetComponent<engine::HorizontalLayoutGroup>() : nullptr)
        layout->SetEnabled(bb);
}

// The row is kept, not looked up: from the sixth frame it is drawn in the screen's layer, no longer
// under the view.
engine::Transform* EnemyItem::GetMinionGroup() {
    return minionGroup_ ? &minionGroup_->transform() : UnitViewBase::GetMinionGroup();
}

void EnemyItem::setPowerFullEffect() {
    // refreshRound has already made this test, but fullPower comes here without it. A silenced
    // enemy keeps its countdown even when its power is full.
    if (enemyData && enemyData->silence()) return;
    countdownText = std::string(1, 'S');  // the will-attack mark
    if (engine::Text* label = roundLabel_.get()) label->set_text(countdownText);
    // A dead unit gets the mark in its label but no warning effect. Without enemyData the warning
    // plays.
    if (!enemyData || enemyData->getHp() >= 1) playWarning();
}
