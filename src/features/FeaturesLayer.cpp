#include "FeaturesLayer.h"

#include "features/home/HomeFeature.h"

void FeaturesLayer::Start() {
    HomeFeature::Start();
}
