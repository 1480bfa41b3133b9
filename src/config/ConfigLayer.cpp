/*
 * Forwards start-up to the client settings table, which installs its hook.
 */
#include "config/ConfigLayer.h"

#include "config/tables/ConfClientSetting.h"

void ConfigLayer::Start() { ConfClientSetting::InstallGlobalConstantsHook(); }
