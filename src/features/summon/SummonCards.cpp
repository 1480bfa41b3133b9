#include "features/summon/SummonCards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/rules/RuleMath.h"
#include "assets/managers/IconType.h"
#include "config/tables/ConfBuffUp.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "features/viewparts/ViewElements.h"
#include "features/summon/SummonViews.h"
#include "ui/LanguageManager.h"

namespace {

using summon_view::Child;
using summon_view::Tint;

void ScaleOf(engine::SceneObject* o, float x, float y) {
    if (o) o->transform().SetLocalScale({x, y, 1.0f});
}

// The element glow of a card: the colour of its element at the given opacity.
void Glow(engine::SceneObject* root, int relation, float alpha) {
    auto* glow = hero_view::Find<engine::Image>(root, "EffectObj/Glow");
    if (!glow) return;
    engine::Color c = hero_view::ElementColour(relation);
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    glow->set_color(c);
}

void ScaleCard(engine::SceneObject* root, float s) {
    ScaleOf(Child(root, "mContentRootObj"), s, s);
    ScaleOf(Child(root, "EffectObj"), 1.5f * s, 1.5f * s);
}

}  // namespace

void SummonCardItem::Init(std::int32_t heroSn) {
    confHero_ = ConfHero::Get(heroSn);
    oldIndex = 0.0f;
    if (!confHero_) return;
    const ConfHero& hero = *confHero_;
    // The painting stands at its own size; its holder takes the picture's size and the hero's
    // scale and place, and the shadow spans the painting.
    auto* painting = hero_view::Find<engine::Image>(root_, "mContentRootObj/AlbumParentTrans/Heroalbum");
    hero_view::SetIcon(painting ? &painting->gameObject() : nullptr, IconType::HeroPainting, hero.paintingName);
    const engine::SpritePtr sprite = painting ? painting->overrideSprite() : nullptr;
    if (sprite) painting->SetNativeSize();
    if (engine::SceneObject* album = Child(root_, "mContentRootObj/AlbumParentTrans")) {
        if (auto* rect = album->GetComponent<engine::RectTransform>(); rect && sprite) rect->SetSizeDelta({sprite->rect.width, sprite->rect.height});
        album->transform().SetLocalScale({hero.summonCardSize, hero.summonCardSize, 1.0f});
        album->transform().SetLocalPosition({hero.summonPosX, hero.summonPosY, 0.0f});
    }
    auto* shadow = hero_view::Find<engine::RectTransform>(root_, "mContentRootObj/HeroShadow");
    if (shadow && painting) {
        const engine::RectTransform& picture = painting->rectTransform();
        shadow->SetSizeDelta({picture.sizeDelta().x, shadow->sizeDelta().y});
        // The shadow lies under the painting, its lower edge on the painting's foot, as the template
        // lays it under a painting of the template's own size: a painting of another size would
        // otherwise leave it standing apart below the figure, where it reads as an empty name plate.
        if (engine::SceneObject* album = Child(root_, "mContentRootObj/AlbumParentTrans")) {
            const float scale = album->transform().localScale().y;
            const float foot = album->transform().localPosition().y +
                               scale * (picture.anchoredPosition().y - picture.sizeDelta().y * picture.pivot().y);
            shadow->SetAnchoredPosition({shadow->anchoredPosition().x, foot + shadow->sizeDelta().y * shadow->pivot().y});
        }
    }
    Glow(root_, hero.relation, 0.0f);
}

void SummonCardItem::Scale(float s) { ScaleCard(root_, s); }

void SummonCardItem::UpdateColor(float index) {
    if (!confHero_) return;
    Glow(root_, confHero_->relation, SummonGlowAlpha(index));
    if (oldIndex != 0.0f && std::fabs(oldIndex - index) < 0.001f) return;
    oldIndex = index;
    Tint(Child(root_, "mContentRootObj/AlbumParentTrans/Heroalbum"), engine::Color::LerpUnclamped(GrayColor, engine::Color::white(), index));
}

void SummonCardItem::UpdateCanvas(int layer) {
    sortingOrder_ = layer;
    if (auto* canvas = hero_view::Find<engine::Canvas>(root_, "mContentRootObj")) canvas->SetSortingOrder(layer);
    // Without a canvas of its own the card's place among its siblings decides which is drawn on top.
    else if (layer == 24) root_->transform().SetAsLastSibling();
}

void SummonTroopItem::Init(std::int32_t troopSn) {
    if (confTroops_ && confTroops_->sn == troopSn) return;
    confTroops_ = ConfTroops::Get(troopSn);
    oldIndex = 0.0f;
    if (!confTroops_) return;
    if (engine::SceneObject* list = Child(root_, "mContentRootObj/TroopList"))
        for (int i = 0; i < list->transform().childCount(); ++i)
            hero_view::SetIcon(&list->transform().GetChild(i)->gameObject(), IconType::TroopsIcon, confTroops_->card);
    Glow(root_, confTroops_->relation, 0.0f);
}

void SummonTroopItem::Scale(float s) { ScaleCard(root_, s); }

void SummonTroopItem::ScaleEffect(float scale) { ScaleOf(Child(root_, "EffectObj"), scale, scale); }

void SummonTroopItem::SetEffectAlpha(float alpha) {
    if (confTroops_) Glow(root_, confTroops_->relation, alpha);
}

void SummonTroopItem::UpdateColor(float index) {
    if (!confTroops_ || index == oldIndex) return;
    oldIndex = index;
    const engine::Color c = engine::Color::LerpUnclamped(GrayColor, engine::Color::white(), index);
    if (engine::SceneObject* list = Child(root_, "mContentRootObj/TroopList"))
        for (int i = 0; i < list->transform().childCount(); ++i) Tint(&list->transform().GetChild(i)->gameObject(), c);
}

void TroopPropertyRect::Init(engine::SceneObject* panel, const ConfTroops& confTroops) {
    if (!panel) return;
    // A key past the int's range names no row, where in 32 bits it would wrap onto another.
    const std::int64_t key = std::int64_t{confTroops.buffUpID} * 100 + confTroops.maxLevel;
    const std::shared_ptr<const ConfBuffUp> row = key == Clamp32(key) ? ConfBuffUp::Get(static_cast<std::int32_t>(key)) : nullptr;
    const std::int32_t buffs[6] = {row ? row->buff1 : 0, row ? row->buff2 : 0, row ? row->buff3 : 0,
                                   row ? row->buff4 : 0, row ? row->buff5 : 0, row ? row->buff6 : 0};
    for (int k = 1; k <= 6; ++k) {
        auto* text = hero_view::Find<engine::Text>(panel, "Line" + std::to_string(k) + "/Text_Buff" + std::to_string(k));
        const bool shown = buffs[k - 1] != 0;
        hero_view::Show(text ? text->transform().parent() ? &text->transform().parent()->gameObject() : nullptr : nullptr, shown);
        if (shown) hero_view::SetText(text, LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_16", buffs[k - 1]));
    }
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
