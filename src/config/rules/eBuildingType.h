#pragma once

// Building kinds of the home base; a kind is also the key of its ConfBuildingClass row.
enum class eBuildingType : int {
    None = 0,
    Stronghold = 1,
    House = 2,
    FoodStorage = 3,
    IronStorage = 4,
    Forge = 5,
    Farm = 6,
    Mine = 7,
    TrainingCamp = 8,
    Watchtower = 9,
    Magic = 10,
    College = 11,
};

// Kinds of building place on the home map.
enum class eBuildingGrid : int {
    Stronghold = 0,
    Resource = 1,
    Storage = 2,
    Watchtower = 3,
    Other = 4,
};
