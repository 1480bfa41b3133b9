// Skeleton files as the asset archives hand them over: read, then posed at times through every
// animation, before, inside and past its keys.
#include "FuzzTarget.h"
#include "engine/Animation.h"
#include "engine/Skeleton.h"

namespace {

void SetUp() { fuzz::QuietLog(); }

bool Run(fuzz::Input input) {
    engine::SkeletonDataPtr data;
    try {
        data = engine::SkeletonData::FromJson(fuzz::AsText(input), "fuzz");
    } catch (const engine::SkeletonFileError&) {
        return true;  // refused as malformed
    }
    engine::SkeletonPose pose;
    for (const auto& animation : data->timelines)
        for (float time : {-1.0f, 0.0f, 0.25f, 1.0f, 1e6f}) {
            pose.SetToSetupPose(*data);
            pose.Apply(*data, animation, time);
            pose.UpdateWorld(*data);
        }
    // Every slot hangs on a bone and shows a known attachment or none.
    for (std::size_t i = 0; i < data->slots.size(); ++i) {
        if (data->slots[i].bone < 0 || static_cast<std::size_t>(data->slots[i].bone) >= data->bones.size()) return false;
        const std::string& shown = pose.slots().empty() ? data->slots[i].attachment : pose.slots()[i].attachment;
        if (!shown.empty() && !data->FindAttachment(shown)) return false;
    }
    return data->animations.size() == data->timelines.size();
}

const fuzz::Registration registration{"skeleton_files", &SetUp, &Run};

}  // namespace
