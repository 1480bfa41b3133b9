/*
 * Logs a refused resource exchange with its functype; a successful one changes nothing here.
 */
#include "features/shop/SCResourceHandler.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "protocol/MsgDef.h"

SCResourceHandler::SCResourceHandler() {
    using D = msg::MsgDef;
    bind(D::SCExchangeResourcesResult, &SCResourceHandler::OnSCExchangeResourcesResult);
    // Taken without a method of this class, so its content is not read here.
    consume(D::SCFuncNeedResource);
}

void SCResourceHandler::OnSCExchangeResourcesResult(const msg::SCExchangeResourcesResult& msg) {
    if (!msg.success())
        engine::EngineLog::Error(engine::Format("资源兑换和操作一步接口返回失败 funcType = {0}", msg.functype()));
}
