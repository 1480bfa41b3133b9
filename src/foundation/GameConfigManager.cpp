/*
 * Loads the game configuration from the JSON text resource "GameConfig" into one record shared by
 * the whole process. The first call of Instance triggers the load, and Read or ReadText can
 * replace the content later. Text that is missing, empty or malformed gives a record of defaults,
 * while a single bad key costs only its own field. Each of these cases is logged as an error, and
 * loading goes on.
 */
#include "foundation/GameConfigManager.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/EngineLog.h"
#include "engine/JsonParse.h"
#include "foundation/EventHelper.h"
#include "foundation/TextResources.h"

namespace {

using json = nlohmann::json;
using GameConfig = GameConfigManager::GameConfig;

void reportField(std::string_view key, const json& value) {
    engine::EngineLog::Error("GameConfig: key \"" + std::string(key) + "\" has the wrong type (" +
                                      value.type_name() + "); its default is kept");
}

// The values each integer field has a member for: any other number, one past the int's range
// included, keeps the field's default.
template <class T>
constexpr std::array<T, 0> kMembers{};
// A number read from the document is accepted only if it is listed here, so a new enumeration
// member needs an entry too, or its value is logged and the default kept.
template <>
constexpr std::array kMembers<ServerPathType>{ServerPathType::Trunk};
template <>
constexpr std::array kMembers<LoadAssetMode>{LoadAssetMode::None, LoadAssetMode::Resource, LoadAssetMode::Editor,
                                             LoadAssetMode::PackageAssetBundle, LoadAssetMode::LocalAssetBundle};
template <>
constexpr std::array kMembers<LanguageType>{LanguageType::None, LanguageType::Chinese, LanguageType::English};

// Sets the field only when the key is present with a fitting value, and otherwise leaves what the
// caller put there. The branch is picked at compile time from the field's type, and a successful
// read returns early so that the report at the end is reached only on a type mismatch.
template <class T>
void readField(const json& doc, std::string_view key, T& field) {
    auto it = doc.find(key);
    // A missing key is normal and not logged; a key present with null is reported as a wrong type.
    if (it == doc.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) return void(field = it->get<bool>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return void(field = it->get<std::string>());
    } else {
        // An enumeration without its own list would match the empty general one and refuse every
        // number, so it stops the build instead.
        static_assert(!kMembers<T>.empty(), "an integer field lists its members");
        // A number written with a fraction, such as 1.0, is not an integer to the JSON library and
        // is reported as a wrong type.
        if (it->is_number_integer()) {
            const auto v = engine::JsonInt32(*it);
            const auto member = std::find_if(kMembers<T>.begin(), kMembers<T>.end(),
                                             [&](T m) { return v && static_cast<std::int32_t>(m) == *v; });
            if (member != kMembers<T>.end()) return void(field = *member);
            engine::EngineLog::Error("GameConfig: key \"" + std::string(key) + "\" is " + it->dump() +
                                     ", no value of its field; its default is kept");
            // Already reported with its value, so it must not fall through to the wrong-type
            // report.
            return;
        }
    }
    reportField(key, *it);
}

GameConfig parse(const json& doc) {
    // Starts from the defaults of GameConfig, which is what a skipped or refused key falls back
    // to.
    GameConfig c;
    readField(doc, "ServerPathValue", c.ServerPathValue);
    readField(doc, "DefaultLoadMode", c.DefaultLoadMode);
    readField(doc, "LanguageType", c.LanguageType);
    readField(doc, "CloseHotfix", c.CloseHotfix);
    readField(doc, "IsCheckUpdate", c.IsCheckUpdate);
    readField(doc, "HideSDKLogin", c.HideSDKLogin);
    readField(doc, "OnLineUrlLogin", c.OnLineUrlLogin);
    readField(doc, "TestPattern", c.TestPattern);
    readField(doc, "CrashReportDebugMode", c.CrashReportDebugMode);
    readField(doc, "IsFightingMsg", c.IsFightingMsg);
    readField(doc, "IsFightingMsgLog", c.IsFightingMsgLog);
    readField(doc, "remoteDownLoadServerAddr", c.remoteDownLoadServerAddr);
    readField(doc, "FightPveTest", c.FightPveTest);
    readField(doc, "CurrentServerPath", c.CurrentServerPath);
    readField(doc, "CurrentServerDownloadPath", c.CurrentServerDownloadPath);
    return c;
}

}  // namespace

std::optional<GameConfig>& GameConfigManager::record() {
    // A local static is built on first use, so the record can be reached even while other static
    // objects are being initialised.
    static std::optional<GameConfig> r;
    return r;
}

GameConfig& GameConfigManager::Instance() {
    if (!record()) Read();
    // Each path through ReadText that returns has filled the record, so it is never empty here.
    return *record();
}

void GameConfigManager::Read() { ReadText(TextResources::Load("GameConfig")); }

void GameConfigManager::ReadText(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        engine::EngineLog::Error(
            "游戏配置未初始化,请停止运行游戏,点击菜单项 游戏配置/Window 选择服务器地址,并点击确定来生成游戏配置");
        record() = GameConfig{};
        return;
    }
    // A packaged document that does not parse is a build fault: report it and start on the defaults
    // rather than stopping the client.
    std::string error;
    json doc = engine::ParseJson(*text, &error);
    // The object test matters because a lookup by key in an array or a plain value finds nothing,
    // and "[]" would pass for a configuration with every key absent.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::EngineLog::Error("GameConfig is malformed: " + (doc.is_discarded() ? error : "not a JSON object") +
                                 "; the defaults are used");
        record() = GameConfig{};
        return;
    }
    // Assigning to a filled record overwrites the object in place, so references handed out by
    // Instance stay valid and show the new values.
    record() = parse(doc);
}

// Writes nothing: a call only reports this text to the exception sink, and the message is dropped
// if no sink is installed.
void GameConfigManager::Save() { EventHelper::DoException("写入游戏配置环境错误"); }

// Pairs field names with their display texts. The names repeat the keys used in parse, so a
// renamed field has to change in both places. CrashReportDebugMode, CurrentServerPath and
// CurrentServerDownloadPath are read by parse but not listed here.
const std::vector<GameConfigManager::FieldInfoDescAttribute>& GameConfigManager::GameConfigFieldInfoDictionary() {
    static const std::vector<FieldInfoDescAttribute> fields{
        {"ServerPathValue", "服务器地址类型"},
        {"DefaultLoadMode", "默认加载方式"},
        {"LanguageType", "文本语言版本"},
        {"CloseHotfix", "关闭热补丁"},
        {"IsCheckUpdate", "是否检测更新"},
        {"HideSDKLogin", "关闭SDK登录"},
        {"OnLineUrlLogin", "线上地址登录"},
        {"TestPattern", "测试模式"},
        {"IsFightingMsg", "战斗消息时时同步"},
        {"IsFightingMsgLog", "战斗消息同步日志输出"},
        {"remoteDownLoadServerAddr", "增量资源下载地址", true},
        {"FightPveTest", "战斗PVE测试"},
    };
    return fields;
}
