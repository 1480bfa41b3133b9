/*
 * Tracks which assets live on the download server, which archives each one needs and which of
 * those are already on disk, and fetches the missing ones. A start reads the record of local
 * archives first, then the remote list from the server or from storage, and drops local archives
 * whose MD5 the list has changed. DownLoadFile turns an asset into a request and puts its missing
 * archives at the front of a queue. DownLoadWork, a coroutine, drains that queue one archive at a
 * time, checks each MD5 and reports through finishArchive, which updates the waiting requests, the
 * in-memory record and its XML copy.
 */
#include "assets/remote/RemoteResourcesManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "config/rules/AssetName.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/WebRequest.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Md5Util.h"

namespace fs = std::filesystem;
using engine::EngineLog;

namespace {

// Archive paths come from the server's list and become local paths: plain relative names only.
bool safeArchive(const std::string& name) {
    // An embedded NUL would cut the name short once it is passed to the system as a C string, so
    // the path opened would differ from the one checked here.
    if (!AssetName::IsSafe(name) || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: "a/" has size 2, the second
    // turn starts at 2, finds an empty part and refuses. "a//b" and an empty name are refused by
    // the same test.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == ".") return false;
        start = end + 1;
    }
    return true;
}

// MD5 text is hexadecimal and may come in either letter case, so both sides are lowered before
// they are compared.
bool sameMd5(const std::string& a, const std::string& b) {
    return AssetBundleLoadUtility::ToLower(a) == AssetBundleLoadUtility::ToLower(b);
}

// An empty result stands for a missing, oversized or unreadable file alike; callers treat it as
// having no list.
std::string readText(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return {};
    // When the size cannot be read, file_size returns the largest possible value, so that failure
    // also ends in this branch.
    if (fs::file_size(path, error) > RemoteResourcesManager::MaxListBytes) {
        EngineLog::Error(path + " is larger than a list can be; it is not read");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in.bad() ? std::string() : text.str();
}

// Written beside the target and renamed over it, so a cut write never leaves half a list.
bool writeText(const std::string& path, const std::string& text) {
    std::error_code error;
    // A failure here is not tested by itself: the stream below then cannot open, and the flush
    // reports it.
    fs::create_directories(fs::path(path).parent_path(), error);
    const std::string part = path + ".part";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename a file that is still open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Writes are buffered, so a full disk may only show when the buffer is flushed.
        if (!out.flush()) {
            EngineLog::Error("write string file error1 " + path);
            return false;
        }
    }
    fs::rename(part, path, error);
    if (error) EngineLog::Error("write string file error1 " + path + " " + error.message());
    return !error;
}

// The lists are written by the asset build without a declaration: the first node is the root, so
// declarations, comments and processing instructions are kept as nodes to be seen as such.
constexpr unsigned kListParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

bool parseList(pugi::xml_document& doc, const std::string& text, const char* what) {
    if (text.size() > RemoteResourcesManager::MaxListBytes) {
        EngineLog::Error(std::string(what) + " is larger than a list can be; it is not read");
        return false;
    }
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kListParse, pugi::encoding_utf8);
    if (!result) {
        EngineLog::Error(std::string(what) + " is not well-formed XML: " + result.description());
        // The parser keeps what it had read up to the error; the reset stops a caller from taking
        // that half tree for a list.
        doc.reset();
        return false;
    }
    return true;
}

// The archive queue's stand-in until the shared download queue takes the transfers over: one
// fetch to a file beside the target, renamed into place once the whole body is in.
class FileFetch : public RemoteDownload {
public:
    // The transfer starts in the constructor, so an object of this class is already downloading
    // when the caller first asks for its state.
    FileFetch(const std::string& url, std::string saveFile) : saveFile_(std::move(saveFile)) {
        request_ = engine::WebRequest::Get(url);
        // The configured value is scaled by 1000 and cut to a whole number, so 2.5 is passed on as
        // 2500.
        request_->SetConnectTimeout(static_cast<int>(GlobalConstants::GetHttpConnectionTimeOut() * 1000.0f));
        // The body has no overall limit, but one that stops moving ends.
        request_->SetInactivityTimeout(static_cast<int>(GlobalConstants::GetHttpTimeOut() * 1000.0f));
        // The callback holds its own share of the state and a copy of the path instead of this, so
        // it stays valid if the FileFetch is destroyed before the transfer ends.
        auto state = state_;
        const std::string path = saveFile_;
        request_->Send([state, path](engine::WebRequest& r) { *state = Finish(r, path); });
    }
    DownloadState State() const override { return *state_; }
    void Wait() const override { request_->Wait(); }

private:
    // Succeed means only that the body arrived and was stored under its final name. Whether the
    // content is right is decided later, when DownLoadWork compares the MD5.
    static DownloadState Finish(engine::WebRequest& r, const std::string& path) {
        if (r.result() != engine::WebResult::Success) {
            EngineLog::Error("download " + r.url() + " failed: " + r.error());
            return DownloadState::Fail;
        }
        std::error_code error;
        fs::create_directories(fs::path(path).parent_path(), error);
        // The body goes to a side name first, so a write that fails halfway never leaves a partial
        // file under the archive's own name.
        const std::string part = path + ".download";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(r.body().data(), static_cast<std::streamsize>(r.body().size()));
            if (!out.flush()) {
                EngineLog::Error("download " + r.url() + ": cannot write " + part);
                fs::remove(part, error);
                return DownloadState::Fail;
            }
        }
        fs::rename(part, path, error);
        if (error) {
            EngineLog::Error("download " + r.url() + ": " + error.message());
            return DownloadState::Fail;
        }
        return DownloadState::Succeed;
    }

    std::string saveFile_;
    std::shared_ptr<engine::WebRequest> request_;
    std::shared_ptr<DownloadState> state_ = std::make_shared<DownloadState>(DownloadState::Downloading);
};

// The one instance lives in a function-local static, built at first use, which Instance and
// ResetRun share.
std::unique_ptr<RemoteResourcesManager>& Slot() {
    static std::unique_ptr<RemoteResourcesManager> slot;
    return slot;
}

}  // namespace

RemoteResourcesManager::RemoteResourcesManager() = default;
RemoteResourcesManager::~RemoteResourcesManager() = default;

// Creates the manager on the first call and again on the first call after ResetRun. No lock is
// taken here, so callers must not race on that creation.
RemoteResourcesManager& RemoteResourcesManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new RemoteResourcesManager());
    return *slot;
}

// References obtained earlier from Instance() dangle after this call; fetch the instance again
// rather than keeping one across a reset. The event is cleared separately because destroying the
// manager does not empty it.
void RemoteResourcesManager::ResetRun() {
    Slot().reset();
    OnClientStartDownLoad.Clear();
}

// Must run before InitFileList or ReadLocalFileList, since the stored and packed lists are located
// through these roots.
void RemoteResourcesManager::SetPaths(std::string outer, std::string outerResources, std::string innerResources) {
    outerRoot = std::move(outer);
    outerResourcesPath = std::move(outerResources);
    innerResourcesPath = std::move(innerResources);
}

// ---- the list ----

void RemoteResourcesManager::InitFileList(const std::string& downloadServerAddr, const std::string& onLineVersion) {
    // The local record has to be loaded before any remote list is read: ReadFileListAdd compares
    // the MD5s of both, and with an empty record every archive would count as missing.
    LoadLocalFileList();
    _downLoadServerAddr = downloadServerAddr;
    _OnLineFileListVersion = onLineVersion;
    // The format puts no slash between address and path, so the server address must already end
    // with one.
    fileListRequest = engine::WebRequest::Get(engine::Format("{0}assets/{1}", _downLoadServerAddr, addFileList));
    // Asks caches on the way to check with the server first, so that an outdated list is not
    // served in place of a new one.
    fileListRequest->SetRequestHeader("Cache-Control", "no-cache");
    fileListRequest->SetTimeout(static_cast<int>(GlobalConstants::GetHttpTimeOut() * 1000.0f));
    fileListRequest->SetConnectTimeout(static_cast<int>(GlobalConstants::GetHttpConnectionTimeOut() * 1000.0f));
    // The body is kept only up to the size a list can have; a larger one is no list.
    auto body = std::make_shared<ListBody>();
    // The body is held by shared pointer in both callbacks, so it lives until the completion
    // callback has read it.
    fileListRequest->SetOnData([body](std::string_view block) {
        if (body->tooLarge) return;
        if (body->text.size() + block.size() > MaxListBytes) {
            // The flag makes later blocks fall through at the top. Swapping with an empty string
            // releases the memory at once, where clear() may keep the capacity.
            body->tooLarge = true;
            std::string().swap(body->text);
            return;
        }
        body->text.append(block);
    });
    fileListRequest->Send([this, body](engine::WebRequest& r) { FileListCallBack(r, *body); });
}

// Chooses the source of the list. A 200 with a body of acceptable size is used and stored; an
// abort reads nothing; other outcomes, such as a 404, an empty 200 or a lost connection, fall back
// to the stored list. All paths end in startList, so listeners are told even when no list could be
// read.
void RemoteResourcesManager::FileListCallBack(engine::WebRequest& request, const ListBody& body) {
    std::string text;
    const long status = request.responseCode();
    const engine::WebResult result = request.result();
    if (body.tooLarge) EngineLog::Error(request.url() + " is larger than a list can be; the stored list is read");
    if (result == engine::WebResult::Aborted) {
        // nothing is read
    } else if (result == engine::WebResult::Success && status == 200 && !body.text.empty() && !body.tooLarge) {
        text = body.text;
        // The stored copy is what ReadStoredList finds at a later start without a connection. If
        // storing fails, this run still goes on with the text in memory.
        writeText(outerRoot + "/" + addFileList, text);
        int version = 0;
        const auto& v = _OnLineFileListVersion;
        // The whole string must be a number: "137" is taken, while "137b" stops the parser at the
        // b, leaves end short of the string's end and keeps the stored version.
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), version);
        if (!v.empty() && error == std::errc() && end == v.data() + v.size()) {
            GlobalConstants::FileListVersion = version;
            if (SaveGameVersionConfig) EventHelper::Instance.Do(SaveGameVersionConfig);
        } else {
            EngineLog::Warning("file list version \"" + v + "\" is not a number; the stored one stays");
        }
        EngineLog::Log("Read FileList from cdn");
    } else if (result == engine::WebResult::Success || result == engine::WebResult::ProtocolError) {
        // An empty 200 is no list: taking it would forget every remote asset.
        text = ReadStoredList();
        EngineLog::Log("Read FileList from local because net " + std::to_string(status));
    } else {
        EngineLog::Log("FileListCallBack--------------timeout");
        text = ReadStoredList();
        EngineLog::Log(std::string("Read FileList from local because net ") +
                       (request.timedOut() ? "TimedOut" : "ConnectionError"));
    }
    ReadFileListAdd(text);
    startList();
}

// The offline counterpart of InitFileList: no request is sent, so the maps are filled and the
// start event has fired by the time it returns.
void RemoteResourcesManager::ReadLocalFileList(const std::string& downloadServerAddr) {
    LoadLocalFileList();
    _downLoadServerAddr = downloadServerAddr;
    ReadFileListAdd(ReadStoredList());
    startList();
}

void RemoteResourcesManager::startList() {
    // Cleared before the event, so that a listener which starts DownLoadWork from it does not find
    // the loop already told to stop.
    exit = false;
    OnClientStartDownLoad.Invoke();
}

std::string RemoteResourcesManager::ReadStoredList() const {
    const std::string outer = outerRoot + "/" + addFileList;
    std::error_code error;
    // Existence alone decides: the list packed with the application is read only when no
    // downloaded one is there. An outer file that turns out unreadable yields an empty text, not
    // the packed list.
    if (fs::exists(outer, error)) return readText(outer);
    return readText(innerResourcesPath + "/assets/" + addFileList);
}

// Registers one asset completely or not at all: every check comes before the first map is written,
// and one unacceptable archive name rejects the whole entry. The name maps stay one-to-one because
// a repeat on either side is refused. The return value tells the caller whether the entry's
// archives may be queued.
bool RemoteResourcesManager::addEntry(const std::string& relativeFile, const std::string& remoteFile,
                                      std::vector<std::string> abs, bool hd) {
    if (relativeFile.empty() || remoteFile.empty()) return false;
    for (const auto& ab : abs)
        if (!safeArchive(ab)) {
            EngineLog::Error("files_other.xml: archive \"" + ab + "\" of " + relativeFile + " is no plain relative path; the entry is skipped");
            return false;
        }
    // A repeated name keeps its first entry: the list breaks its own rule, and the first is as good a choice as any.
    if (_relativeFileToRemoteFile.count(relativeFile) || _remoteFileToRelativeFile.count(remoteFile)) {
        EngineLog::Warning("files_other.xml lists " + relativeFile + " (" + remoteFile + ") twice; the first entry holds");
        return false;
    }
    _relativeFileToRemoteFile[relativeFile] = remoteFile;
    _remoteFileToRelativeFile[remoteFile] = relativeFile;
    // This set is all that separates HD from ADD assets later; IsHDResource and IsAddResource both
    // look here.
    if (hd) _hdResRemoteFile.insert(remoteFile);
    _remoteFileToDepABs[remoteFile] = std::move(abs);
    return true;
}

// Adds to the maps already present and does not clear them, so earlier entries win over repeated
// ones. The sections of the list may come in any order, because the missing archives are worked
// out only after all of them have been read.
void RemoteResourcesManager::ReadFileListAdd(const std::string& text) {
    if (text.empty()) return;
    pugi::xml_document doc;
    if (!parseList(doc, text, addFileList)) return;
    const pugi::xml_node root = doc.first_child();
    if (!root) return;
    if (root.type() != pugi::node_element) {
        EngineLog::Warning("files_other.xml does not start with its root element; it names no remote asset");
        return;
    }
    auto abList = [](const pugi::xml_node& entry) {
        std::vector<std::string> abs;
        // A child without an "ab" attribute yields an empty name, which addEntry refuses together
        // with its whole entry.
        for (const pugi::xml_node& dep : entry.children())
            if (dep.type() == pugi::node_element) abs.emplace_back(dep.attribute("ab").value());
        return abs;
    };
    struct Blob {
        int order;
        std::vector<std::string> files;
    };
    std::vector<Blob> groups;
    bool rewrite = false;
    for (const pugi::xml_node& part : root.children()) {
        if (part.type() != pugi::node_element) continue;
        const std::string name = part.name();
        if (name == "HD") {
            // HD entries are registered but their archives join no group, so this section by
            // itself starts no background download; they are fetched when DownLoadFile asks for
            // them.
            for (const pugi::xml_node& entry : part.children())
                if (entry.type() == pugi::node_element)
                    addEntry(entry.attribute("relativeFile").value(), entry.attribute("remoteFile").value(), abList(entry), true);
        } else if (name == "ADD") {
            for (const pugi::xml_node& group : part.children()) {
                if (group.type() != pugi::node_element) continue;
                const std::string groupName = group.name();
                // Order 10 sorts behind every digit from 0 to 9, which places a group without a
                // digit last.
                Blob blob{10, {}};
                // Only the second character of the group name counts: "G3" gets order 3, and "G12"
                // gets order 1.
                if (groupName.size() >= 2 && groupName[1] >= '0' && groupName[1] <= '9')
                    blob.order = groupName[1] - '0';
                else
                    EngineLog::Warning("files_other.xml: group " + groupName + " has no order digit; it comes last");
                for (const pugi::xml_node& entry : group.children()) {
                    if (entry.type() != pugi::node_element) continue;
                    auto abs = abList(entry);
                    // The archive list is passed as a copy, since it is still needed for the
                    // group. A refused entry contributes no archives.
                    if (addEntry(entry.attribute("relativeFile").value(), entry.attribute("remoteFile").value(), abs, false))
                        blob.files.insert(blob.files.end(), abs.begin(), abs.end());
                }
                // Inserting before the first larger order keeps the groups sorted and equal ones
                // in list order: 2, 1, 2 becomes 1, 2, 2 with the later 2 behind the earlier.
                const auto at = std::find_if(groups.begin(), groups.end(), [&](const Blob& b) { return b.order > blob.order; });
                groups.insert(at, std::move(blob));
            }
        } else if (name == "fileToMd5") {
            for (const pugi::xml_node& row : part.children()) {
                if (row.type() != pugi::node_element) continue;
                const std::string file = row.attribute("file").value();
                const std::string md5 = row.attribute("md5").value();
                if (file.empty() || !safeArchive(file)) continue;
                if (!CsUtil::Util::Md5Util::IsMd5Text(md5)) {
                    EngineLog::Error("files_other.xml gives " + file + " the MD5 \"" + md5 +
                                     "\", which is no MD5; the archive is not fetched");
                    continue;
                }
                // Only the first row for an archive counts; a repeated row is skipped before it
                // can cause a local file to be deleted.
                if (!_remoteABFileToMd5.try_emplace(file, md5).second) continue;
                // A different MD5 means the server has another version of the archive. The local
                // copy is removed, so the archive counts as missing and can be fetched again.
                if (const std::string* local = _localRemoteABFileToMd5.Find(file); local && !sameMd5(*local, md5)) {
                    DeleteLocalABFile(file);
                    // The record is saved once at the end instead of after every changed row.
                    rewrite = true;
                }
            }
        }
    }
    // This runs after all sections because fileToMd5 may have just dropped local archives that an
    // earlier ADD section names. An archive shared by several entries can be queued more than
    // once; DownLoadWork skips it once it is recorded.
    for (const Blob& group : groups)
        for (const std::string& ab : group.files)
            if (!_localRemoteABFileToMd5.ContainsKey(ab)) _filesNeedDownLoad.push_back(ab);
    if (rewrite) FlushLocalFileList();
}

// Forgets the list and the in-memory local record, which both start methods load again. Queues and
// open requests are left alone, so a running DownLoadWork may find the MD5 row of its archive gone
// and has a branch for that.
void RemoteResourcesManager::ClearData() {
    _relativeFileToRemoteFile.clear();
    _remoteFileToRelativeFile.clear();
    _remoteFileToDepABs.clear();
    _remoteABFileToMd5.clear();
    _localRemoteABFileToMd5.Clear();
    _hdResRemoteFile.clear();
}

// ---- the local record ----

void RemoteResourcesManager::LoadLocalFileList() {
    const std::string text = readText(localFileList());
    if (text.empty()) return;
    auto doc = std::make_unique<pugi::xml_document>();
    // A record cut short while it was saved is dropped: its archives count as missing and come again.
    if (!parseList(*doc, text, localFileListName)) return;
    const pugi::xml_node root = doc->first_child();
    // The node taken above stays valid, because moving the unique_ptr changes the owner and not
    // the address of the document.
    _localFilelist_xml = std::move(doc);
    if (!root) return;
    bool repeat = false;
    for (const pugi::xml_node& file : root.children()) {
        if (file.type() != pugi::node_element) continue;
        const std::string name = file.attribute("filename").value();
        if (name.empty() || !safeArchive(name)) continue;
        // The first row for a name is kept. A repeat makes the record be rewritten from the map,
        // which holds each name once.
        if (!_localRemoteABFileToMd5.TryAdd(name, file.attribute("md5").value())) repeat = true;
    }
    if (repeat) FlushLocalFileList();
}

// Changes one row in the document kept in memory and saves the whole record, so the file on disk
// follows each finished archive and an interrupted run keeps what it had completed.
void RemoteResourcesManager::UpdateLocalFileList(const std::string& archive, const std::string& md5) {
    // There is no usable document when the record was missing, malformed or empty; a new one with
    // its root is made then.
    if (!_localFilelist_xml || !_localFilelist_xml->first_child()) {
        _localFilelist_xml = std::make_unique<pugi::xml_document>();
        _localFilelist_xml->append_child("Files");
    }
    pugi::xml_node root = _localFilelist_xml->first_child();
    pugi::xml_node found = root.find_child_by_attribute("filename", archive.c_str());
    if (found) {
        found.attribute("md5").set_value(md5.c_str());
    } else {
        pugi::xml_node file = root.append_child("file");
        file.append_attribute("filename").set_value(archive.c_str());
        file.append_attribute("md5").set_value(md5.c_str());
    }
    saveRecord();
}

// Rebuilds the document from the map, which drops rows for deleted archives, repeated names and
// names refused while loading.
void RemoteResourcesManager::FlushLocalFileList() {
    _localFilelist_xml = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = _localFilelist_xml->append_child("Files");
    for (const auto& [archive, md5] : _localRemoteABFileToMd5) {
        pugi::xml_node file = root.append_child("file");
        file.append_attribute("filename").set_value(archive.c_str());
        file.append_attribute("md5").set_value(md5.c_str());
    }
    saveRecord();
}

void RemoteResourcesManager::saveRecord() {
    std::ostringstream text;
    // No declaration may be written: the parse flags keep declarations as nodes, so
    // LoadLocalFileList would take it for the root and find no archives below it. The document
    // must exist before this call.
    _localFilelist_xml->save(text, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    writeText(localFileList(), text.str());
}

// Takes the archive out of the map and off the disk but leaves the saved record as it is;
// ReadFileListAdd writes that afterwards, once for all its deletions.
void RemoteResourcesManager::DeleteLocalABFile(const std::string& abFile) {
    _localRemoteABFileToMd5.Remove(abFile);
    std::error_code error;
    const std::string path = getSaveFile(abFile);
    if (fs::exists(path, error)) fs::remove(path, error);
    if (error) EngineLog::Error(error.message());
}

// ---- queries ----

std::optional<std::string> RemoteResourcesManager::AssetNameToRemoteFile(const std::string& assetName) const {
    const auto it = _relativeFileToRemoteFile.find(assetName);
    if (it == _relativeFileToRemoteFile.end()) return std::nullopt;
    return it->second;
}

// An unknown remote file is not local. A known one that depends on no archives is, because all_of
// holds for an empty range.
bool RemoteResourcesManager::IsInLocal(const std::string& remoteFile) const {
    const auto it = _remoteFileToDepABs.find(remoteFile);
    if (it == _remoteFileToDepABs.end()) return false;
    return std::all_of(it->second.begin(), it->second.end(),
                       [&](const std::string& ab) { return _localRemoteABFileToMd5.ContainsKey(ab); });
}

// False has two meanings: the asset is not in the remote list at all, or all its archives are
// already here.
bool RemoteResourcesManager::NeedDownLoad(const std::string& relativeAssetName) const {
    const auto remote = AssetNameToRemoteFile(relativeAssetName);
    return remote && !IsInLocal(*remote);
}

bool RemoteResourcesManager::SingleRemoteAbFileIsInLocal(const std::string& archive) const {
    return _localRemoteABFileToMd5.ContainsKey(archive);
}

std::optional<std::string> RemoteResourcesManager::AssetFileToRemoteFileAB(const std::string& assetFile) const {
    auto remote = AssetNameToRemoteFile(assetFile);
    if (!remote) return std::nullopt;
    // Only the last extension is replaced: "ui/a.b.png" becomes "ui/a.b.pkz". A name without a dot
    // is returned unchanged, with no extension added.
    const auto dot = remote->find_last_of('.');
    if (dot == std::string::npos) return remote;
    return engine::Format("{0}.pkz", remote->substr(0, dot));
}

// Gives the remote name without its last extension, so "ui/a.png" becomes "ui/a".
std::optional<std::string> RemoteResourcesManager::AssetFileToRemoteRelativeFile(const std::string& assetFile) const {
    auto remote = AssetNameToRemoteFile(assetFile);
    if (!remote) return std::nullopt;
    const auto dot = remote->find_last_of('.');
    return dot == std::string::npos ? *remote : remote->substr(0, dot);
}

bool RemoteResourcesManager::IsHDResource(const std::string& relativeFile) const {
    const auto remote = AssetNameToRemoteFile(relativeFile);
    return remote && _hdResRemoteFile.count(*remote) != 0;
}

// Not the plain opposite of IsHDResource: for an asset missing from the remote list both return
// false.
bool RemoteResourcesManager::IsAddResource(const std::string& relativeFile) const {
    const auto remote = AssetNameToRemoteFile(relativeFile);
    return remote && _hdResRemoteFile.count(*remote) == 0;
}

// ---- requests ----

RemoteResourcesManager::DownLoadRequestPtr RemoteResourcesManager::DownLoadFile(const std::string& relativeFile,
                                                                                const std::string& assetName,
                                                                                engine::AssetKind assetType,
                                                                                AssetLoadedEvents msg) {
    const auto remote = _relativeFileToRemoteFile.find(assetName);
    if (remote == _relativeFileToRemoteFile.end()) return nullptr;
    const auto abs = _remoteFileToDepABs.find(remote->second);
    if (abs == _remoteFileToDepABs.end()) return nullptr;
    // One remote file has at most one open request. A second caller shares the first one's object,
    // including the relative file, type and message set by the first.
    if (const auto open = _downloadRequest.find(remote->second); open != _downloadRequest.end()) return open->second;
    auto request = std::make_shared<DownLoadRequest>();
    request->m_relativeFile = relativeFile;
    request->m_remoteFile = remote->second;
    request->m_assetName = assetName;
    request->m_assetType = assetType;
    request->m_msg = msg;
    for (const std::string& ab : abs->second) {
        if (_localRemoteABFileToMd5.ContainsKey(ab)) continue;
        request->m_fileToDownLoad.insert(ab);
        // Requested archives go ahead of what is already queued. Since each is pushed to the
        // front, the archives a and b of one request are fetched as b, then a.
        _filesToDownLoad.push_front(ab);
        // The reverse index lets finishArchive reach every request that waits for this archive.
        _abFileToRequset[ab].push_back(request);
    }
    _downloadRequest[remote->second] = request;
    return request;
}

RemoteResourcesManager::DownLoadRequestPtr RemoteResourcesManager::DownLoadFile(const std::string& relativeFile,
                                                                                const std::string& ext,
                                                                                engine::AssetKind assetType) {
    // The lookup uses the lowered path, while the request keeps relativeFile as the caller wrote
    // it.
    const std::string assetName =
        AssetBundleLoadUtility::RelativeFileToAssetName(AssetBundleLoadUtility::ToLower(relativeFile), ext);
    const auto remote = AssetNameToRemoteFile(assetName);
    // Null tells the caller there is nothing to wait for: the asset is unlisted or complete. This
    // also ensures that a request made here has at least one missing archive whose arrival can
    // finish it.
    if (!remote || IsInLocal(*remote)) return nullptr;
    return DownLoadFile(relativeFile, assetName, assetType, AssetLoadedEvents::none);
}

// ---- the download loop ----

void RemoteResourcesManager::finishArchive(const std::string& archive, bool succeeded) {
    if (const auto waiting = _abFileToRequset.find(archive); waiting != _abFileToRequset.end()) {
        // The waiting list is taken out of the index first, so each request hears of this
        // archive's outcome once.
        auto requests = std::move(waiting->second);
        _abFileToRequset.erase(waiting);
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            DownLoadRequest& request = **it;
            if (succeeded) {
                // A request succeeds only when its set runs empty: with a and b missing, the
                // arrival of a leaves b and the request stays open.
                request.m_fileToDownLoad.erase(archive);
                if (!request.m_fileToDownLoad.empty()) continue;
                request.m_state = DownloadState::Succeed;
            } else {
                // One failed archive fails the request at once. Its name stays in
                // m_fileToDownLoad, so the set cannot run empty and later arrivals cannot turn the
                // request into a success.
                request.m_state = DownloadState::Fail;
            }
            // A request that failed earlier may still be indexed under its other archives while a
            // newer one is open for the same remote file. Comparing the pointers keeps the old one
            // from removing the new one.
            if (const auto open = _downloadRequest.find(request.m_remoteFile);
                open != _downloadRequest.end() && open->second == *it)
                _downloadRequest.erase(open);
        }
    }
    if (!succeeded) return;
    const auto md5 = _remoteABFileToMd5.find(archive);
    const std::string sum = md5 == _remoteABFileToMd5.end() ? std::string() : md5->second;
    _localRemoteABFileToMd5.Remove(archive);
    _localRemoteABFileToMd5.Add(archive, sum);
    UpdateLocalFileList(archive, sum);
}

// Clears the flag from a destructor, so it is reset when the coroutine returns, throws or is
// destroyed while suspended, and DownLoadWork can be started again.
struct RemoteResourcesManager::WorkingFlag {
    RemoteResourcesManager* self;
    ~WorkingFlag() { self->working = false; }
};

engine::Routine RemoteResourcesManager::DownLoadWork() {
    // Two loops would hand one archive to the queue twice and record it twice.
    if (working) co_return;
    working = true;
    WorkingFlag running{this};
    // A starter set beforehand is kept; FileFetch is only the default.
    if (!startDownload)
        startDownload = [](const std::string& url, const std::string& saveFile) -> std::shared_ptr<RemoteDownload> {
            return std::make_shared<FileFetch>(url, saveFile);
        };
    // exit is read between rounds only, so the archives already in _filesToDownLoad are worked off
    // before the loop ends.
    while (!exit) {
        int redownloads = 0;
        while (!_filesToDownLoad.empty()) {
            const std::string archive = _filesToDownLoad.front();
            _filesToDownLoad.pop_front();
            // The same archive may have been queued by several requests; its first arrival already
            // informed all that were waiting.
            if (_localRemoteABFileToMd5.ContainsKey(archive)) continue;
            // What cannot be checked is not fetched: its requests fail at once.
            if (!_remoteABFileToMd5.contains(archive)) {
                EngineLog::Error(archive + " has no MD5 in the file list; it is not fetched");
                finishArchive(archive, false);
                continue;
            }
            const std::string saveFile = getSaveFile(archive);
            currentDownload = startDownload(getUrl(archive), saveFile);
            // The coroutine gives the frame back between polls, so lists, queues and requests can
            // change while it waits.
            while (currentDownload->State() != DownloadState::Succeed && currentDownload->State() != DownloadState::Fail)
                co_await engine::NextFrame{};
            bool succeeded = currentDownload->State() == DownloadState::Succeed;
            currentDownload.reset();
            if (succeeded) {
                // Looked up again after the wait, because the row checked before the download may
                // be gone by now.
                const auto md5 = _remoteABFileToMd5.find(archive);
                std::string sum;
                try {
                    sum = CsUtil::Util::Md5Util::Md5SumFile(saveFile);
                } catch (const std::exception& e) {
                    // A file that cannot be read leaves sum empty, which then takes the mismatch
                    // path below and is fetched again within the retry limit.
                    EngineLog::Error(e.what());
                }
                if (md5 == _remoteABFileToMd5.end()) {
                    // Nothing to check it against (the list lost the row, or was cleared meanwhile):
                    // an archive that cannot be checked never counts as present.
                    EngineLog::Error(archive + " has no MD5 in the file list; it is not kept");
                    DeleteLocalABFile(archive);
                    succeeded = false;
                } else if (!sameMd5(sum, md5->second)) {
                    EngineLog::Warning(engine::Format("{0} MD5 is not match filelist， do download again", saveFile));
                    DeleteLocalABFile(archive);
                    // Only MD5 mismatches are retried; a failed transfer goes straight to
                    // finishArchive. With maxRetryCnt at 2, an archive that keeps arriving wrong
                    // is fetched three times before it fails.
                    if (redownloads < maxRetryCnt) {
                        // Back at the front with no suspension before the next turn, so the same
                        // archive is taken next and the retry count still belongs to it.
                        _filesToDownLoad.push_front(archive);
                        ++redownloads;
                        continue;
                    }
                    EngineLog::Error(engine::Format("{0} MD5 is not match filelist, over max retry times", saveFile));
                    succeeded = false;
                }
            }
            redownloads = 0;
            finishArchive(archive, succeeded);
        }
        // Background archives move over one per frame, and only after the request queue has
        // drained, so a new request waits for one running background download at most.
        if (_autoDownload && !_filesNeedDownLoad.empty()) {
            _filesToDownLoad.push_back(_filesNeedDownLoad.front());
            _filesNeedDownLoad.pop_front();
        }
        // Yields on idle rounds too; without it the loop would spin and never return control to
        // the engine.
        co_await engine::NextFrame{};
    }
}
