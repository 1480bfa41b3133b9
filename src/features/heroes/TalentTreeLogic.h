#pragma once
// The talent window's tree: one node a talent cell of the hero's tree, lit once learnt, placed by
// its row and column under the container's "ItemContainer".
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {
class SceneObject;
}
class HeroData;

class TalentTreeLogic {
public:
    explicit TalentTreeLogic(engine::SceneObject* content) : content_(content) {}

    void OnOpen(const std::shared_ptr<HeroData>& hero);
    void RefreshShow(const std::shared_ptr<HeroData>& hero);
    void HideEffect() {}
    void OnClose();

    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    int LitCount() const;

private:
    void build(const HeroData& hero);

    engine::SceneObject* content_;
    std::shared_ptr<HeroData> hero_;
    std::vector<engine::WeakRef<engine::SceneObject>> nodes_;
    std::vector<bool> lit_;
};
