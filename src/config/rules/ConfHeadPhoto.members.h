/* Names the values 1 and 2 so that comparisons need no bare numbers. */
static constexpr int EVERYONE = 1;
static constexpr int BOUGHT_ONLY = 2;
