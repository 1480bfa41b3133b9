/*
 * Routes three summon messages from the dispatch table to SummonModel, passing each on unchanged
 * and keeping no state of its own.
 */
#include "features/summon/SCSummonHandler.h"

#include <memory>

#include "features/summon/SummonModel.h"
#include "protocol/MsgDef.h"

SCSummonHandler::SCSummonHandler() {
    using D = msg::MsgDef;
    bind(D::SCSummonInfo, &SCSummonHandler::OnSCSummonInfo);
    bind(D::SCSummonHero, &SCSummonHandler::OnSCSummonHero);
    bind(D::SCSummonOpenSignBox, &SCSummonHandler::OnSCSummonOpenSignBox);
}

// The dispatch table takes ownership of the handler. Each call adds another one, so this belongs
// to a single start of the feature.
void SCSummonHandler::Start() { MessageManger::Add(std::make_unique<SCSummonHandler>()); }

void SCSummonHandler::OnSCSummonInfo(const msg::SCSummonInfo& msg) { SummonModel::Instance().InitSummonInfo(msg); }

void SCSummonHandler::OnSCSummonHero(const msg::SCSummonHero& msg) { SummonModel::Instance().InitSCSummonHero(msg); }

void SCSummonHandler::OnSCSummonOpenSignBox(const msg::SCSummonOpenSignBox& msg) {
    SummonModel::Instance().InitSCSummonOpenSignBox(msg);
}
