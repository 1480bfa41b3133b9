#pragma once
// A player's card as the raid windows show it (theirs or the player's own): head with frame, pin
// and level, trophies with their sign, trophy rank badge, global rank, name and alliance line. The
// parts lie under the card by fixed child paths; a card without a part leaves it out.
#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace msg {
class DMatchInfo;
}

struct PlayerCard {
    std::string name;
    std::string alliance;  // empty: no alliance
    std::int32_t level = 0, medal = 0, medalLv = 1, imageId = 0, globalRank = 0;
    std::int64_t avatarInfo = 0;

    static PlayerCard Own();
    static PlayerCard Of(const msg::DMatchInfo& opponent);

    void Fill(engine::SceneObject* card) const;
    // As Fill; the name text then sits at `nameY` with an alliance line and at `nameYAlone` without.
    void Fill(engine::SceneObject* card, float nameY, float nameYAlone) const;
};

// The trophy text refitted to its characters (27.5 a character and 5 of margin).
void MedalNumAutoSize(engine::Text* text);
