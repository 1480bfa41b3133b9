// Building places of the home map, grouped into unlock areas 1 to 8.
static constexpr int kAreas = 8;

struct AreaPlaces {
    std::vector<int> open;
    std::vector<int> locked;
};
// Places of areas 1 to 8 in turn (file order within an area): open up to `openArea`, locked
// above; a place of an area outside 1 to 8 is in neither list.
static AreaPlaces PlacesFor(int openArea);
// The first open place of `spaceType` without a building, or 0.
static int FreePlace(int openArea, int spaceType, const std::function<bool(int placeId)>& hasBuilding);
