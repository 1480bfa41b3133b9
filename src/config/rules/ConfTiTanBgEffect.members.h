// The effect behind a titan of colour `relation`: rows 1 to 5 in order; empty for any other
// colour or a colour without a row.
static std::string EffectFor(int relation);
