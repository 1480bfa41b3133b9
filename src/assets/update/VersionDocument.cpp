/*
 * Converts the device's version record to and from JSON and reads the published client settings
 * from XML. ClientSettingDocument::Parse walks root, sections and entries, filling each record
 * through readAttributes, and the first error drops the whole result. Version numbers in the
 * settings stay text there; OwnEntryError later puts those of one package and client version
 * through ParseVersionNumber. The JSON side is more lenient and falls back to defaults key by key.
 */
#include "assets/update/VersionDocument.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "assets/update/SafeXml.h"
#include "engine/JsonRead.h"

namespace {

// Reads every named attribute into its field; false naming the first one missing.
template <class Record>
bool readAttributes(const pugi::xml_node& node, Record& record,
                    std::initializer_list<std::pair<const char*, std::string Record::*>> fields, std::string& error) {
    // Member pointers let this one loop fill any of the record types. Only presence is checked, so
    // an empty value passes. After a failure the record may be partly filled, and callers discard
    // it.
    for (const auto& [name, field] : fields) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            error = std::string("<") + node.name() + "> lacks the attribute " + name;
            return false;
        }
        record.*field = attribute.value();
    }
    return true;
}

// Comments and blank text never get this far, since the parse flags in SafeXml::Parse leave them
// out of the tree. What is refused here is real text or CDATA between the sections.
bool childElements(const pugi::xml_node& parent, std::string& error) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            error = std::string("<") + parent.name() + "> holds something other than elements";
            return false;
        }
    }
    return true;
}

bool readApp(const pugi::xml_node& node, AppVo& app, std::string& error) {
    // The attribute names are the keys of the published document, "vesionId" below included, and
    // must match its spelling exactly.
    if (!readAttributes(node, app, {{"id", &AppVo::id}, {"packageName", &AppVo::packageName}}, error)) return false;
    for (pugi::xml_node entry : node.children()) {
        // Stray text between versions is skipped, unlike text directly under the root. The
        // element's name is not checked, so any child element counts as a version.
        if (entry.type() != pugi::node_element) continue;
        VersionVo version;
        if (!readAttributes(entry, version,
                            {{"vesionId", &VersionVo::vesionId},
                             {"forceUpdate", &VersionVo::forceUpdate},
                             {"updateUrl", &VersionVo::updateUrl},
                             {"server", &VersionVo::server},
                             {"assetServer", &VersionVo::assetServer},
                             {"assetVersion", &VersionVo::assetVersion},
                             {"excelDataVersion", &VersionVo::excelDataVersion},
                             {"fileListVersion", &VersionVo::fileListVersion}},
                            error))
            return false;
        // The values stay as written: only this client's own entry is ever compared, so another
        // package's entry can't make the document unusable.
        app.versions.push_back(std::move(version));
    }
    return true;
}

}  // namespace

std::optional<std::int32_t> ParseVersionNumber(std::string_view text) {
    std::int32_t value = 0;
    if (text.empty()) return std::nullopt;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that doesn't fit, so the end must be compared too:
    // "12a" reads 12 but is refused for the "a". "2147483648" fails with a range error, while "-5"
    // gives -5 and "007" gives 7. A leading plus or space is refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string VersionData::ToJson() const {
    // The ordered type keeps the keys as inserted; the plain json type would sort them and put
    // AssetVersion first.
    nlohmann::ordered_json j;
    j["GameVersion"] = GameVersion;
    j["AssetVersion"] = AssetVersion;
    j["ExcelDataVersion"] = ExcelDataVersion;
    j["FileListVersion"] = FileListVersion;
    return j.dump();
}

std::optional<VersionData> VersionData::FromJson(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line turns into nothing.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    VersionData data;
    auto text32 = [&](const char* key, std::string& out) {
        // A value of another type is left alone: a GameVersion of 5 without quotes keeps the empty
        // default.
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    auto int32 = [&](const char* key, std::int32_t& out) {
        // Read by range, so that a number past 2^63 does not wrap into a small one.
        if (auto it = j.find(key); it != j.end() && it->is_number_integer()) engine::ReadJson(*it, out);
    };
    text32("GameVersion", data.GameVersion);
    int32("AssetVersion", data.AssetVersion);
    int32("ExcelDataVersion", data.ExcelDataVersion);
    int32("FileListVersion", data.FileListVersion);
    return data;
}

std::optional<ClientSettingDocument> ClientSettingDocument::Parse(std::string_view text, std::string& error) {
    pugi::xml_document doc;
    // Passes its own limit of 1 MiB in place of the 16 MiB default.
    if (!SafeXml::Parse(text, doc, error, MaxBytes)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (!root || std::string_view(root.name()) != "setting") {
        error = "the document element is not <setting>";
        return std::nullopt;
    }
    if (!childElements(root, error)) return std::nullopt;
    ClientSettingDocument result;
    // Sections may come in any order, and a repeated one adds to the same list. An absent section
    // leaves its list empty, and one with an unknown name is ignored without an error.
    for (pugi::xml_node section : root.children()) {
        // This view points into `doc`, which lives until the function returns. The records hold
        // string copies, so the result can outlive it.
        const std::string_view name = section.name();
        for (pugi::xml_node entry : section.children()) {
            if (entry.type() != pugi::node_element) continue;
            if (name == "appMap") {
                AppVo app;
                if (!readApp(entry, app, error)) return std::nullopt;
                result.apps.push_back(std::move(app));
            } else if (name == "servers") {
                LobbyServer server;
                if (!readAttributes(entry, server,
                                    {{"id", &LobbyServer::id},
                                     {"serverName", &LobbyServer::serverName},
                                     {"serverUrl", &LobbyServer::serverUrl},
                                     {"requestClientVersion", &LobbyServer::requestClientVersion},
                                     {"noticeUrl", &LobbyServer::noticeUrl}},
                                    error))
                    return std::nullopt;
                result.lobbyServers.push_back(std::move(server));
            } else if (name == "assets") {
                AssetServer server;
                if (!readAttributes(entry, server,
                                    {{"id", &AssetServer::id},
                                     {"serverName", &AssetServer::serverName},
                                     {"url", &AssetServer::url},
                                     {"requestClientVersion", &AssetServer::requestClientVersion}},
                                    error))
                    return std::nullopt;
                result.assetServers.push_back(std::move(server));
            }
        }
    }
    return result;
}

std::string ClientSettingDocument::OwnEntryError(std::string_view packageName, std::string_view clientVersion) const {
    for (const AppVo& app : apps) {
        // The search doesn't end at the first match: all entries with this package and client
        // version are checked, even when the package is listed more than once.
        if (app.packageName != packageName) continue;
        for (const VersionVo& version : app.versions) {
            if (version.vesionId != clientVersion) continue;
            // With an assetVersion of "12" and an excelDataVersion of "3.1" the entry is reported,
            // because the second does not parse to its end.
            if (!ParseVersionNumber(version.assetVersion) || !ParseVersionNumber(version.excelDataVersion))
                return "version " + version.vesionId + " names a content version that is not an integer";
        }
    }
    return {};
}
