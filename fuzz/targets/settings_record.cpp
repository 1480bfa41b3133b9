// The settings record of a shared object, as the settings store holds it: decoded, written again,
// and decoded to the same record.
#include <stdexcept>

#include "FuzzTarget.h"
#include "foundation/ShareObject.h"

namespace {

bool Run(fuzz::Input input) {
    using Framework::Util::ShareObject;
    ShareObject::Entries entries;
    try {
        entries = ShareObject::Decode(fuzz::AsText(input));
    } catch (const std::exception&) {
        return true;  // a record that does not parse is refused whole
    }
    const std::string record = ShareObject::Encode(entries);
    try {
        return ShareObject::Encode(ShareObject::Decode(record)) == record;
    } catch (const std::exception&) {
        return false;  // what the client writes it must read
    }
}

const fuzz::Registration registration{"settings_record", &fuzz::QuietLog, &Run};

}  // namespace
