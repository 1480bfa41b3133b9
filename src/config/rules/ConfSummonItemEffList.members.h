// The effect behind a card of element `relation`: the row at file position relation - 1;
// empty when there is none or the name would leave the effect folder.
static std::string EffectFor(std::int32_t relation);
