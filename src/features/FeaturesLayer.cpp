#include "FeaturesLayer.h"

#include "features/heroes/HeroesFeature.h"
#include "features/home/HomeFeature.h"

void FeaturesLayer::Start() {
    HomeFeature::Start();
    HeroesFeature::Start();
}
