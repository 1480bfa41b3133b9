// Charge of the alliance skill per step with `aliveEnemies` alive: trunc((1 / recovery) x 100) in
// single precision. No row, or a recovery of 0 or less, charges nothing (logged).
static int ChargeGain(int aliveEnemies);

struct ChargeState {
    int power = 0;  // 0 to 100
    bool ready = false;
};
// One charge step after a player's move: a full skill (above 99) becomes ready and gains nothing;
// otherwise it gains the alive count's charge, up to 100. A battle without a skill stays as it is.
static ChargeState Charge(int skillId, int power, int aliveEnemies);
