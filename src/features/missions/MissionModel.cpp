#include "features/missions/MissionModel.h"

MissionModel& MissionModel::Instance() {
    static MissionModel model;
    return model;
}

void MissionModel::Clear() {
    boxMissonDic.clear();
    NextAddTime = 0;
    RefreshAmount = 0;
}
