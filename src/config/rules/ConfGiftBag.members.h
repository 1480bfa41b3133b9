// The bag's displayed contents: the gift drop its drop row names; null when there is none, and
// a bag without contents is shown nowhere.
std::shared_ptr<const class ConfGiftDrop> Contents() const;
// Stock left after the purchases made; below 1 the bag is sold out.
std::int32_t Stock(std::int32_t bought) const;
bool SoldOut(std::int32_t bought) const { return Stock(bought) < 1; }
bool StarShown(std::int32_t place) const { return starLevel >= place; }
// A bag of `iconType` 1 shows `icon` from the first of these icon sets that has it; the shop row's
// frame comes from the shop set, else the summon set, and keeps its image when neither has it.
static constexpr std::string_view kIconSets[] = {"Token", "TroopsIcon", "HeroTypeIcon", "Item"};
static constexpr std::string_view kFrameSets[] = {"Shop", "Summon"};
// The skeletal model asset of a bag drawn as a figure (any `iconType` but 1); empty when none
// or when the name would leave the asset folders.
std::string ModelAsset() const;
