#pragma once
// The sweep window (1119): a passed level cleared several times at once for one loot ticket and
// the level's energy a run. The count is bounded by the energy cap; what is held only colours the
// figures and decides what Use does (send, the ticket notice, or the out-of-energy window).
#include <any>
#include <cstdint>

#include "features/teams/Window_EditTeam.h"
#include "ui/DialogWindow.h"

class Window_UseLootTicketsScript : public DialogWindow {
public:
    using Param = LootTickets;
    static constexpr int Id = 1119;
    static constexpr std::int32_t LootTicketItemId = 5005;

    int pitchNum() const { return pitchNum_; }
    bool isenoughLoot() const { return isenoughLoot_; }
    bool isenoughPveEnergy() const { return isenoughPveEnergy_; }
    void OnClickAdd();
    void OnClickRemove();
    void OnClickUse();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    bool canAdd() const;
    void refresh();

    Param param_;
    int pitchNum_ = 1;
    std::int64_t haveLootNum_ = 0;
    std::int32_t consumePveEnergy_ = 0;
    bool isenoughLoot_ = false, isenoughPveEnergy_ = false;
    std::string title_, info_;
};
