/*
 * Drives one minion's view: a node made from a template whose health bar, body tint and clips
 * follow the bound BattleHuman. Init makes or reuses the node, hooks its frame and clip events,
 * then binds the unit and starts the first clip. On each frame Update turns the clip-driven values
 * of AnimObj into material values, and drawBody mixes them with bodyColor. Clip events lead back
 * to the idle clip or, after death, to the pool. Deferred callbacks hold a weak reference to life_
 * and do nothing once it has lapsed.
 */
#include "battle/presentation/MinionObj.h"

#include "battle/presentation/BattlePreLoadRes.h"
#include "assets/managers/AssetItemManager.h"
#include "battle/presentation/ViewParts.h"
#include "battle/units/BattleHuman.h"
#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/ResourcePath.h"
#include "ui/ViewTemplateLoader.h"

void MinionObj::play(const char* clip) {
    // The name is kept even when the view has no Animation, because Update picks the material rule
    // by lastAnim.
    lastAnim = clip;
    if (auto* clips = ViewParts::DescendantOf<engine::Animation>(node(), "animation")) clips->Play(clip);
}

void MinionObj::drawBar() {
    engine::SceneObject* root = node();
    if (!root) return;
    engine::Image* hero = ViewParts::DescendantOf<engine::Image>(root, "HeroHpImage");
    engine::Image* enemy = ViewParts::DescendantOf<engine::Image>(root, "EnemyHpImage");
    // Exactly one side's image is shown, by enemyBar; only that one takes the new size below.
    if (hero) hero->gameObject().SetActive(!enemyBar);
    if (enemy) enemy->gameObject().SetActive(enemyBar);
    if (engine::Image* bar = enemyBar ? enemy : hero) bar->rectTransform().SetSizeDelta(hpBarSize);
}

// The body's tint, filled towards the clip's colour by its fill phase and faded by its alpha once
// the white effect is on.
void MinionObj::drawBody() {
    auto* body = ViewParts::DescendantOf<engine::Image>(node(), "BodyImage");
    if (!body) return;
    const MinionObjAnim& look = AnimObj;
    const float phase = look.whiteShader ? look.materialFillPhase : 0.0f;
    // Linear mix from the tint to the fill colour: a green of 0 with a fill of 1 at phase 0.5
    // gives 0.5. At phase 0, as before the white effect is on, the tint stays unchanged.
    const auto towards = [phase](float from, float to) { return from + (to - from) * phase; };
    const engine::Color fill = look.materialColor;
    body->set_color({towards(bodyColor.r, fill.r), towards(bodyColor.g, fill.g), towards(bodyColor.b, fill.b),
                     bodyColor.a * (look.whiteShader ? look.materialAlpha : 1.0f)});
}

void MinionObj::Update() {
    // The material values are stepped before the draw, so the body shows this frame's values and
    // not the last one's.
    AnimObj.Update(lastAnim);
    drawBody();
}

// Resets both the clip-driven inputs and the written material values, but leaves whiteShader and
// materialChanges alone.
void MinionObjAnim::Init() {
    ColorFillPhase = 0.0f;
    ColorAlpha = 1.0f;
    FillColor = engine::Color::white();
    materialAlpha = 1.0f;
    materialFillPhase = 0.0f;
    materialColor = engine::Color::white();
}

void MinionObjAnim::InitMaterial() {
    if (whiteShader) return;
    whiteShader = true;
    ++materialChanges;
    Init();
}

void MinionObjAnim::Update(const std::string& playing) {
    if (!whiteShader) return;
    if (playing == "minionStart") {
        // The start clip fills with white whatever FillColor holds; the death clip below uses
        // FillColor.
        materialColor = engine::Color::white();
        materialAlpha = ColorAlpha;
        materialFillPhase = ColorFillPhase;
    } else if (playing == "minionDeadAnim") {
        materialAlpha = ColorAlpha;
        materialFillPhase = ColorFillPhase;
        materialColor = FillColor;
    } else if (playing == "minionAnim" && materialFillPhase > 0.0f) {
        // Clears a fill left by an earlier clip. The attack clip has no branch here, so it keeps
        // the last written values.
        materialFillPhase = 0.0f;
    }
}

void MinionObj::Init(const BattleHuman& minion_, const std::string& icon_) {
    // The template is loaded only while there is no node, so a pooled view is bound again without
    // a second instance.
    if (!node()) {
        if (auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplatePath))) {
            engine::SceneObject* made = view->Instantiate();
            made->SetActive(false);
            node_.set(made);
        }
    }
    // The frames draw the clip's material values; a reset view answers its new owner's frames only.
    if (engine::SceneObject* made = node()) {
        auto* host = made->GetComponent<UnitViewHost>();
        if (!host) host = made->AddComponent<UnitViewHost>();
        // Assigning onFrame replaces the handler of an earlier binding. The weak reference lapses
        // when life_ is destroyed or replaced, and the captured this is not touched after that.
        host->onFrame = [this, alive = std::weak_ptr<int>(life_)] {
            if (alive.lock()) Update();
        };
        // The clips' events end the start, the attack and the death: nothing else calls them.
        if (auto* clips = ViewParts::DescendantOf<engine::Animation>(made, "animation")) {
            auto* events = clips->GetComponent<MinionClipEvents>();
            if (!events) events = clips->gameObject().AddComponent<MinionClipEvents>();
            events->onEvent = [this, alive = std::weak_ptr<int>(life_)](const std::string& name) {
                if (!alive.lock()) return;
                if (name == "GoBackPos" || name == "Cao") GoBackPos();
                else if (name == "DeadAnimEnd") DeadAnimEnd();
            };
        }
    }
    // Only the address is kept, so the unit must outlive the binding: getHp and SetHp read through
    // it.
    minion = &minion_;
    icon = icon_;
    enemyBar = minion_.IsEnemy;
    shownHp = minion_.hp;
    if (auto* body = ViewParts::DescendantOf<engine::Image>(node(), "BodyImage"))
        body->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Buff, icon_));
    // Needs minion and enemyBar set above, since it reads the unit's health and draws the bar of
    // its side.
    SetHp();
    NormalBody();
    AnimObj.InitMaterial();
    // InitMaterial returns early on a reused view, so the values are reset here on every binding.
    AnimObj.Init();
    play("minionStart");
}

std::int64_t MinionObj::getHp() const { return minion ? minion->hp : shownHp; }

void MinionObj::SetHp() {
    if (!minion) return;
    shownHp = minion->hp;
    const std::int64_t maximum = minion->maxHp;
    // A maximum of zero or less gives an empty bar instead of a division by zero. Health 50 of 200
    // gives 0.25, a bar 19 * 0.25 = 4.75 wide.
    const float ratio = maximum > 0 ? static_cast<float>(minion->hp) / static_cast<float>(maximum) : 0.0f;
    hpBarSize = {TotleHpLen * ratio, TotleHpheightLen};
    drawBar();
}

void MinionObj::SetHpEmpty() {
    hpBarSize = {0.0f, TotleHpheightLen};
    drawBar();
}

void MinionObj::SetDead() {
    play("minionDeadAnim");
    shownHp = 0;
    SetHpEmpty();
}

void MinionObj::AttackAction(Action callBack) {
    play("minionAtkAnim");
    // The hit is timed by After and not by a clip event, so it does not depend on the clip
    // playing.
    After(AttackHitMs, std::move(callBack));
}

void MinionObj::ShowWhiteColor(std::int32_t) {
    bodyColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    drawBody();
    std::weak_ptr<int> alive = life_;
    After(WhiteBackMs, [this, alive] {
        if (alive.lock()) NormalBody();
    });
}

void MinionObj::NormalBody() {
    bodyColor = engine::Color::white();
    drawBody();
}

void MinionObj::DeadAnimEnd() {
    // The node is hidden before the view goes back to the pool, and nothing touches the view after
    // the hand-over.
    if (engine::SceneObject* root = node()) root->SetActive(false);
    BattlePreLoadRes::Instance().unSpawnMinionItem(this);
}
