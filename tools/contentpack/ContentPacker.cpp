/*
 * Lays out the folder a content server hands to clients, starting from a packaged data folder.
 * Build drives it: it lists archives and tables with their MD5s, copies them to per-version
 * folders, writes the XML lists beside them and finally the settings document. The names from one
 * listing feed both the copy and the XML, so the lists describe what was copied. Versions may be
 * derived from the list text, which is why the document has to come after both lists.
 */
#include "contentpack/ContentPacker.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "foundation/Md5Util.h"

namespace contentpack {

namespace fs = std::filesystem;

namespace {

// Values land inside double-quoted attributes, where these three characters would break the XML; a
// ">" or an apostrophe may stand there as it is.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Overwrites existing targets but deletes nothing: a file left from an earlier build stays in the
// folder, though the new list no longer names it.
void copyFiles(const fs::path& from, const fs::path& to, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        fs::create_directories((to / name).parent_path());
        fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

void WriteFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The bytes go to a neighbour first, "x.xml" by way of "x.xml.tmp", and the rename then puts
    // the new file in place, so a reader of the final name does not meet a half-written one. The
    // inner block closes the stream before the rename.
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

// Names are relative to `folder`, not to the subfolder, so a search in "assets" returns
// "assets/..." and the names can be joined to `folder` again. A missing subfolder gives an empty
// list. The sort matters beyond looks: VersionOf hashes the list text, so another order would give
// another version.
std::vector<std::string> FilesBelow(const fs::path& folder, const std::string& subfolder) {
    std::vector<std::string> names;
    const fs::path start = folder / subfolder;
    if (!fs::is_directory(start)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(start))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<ListedFile> ListFolder(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<ListedFile> files;
    for (const auto& name : names) files.push_back({name, CsUtil::Util::Md5Util::Md5SumFile((folder / name).string())});
    return files;
}

std::string FileListXml(const std::vector<ListedFile>& files) {
    std::string xml = "<fileList>\n<files>\n";
    for (const auto& f : files) xml += "<file file=\"" + escape(f.name) + "\" md5=\"" + f.md5 + "\" />\n";
    return xml + "</files>\n</fileList>\n";
}

// Holds the same data as FileListXml but with other element and attribute names, so the two
// formats are not interchangeable.
std::string UpdateRecordXml(const std::vector<ListedFile>& files) {
    std::string xml = "<Files>\n";
    for (const auto& f : files) xml += "<file filename=\"" + escape(f.name) + "\" md5=\"" + f.md5 + "\" />\n";
    return xml + "</Files>\n";
}

// The client version goes in three times, for the app, the server and the asset entry. The
// "server" and "assetServer" values of 1 match the ids of the single server and asset entries
// below.
std::string ClientSettingXml(const Document& d) {
    return "<setting>\n"
           "<appMap>\n<app id=\"1\" packageName=\"" + escape(d.packageName) + "\">\n"
           "<version vesionId=\"" + escape(d.clientVersion) + "\" forceUpdate=\"" + escape(d.forceUpdate) +
           "\" updateUrl=\"" + escape(d.updateUrl) + "\" server=\"1\" assetServer=\"1\" assetVersion=\"" +
           std::to_string(d.assetVersion) + "\" excelDataVersion=\"" + std::to_string(d.excelDataVersion) +
           "\" fileListVersion=\"" + escape(d.fileListVersion) + "\" />\n"
           "</app>\n</appMap>\n"
           "<servers>\n<server id=\"1\" serverName=\"Loopback\" serverUrl=\"" + escape(d.lobbyUrl) +
           "\" requestClientVersion=\"" + escape(d.clientVersion) + "\" noticeUrl=\"" + escape(d.noticeUrl) + "\" />\n"
           "</servers>\n"
           "<assets>\n<asset id=\"1\" serverName=\"Loopback\" url=\"" + escape(d.assetUrl) +
           "\" requestClientVersion=\"" + escape(d.clientVersion) + "\" />\n</assets>\n"
           "</setting>\n";
}

std::string DocumentPath() { return "heros/client/ClientSetting.xml"; }
std::string ArchiveFolder(const std::string& clientVersion) { return clientVersion + "/android/assetbundles"; }
std::string TableFolder(const std::string& clientVersion) { return "excelbyte/" + clientVersion + "/android"; }

std::vector<std::string> PackagedArchives(const fs::path& packaged) {
    // The manifest archive lies beside the "assets" folder, not in it, so it is named by hand; it
    // must exist, or the copy in Build throws.
    std::vector<std::string> names{"assetbundles"};
    auto below = FilesBelow(packaged, "assets");
    names.insert(names.end(), below.begin(), below.end());
    return names;
}

namespace {
int VersionOf(const std::string& fileList) {
    std::uint32_t hash = 2166136261u;  // FNV-1a over the list, which carries every file's MD5
    for (unsigned char c : fileList) hash = (hash ^ c) * 16777619u;
    // The result lies between 2 and 1000001: a hash of 4294967295 leaves 967295 and gives 967297.
    // Equal lists give equal versions; different lists may, rarely, share one.
    return 2 + static_cast<int>(hash % 1000000u);
}
}  // namespace

void Build(const Options& options) {
    // A copy, so that derived versions do not change the caller's options.
    Document document = options.document;
    const auto archives = PackagedArchives(options.packaged);
    const auto archiveFiles = ListFolder(options.packaged, archives);
    WriteFile(options.packaged / "files_inner_update.xml", UpdateRecordXml(archiveFiles));

    const std::string& version = options.document.clientVersion;
    const fs::path archiveFolder = options.out / ArchiveFolder(version);
    copyFiles(options.packaged, archiveFolder, archives);
    const std::string archiveList = FileListXml(archiveFiles);
    // Written after the archives were listed and copied, so the list does not contain itself.
    WriteFile(archiveFolder / "assets" / "files_inner.xml", archiveList);
    if (options.versionsFollowContent) document.assetVersion = VersionOf(archiveList);

    const auto tables = FilesBelow(options.packaged / "excelbyte", "");
    const fs::path tableFolder = options.out / TableFolder(version);
    // Table names are relative to the packaged "excelbyte" folder, so "a.bin" is listed without
    // that prefix although it is copied to "excelbyte/a.bin" below the table folder.
    copyFiles(options.packaged / "excelbyte", tableFolder / "excelbyte", tables);
    const std::string tableList = FileListXml(ListFolder(options.packaged / "excelbyte", tables));
    WriteFile(tableFolder / "files_config.xml", tableList);
    if (options.versionsFollowContent) document.excelDataVersion = VersionOf(tableList);

    // Last, because it carries both versions; if an earlier step throws, the previous document
    // stays as it was.
    WriteFile(options.out / DocumentPath(), ClientSettingXml(document));
}

}  // namespace contentpack
