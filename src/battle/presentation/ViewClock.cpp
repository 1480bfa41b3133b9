/*
 * Runs an action through EventHelper, at once or from a timer converted to seconds; an empty
 * action is ignored.
 */
#include "battle/presentation/ViewClock.h"

#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"

void PlayAfter(std::int32_t ms, std::function<void()> action) {
    if (!action) return;
    if (ms <= 0) {
        EventHelper::Instance.Do(action);
        return;
    }
    Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(ms) / 1000.0f, [action] { EventHelper::Instance.Do(action); });
}
