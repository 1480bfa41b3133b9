static constexpr int EVERYONE = 1;
static constexpr int BOUGHT_ONLY = 2;
// The avatar items of one kind: the bought items that only buyers see first, then the items every
// player has, each in file order.
static std::vector<RowPtr> AvatarList(int type, const std::function<bool(int sn)>& bought);
// The red dot a purchase of this kind lights: 209 backgrounds, 208 avatars, 210 pins; 0 otherwise.
static int RedDotOf(int type);
