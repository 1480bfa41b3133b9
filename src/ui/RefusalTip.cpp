/*
 * Reports a failed request in two steps: a log line, then a tip through Tell. Every tip goes
 * through Tell, so setting Shown redirects them all.
 */
#include "ui/RefusalTip.h"

#include <string>

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "ui/TipManager.h"

void RefusalTip::Tell(std::string_view tipKey) {
    // An empty Shown tests false; once set, it replaces the tip manager entirely.
    if (Shown) return Shown(tipKey);
    TipManager::Instance().ShowErrorTip(std::string(tipKey), 0, true, 1);
}

void RefusalTip::Refused(std::string_view reply, std::int32_t errorCode, std::string_view tipKey) {
    engine::EngineLog::Log(engine::Format("{0} refused, error code {1}", std::string(reply), errorCode));
    Tell(tipKey);
}

void RefusalTip::Refused(std::string_view reply) {
    engine::EngineLog::Log(std::string(reply) + " refused");
    Tell(kFailed);
}

void RefusalTip::Unusable(std::string_view reply, std::string_view why, std::string_view tipKey) {
    engine::EngineLog::Warning(std::string(reply) + ": " + std::string(why));
    Tell(tipKey);
}
