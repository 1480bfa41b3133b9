#include "FeaturesLayer.h"

#include "features/gifts/SCGiftHandler.h"
#include "features/hud/HudFeature.h"
#include "features/missions/SCMissionHandler.h"

void FeaturesLayer::Start() {
    SCMissionHandler::Start();
    SCGiftHandler::Start();
    HudFeature::Start();
}
