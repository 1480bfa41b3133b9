#pragma once
#include <functional>
#include <string>
#include <vector>

#include "config/rules/DiaoLuoZhushou.h"

namespace param {

// The missions window (1128): the page to open on.
struct Window_MissionScript {
    enum TaskPage : int { Daily = 0, Main = 1, Guide = 2 };
    int type = Daily;
};

// The mission reward window (1129): the rewards shown and what its confirmation does.
struct Window_MissionGetRewardScript {
    std::function<void()> OK;
    std::vector<QingQiuJiChuShuJu> ReqBaseDatas;
};

}  // namespace param

// The records the guide opens other features' windows with, until those windows bring their own.
namespace guide_params {
struct Window_Bag {  // 1201
    int type = 0;
};
}  // namespace guide_params
