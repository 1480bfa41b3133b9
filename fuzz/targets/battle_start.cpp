// The battle start reply and the battle it builds: the reply decoded as the game server's
// message, then, when it carries its battle record, the headless battle built from it on the
// sample tables and player and played for a bounded number of frames. Whatever the counts, waves
// and monsters it names, the drops stay within their cap and the battle neither crashes nor runs
// away with the machine.
#include "FuzzTarget.h"
#include "persistent_files.h"
#include "app/battle-sim/BattleSim.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/DropCounts.h"

namespace {

constexpr std::int32_t kFrameLimit = 2000;

void SetUp() {
    fuzz::QuietLog();
    static bool started = false;
    if (started) return;
    started = true;
    // The player's folder of this process only, gone with it.
    static const fuzz::ProcessFolder player("fuzz-battle-start");
    started = BattleSim::Start(GAME_FUZZ_DATA_DIR, player.path.string());
}

bool Run(fuzz::Input input) {
    msg::SCStageLevelBattle reply;
    if (!reply.ParseFromArray(input.data(), static_cast<int>(input.size())) || !reply.has_info()) return true;
    BattleSim::PlayStart(reply, 1, kFrameLimit);
    const BattleServerModel& server = BattleServerModel::Instance();
    return server.TotalBoxNum <= DropCounts::kMaxDropCount && server.TotalMaterialNum <= 2 * DropCounts::kMaxDropCount;
}

const fuzz::Registration registration{"battle_start", &SetUp, &Run};

}  // namespace
