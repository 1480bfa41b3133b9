#pragma once
// The end of a troop level-up (1126): the troop's picture, its new level and the levels gained,
// the experience the eaten troops gave, the new experience bar and the stats with their gains.
// OK leads back to the level-up while the troop can still rise, else to the troop list.
#include <cstdint>
#include <string>

#include "features/viewparts/ResultWindow.h"

class Window_TroopLevelUpResultScript : public ResultWindow<LevelUpResultKind> {
public:
    static constexpr int Id = 1126;

    void closeUI() override;
    std::int64_t addlevel() const { return addlevel_; }

protected:
    void OnOpen() override;

private:
    int getAddBuffNum(const std::string& key) const;
    void setChangeNum();
    void setAddObj();

    std::int64_t addlevel_ = 0;
};
