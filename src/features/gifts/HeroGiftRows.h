#pragma once
// The fixed rows of the hero and hero-train pop-ups: up to ten hero rows (portrait, element frames,
// count, stars; a tap opens the hero's info) and up to four item rows (icon and count; a tap shows
// the item tip), and the hero-train pop-up's block of reward cells for everything else.
#include <string>
#include <vector>

#include "protocol/schema/records.pb.h"

namespace engine {
class SceneObject;
}

class HeroGiftRows {
public:
    static constexpr std::size_t kHeroRows = 10, kItemRows = 4;

    // `root` is the window's root; `base` the rows' parent ("RewardBg" or "RewardBg/RewardPanel").
    // With `train` the reward block and the item/reward-list modes are used.
    HeroGiftRows(engine::SceneObject* root, std::string base, bool train);

    // What the last fill showed: rows used and block entries counted.
    struct Filled {
        std::size_t items = 0, heroes = 0, block = 0;
    };
    Filled Fill(const msg::DDropInfo* drop);

    // Item mode: the pack's items go to the item rows; else its non-hero rewards go to the block.
    static bool ItemMode(const msg::DDropInfo& drop);

private:
    struct HeroRow {
        engine::SceneObject* row = nullptr;
        int heroSn = 0;
    };
    struct ItemRow {
        engine::SceneObject* row = nullptr;
        int itemSn = 0, number = 0;
    };
    engine::SceneObject* find(const std::string& path) const;
    void setHero(HeroRow& row, int id, int count);
    void setItem(ItemRow& row, int id, int count);
    void rebuildBlock(const msg::DDropInfo& drop);

    engine::SceneObject* root_;
    std::string base_;
    bool train_;
    std::vector<HeroRow> heroes_;
    std::vector<ItemRow> items_;
};
