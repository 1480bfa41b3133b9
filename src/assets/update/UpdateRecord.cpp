/*
 * Keeps file names with their MD5s in memory and on disk. ParseServerFileList and ParseRecord both
 * get their XML through SafeXml::Parse and fill an Md5Map, but the first rejects a faulty list
 * while the second saves what it can of a damaged record. Append, Serialize and the repair in
 * ParseRecord depend on one exact layout: an entry a line, then the closing tag.
 */
#include "assets/update/UpdateRecord.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "assets/update/SafeXml.h"
#include "config/CFileSytem.h"
#include "engine/EngineLog.h"

namespace {

// Append compares the last 9 bytes of the file with this text, so Serialize, the repair and Append
// must all write it byte for byte.
constexpr std::string_view Closing = "</Files>\n";

// ParseRecord looks for the ending "/>" plus line break to find the last whole entry. Escaping
// turns ">" and line breaks inside a value into references, so that ending can't occur within one.
std::string entryLine(const std::string& file, const std::string& md5) {
    return "<file filename=\"" + SafeXml::EscapeAttribute(file) + "\" md5=\"" + SafeXml::EscapeAttribute(md5) +
           "\" />\n";
}

}  // namespace

// `index_` holds each name's position in `entries_`. The size before the insertion is the position
// a new entry will get: with two entries present, the third is indexed as 2.
void Md5Map::Set(const std::string& file, const std::string& md5) {
    auto [it, fresh] = index_.try_emplace(file, entries_.size());
    if (fresh)
        entries_.emplace_back(file, md5);
    else
        entries_[it->second].second = md5;
}

// The pointer leads into `entries_`, so it must not be kept across a Set that adds a name, a
// RemoveAll or a Clear.
const std::string* Md5Map::Find(const std::string& file) const {
    auto it = index_.find(file);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void Md5Map::RemoveAll(const std::unordered_set<std::string>& files) {
    if (files.empty()) return;
    std::vector<std::pair<std::string, std::string>> kept;
    kept.reserve(entries_.size());
    for (auto& entry : entries_)
        if (!files.contains(entry.first)) kept.push_back(std::move(entry));
    entries_ = std::move(kept);
    // Positions shift when entries go: without "a", the list a, b, c has "b" at 0 instead of 1.
    // The index is therefore built anew.
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

void Md5Map::Clear() {
    entries_.clear();
    index_.clear();
}

bool SameMd5(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters because toupper is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string UpperMd5(std::string_view md5) {
    std::string out(md5);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Md5Map> ParseServerFileList(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "ParseServerFileList error,fileList is null";
        return std::nullopt;
    }
    pugi::xml_document doc;
    if (!SafeXml::Parse(text, doc, error)) return std::nullopt;
    // Text directly under the document element is passed over; the first element is the group, and
    // any later one is ignored.
    const pugi::xml_node group = doc.document_element().find_child([](pugi::xml_node n) {
        return n.type() == pugi::node_element;
    });
    if (!group) {
        error = "the file list has no group of entries";
        return std::nullopt;
    }
    Md5Map list;
    for (pugi::xml_node entry : group.children()) {
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute file = entry.attribute("file");
        const pugi::xml_attribute md5 = entry.attribute("md5");
        if (!file || !md5) {
            error = "a file list entry lacks its file or md5";
            return std::nullopt;
        }
        // A name listed twice ends up with its last MD5.
        list.Set(file.value(), md5.value());
    }
    return list;
}

Md5Map UpdateRecordFile::ParseRecord(std::string_view text, bool* tidy) {
    Md5Map record;
    if (tidy) *tidy = false;
    pugi::xml_document doc;
    std::string error;
    std::string repaired;
    if (!SafeXml::Parse(text, doc, error)) {
        // Only an append can be cut short: keep the lines up to the last whole entry.
        const std::size_t last = text.rfind("/>\n");
        if (last == std::string_view::npos) return record;
        repaired = std::string(text.substr(0, last + 3)) + std::string(Closing);
        if (!SafeXml::Parse(repaired, doc, error)) return record;
        if (tidy) *tidy = true;
    }
    for (pugi::xml_node entry : doc.document_element().children()) {
        if (entry.type() != pugi::node_element) continue;
        const std::string file = entry.attribute("filename").value();
        // This must be asked before Set, after which the name is always present.
        if (tidy && record.Contains(file)) *tidy = true;
        record.Set(file, entry.attribute("md5").value());
    }
    return record;
}

Md5Map UpdateRecordFile::Read(bool* tidy) const { return ParseRecord(CFileSytem::ReadAStringFile(path_), tidy); }

bool UpdateRecordFile::Exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path_, ec);
}

std::string UpdateRecordFile::Serialize(const Md5Map& record) {
    std::string text = "<Files>\n";
    // The 96 bytes an entry are only an estimate to save reallocations; longer entries still fit.
    text.reserve(record.Count() * 96 + 32);
    for (const auto& [file, md5] : record.Entries()) text += entryLine(file, md5);
    text += Closing;
    return text;
}

bool UpdateRecordFile::WriteAll(const Md5Map& record) const { return CFileSytem::WriteStringToFile(path_, Serialize(record)); }

bool UpdateRecordFile::Append(const std::string& file, const std::string& md5) const {
    // This mode opens an existing file without emptying it and fails when there is none. Binary
    // mode keeps the offsets below exact byte counts.
    std::FILE* out = std::fopen(path_.c_str(), "r+b");
    if (!out) {
        Md5Map one;
        one.Set(file, md5);
        return WriteAll(one);
    }
    bool ok = std::fseek(out, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(out) : -1;
    // The record ends with the closing tag this writer put there; anything else is rewritten whole.
    char tail[Closing.size()] = {};
    ok = ok && size >= static_cast<long>(Closing.size()) &&
         std::fseek(out, size - static_cast<long>(Closing.size()), SEEK_SET) == 0 &&
         std::fread(tail, 1, Closing.size(), out) == Closing.size() && std::string_view(tail, Closing.size()) == Closing;
    if (ok) {
        // The new entry overwrites the old closing tag and brings its own: in a record of 200
        // bytes the write starts at 191. The text is longer than the tag it covers, so nothing of
        // the old one is left behind.
        const std::string text = entryLine(file, md5) + std::string(Closing);
        // C requires a repositioning between reading and writing the same stream, besides the need
        // to go back over the tag just read.
        ok = std::fseek(out, size - static_cast<long>(Closing.size()), SEEK_SET) == 0 &&
             std::fwrite(text.data(), 1, text.size(), out) == text.size();
    }
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed append.
    // Closing comes first in the expression so that it happens even when `ok` is already false.
    ok = (std::fclose(out) == 0) && ok;
    if (ok) return true;
    // If the entry did get into the file before the failure, Set replaces it instead of adding a
    // second one.
    Md5Map record = Read();
    record.Set(file, md5);
    return WriteAll(record);
}
