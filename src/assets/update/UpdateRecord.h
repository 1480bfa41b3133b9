#pragma once
// The file lists of the hot update: the server's list of files with their MD5s, and the local
// update record of every verified download.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// File name to MD5, in the order the names were first set; setting a present name keeps its place.
class Md5Map {
public:
    void Set(const std::string& file, const std::string& md5);
    const std::string* Find(const std::string& file) const;
    bool Contains(const std::string& file) const { return index_.contains(file); }
    void RemoveAll(const std::unordered_set<std::string>& files);
    void Clear();
    std::size_t Count() const { return entries_.size(); }
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// MD5 texts compared as the hexadecimal numbers they are: letter case does not count.
bool SameMd5(std::string_view a, std::string_view b);
std::string UpperMd5(std::string_view md5);

// "files_inner.xml", "files_config.xml": the document element's first child element groups entries
// with the attributes `file` and `md5`. Nothing, with the reason, for a body that is empty, not a
// list of this form, or lists an entry without both attributes: such a body is a failed fetch.
std::optional<Md5Map> ParseServerFileList(std::string_view text, std::string& error);

// The local update record: `<Files>` with one `<file filename=".." md5=".."/>` per verified file.
// Each verified download is appended in place in front of the closing tag, so recording one file
// costs the same whatever the record holds; the whole record is written (to a temporary file, then
// renamed) only when entries leave it or it needs tidying.
class UpdateRecordFile {
public:
    explicit UpdateRecordFile(std::string path = {}) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    // The entries of the record on disk: a later entry for a name replaces an earlier one. A record
    // whose tail was cut off (the app killed during an append) keeps its complete entries. `tidy` is
    // set when the file should be rewritten (repeats, a cut tail).
    Md5Map Read(bool* tidy = nullptr) const;
    bool Exists() const;
    bool WriteAll(const Md5Map& record) const;
    bool Append(const std::string& file, const std::string& md5) const;

    static std::string Serialize(const Md5Map& record);
    static Md5Map ParseRecord(std::string_view text, bool* tidy = nullptr);

private:
    std::string path_;
};
