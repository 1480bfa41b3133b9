#pragma once
// One battle-log entry as a row: the opponent's head and name, how long ago, what happened, the
// trophy, food and iron changes, and for a lost defence the revenge button. A click on the row opens
// the opponent's profile.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "features/raids/RaidWindowParams.h"
#include "protocol/schema/records.pb.h"

class PvpBattleLogItemScript : public engine::Copyable<PvpBattleLogItemScript> {
public:
    static constexpr const char* TemplateName = "Window_Raids/PvpBattleLogItem";
    static PvpBattleLogItemScript* GetLogItem(engine::SceneObject* parent, const std::string& templateName);

    void InitUI(const msg::DBattleLog& log, PvpLogTypeFrom from);
    void OnPointerClick();
    void onRevenge();

private:
    void bind();
    msg::DBattleLog log_;
    std::int64_t targetId_ = 0;
    bool isRobot_ = false;
    PvpLogTypeFrom pvpLogTypeFrom_ = PvpLogTypeFrom::RaidEnemy;
    bool bound_ = false;
};
