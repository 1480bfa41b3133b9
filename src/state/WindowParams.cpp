/*
 * Turns the std::any a drop window was opened with into one record type: the window's own record
 * is copied, a ChapterBoxGetReward is converted field by field, and anything else, an empty any
 * included, gives nullopt.
 */
#include "state/WindowParams.h"

namespace WindowParams {

std::optional<param::Window_ChapterBoxGetRewardScript> DropRecordOf(const std::any& data) {
    if (const auto* own = std::any_cast<param::Window_ChapterBoxGetRewardScript>(&data)) return *own;
    const auto* handed = std::any_cast<ChapterBoxGetReward>(&data);
    if (!handed) return std::nullopt;
    param::Window_ChapterBoxGetRewardScript record;
    record.FromType = handed->FromType;
    record.TitleText = handed->TitleText;
    record.SubTitleText = handed->SubTitleText;
    // The record shares its drop info by pointer, so it gets a copy that outlives data.
    record.DDropInfo = std::make_shared<msg::DDropInfo>(handed->DDropInfo);
    record.action = handed->action;
    return record;
}

}  // namespace WindowParams
