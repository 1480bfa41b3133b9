#include "features/social/chat/ChatFeature.h"

void ChatFeature::addWindows() {}
void ChatFeature::addTourStops() {}
