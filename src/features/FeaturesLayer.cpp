#include "FeaturesLayer.h"

#include "features/DeveloperOverlayTour.h"
#include "features/FeatureForwards.h"
#include "features/alliance/AllianceFeature.h"
#include "features/gifts/GiftsFeature.h"
#include "features/heroes/HeroesFeature.h"
#include "features/home/HomeFeature.h"
#include "features/hud/HudFeature.h"
#include "features/missions/MissionsFeature.h"
#include "features/missions/SCMissionHandler.h"
#include "features/raids/RaidsFeature.h"
#include "features/equipment/EquipmentFeature.h"
#include "features/teams/TeamsFeature.h"
#include "features/social/SocialFeature.h"
#include "features/social/chat/ChatFeature.h"
#include "features/summon/SummonFeature.h"
#include "features/shop/ShopFeature.h"
#include "features/worldmap/WorldMapFeature.h"
#include "features/maze/MazeFeature.h"
#include "assets/media/ProgressItems.h"
#include "shell/LoginWindow.h"

void FeaturesLayer::Start() {
    FeatureForwards::Install();
    MissionsFeature::Start();
    HomeFeature::Start();
    HeroesFeature::Start();
    HudFeature::Start();
    TeamsFeature::Start();
    EquipmentFeature::Start();
    ChatFeature::Start();
    SocialFeature::Start();
    SummonFeature::Start();
    ShopFeature::Start();
    WorldMapFeature::Start();
    AllianceFeature::Start();
    GiftsFeature::Start();
    RaidsFeature::Start();
    MazeFeature::Start();
    // Last: the tour's ordinary stops come first, as they stood before the overlays had stops.
    DeveloperOverlayTour::AddStops();
    // The views the start-up preload warms are the HUD's, home's, the world map's and the guide's:
    // with every one of them built, the login window waits for the preload before it goes on.
    LoginWindow::Hooks().BeforInGameLoadManagerLoad.Install(
        [](std::function<void(float)> progress, std::function<void()> finished) {
            BeforInGameLoadManager::Instance().Load(std::move(progress), std::move(finished));
        });
}
