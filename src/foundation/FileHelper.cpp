/*
 * Reads and writes whole files, keeps relative paths inside the persistent data folder, and builds
 * the platform's URL roots. Reads and writes of disk files go through FileHelper::Open, which
 * turns a mode into stream flags and throws when the file cannot be opened. The relative-path
 * methods first pass through FullPath, which refuses a path that would leave the folder; the
 * methods taking a full path make no such check. Files packed with the application take another
 * way, a web request that blocks until it is done.
 */
#include "foundation/FileHelper.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/WebRequest.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, std::errc code) {
    throw fs::filesystem_error(what, fs::path(path), std::make_error_code(code));
}

// Reads from the stream's current position to the end, so what a caller gets depends on the mode:
// after Create or Truncate the file is already empty, and after Append the position is at its end.
std::string readAll(std::fstream& f) {
    std::ostringstream out;
    out << f.rdbuf();
    return out.str();
}

std::string withoutBom(std::string text) {
    // Only a mark at the very start is dropped; the same three bytes further on are text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// A relative path that stays inside its base folder.
bool staysInside(std::string_view relative) {
    // A backslash is refused on every platform, also where it is an ordinary character in a name,
    // so the same path is accepted or refused everywhere.
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos) return false;
    const fs::path p(relative);
    // On Windows "C:x" and "/x" are not absolute, yet joining them to a folder can replace part or
    // all of it, so root names and root directories are tested on their own.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole components are compared: "a..b" passes, while "a/../b" is refused although it would
    // end up inside. An empty path has no components and passes, so FullPath("") is the base
    // folder itself.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

void requireInside(std::string_view relative) {
    if (staysInside(relative)) return;
    const std::string message = "path leaves the persistent data folder: " + std::string(relative);
    engine::EngineLog::Error(message);
    throw std::invalid_argument(message);
}

std::string persistentFolder() { return engine::Application::persistentDataPath(); }

}  // namespace

std::unique_ptr<std::fstream> FileHelper::Open(const std::string& path, FileMode mode) {
    // Looked up before the stream is opened, because opening with trunc creates a missing file and
    // the modes could no longer tell the two cases apart.
    const bool exists = fs::exists(path);
    std::ios::openmode flags = std::ios::in | std::ios::out | std::ios::binary;
    switch (mode) {
        case FileMode::CreateNew:
            if (exists) fail("file already exists", path, std::errc::file_exists);
            flags |= std::ios::trunc;
            break;
        case FileMode::Create: flags |= std::ios::trunc; break;
        case FileMode::Open:
            if (!exists) fail("file not found", path, std::errc::no_such_file_or_directory);
            break;
        case FileMode::OpenOrCreate:
            // Opening for both reading and writing fails on a missing file unless trunc is given,
            // so trunc is what creates it here. An existing file must not get the flag, or its
            // content would be lost.
            if (!exists) flags |= std::ios::trunc;
            break;
        case FileMode::Truncate:
            if (!exists) fail("file not found", path, std::errc::no_such_file_or_directory);
            flags |= std::ios::trunc;
            break;
        // Uses ate, not app: the position starts at the end, but a caller that seeks can then
        // write elsewhere in the file.
        case FileMode::Append: flags |= exists ? std::ios::ate : std::ios::trunc; break;
    }
    auto f = std::make_unique<std::fstream>(path, flags);
    // A stream that fails to open only sets its state, so the failure has to be turned into an
    // exception here.
    if (!*f) fail("cannot open file", path, std::errc::permission_denied);
    if (mode == FileMode::Append) f->seekp(0, std::ios::end);
    return f;
}

bool FileHelper::Exists(const std::string& path) {
    std::error_code ec;
    // The error-code overload makes a failed lookup count as false instead of throwing. Folders
    // give false as well.
    return fs::is_regular_file(path, ec);
}

std::string FileHelper::ReadAllText(const std::string& path, FileMode mode) {
    auto f = Open(path, mode);
    return withoutBom(readAll(*f));
}

std::optional<std::vector<std::string>> FileHelper::ReadLines(const std::string& path, FileMode mode) {
    if (!Exists(path)) return std::nullopt;
    const std::string text = ReadAllText(path, mode);
    std::vector<std::string> lines;
    std::size_t at = 0;
    // The bound means that a final line break adds no empty last line: "a\n" gives one line,
    // "a\n\n" gives "a" and "".
    while (at < text.size() && text[at] != '\0') {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end;
        if (at < text.size() && text[at] == '\r') ++at;              // "\r" or the start of "\r\n"
        // Takes a "\n" that either is the break itself or follows the "\r" just skipped, so "\r\n"
        // counts once. In "a\r\nb", end is 1, at moves to 2 and then to 3, where "b" starts.
        if (at < text.size() && text[at] == '\n' && (at == end || text[end] == '\r')) ++at;
    }
    return lines;
}

std::vector<std::uint8_t> FileHelper::ReadBytes(const std::string& path, FileMode mode) {
    auto f = Open(path, mode);
    const std::string data = readAll(*f);
    return {data.begin(), data.end()};
}

void FileHelper::WriteAllText(const std::string& path, std::string_view text, FileMode mode) {
    const auto folder = fs::path(path).parent_path();
    // A bare file name has no parent folder and goes straight to Open, relative to the working
    // directory.
    if (!folder.empty() && !fs::is_directory(folder)) {
        // Writing nothing must not pass for a write that worked.
        engine::EngineLog::Error("WriteAllText: the folder does not exist: " + folder.string());
        return;
    }
    auto f = Open(path, mode);
    f->write(text.data(), static_cast<std::streamsize>(text.size()));
}

void FileHelper::WriteLinesText(const std::string& path, const std::vector<std::string>& lines, FileMode mode) {
    // Unlike WriteAllText and WriteBytes, this neither checks for the folder nor creates it, so a
    // missing one ends in the exception from Open.
    auto f = Open(path, mode);
    for (const auto& line : lines) *f << line << '\n';
}

void FileHelper::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, FileMode mode) {
    const auto folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    auto f = Open(path, mode);
    f->write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string FileHelper::GetPersistentDataPath(std::string_view name) {
    if (name.empty()) return {};
    requireInside(name);
    return (fs::path(persistentFolder()) / fs::path(name)).string();
}

std::uint64_t FileHelper::GetDirectorySize(const std::string& path) {
    // A path that is no folder is measured as a file, and a missing one therefore throws from
    // FileSize.
    if (!fs::is_directory(path)) return FileSize(path);
    std::uint64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

std::uint64_t FileHelper::FileSize(const std::string& path) { return fs::file_size(path); }

namespace {
std::string readPacked(const std::string& path) {
    auto request = engine::WebRequest::Get(path);
    request->Send();
    // Blocks the calling thread until the request ends; the result and body are read only after
    // that.
    request->Wait();
    if (request->result() != engine::WebResult::Success) {
        engine::EngineLog::Log("ReadAllTextFromSA=========" + request->url());
        throw std::runtime_error("文件读取异常" + request->error());
    }
    return request->body();
}
}  // namespace

std::string FileHelper::ReadAllTextFromSA(const std::string& path) { return withoutBom(readPacked(path)); }

std::vector<std::uint8_t> FileHelper::ReadAllBytesFromSA(const std::string& path) {
    const std::string body = readPacked(path);
    return {body.begin(), body.end()};
}

std::string AppPersistentDataPathFileHelper::BasePath() { return persistentFolder() + "/"; }

std::string AppPersistentDataPathFileHelper::FullPath(std::string_view relative) {
    requireInside(relative);
    // Joined as plain text, so the part after BasePath stays exactly as the caller wrote it.
    return BasePath() + std::string(relative);
}

bool AppPersistentDataPathFileHelper::ExistsDir(std::string_view relative) { return fs::is_directory(FullPath(relative)); }

void AppPersistentDataPathFileHelper::CreateDir(std::string_view relative) { fs::create_directories(FullPath(relative)); }

void AppPersistentDataPathFileHelper::DeleteDir(std::string_view relative, bool recursive) {
    const auto path = FullPath(relative);
    // Deleting a folder that is not there does nothing, and neither does a path that names a file.
    if (!fs::is_directory(path)) return;
    if (recursive)
        fs::remove_all(path);
    else
        fs::remove(path);  // a folder that is not empty fails with the platform's error
}

bool AppPersistentDataPathFileHelper::ExistsFile(std::string_view relative) { return FileHelper::Exists(FullPath(relative)); }

bool AppPersistentDataPathFileHelper::ExistsFileByFullPath(const std::string& path) { return FileHelper::Exists(path); }

std::optional<std::vector<std::uint8_t>> AppPersistentDataPathFileHelper::GetLocalFile(std::string_view relative) {
    const auto path = FullPath(relative);
    // Keeps a missing file (nullopt) apart from an empty one (an empty vector).
    if (!FileHelper::Exists(path)) return std::nullopt;
    return FileHelper::ReadBytes(path, FileMode::Open);
}

std::unique_ptr<std::fstream> AppPersistentDataPathFileHelper::CreateLocalFile(std::string_view relative) {
    const auto path = FullPath(relative);
    // Needed before Open, which creates files but not folders.
    fs::create_directories(fs::path(path).parent_path());
    return FileHelper::Open(path, FileMode::Create);
}

void AppPersistentDataPathFileHelper::CreateLocalFile(std::string_view relative, const std::vector<std::uint8_t>* bytes) {
    auto f = CreateLocalFile(relative);
    // Null bytes still leave an empty file behind, replacing any earlier content, since the file
    // has been created by this point.
    if (bytes) f->write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}

void AppPersistentDataPathFileHelper::DeleteFile(std::string_view relative) { DeleteFileByFullPath(FullPath(relative)); }

void AppPersistentDataPathFileHelper::DeleteFileByFullPath(const std::string& path) {
    // Only regular files are removed; a missing file or a folder is passed over without an error.
    if (FileHelper::Exists(path)) fs::remove(path);
}

std::int64_t AppPersistentDataPathFileHelper::GetLocalFileSize(std::string_view relative) {
    return GetLocalFileSizeByFullPath(FullPath(relative));
}

std::int64_t AppPersistentDataPathFileHelper::GetLocalFileSizeByFullPath(const std::string& path) {
    // Throws for a missing file, so 0 means an empty file and not an absent one.
    return static_cast<std::int64_t>(fs::file_size(path));
}

std::unique_ptr<std::fstream> AppPersistentDataPathFileHelper::GetLocalFileStream(std::string_view relative) {
    const auto path = FullPath(relative);
    if (!FileHelper::Exists(path)) return nullptr;
    return FileHelper::Open(path, FileMode::Open);
}

int UtilityPath::Platform() {
    switch (engine::Application::identity().platform) {
        case engine::Platform::IPhonePlayer: return 1;
        case engine::Platform::AndroidPlayer: return 2;
        default: return 0;
    }
}

std::string UtilityPath::GetInterPath() {
    const std::string data = engine::Application::packagedDataPath();
    switch (Platform()) {
        case 2: return "jar:file://" + data + "!/assets/";
        case 1: return "file://" + data + "/Raw/";
        default: return "file://" + data + "/";
    }
}

std::string UtilityPath::GetExterPath() {
    const std::string data = persistentFolder();
    const auto p = engine::Application::identity().platform;
    if (p == engine::Platform::WindowsEditor || p == engine::Platform::WindowsPlayer) return "file:///" + data + "/";
    if (p == engine::Platform::AndroidPlayer) return "jar:file:///" + data + "/";
    return "file://" + data + "/";
}

std::string UtilityPath::GetDir(std::string_view url) {
    const auto p = engine::Application::identity().platform;
    std::size_t cut = 7;
    if (p == engine::Platform::WindowsEditor || p == engine::Platform::WindowsPlayer) cut = 8;
    if (p == engine::Platform::AndroidPlayer) cut = 12;
    return url.size() <= cut ? std::string() : std::string(url.substr(cut));
}

std::string UtilityPath::ConvertLanguageImageDir(std::string_view folder) {
    const auto at = folder.find(AssetDirRootName);
    if (at == std::string_view::npos) return std::string(folder);
    const auto cut = at + AssetDirRootName.size();
    // The rest keeps its own leading "/": with R as the root name, "a/R/UI" becomes
    // "a/R/_LanguageImage/UI". Only the first occurrence of the name counts.
    return std::string(folder.substr(0, cut)) + "/" + std::string(LanguageImageDirName) + std::string(folder.substr(cut));
}
