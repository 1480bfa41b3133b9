/*
 * Turns a list of typed entries into one line of text and back, and keeps one live object per
 * settings path. An entry is written as key|type|value and entries are joined by commas, for
 * example "gold|Int32|5,name|String|Bo". Reading works in two passes: the record is cut at commas
 * with its escapes left in, then each entry is cut at bars with the escapes removed. Changes stay
 * in memory until Flush writes the record.
 */
#include "foundation/ShareObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/SettingsStore.h"

namespace Framework::Util {
namespace {

// Puts a backslash before each separator and each backslash: the text a,b|c becomes a\,b\|c. The
// set of characters must match isEscapable, or the text would not read back the same.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == ',' || c == '|' || c == '\\') out += '\\';
        out += c;
    }
}

bool isEscapable(char c) { return c == ',' || c == '|' || c == '\\'; }

// Splits at unescaped separators and removes the escapes; a backslash before any other
// character is an ordinary character, as it was in plain records.
std::vector<std::string> splitEscaped(std::string_view text, char separator) {
    // Starting with one empty part means an empty field still counts: "k|String|" gives three
    // fields, the last one empty, so an empty text survives a save and load.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && isEscapable(text[i + 1])) {
            parts.back() += text[++i];
        } else if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Splits the record into entries without removing escapes, so that the fields split next.
std::vector<std::string_view> splitEntries(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && isEscapable(text[i + 1])) {
            // Steps over the escaped character so that its comma does not end the entry. Pairs are
            // consumed from the left, so in a\\, the two backslashes belong together and the comma
            // does separate.
            ++i;
        } else if (text[i] == ',') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last entry has no comma after it, so it is added here.
    parts.push_back(text.substr(start));
    return parts;
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

template <class T>
T parseNumber(const std::string& text, const char* what) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12x" stops early and is refused, and so is 2147483648,
    // which overflows a 32-bit integer.
    if (ec != std::errc() || ptr != end || text.empty())
        throw std::invalid_argument(std::string("Input string was not in a correct format (") + what + "): " + text);
    return value;
}

float parseSingle(const std::string& text) {
    // Only digits, one point and a leading minus: no exponent, no grouping, no locale.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
    // This test also keeps out "inf" and "nan", which from_chars would accept. A misplaced sign
    // such as "1-2" passes it but fails below, where parsing stops at the second minus.
    if (!plain) throw std::invalid_argument("Input string was not in a correct format (Single): " + text);
    float value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument("Input string was not in a correct format (Single): " + text);
    return value;
}

std::string singleText(float v) {
    // Not a number or infinite has no decimal form the reader takes: written so, it would lose the
    // whole record at the next load. It is kept as none.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same float,
    // so 0.1f is "0.1". The fixed format is needed because parseSingle refuses exponents.
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, ptr) : "0";
}

}  // namespace

void ShareObject::Entries::Set(const std::string& key, Value value) {
    for (auto& [k, v] : items_)
        if (k == key) {
            // Replacing in place keeps the entry's position, so the order of the record does not
            // change on an update.
            v = std::move(value);
            return;
        }
    items_.emplace_back(key, std::move(value));
}

const ShareObject::Value* ShareObject::Entries::Find(std::string_view key) const {
    for (const auto& [k, v] : items_)
        if (k == key) return &v;
    return nullptr;
}

bool ShareObject::Entries::Remove(std::string_view key) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& e) { return e.first == key; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

std::string ShareObject::Encode(const Entries& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        // Testing the output is enough to spot the first entry, because even an empty key leaves
        // its type and value text behind.
        if (!out.empty()) out += ',';
        appendEscaped(out, key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out += "|Int32|" + std::to_string(*i);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            out += *b ? "|Boolean|True" : "|Boolean|False";
        } else if (const auto* f = std::get_if<float>(&value)) {
            out += "|Single|" + singleText(*f);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            out += "|String|";
            appendEscaped(out, *s);
        } else {
            // The empty value has no type of its own and borrows the String tag; Decode recognises
            // it by the word Null.
            out += "|String|Null";
        }
    }
    return out;
}

ShareObject::Entries ShareObject::Decode(std::string_view record) {
    Entries entries;
    if (record.empty()) return entries;
    for (std::string_view entry : splitEntries(record)) {
        const auto fields = splitEscaped(entry, '|');
        // Fields after the third are ignored, but fewer than three rejects the whole record, since
        // the exception discards the entries read so far.
        if (fields.size() < 3) throw std::out_of_range("Index was outside the bounds of the array.");
        const std::string& tag = fields[1];
        const std::string& text = fields[2];
        Value value;
        // Tested before the tag, so Null reads as the empty value under whichever type it is
        // written.
        if (text == "Null") {
            value = std::monostate{};
        } else if (tag == "Int32") {
            value = parseNumber<std::int32_t>(text, "Int32");
        } else if (tag == "Boolean") {
            // Case is ignored, so "True", as Encode writes it, and "true" read alike.
            const std::string l = lower(text);
            if (l != "true" && l != "false") throw std::invalid_argument("String was not recognized as a valid Boolean: " + text);
            value = l == "true";
        } else if (tag == "Single") {
            value = parseSingle(text);
        } else {
            // String and unknown tags both end here and keep the text as it is.
            value = text;
        }
        // For a key repeated in the record, the last value wins but stays at the first one's
        // position.
        entries.Set(fields[0], std::move(value));
    }
    return entries;
}

ShareObject& ShareObject::GetLocal(const std::string& path) {
    if (const auto it = sharedMap_.find(path); it != sharedMap_.end()) return *it->second;
    std::unique_ptr<ShareObject> object(new ShareObject(path));
    // Decoding comes before the object enters the map, so after a throw the next call reads the
    // store again.
    object->data_ = Decode(engine::SettingsStore::GetString(path));
    // The map owns the object through a pointer, so the returned reference stays valid while other
    // paths are added, until ResetRun.
    return *sharedMap_.emplace(path, std::move(object)).first->second;
}

void ShareObject::Clear(const std::optional<std::string>& path) {
    if (path)
        GetLocal(*path).Clear();
    else
        engine::SettingsStore::DeleteAll();
}

// Destroys the objects, so references from GetLocal end here and entries not flushed are lost.
void ShareObject::ResetRun() { sharedMap_.clear(); }

void ShareObject::Flush() {
    // With no entries nothing is written and the stored record stays as it was; Clear is what
    // deletes it.
    if (data_.Count() == 0) return;
    engine::SettingsStore::SetString(path_, Encode(data_));
    engine::SettingsStore::Save();
}

// Removes only the stored record. The entries in memory remain, and a later Flush writes them
// again.
void ShareObject::Clear() { engine::SettingsStore::DeleteKey(path_); }

}  // namespace Framework::Util
