#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a file is opened: create new (fail if it exists), create (replace), open (fail if missing),
// open or create, truncate (fail if missing), append.
enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };

// Whole-file reads and writes on full paths. Texts are read as UTF-8 (a byte-order mark is skipped)
// and written as UTF-8 without one. File-system failures reach the caller as
// std::filesystem::filesystem_error, after what was opened has been closed.
class FileHelper {
public:
    static bool Exists(const std::string& path);
    static std::string ReadAllText(const std::string& path, FileMode mode = FileMode::Open);
    // nullopt when the file does not exist; reading stops at the end or before a line that starts
    // with the character 0.
    static std::optional<std::vector<std::string>> ReadLines(const std::string& path, FileMode mode = FileMode::Open);
    static std::vector<std::uint8_t> ReadBytes(const std::string& path, FileMode mode = FileMode::Open);
    // Writes nothing when the folder does not exist, and says so in the log as an error.
    static void WriteAllText(const std::string& path, std::string_view text, FileMode mode = FileMode::Create);
    static void WriteLinesText(const std::string& path, const std::vector<std::string>& lines, FileMode mode = FileMode::Create);
    // Creates the folder when missing.
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, FileMode mode = FileMode::Create);
    // The persistent data folder joined with a relative file name; "" for an empty name. A name
    // that would leave the folder (absolute, "..", a backslash or NUL) is refused with
    // std::invalid_argument.
    static std::string GetPersistentDataPath(std::string_view name);
    static std::uint64_t GetDirectorySize(const std::string& path);
    static std::uint64_t FileSize(const std::string& path);
    // A file packed with the application, read through the engine's web request on the calling
    // thread; a failure is logged and thrown as "文件读取异常<error>".
    static std::string ReadAllTextFromSA(const std::string& path);
    static std::vector<std::uint8_t> ReadAllBytesFromSA(const std::string& path);

    // The file opened for reading and writing as `mode` says.
    static std::unique_ptr<std::fstream> Open(const std::string& path, FileMode mode);
};

// Files and folders under the persistent data folder, by paths relative to it.
class AppPersistentDataPathFileHelper {
public:
    // The persistent data folder followed by "/".
    static std::string BasePath();
    // BasePath followed by the relative path; a path that would leave the folder is refused with
    // std::invalid_argument (and an error in the log).
    static std::string FullPath(std::string_view relative);
    static bool ExistsDir(std::string_view relative);
    static void CreateDir(std::string_view relative);
    static void DeleteDir(std::string_view relative, bool recursive);
    static bool ExistsFile(std::string_view relative);
    static bool ExistsFileByFullPath(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> GetLocalFile(std::string_view relative);
    // Creates the folder when missing, creates or replaces the file and hands it over open.
    static std::unique_ptr<std::fstream> CreateLocalFile(std::string_view relative);
    static void CreateLocalFile(std::string_view relative, const std::vector<std::uint8_t>* bytes);
    static void DeleteFile(std::string_view relative);
    static void DeleteFileByFullPath(const std::string& path);
    // The size in bytes, in 64 bits so that files over 2 GiB keep their size.
    static std::int64_t GetLocalFileSize(std::string_view relative);
    static std::int64_t GetLocalFileSizeByFullPath(const std::string& path);
    static std::unique_ptr<std::fstream> GetLocalFileStream(std::string_view relative);
};

// URL roots of the packed and the persistent areas per platform.
class UtilityPath {
public:
    inline static bool IsDebug = false;
    static constexpr std::string_view AssetDirRootName = "TavoskAssets";
    static constexpr std::string_view LanguageImageDirName = "_LanguageImage";

    static int Platform();
    static std::string GetInterPath();
    static std::string GetExterPath();
    static std::string GetDir(std::string_view url);
    // Inserts "/_LanguageImage" after the asset root name; a path without the root name is
    // returned unchanged.
    static std::string ConvertLanguageImageDir(std::string_view folder);
};
