// Energy to go down from `layer`: max(1, floor(maxEnergy x costEnergy[layer] / 100)). A layer
// beyond the list (or a maze without a row) is a logged miss that costs the minimum, 1.
static int LayerEnergyCost(int mazeSn, int layer, int maxEnergy);
