/*
 * Hands a request to the first taker: the HoldBack hook while one is set, else the bound SendWait
 * slot; with neither, an error names the dropped message.
 */
#include "net/Net.h"

#include "engine/EngineLog.h"

namespace Functions {

void SendThrough(ConnectionSlots& slots, const char* facade, Utils::msg_base& data, bool isWait) {
    if (slots.HoldBack) {
        slots.HoldBack(data);
        return;
    }
    if (slots.SendWait.Empty()) {
        engine::EngineLog::Error(std::string(facade) + ".Send before the connection exists, dropped: " +
                                 Utils::MsgHandler::GetMsgdef(protocol::MsgCatalog::Id(data)));
        return;
    }
    slots.SendWait.Invoke(data, isWait);
}

}  // namespace Functions
