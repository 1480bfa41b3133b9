// One-line text of any message or record for the logs.
#pragma once

#include <string>

#include "protocol/MsgCatalog.h"

namespace protocol {

class MessageDump {
public:
    // "CSHeroLock { id: 7 lock: true }": every present field, records nested, in one line.
    // Fields the schema marks as credentials (passwords, login tokens, session ids) show
    // "<redacted>" in place of any non-empty value, wherever they sit. Fields the schema
    // does not declare are left out.
    static std::string Dump(const Message& message);
};

}  // namespace protocol
