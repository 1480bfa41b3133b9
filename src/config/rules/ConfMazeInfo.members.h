// Energy to go down from `layer`: costEnergy[layer] percent of `maxEnergy`, the product taken as a
// float and truncated, held at the int's top and raised to 1. A layer beyond the list (or a maze
// without a row) costs nothing and so shows 1.
static int LayerEnergyCost(int mazeSn, int layer, std::int64_t maxEnergy);
