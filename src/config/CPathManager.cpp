#include "config/CPathManager.h"

CPathManager& CPathManager::Instance() {
    static CPathManager instance;
    return instance;
}

void CPathManager::InitPath(const std::string& persistentData, const std::string& packagedAssets) {
    persistentDataPath = persistentData;
    outerRootDir = persistentData + "/" + "android";
    innerRootDir = packagedAssets;
}
