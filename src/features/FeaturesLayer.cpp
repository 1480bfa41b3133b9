#include "FeaturesLayer.h"

#include "features/FeatureForwards.h"
#include "features/alliance/AllianceFeature.h"
#include "features/gifts/GiftsFeature.h"
#include "features/heroes/HeroesFeature.h"
#include "features/home/HomeFeature.h"
#include "features/hud/HudFeature.h"
#include "features/missions/MissionsFeature.h"
#include "features/missions/SCMissionHandler.h"
#include "features/raids/RaidsFeature.h"
#include "features/teams/TeamsFeature.h"
#include "features/social/chat/ChatFeature.h"
#include "features/summon/SummonFeature.h"
#include "features/shop/ShopFeature.h"
#include "features/worldmap/WorldMapFeature.h"
#include "features/maze/MazeFeature.h"

void FeaturesLayer::Start() {
    FeatureForwards::Install();
    MissionsFeature::Start();
    HomeFeature::Start();
    HeroesFeature::Start();
    HudFeature::Start();
    TeamsFeature::Start();
    ChatFeature::Start();
    SummonFeature::Start();
    ShopFeature::Start();
    WorldMapFeature::Start();
    AllianceFeature::Start();
    GiftsFeature::Start();
    RaidsFeature::Start();
    MazeFeature::Start();
}
