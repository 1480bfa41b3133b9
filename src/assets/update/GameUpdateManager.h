#pragma once
// The version check at every start: the client-settings document decides whether this client must
// be replaced from the store, or selects its servers and brings the asset archives and then the
// config tables up to the versions it names, before the shell's server-state check. A static
// controller on the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/update/DocumentFetch.h"
#include "assets/update/VersionDocument.h"
#include "engine/Event.h"
#include "foundation/GlobalConstants.h"

class HotUpdateProcedure;

class GameUpdateManager {
public:
    GameUpdateManager() = delete;

    inline static std::string GameVersionTxt = "Version.txt";
    inline static std::string desFile;
    inline static std::vector<AppVo> appList;
    inline static std::optional<VersionVo> currentVersionVo;
    inline static std::vector<AssetServer> assetServers;
    inline static std::vector<LobbyServer> lobbyServers;
    inline static int xmlConnectErrorTimes = 0;
    // Raised with the file-list version of this client's version entry.
    inline static engine::Event<void(const std::string& fileListVersion)> OnClientConfigComplete;
    inline static std::string csFailReason;
    inline static int checkResUpdateCount = 0;

    // The game-version record "Version.txt": the packaged copy, replaced by the stored one while the
    // installed client's GameVersion is unchanged; a changed one wipes the downloaded content.
    // Answers why the packaged record cannot serve (naming the file), empty when it was read.
    static std::string ReadGameVersionConfig();
    static void SaveGameVersionConfig();

    // One fetch attempt of the series; `times` is 1 for a new series.
    static void StartCheckForceUpdate(int times);
    // The end points of the shell's own fetch of the document ("HttpMethod" 1).
    static void UWRHandleSuccess(const std::string& content);
    static void UWRHandleFailed(const std::string& error);

    // Deletes the downloaded content except the on-demand archives and their record.
    static void RemovePersistentAssets();

    static void ParseGameVersionXml(const std::string& content);
    static bool CheckVersionUpdate();
    static void CheckResUpdate();
    static void CheckExcelDataUpdate();
    static void CheckUpdateComplete();

    static void SetAssetUrl(const std::string& id);
    static void SetLobbyUrl(const std::string& id);
    static void SetNoticeUrl(const std::string& id);
    static void ClearData();

    // Opens a store or download page with the system: only https and the store's own scheme.
    static bool OpenStorePage(const std::string& url);
    static constexpr const char* StoreScheme = "market";

    // Forgets the run's state, a fetch in flight included (tests, tools).
    static void ResetRun();

private:
    static void CheckForceUpdate();
    static void UpdateCallBack(const DocumentFetch::Outcome& outcome);
    static void XmlConnectTimePlus();
    static void ShowXmlConnectError();
    static void ShowUpdateUI(const std::string& url);
    static void ResUpdateCompleteTip();
    static std::optional<std::int32_t> NewVersion(const std::string VersionVo::*field, std::int32_t current);
    static bool RunRepair(HotUpdateProcedure& updater, bool isRes, InitializeState state, std::int32_t& version,
                          std::function<void()> next);
    static void RunHotUpdate(HotUpdateProcedure& updater, bool isRes, InitializeState state, std::int32_t target,
                             std::int32_t& version, std::function<void()> next);
};
