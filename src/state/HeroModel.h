#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ShuJuZiDian.h"
#include "state/HeroData.h"

// The player's heroes by instance id (display heroes added by config sn).
class HeroModel : public ShuJuZiDian<std::int32_t, std::shared_ptr<HeroData>> {
public:
    static HeroModel& Instance();
    // The player's hero of an instance id; none before the heroes arrived.
    static std::shared_ptr<HeroData> Owned(std::int32_t id);

    std::int32_t star3 = -1;
    std::int32_t star5 = -1;

    std::shared_ptr<HeroData> GetOneHero(std::int32_t id) const;
    std::shared_ptr<HeroData> GetGuideHero(std::int32_t sn) const;
    bool IsHaveHero(std::int32_t id) const;
    bool HeroBagIsEnough() const;
    void GetStarNum();
    void RefreshHeroData();
    void ClearNewState();
    void AddFakeData(const std::vector<std::int32_t>& sns);
    void RemoveFakeData(const std::vector<std::int32_t>& sns);
    static std::string GetEffectName(std::int32_t relation);
};
