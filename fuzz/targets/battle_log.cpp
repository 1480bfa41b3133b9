// The local battle log, read back from the persistent folder to answer the server's request after
// a reconnection: a record that reads writes out and reads back as the same text (every field is
// written, so a required field absent from the input reads back present).
#include "FuzzTarget.h"
#include "battle/flow/BattleResultJson.h"

namespace {

bool Run(fuzz::Input input) {
    const auto record = BattleResultJson::Read(fuzz::AsText(input));
    if (!record) return true;
    const std::string text = BattleResultJson::Write(*record);
    const auto again = BattleResultJson::Read(text);
    return again && BattleResultJson::Write(*again) == text;
}

const fuzz::Registration registration{"battle_log", &fuzz::QuietLog, &Run};

}  // namespace
