#include "FeaturesLayer.h"

void FeaturesLayer::Start() {}
