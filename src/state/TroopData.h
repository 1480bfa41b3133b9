#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/ShuJuZiDian.h"
#include "protocol/schema/records.pb.h"
#include "state/SlotMap.h"

class ConfTroops;
class ConfTroopsUpLevel;
class ConfBuffUp;

// One troop: an owned one from the server's record, or one described by a config row and a level
// (another player's, a reward, the default troop of a colour).
class TroopData {
public:
    std::int32_t ID = 0;
    std::int32_t Star = 0;
    std::int32_t Level = 0;
    bool IsLock = false;
    std::int32_t TeamPower = 0;
    std::int32_t Exp = 0;
    bool IsNew = false;
    std::shared_ptr<const ::ConfTroops> ConfTroops;
    std::shared_ptr<const ::ConfTroopsUpLevel> ConfTroopsUpLevel;
    std::shared_ptr<const ::ConfBuffUp> ConfBuffUp;
    std::optional<msg::DTroop> DTroop;

    // False, with a log, when the troop's config row is missing.
    bool InitDataByDTroop(const msg::DTroop& dTroop);
    bool InitDataByListID(std::int32_t listID, std::int32_t level);
    bool InitTroopDataBySnAndLevel(std::int32_t sn, std::int32_t level) { return InitDataByListID(sn, level); }
    void ClearNewState() { IsNew = false; }
    static std::int32_t TeamSort(const TroopData& troop);
};

// The owned troops by instance id.
class TroopModel : public ShuJuZiDian<std::int32_t, std::shared_ptr<TroopData>> {
public:
    static TroopModel& Instance();

    std::shared_ptr<TroopData> GetHeroCarryTroopData(std::int32_t troopId, std::int32_t relation) const;
    std::int32_t GetTeamTroopID(const SlotMap& teamTroops, std::int32_t relation,
                                std::int32_t troopLimitStar) const;
    std::vector<std::shared_ptr<TroopData>> GetSameRelationTroops(std::int32_t relation) const;
    bool HasTroopData(std::int32_t sn) const;
    void ClearNewState();
};
