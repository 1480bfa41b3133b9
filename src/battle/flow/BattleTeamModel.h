#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Singleton.h"
#include "protocol/schema/records.pb.h"
#include "state/HeroEquipProperty.h"

class ConfHero;
class ConfTroops;
class ConfBuffUp;
class HeroData;
class TroopData;

// One hero as the battle fights with it: its battle record and the config rows the rules read.
class BattleSHero {
public:
    std::shared_ptr<const ::ConfHero> ConfHeroData;
    std::shared_ptr<const ::ConfTroops> ConfTroopData;
    std::shared_ptr<msg::DBattleHero> Dhero;
    std::vector<std::int32_t> TalentsList;
    HeroEquipProperty EquipProperty;

    // From the server's record, which is completed in place: a record without a troop leads the
    // default troop of the hero's colour at level 1.
    void Init(std::shared_ptr<msg::DBattleHero> data);
    void Init(const HeroData& data, const TroopData& troopData);
    // With the troop the hero carries (opponent heroes; the caller sets the position).
    void Init(const HeroData& data);

    std::shared_ptr<const ::ConfBuffUp> GetTroopBuffUp() const;
    std::int32_t getRank() const { return Dhero ? Dhero->rank() : 0; }
    std::int32_t getLevel() const { return Dhero ? Dhero->level() : 0; }
};

// The team of the current battle: the server's team of the start reply, or the edited team when
// the reply brought none.
class BattleTeamModel : public Singleton<BattleTeamModel> {
public:
    std::vector<std::shared_ptr<BattleSHero>> heroList;
    std::vector<std::shared_ptr<msg::DItemInfo>> itemList;

    void Init(const msg::DBattleTeam& battleTeam);
    std::vector<std::shared_ptr<BattleSHero>>& HeroList(std::int32_t teamId);
    std::vector<std::shared_ptr<msg::DItemInfo>>& ItemList(std::int32_t teamId);

    void ResetRun() {
        heroList.clear();
        itemList.clear();
    }

private:
    friend class Singleton<BattleTeamModel>;
    BattleTeamModel() = default;
};
