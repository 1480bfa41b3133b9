#pragma once
#include <string>

// The hit-point and power bar of a unit view. Headless: it keeps what it would show.
class HpUI {
public:
    virtual ~HpUI() = default;
    virtual void SetElementCounterBuff(const std::string& icon) { elementCounterIcon = icon; }
    virtual void ResetPowerAnim() { ++powerAnimRestarts; }
    virtual bool IsFullPower() const { return fullPower; }

    std::string elementCounterIcon;
    int powerAnimRestarts = 0;
    bool fullPower = false;
};

// The boss bar: the same element-counter mark on the big bar.
class HpBossUI {
public:
    virtual ~HpBossUI() = default;
    virtual void SetElementCounterBuff(const std::string& icon) { elementCounterIcon = icon; }

    std::string elementCounterIcon;
};
