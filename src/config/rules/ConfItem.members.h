// A team takes the smaller of the amount held and `carryNum` into a battle.
int CarryCount(int held) const;
// Utility items of kind 5 show a Use button unless they cannot be used or are used elsewhere
// (speed-up cards 16 to 18, maze items 19 and 20).
bool ShowsUseButton() const;
