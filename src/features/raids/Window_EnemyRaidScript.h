#pragma once
// The enemy raid window (1905), shown by the pop-up queue when raids on the player came in: those
// raids as battle-log rows and the trophies they cost or brought in all.
#include <cstdint>
#include <vector>

#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"

class Window_EnemyRaidScript : public DialogWindow {
public:
    static constexpr int Id = 1905;
    const std::vector<msg::DBattleLog>& dBattleLogList() const { return dBattleLogList_; }
    std::int32_t lostMedalNum() const { return lostMedalNum_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    std::vector<msg::DBattleLog> dBattleLogList_;
    std::int32_t lostMedalNum_ = 0;
};
