#pragma once
// Builds the folder the loopback content server serves from the packaged data: the version
// document, and per client version the archives and packed tables with their file lists. The same
// writer gives the package its archive update record, so a fresh installation downloads only what
// differs from it.

#include <filesystem>
#include <string>
#include <vector>

namespace contentpack {

struct ListedFile {
    std::string name;  // relative to its folder, with "/"
    std::string md5;   // upper-case hexadecimal
};

// The files below `folder` that `pick` accepts (relative names, sorted), with their MD5s.
std::vector<ListedFile> ListFolder(const std::filesystem::path& folder, const std::vector<std::string>& names);
// Every regular file below `folder`/`subfolder`, named relative to `folder`.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder, const std::string& subfolder);

// A server file list: `<fileList><files><file file=".." md5=".."/>...</files></fileList>`.
std::string FileListXml(const std::vector<ListedFile>& files);
// A local update record: `<Files><file filename=".." md5=".."/>...</Files>`.
std::string UpdateRecordXml(const std::vector<ListedFile>& files);

struct Document {
    std::string packageName;
    std::string clientVersion;
    int assetVersion = 1;
    int excelDataVersion = 1;
    std::string fileListVersion = "1";
    std::string forceUpdate = "false";
    std::string updateUrl;
    std::string assetUrl;  // ends with "/"
    std::string lobbyUrl;
    std::string noticeUrl;
};
// The client-settings document.
std::string ClientSettingXml(const Document& document);

struct Options {
    std::filesystem::path packaged;  // the build's packaged data folder
    std::filesystem::path out;       // the content folder
    Document document;
    // Names each version after what it covers (2 and up, never the package's 1), so a device that
    // updated to earlier content updates again once an archive or a table changed.
    bool versionsFollowContent = false;
};
// The archive names of a packaged folder: the manifest "assetbundles" and every file below "assets".
std::vector<std::string> PackagedArchives(const std::filesystem::path& packaged);
// Writes the content folder, and the packaged archive record into the packaged folder.
void Build(const Options& options);

// Where the content server keeps things, relative to its folder.
std::string DocumentPath();  // "heros/client/ClientSetting.xml"
std::string ArchiveFolder(const std::string& clientVersion);
std::string TableFolder(const std::string& clientVersion);

void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace contentpack
