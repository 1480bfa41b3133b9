#pragma once
#include <memory>
#include <string>

#include "foundation/DicList.h"
#include "foundation/GameConfigManager.h"

// The URL templates of a server path type.
struct ServerPathTypeValueAttribute {
    std::string ServerPath;
    std::string DownloadPath;
};

struct ServerPathInfo {
    ServerPathType PathType = ServerPathType::Trunk;
    std::string ServerPath;
    std::string DownloadPath;
};

// The catalogue of server path templates. The host is a deployment setting (settings-store key
// "ServerPathManager.Host"); only the paths are fixed.
class ServerPathManager {
public:
    static ServerPathManager& Instance();

    static ServerPathTypeValueAttribute AttributeOf(ServerPathType type);

    const DicList<ServerPathType, std::shared_ptr<ServerPathInfo>>& ServerPathDictionary();
    // Null, with an error in the log, for a type the catalogue lacks.
    std::shared_ptr<ServerPathInfo> operator[](ServerPathType type);

    static constexpr const char* DefaultHost = "https://trunk-test.example.com";

private:
    DicList<ServerPathType, std::shared_ptr<ServerPathInfo>> dictionary_;
    bool built_ = false;
};
