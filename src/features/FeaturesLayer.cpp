#include "FeaturesLayer.h"

#include "features/heroes/HeroesFeature.h"

void FeaturesLayer::Start() {
    HeroesFeature::Start();
}
