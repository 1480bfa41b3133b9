// The hero road of the loopback game server: what the hero windows send. A level-up eats the
// material heroes for the target's experience and takes the food (or, by the exchange, the gems
// for the food missing); an ascend takes the next rank's items and food; a break-up takes food and
// iron for class items; a talent node takes its item, food and iron; a lock
// request locks or unlocks the hero; a talent reset clears the hero's talents, gives back class
// items and takes the reset item or the gems; the whole-set equipment requests put on or take off
// the hero's pieces, and a take-off takes one worn piece off its hero. Each answer comes after the hero's update push, as the live server sends it;
// a request the player's state refuses gets the reply with its error code and changes nothing.
#pragma once

#include <cstdint>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"

namespace loginroad {

// The error codes of the hero road's refusals.
struct HeroRoadError {
    static constexpr std::int32_t NoHero = 1;
    static constexpr std::int32_t NoTalents = 2;
    static constexpr std::int32_t NotEnoughItems = 3;
    static constexpr std::int32_t NotEnoughGems = 4;
    static constexpr std::int32_t UnknownResetType = 5;
    static constexpr std::int32_t NoPiece = 6;
    static constexpr std::int32_t NothingToTakeOff = 12;
    static constexpr std::int32_t NothingToWear = 13;
    static constexpr std::int32_t AtCap = 20;
    static constexpr std::int32_t BadMaterial = 21;
    static constexpr std::int32_t NotEnoughFood = 22;
    static constexpr std::int32_t LevelTooLow = 23;
    static constexpr std::int32_t NoTalentNode = 24;
};

// Each request is answered from `player` as it stands then, and what it changes is written back to
// it (the config tables must be loaded; `player` must outlive the server).
void TeachHeroes(loopserver::LoopServer& server, SamplePlayer& player);

}  // namespace loginroad
