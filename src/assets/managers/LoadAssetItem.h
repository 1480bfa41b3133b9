#pragma once
// The record handed to asynchronous load callbacks: the file name as the requester wrote it, the
// asset type and the loaded object (null while loading and after a failure).

#include <functional>
#include <memory>
#include <string>

#include "assets/managers/AssetType.h"
#include "engine/Asset.h"

struct LoadAssetItem {
    std::string FileName;
    engine::AssetPtr Obj;
    ::AssetType AssetType = ::AssetType::YouXianJiaZai;
};
using LoadAssetItemPtr = std::shared_ptr<LoadAssetItem>;
using LoadAssetItemCallback = std::function<void(const LoadAssetItemPtr&)>;
