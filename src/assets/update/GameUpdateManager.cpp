/*
 * Runs the start-up's update check as a chain of static steps, several of them continued from
 * callbacks. ReadGameVersionConfig has to come first, since it fills the versions that later steps
 * compare. StartCheckForceUpdate gets the client-settings document, repeating failed fetches, and
 * ParseGameVersionXml either stops at a dialog or goes on to the archives, then the tables, then
 * the notice. Each finished update writes its version to the device's record before the next step.
 * ResetRun clears the static state and cuts off answers still on their way.
 */
#include "assets/update/GameUpdateManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "assets/update/ExcelDataUpdateManager.h"
#include "assets/update/ResourcesUpdateManager.h"
#include "assets/update/UpdateServices.h"
#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "engine/UnsavedFiles.h"
#include "foundation/EventHelper.h"
#include "foundation/FileHelper.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/StartUpState.h"

namespace {

// Answers of fetches started before a reset are dropped.
int fetchRun = 0;
// Held so that ResetRun can abort the fetch; empty again once its answer has been accepted.
std::shared_ptr<engine::WebRequest> fetchInFlight;

std::string persistentFolder() {
    const auto& path = CPathManager::Instance().persistentDataPath;
    return path ? *path : engine::Application::persistentDataPath();
}

bool online() { return GameConfigManager::Instance().OnLineUrlLogin; }

// The last entry with the id wins; with none the online field's value stands.
template <class Entry>
std::string pick(const std::vector<Entry>& entries, const std::string& id, std::string Entry::*field,
                 const std::string& start) {
    std::string result = start;
    for (const Entry& entry : entries)
        if (entry.id == id) result = entry.*field;
    return result;
}

}  // namespace

// Returns an empty string when the versions are usable, otherwise the fault text. The packaged
// numbers are taken first and the device's record may then replace them. With package 1.2 and
// archives at 10, a stored 1.2 record at 15 gives 15, while a stored 1.1 record is wiped with its
// downloads and 10 stands.
std::string GameUpdateManager::ReadGameVersionConfig() {
    const std::string packagedFile = engine::Application::packagedDataPath() + "/" + GameVersionTxt;
    // Without the package's own version nothing below means anything: the version check would ask
    // for an unnamed version, and a record written from it would wipe the downloads at the next
    // start. Nothing is taken or written, and the caller is told which file and why.
    const auto unusable = [&packagedFile](const std::string& why) {
        const std::string fault = "the packaged game-version record " + packagedFile + " " + why;
        engine::EngineLog::Error(fault);
        return fault;
    };
    std::string packaged;
    try {
        packaged = FileHelper::ReadAllTextFromSA(packagedFile);
    } catch (const std::exception&) {
        return unusable("cannot be read");
    }
    if (packaged.empty()) return unusable("is empty");
    const std::optional<VersionData> packagedRecord = VersionData::FromJson(packaged);
    if (!packagedRecord) return unusable("is not a game-version record (JSON)");
    if (packagedRecord->GameVersion.empty()) return unusable("names no GameVersion");
    GlobalConstants::ClientVersion = packagedRecord->GameVersion;
    GlobalConstants::AssetVersion = packagedRecord->AssetVersion;
    GlobalConstants::ExcelDataVersion = packagedRecord->ExcelDataVersion;
    GlobalConstants::FileListVersion = packagedRecord->FileListVersion;
    desFile = persistentFolder() + "/" + GameVersionTxt;
    if (FileHelper::Exists(desFile)) {
        const std::string stored = CFileSytem::ReadAStringFile(desFile);
        // An empty result proves nothing about the downloads, so the packaged numbers stay in
        // force and the file is neither deleted nor rewritten.
        if (stored.empty()) return {};
        if (auto record = VersionData::FromJson(stored)) {
            if (record->GameVersion == GlobalConstants::ClientVersion) {
                GlobalConstants::AssetVersion = record->AssetVersion;
                GlobalConstants::ExcelDataVersion = record->ExcelDataVersion;
                GlobalConstants::FileListVersion = record->FileListVersion;
            } else {
                // The downloads belong to another client version. This also deletes desFile, which
                // is why the check below then writes a new record from the packaged numbers.
                RemovePersistentAssets();
            }
        } else {
            // A record that is no JSON says nothing about the device: written again from the package.
            engine::EngineLog::Warning(desFile + " is not a game-version record; it is written again");
            CFileSytem::DeleteFile(desFile);
        }
    }
    if (!FileHelper::Exists(desFile)) SaveGameVersionConfig();
    return {};
}

// Writes the four version globals as they stand, so a caller must set them before the call.
void GameUpdateManager::SaveGameVersionConfig() {
    desFile = persistentFolder() + "/" + GameVersionTxt;
    VersionData record{GlobalConstants::ClientVersion, GlobalConstants::AssetVersion, GlobalConstants::ExcelDataVersion,
                       GlobalConstants::FileListVersion};
    const std::string json = record.ToJson();
    std::error_code ec;
    // A missing folder is not created here: the record is simply not written. The error_code form
    // keeps a failing file-system query from throwing.
    if (json.empty() || !std::filesystem::is_directory(std::filesystem::path(desFile).parent_path(), ec)) return;
    // A failed write does not stop the start-up; the path and the reason are handed on to
    // UnsavedFiles.
    if (std::string why; !CFileSytem::WriteStringToFile(desFile, json, &why)) engine::UnsavedFiles::Add(desFile, why);
}

// `times` counts attempts from 1. The first is reported as "1", the second as "2_" followed by the
// reason the previous one failed, so csFailReason must be set before a repeat.
void GameUpdateManager::StartCheckForceUpdate(int times) {
    ReportUpdateStep(16, times >= 2 ? std::to_string(times) + "_" + csFailReason : std::to_string(times));
    const int method = engine::SettingsStore::GetInt(GlobalConstants::HttpMethod, 0);
    if (method == 1)
        UpdateServices::StartGetClientSetting();
    else if (method == 0)
        CheckForceUpdate();
}

void GameUpdateManager::CheckForceUpdate() {
    const std::string url = GlobalConstants::GetUpdateUrl();
    engine::EngineLog::Log("CheckForceUpdate=========begin=" + url);
    const int run = fetchRun;
    // The callback keeps the run number it was started under. ResetRun raises fetchRun, so an
    // answer from before the reset no longer matches and changes nothing.
    fetchInFlight = DocumentFetch::Start(url, ClientSettingDocument::MaxBytes, [run](const DocumentFetch::Outcome& outcome) {
        if (run != fetchRun) return;
        // Released before the answer is handled: a failure may start the next fetch inside
        // UpdateCallBack, and a release afterwards would drop the handle of that new fetch.
        fetchInFlight.reset();
        UpdateCallBack(outcome);
    });
}

void GameUpdateManager::UpdateCallBack(const DocumentFetch::Outcome& outcome) {
    using State = DocumentFetch::State;
    const char* state = DocumentFetch::StateName(outcome.state);
    if (outcome.state == State::Error || outcome.state == State::ConnectionTimedOut || outcome.state == State::TimedOut) {
        engine::EngineLog::Log(std::string("UpdateCallback=========") + state);
        csFailReason = outcome.state == State::Error
                           ? "Request Finished with Error! " + (outcome.error.empty() ? "" : "Exception: " + outcome.error)
                           : std::string(state);
        return XmlConnectTimePlus();
    }
    // What is neither a failure listed above nor a finished request ends here, with no repeat and
    // no dialog.
    if (outcome.state != State::Finished) return;
    engine::EngineLog::Log("UpdateCallBack----------response.StatusCode----" + std::to_string(outcome.statusCode));
    // A server that answers with another status counts as a failed attempt, just like a lost
    // connection, and uses up one of the same three tries.
    if (outcome.statusCode != 200) {
        csFailReason = std::string(state) + "_StatusCode_" + std::to_string(outcome.statusCode);
        return XmlConnectTimePlus();
    }
    UWRHandleSuccess(outcome.body);
}

void GameUpdateManager::UWRHandleSuccess(const std::string& content) {
    ReportUpdateStep(17);
    ParseGameVersionXml(content);
}

// Lets a caller with its own failure text join the same count of attempts as CheckForceUpdate.
void GameUpdateManager::UWRHandleFailed(const std::string& error) {
    csFailReason = error;
    XmlConnectTimePlus();
}

// Allows three attempts in all: the first failure makes the count 1 and starts attempt 2, the
// second starts attempt 3, and the third brings up the dialog.
void GameUpdateManager::XmlConnectTimePlus() {
    ++xmlConnectErrorTimes;
    if (xmlConnectErrorTimes < 3) return StartCheckForceUpdate(xmlConnectErrorTimes + 1);
    ShowXmlConnectError();
}

// Reached after the third failed fetch and also directly from an unusable document. Nothing more
// is fetched until the player presses the button, which begins again at attempt 1 with the count
// at zero.
void GameUpdateManager::ShowXmlConnectError() {
    xmlConnectErrorTimes = 0;
    UpdateServices::Dialog(UpdateText("reconnect_message_sign_error"), UpdateText("reconnect_message_sign_error_desc"),
                           UpdateText("UI_Window_HeroLevelUpResult_04"), [] {
                               xmlConnectErrorTimes = 0;
                               UpdateServices::HideDialog();
                               StartCheckForceUpdate(1);
                           });
    engine::EngineLog::Log("DataCollectionManager.Instance.LoadDataCollection(18)");
    ReportUpdateStep(18, csFailReason);
}

void GameUpdateManager::ParseGameVersionXml(const std::string& content) {
    // The lists of an earlier document go first, so a document that fails below leaves none of
    // them behind.
    ClearData();
    std::string error;
    auto document = ClientSettingDocument::Parse(content, error);
    if (document) {
        // A document that parses can still lack a usable entry for this package and version.
        // Dropping it here lets the one error branch below handle both cases.
        error = document->OwnEntryError(engine::Application::identity().applicationIdentifier,
                                        GlobalConstants::ClientVersion);
        if (!error.empty()) document.reset();
    }
    if (!document) {
        // A document that can't be used would leave start-up waiting for ever: the player is asked
        // to try again, as after failed fetches.
        engine::EngineLog::Error("the client-settings document can't be used: " + error);
        csFailReason = "ParseError_" + error;
        return ShowXmlConnectError();
    }
    appList = std::move(document->apps);
    lobbyServers = std::move(document->lobbyServers);
    assetServers = std::move(document->assetServers);
    engine::EngineLog::Log("=====================");
    // Cleared only now that the document is accepted, so a later check has its full three attempts
    // and reports no old reason.
    xmlConnectErrorTimes = 0;
    csFailReason.clear();
    if (CheckVersionUpdate()) {
        // The start-up stops at the store dialog. The downloads and the device's record go as
        // well, so the next ReadGameVersionConfig starts from the packaged numbers.
        RemovePersistentAssets();
        return;
    }
    CheckResUpdate();
}

// Returns true when the start-up must stop, in which case ShowUpdateUI has already been called.
// When no entry names this package it returns false with currentVersionVo empty, and NewVersion
// then finds nothing to update.
bool GameUpdateManager::CheckVersionUpdate() {
    currentVersionVo.reset();
    const std::string& package = engine::Application::identity().applicationIdentifier;
    for (const AppVo& app : appList) {
        if (app.packageName != package) continue;
        bool matched = false;
        // Every entry of this client counts in document order: the last one chooses the servers,
        // and a later one that asks for the store update still stops the start-up.
        for (const VersionVo& version : app.versions) {
            if (version.vesionId != GlobalConstants::ClientVersion) continue;
            matched = true;
            currentVersionVo = version;
            if (version.forceUpdate == "true") {
                // Recorded as a failed fetch is: the start-up ends here, and this is why.
                csFailReason = "version " + GlobalConstants::ClientVersion + " must be updated from the store";
                ShowUpdateUI(version.updateUrl);
                return true;
            }
            SetAssetUrl(version.assetServer);
            SetLobbyUrl(version.server);
            SetNoticeUrl(version.server);
            GlobalConstants::ServerID = version.server;
            // ServerName keeps its former value when no lobby has this id.
            for (const LobbyServer& lobby : lobbyServers)
                if (lobby.id == version.server) GlobalConstants::ServerName = lobby.serverName;
        }
        // Judged for each entry of this package on its own: one that does not list the client
        // version stops the start-up, even if another entry does. The page is taken from its first
        // version, and with no versions the dialog has no button.
        if (!matched) {
            csFailReason = "version " + GlobalConstants::ClientVersion + " is not served; it must be updated from the store";
            ShowUpdateUI(app.versions.empty() ? std::string() : app.versions.front().updateUrl);
            return true;
        }
    }
    // Raised once, for the entry that won: raised for each matching entry it would start the
    // on-demand list once for each, and a store update found later would follow a list begun.
    if (currentVersionVo) {
        // Copied out so that the handlers' argument stays whole even if currentVersionVo is reset
        // while they run.
        const std::string fileListVersion = currentVersionVo->fileListVersion;
        EventHelper::Instance.Do([&] { OnClientConfigComplete(fileListVersion); });
    }
    return false;
}

void GameUpdateManager::ShowUpdateUI(const std::string& url) {
    const std::string title = UpdateText("notice_update_available_title");
    const std::string desc = UpdateText("notice_update_available_desc");
    if (url.empty()) {
        // Nowhere to send the player, but they must still learn why the game goes no further.
        UpdateServices::Dialog(title, desc, "", nullptr);
        return;
    }
    GlobalConstants::GameStoreUrl = url;
    UpdateServices::Dialog(title, desc, UpdateText("mail_main_panel_btn_003"), [url] { OpenStorePage(url); });
}

// The address comes from the fetched document, so its scheme is checked before the platform is
// asked to open it. Returns false when it was refused.
bool GameUpdateManager::OpenStorePage(const std::string& url) {
    // Without "://" find gives npos, and min turns that into the whole string. A bare "https"
    // would then pass as a scheme, which is why the test below looks for the separator again.
    std::string scheme = url.substr(0, std::min(url.find("://"), url.size()));
    // Schemes are case-insensitive, so "HTTPS" passes too. The unsigned char parameter matters:
    // tolower is undefined for negative char values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (url.find("://") == std::string::npos || (scheme != "https" && scheme != StoreScheme)) {
        engine::EngineLog::Warning("the update page " + url + " is neither https nor the store's; it is not opened");
        return false;
    }
    engine::Application::OpenURL(url);
    return true;
}

// The content version this client's entry names, when it differs from the device's.
std::optional<std::int32_t> GameUpdateManager::NewVersion(const std::string VersionVo::*field, std::int32_t current) {
    if (!currentVersionVo) return std::nullopt;
    // A field that can't be parsed counts as 0. The test is for difference, not for order: with
    // the device at 12, a target of 15 is returned, and so is 9, while 12 gives nothing.
    const std::int32_t target = ParseVersionNumber((*currentVersionVo).*field).value_or(0);
    if (target == current) return std::nullopt;
    return target;
}

// Runs one hot update in its start-up state; when it is done the new version is stored before
// `next`, so an interruption later repeats only what follows.
void GameUpdateManager::RunHotUpdate(HotUpdateProcedure& updater, bool isRes, InitializeState state,
                                     std::int32_t target, std::int32_t& version, std::function<void()> next) {
    StartUpState::Set(state);
    // The callback may run long after this method returns, so target and next are copied.
    // `version` is held by reference and must outlive the update; callers pass the globals, not
    // locals.
    updater.StartUpdate(
        [isRes, target, &version, next] {
            ReportUpdateStep(20);
            // Only new archives make the loaded manifest and assets stale; a table update leaves
            // them alone.
            if (isRes) {
                ResourcesManager::instance().ReloadManifest();
                AssetManager::Instance().StrategyRelease(true);
            }
            // Has to precede SaveGameVersionConfig, which reads the global that `version` refers
            // to; the other way round the old number would be stored.
            version = target;
            GlobalConstants::isReload = true;
            SaveGameVersionConfig();
            next();
        },
        isRes);
}

// With the content's version unchanged no update runs: an installed file that is gone or was set
// aside as damaged would then be missed for good. A repair pass fetches it again, said once.
bool GameUpdateManager::RunRepair(HotUpdateProcedure& updater, bool isRes, InitializeState state, std::int32_t& version,
                                  std::function<void()> next) {
    // On false nothing was started and the caller must go on by itself; on true `next` is called
    // when the repair is done. A caller that did both would run the following step twice.
    const std::vector<std::string> gone = updater.FilesToRepair();
    if (gone.empty()) return false;
    engine::EngineLog::Warning(engine::Format("{0} installed {1} missing or set aside as damaged (first {2}): fetching "
                                              "{3} again",
                                              gone.size(), isRes ? "archives are" : "tables are", gone.front(),
                                              gone.size() == 1 ? "it" : "them"));
    // The current version serves as the target as well, so a finished repair stores the number it
    // already had.
    RunHotUpdate(updater, isRes, state, version, version, std::move(next));
    return true;
}

// The count tells a first call from a repeated one, and here only ResetRun sets it back. From the
// second call on, archives are neither repaired nor downloaded; with the version unchanged the
// tables follow directly.
void GameUpdateManager::CheckResUpdate() {
    ++checkResUpdateCount;
    const auto target = NewVersion(&VersionVo::assetVersion, GlobalConstants::AssetVersion);
    if (!target) {
        if (checkResUpdateCount < 2 && RunRepair(ResourcesUpdateManager::Instance(), true, InitializeState::StartUpdateRes,
                                                 GlobalConstants::AssetVersion, &CheckExcelDataUpdate))
            return;
        return CheckExcelDataUpdate();
    }
    // The archives were already dealt with once and the version still differs, so the player gets
    // a dialog that quits the game instead of another download.
    if (checkResUpdateCount >= 2) return ResUpdateCompleteTip();
    RunHotUpdate(ResourcesUpdateManager::Instance(), true, InitializeState::StartUpdateRes, *target,
                 GlobalConstants::AssetVersion, &CheckExcelDataUpdate);
}

void GameUpdateManager::ResUpdateCompleteTip() {
    UpdateServices::Dialog(UpdateText("system_download_file_panel_title_002"), UpdateText("system_download_filee_panel_desc_002"),
                           UpdateText("system_download_filee_panel_btn"), [] { engine::Application::Quit(); });
}

// Reached once the archives are settled, whether or not they needed an update. Unlike the archive
// step it keeps no count, so a repair is considered at every call with an unchanged version.
void GameUpdateManager::CheckExcelDataUpdate() {
    const auto target = NewVersion(&VersionVo::excelDataVersion, GlobalConstants::ExcelDataVersion);
    if (!target) {
        if (RunRepair(ExcelDataUpdateManager::Instance(), false, InitializeState::StartUpdateExcelData,
                      GlobalConstants::ExcelDataVersion, &CheckUpdateComplete))
            return;
        return CheckUpdateComplete();
    }
    RunHotUpdate(ExcelDataUpdateManager::Instance(), false, InitializeState::StartUpdateExcelData, *target,
                 GlobalConstants::ExcelDataVersion, &CheckUpdateComplete);
}

void GameUpdateManager::CheckUpdateComplete() {
    StartUpState::Set(InitializeState::UpdateComplete);
    // The archives are final now: the windows' first openings should not wait for storage.
    ResourcesManager::instance().ReadAheadArchives();
    UpdateServices::StartShowGameNotice();
}

// Removes the device's record, file lists, tables, manifest and archive folders. The version
// globals are not touched, so a caller that goes on must already have set them to the packaged
// numbers.
void GameUpdateManager::RemovePersistentAssets() {
    const CPathManager& paths = CPathManager::Instance();
    const std::string& outer = paths.outerRootDir;
    CFileSytem::DeleteFile(persistentFolder() + "/" + GameVersionTxt);
    CFileSytem::DeleteFile(outer + "/" + paths.addFileList);
    CFileSytem::DeleteFile(paths.updateConfigFileList);
    CFileSytem::DeleteDirectory(outer + "/" + paths.configSaveDir);
    CFileSytem::DeleteFile(paths.updateInnerFileList);
    CFileSytem::DeleteFile(paths.outerResourcesPath + "/" + paths.assetbundlesManifest);
    const std::filesystem::path archives = paths.outerResourcesPath + "/assets";
    std::error_code ec;
    if (std::filesystem::is_directory(archives, ec)) {
        // The folders are collected before any is deleted, because changing a directory during
        // iteration leaves it unspecified what the iterator still sees. Loose files and folders
        // with "tavoskassets_other" in their path stay.
        std::vector<std::string> doomed;
        for (const auto& entry : std::filesystem::directory_iterator(archives, ec))
            if (entry.is_directory(ec) && entry.path().string().find("tavoskassets_other") == std::string::npos)
                doomed.push_back(entry.path().string());
        for (const auto& folder : doomed) CFileSytem::DeleteDirectory(folder);
    }
    // The manifest file was deleted above, so the one in memory may describe archives that are
    // gone.
    ResourcesManager::instance().ReloadManifest();
}

void GameUpdateManager::SetAssetUrl(const std::string& id) {
    // The starting value is the online address even when the test field is written: an unknown id
    // then puts the online address into AssetTestUrl.
    const std::string url = pick(assetServers, id, &AssetServer::url, GlobalConstants::AssetOnlineUrl);
    (online() ? GlobalConstants::AssetOnlineUrl : GlobalConstants::AssetTestUrl) = url;
}

void GameUpdateManager::SetLobbyUrl(const std::string& id) {
    const std::string url =
        pick(lobbyServers, id, &LobbyServer::serverUrl, GlobalConstants::GameLobbyCheckLoginOnline);
    (online() ? GlobalConstants::GameLobbyCheckLoginOnline : GlobalConstants::GameLobbyCheckLogin) = url;
}

void GameUpdateManager::SetNoticeUrl(const std::string& id) {
    const std::string url = pick(lobbyServers, id, &LobbyServer::noticeUrl, GlobalConstants::NoticeUrlOnline);
    (online() ? GlobalConstants::NoticeUrlOnline : GlobalConstants::NoticeUrl) = url;
}

// Empties the document's lists only; currentVersionVo is reset separately, by CheckVersionUpdate
// and ResetRun.
void GameUpdateManager::ClearData() {
    appList.clear();
    lobbyServers.clear();
    assetServers.clear();
}

void GameUpdateManager::ResetRun() {
    // Raised before the abort, so that an answer delivered during Abort already counts as
    // belonging to an old run.
    ++fetchRun;
    if (fetchInFlight) fetchInFlight->Abort();
    fetchInFlight.reset();
    ClearData();
    currentVersionVo.reset();
    xmlConnectErrorTimes = 0;
    csFailReason.clear();
    checkResUpdateCount = 0;
    desFile.clear();
    // Listeners are dropped too and must subscribe again before the next run.
    OnClientConfigComplete.Clear();
    ResourcesUpdateManager::Instance().ResetRun();
    ExcelDataUpdateManager::Instance().ResetRun();
}
