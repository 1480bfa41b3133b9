#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ServerPathType : int { Trunk = 1 };
enum class LoadAssetMode : int { None = 0, Resource = 1, Editor = 2, PackageAssetBundle = 3, LocalAssetBundle = 4 };
enum class LanguageType : int { None = 0, Chinese = 1, English = 2 };

// The client's build-time switches, read from the packaged document "GameConfig".
class GameConfigManager {
public:
    // Keys of the document are the field names, in this order; an absent key keeps its default.
    struct GameConfig {
        ServerPathType ServerPathValue = ServerPathType::Trunk;
        LoadAssetMode DefaultLoadMode = LoadAssetMode::Editor;
        ::LanguageType LanguageType = ::LanguageType::Chinese;
        bool CloseHotfix = false;
        bool IsCheckUpdate = false;
        bool HideSDKLogin = false;
        bool OnLineUrlLogin = false;
        bool TestPattern = false;
        bool CrashReportDebugMode = false;
        bool IsFightingMsg = false;
        bool IsFightingMsgLog = false;
        std::string remoteDownLoadServerAddr;
        bool FightPveTest = false;
        std::string CurrentServerPath;
        std::string CurrentServerDownloadPath;

        // Sent as the platform type of the login; the document cannot set it.
        int PlatformType() const { return platformType; }

    private:
        int platformType = 8;
    };

    // The editor label of a document field.
    struct FieldInfoDescAttribute {
        std::string_view Field;
        std::string_view Title;
        bool NotInApkName = false;
    };

    // The record; the first access reads the document.
    static GameConfig& Instance();

    // Reads the packaged document again and replaces the record. A missing or empty document is
    // reported and gives the defaults; so does a malformed one. A key of the wrong type is reported
    // and keeps its default.
    static void Read();
    // The same from a document's text (nullopt: no document), for the start-up of tools and tests.
    static void ReadText(const std::optional<std::string>& text);

    // The editor's save: never available in a running client, which reports it.
    static void Save();

    static const std::vector<FieldInfoDescAttribute>& GameConfigFieldInfoDictionary();

private:
    static std::optional<GameConfig>& record();
};

// Two version texts with defaults; the update check keeps its own version document.
struct GameVersionConfig {
    std::string ClientVersion = "1.0.9.1";
    std::string AssetVersion = "1.0";
};
