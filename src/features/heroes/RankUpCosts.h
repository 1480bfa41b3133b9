#pragma once
// What the hero and equipment rank-ups share of their cost row: the boxes of the resource and the
// items, and the gem offer when only the resource is short.
#include <cstdint>
#include <functional>
#include <vector>

#include "config/rules/DiaoLuoZhushou.h"
#include "state/PlayerModel.h"

class GameButton;
namespace engine {
class SceneObject;
class Text;
}

namespace rank_up {

struct Costs {
    std::vector<QingQiuJiChuShuJu> entries;  // the resource first, then the items in the row's order
    bool itemsHeld = true;
};

// What a rank-up window's bottom shows and allows: the boxes of the costs (the resource with its
// need, then each item with what is held of it and what the row asks), the level hint while the level is not
// reached, and the button, on only with every item held and the level reached (the resource is
// bought when short). Without a cost row there is nothing to pay and the button is off.
struct Gate {
    Costs costs;
    bool canRankUp = false;
};
Gate ShowGate(engine::SceneObject* boxes, engine::Text* hint, GameButton* button, bool hasRow, std::int32_t resource,
              std::int32_t need, const std::vector<std::int32_t>& material, const std::vector<std::int32_t>& costNum, int level,
              int upgradeLevel);
template <class Row>
Gate ShowGate(engine::SceneObject* boxes, engine::Text* hint, GameButton* button, const Row* row, std::int32_t resource,
              std::int32_t need, int level) {
    static const std::vector<std::int32_t> none;
    return ShowGate(boxes, hint, button, row != nullptr, resource, need, row ? row->material : none, row ? row->costNum : none, level,
                    row ? row->upgradeLevel : 0);
}

// The gem exchange dialog (1514) for a resource short of `need`: the whole need, the gem price of
// the shortfall alone; `buy` when the player takes it, `back` when the shop it leads to closes.
void OfferShortfall(std::int32_t resource, std::int64_t need, std::int64_t have, const std::vector<PlayerModel::DiamondPair>& prices,
                    std::function<void()> buy, std::function<void()> back);

}  // namespace rank_up
