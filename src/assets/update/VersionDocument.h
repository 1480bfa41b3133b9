#pragma once
// The two version records: "Version.txt", the content versions on the device (compact JSON), and
// the client-settings document the server side publishes (XML, root `setting`).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VersionData {
    std::string GameVersion;
    std::int32_t AssetVersion = 1;
    std::int32_t ExcelDataVersion = 1;
    std::int32_t FileListVersion = 1;

    // One line, keys in field order.
    std::string ToJson() const;
    // Nothing when the text is not a JSON object; a missing or mistyped key keeps its default.
    static std::optional<VersionData> FromJson(std::string_view text);
};

struct VersionVo {
    std::string vesionId;
    std::string forceUpdate;
    std::string updateUrl;
    std::string server;
    std::string assetServer;
    std::string assetVersion;
    std::string excelDataVersion;
    std::string fileListVersion;
};

struct AppVo {
    std::string id;
    std::string packageName;
    std::vector<VersionVo> versions;
};

struct LobbyServer {
    std::string id;
    std::string serverName;
    std::string serverUrl;
    std::string requestClientVersion;
    std::string noticeUrl;
};

struct AssetServer {
    std::string id;
    std::string serverName;
    std::string url;
    std::string requestClientVersion;
};

struct ClientSettingDocument {
    std::vector<AppVo> apps;
    std::vector<LobbyServer> lobbyServers;
    std::vector<AssetServer> assetServers;

    // The largest document taken: its fetch stops past it, and Parse refuses a longer text.
    static constexpr std::size_t MaxBytes = 1u << 20;

    // Nothing, with the reason, when the text is not a document of this form: not well-formed XML,
    // no `setting` root, a child of it that is not an element, or a required attribute missing.
    // Every app entry is kept as written, whatever its versions hold.
    static std::optional<ClientSettingDocument> Parse(std::string_view text, std::string& error);
    // Why the entries of this package and client version can't be compared (a content version that
    // is not a 32-bit decimal integer); empty when they can, or when there are none.
    std::string OwnEntryError(std::string_view packageName, std::string_view clientVersion) const;
};

// A 32-bit decimal integer with an optional minus sign and nothing else.
std::optional<std::int32_t> ParseVersionNumber(std::string_view text);

// Declared alongside the records; the client neither reads nor writes it.
struct AssetVersionData {
    std::string FilePath;
    std::int64_t FileSize = 0;
    std::string FileMD5;
};
struct VersionManifest {
    std::vector<AssetVersionData> FilesData;
};
