#include "features/heroes/TalentTreeLogic.h"

#include <algorithm>
#include <string>

#include "config/tables/ConfTalentClassRelation.h"
#include "config/tables/ConfTalentGrid.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/heroes/HeroViewParts.h"
#include "state/HeroData.h"

namespace {
constexpr float kCell = 120.0f;
const engine::Color kLit{0.95f, 0.78f, 0.3f, 1}, kDark{0.28f, 0.28f, 0.34f, 1};
}  // namespace

void TalentTreeLogic::OnOpen(const std::shared_ptr<HeroData>& hero) { RefreshShow(hero); }

void TalentTreeLogic::RefreshShow(const std::shared_ptr<HeroData>& hero) {
    OnClose();
    hero_ = hero;
    if (hero_) build(*hero_);
}

void TalentTreeLogic::build(const HeroData& hero) {
    engine::SceneObject* items = hero_view::Find(content_, "ItemContainer");
    if (!items || !hero.ConfTalentClassRelation) return;
    const int tree = hero.ConfTalentClassRelation->talentGridId;
    const auto& learnt = hero.Dhero.talents();
    for (const auto& row : ConfTalentGrid::array) {
        if (row->talentGridId != tree) continue;
        engine::SceneObject* node = engine::SceneObject::Create("TalentNode_" + std::to_string(row->sn));
        node->transform().SetParent(&items->transform(), false);
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({kCell * 0.8f, kCell * 0.8f});
        rect->SetAnchoredPosition({(row->column - 1) * kCell, -(row->row - 1) * kCell});
        const bool on = std::find(learnt.begin(), learnt.end(), row->sn) != learnt.end();
        node->AddComponent<engine::Image>()->set_color(on ? kLit : kDark);
        nodes_.push_back(node);
        lit_.push_back(on);
    }
}

int TalentTreeLogic::LitCount() const { return static_cast<int>(std::count(lit_.begin(), lit_.end(), true)); }

void TalentTreeLogic::OnClose() {
    for (const auto& node : nodes_)
        if (node) engine::Object::DestroyImmediate(node.get());
    nodes_.clear();
    lit_.clear();
    hero_.reset();
}
