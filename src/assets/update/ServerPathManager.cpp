/*
 * Hands out URL templates by server path type. The first lookup fills the dictionary from
 * AttributeOf, which puts the configured host in front of fixed paths; later lookups reuse those
 * entries, so a host setting changed afterwards does not reach them.
 */
#include "assets/update/ServerPathManager.h"

#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"

ServerPathManager& ServerPathManager::Instance() {
    static ServerPathManager instance;
    return instance;
}

ServerPathTypeValueAttribute ServerPathManager::AttributeOf(ServerPathType type) {
    const std::string host = engine::SettingsStore::GetString("ServerPathManager.Host", DefaultHost);
    switch (type) {
        // The placeholders in braces stay in the text; nothing here fills them in.
        case ServerPathType::Trunk: return {host + "/UserServer/dwr/{0}", host + "/a1/{Platform}/{0}"};
    }
    return {};
}

const DicList<ServerPathType, std::shared_ptr<ServerPathInfo>>& ServerPathManager::ServerPathDictionary() {
    if (!built_) {
        built_ = true;
        for (ServerPathType type : {ServerPathType::Trunk}) {
            const auto attribute = AttributeOf(type);
            dictionary_.Add(type, std::make_shared<ServerPathInfo>(ServerPathInfo{type, attribute.ServerPath,
                                                                                attribute.DownloadPath}));
        }
    }
    return dictionary_;
}

// Callers share the catalogue's own object, so a change made through the pointer shows in later
// lookups.
std::shared_ptr<ServerPathInfo> ServerPathManager::operator[](ServerPathType type) {
    std::shared_ptr<ServerPathInfo> info;
    if (ServerPathDictionary().TryGetValue(type, info)) return info;
    engine::EngineLog::Error("未找到" + std::to_string(static_cast<int>(type)) + "对应的服务器地址");
    return nullptr;
}
