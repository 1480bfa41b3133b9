// Digits of relation, star, the rank ascended from, 0 and that rank's cap. Nothing when the
// digits would not fit the key.
static std::optional<int> Key(int relation, int star, int rank, int cap);
