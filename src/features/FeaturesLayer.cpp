#include "FeaturesLayer.h"

#include "features/gifts/SCGiftHandler.h"
#include "features/heroes/HeroesFeature.h"
#include "features/home/HomeFeature.h"
#include "features/hud/HudFeature.h"
#include "features/missions/SCMissionHandler.h"
#include "features/teams/TeamsFeature.h"
#include "features/social/chat/ChatFeature.h"
#include "features/summon/SummonFeature.h"
#include "features/shop/ShopFeature.h"
#include "features/maze/MazeFeature.h"

void FeaturesLayer::Start() {
    SCMissionHandler::Start();
    SCGiftHandler::Start();
    HomeFeature::Start();
    HeroesFeature::Start();
    HudFeature::Start();
    TeamsFeature::Start();
    ChatFeature::Start();
    SummonFeature::Start();
    ShopFeature::Start();
    MazeFeature::Start();
}
