#pragma once
// The equipment info (1840): one piece's icon, name, level, stars and frame, and a block of up to
// six stat rows, each with its base value coloured by the quality of its roll and, for a piece
// with an affix, its affix value coloured by the affix's rarity. Every value has a hint naming the
// piece's class and the quality. Opened from an equipment list it offers the level-up (1841) and
// the rank-up (1842).
#include "state/HeroWindowParams.h"
#include "ui/DialogWindow.h"

class Window_EquipInfo : public DialogWindow {
public:
    using Param = WindowParams::EquipInfo;
    static constexpr int Id = 1840;

    void closeUI();
    void levelUp();
    void equipAscende();
    // The hint of stat row `row` (1 to 6): of its base value, or of its affix value.
    void OnClickBuff(int row, bool affix);
    // The title and text the hint of a row shows.
    std::pair<std::string, std::string> HintOf(int row, bool affix) const;

    const Param& param() const { return param_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void SetInfo();
    void setProperty();
    std::string classText() const;

    Param param_;
};
