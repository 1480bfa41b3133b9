#pragma once
// The carousel's cards: a hero card with the hero's painting and a troop card with the troop's
// pictures, both going from grey to full colour and their element glow from clear to opaque as
// they near the centre; and the troop panel that lists a troop's buffs at its top level.
#include <cstdint>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/UiGeometry.h"
#include "engine/SceneObject.h"

class SummonCardItem {
public:
    static constexpr engine::Color GrayColor{0.1f, 0.1f, 0.1f, 1.0f};
    explicit SummonCardItem(engine::SceneObject* root) : root_(root) {}
    void Init(std::int32_t heroSn);
    void UpdateColor(float index);
    void UpdateCanvas(int layer);
    // The content root's and the glow's scale for a closeness to the centre.
    void Scale(float s);
    int sortingOrder() const { return sortingOrder_; }
    const ConfHero* confHero() const { return confHero_.get(); }

private:
    engine::SceneObject* root_;
    ConfHero::RowPtr confHero_;
    float oldIndex = 0.0f;
    int sortingOrder_ = 0;
};

class SummonTroopItem {
public:
    static constexpr engine::Color GrayColor{0.44f, 0.44f, 0.44f, 1.0f};
    explicit SummonTroopItem(engine::SceneObject* root) : root_(root) {}
    void Init(std::int32_t troopSn);
    void UpdateColor(float index);
    void Scale(float s);
    // The glow's own opacity over its distance to the centre, set by the window.
    void SetEffectAlpha(float alpha);
    void ScaleEffect(float scale);
    const ConfTroops* confTroops() const { return confTroops_.get(); }

private:
    engine::SceneObject* root_;
    ConfTroops::RowPtr confTroops_;
    float oldIndex = 0.0f;
};

// The buff lines of a troop at its top level: one line per buff the level's row gives.
class TroopPropertyRect {
public:
    static void Init(engine::SceneObject* panel, const ConfTroops& confTroops);
};

// The element glow's opacity for a closeness value: clear at the edge (0.5), opaque at the centre.
inline float SummonGlowAlpha(float closeness) { return (closeness - 0.5f) * 2.0f; }
