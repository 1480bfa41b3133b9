static constexpr int EVERYONE = 1;
static constexpr int BOUGHT_ONLY = 2;
// The red dot a purchase of this kind lights: 209 backgrounds, 208 avatars, 210 pins; 0 otherwise.
static int RedDotOf(int type);
