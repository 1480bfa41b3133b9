static constexpr int RED = 1, GREEN = 2, BLUE = 3, PURPLE = 4, GOLD = 5;

// The board attack's colour factor: 1 + bonus, or 2 + bonus for a critical hit, where the bonus
// is item (defender - 1) of the attacking colour's `relationData`. A colour without a row or
// item is a logged miss with bonus 0.
static float ElementFactor(int attackColour, int defenderColour, bool critical);

// The battle card frame's picture name: `battleCardFrameImage` with the colour for {0}.
static std::string BattleCardFrame(int colour);
