// Every server message's body on its own: the first two bytes pick the message, the rest is its body.
#include <vector>

#include "FuzzTarget.h"
#include "protocol/MsgCatalog.h"
#include "targets/MessageCheck.h"

namespace {

const std::vector<std::int32_t>& ServerIds() {
    static const std::vector<std::int32_t> ids = [] {
        std::vector<std::int32_t> out;
        for (const protocol::MsgInfo& m : protocol::MsgCatalog::All())
            if (m.fromServer) out.push_back(m.id);
        return out;
    }();
    return ids;
}

bool Run(fuzz::Input input) {
    const std::int32_t id = ServerIds()[fuzz::TakeNumber(input, 2) % ServerIds().size()];
    return fuzz::DecodesSoundly(id, fuzz::AsText(input));
}

const fuzz::Registration registration{"server_messages", &fuzz::QuietLog, &Run};

}  // namespace
