#include "foundation/DeviceFacts.h"

DeviceFacts& DeviceFacts::Current() {
    // TEMPORARY: filled from the engine's system information once the engine layer offers it.
    static DeviceFacts facts;
    return facts;
}
