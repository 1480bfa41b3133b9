// The row of a hero's class and star (key heroClass x 10 followed by star); null without one.
static RowPtr ForHero(int heroClass, int star);
// The learned talents' power, scaled by powerRate when that is above 0; unrounded.
float ScaledPower(float talentPower) const;
