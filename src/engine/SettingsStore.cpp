#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/UnsavedFiles.h"

namespace engine {
namespace {

// Stored type codes; they are part of the file format.
enum : int { kInt = 1, kFloat = 2, kText = 3 };
using Value = std::variant<std::monostate, std::int32_t, float, std::string>;

int TypeCode(const Value& value) { return static_cast<int>(value.index()); }

// The store holds the account name and the player's choices: only its user may read it. The
// database file is made owner-only before SQLite opens it (its journal files take the file's
// mode), a wider existing file is narrowed, and a folder the store has to make is owner-only too.
// 0 when the store may be written, else the system's reason.
int MakeOwnerOnly(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::exists(folder, error)) {
        fs::create_directories(folder, error);
        if (!error) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    struct stat info {};
    int result = 0;
    if (::fstat(fd, &info) != 0 || ((info.st_mode & 0077) != 0 && ::fchmod(fd, 0600) != 0)) result = errno;
    ::close(fd);
    return result;
}

// A file the store may only read stays as closed to others as its user may keep it.
void NarrowIfOwned(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0077) != 0)
        (void)::fchmod(fd, info.st_mode & 0700);
    ::close(fd);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

struct SettingsTable {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;
    bool opened = false;
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, std::optional<Value>, std::less<>> changes;  // nullopt: deleted
    bool clearOnSave = false;
    std::function<void(int)> observer;
    // Of the last open: whether the file itself is at fault, and whether its check ran to an answer.
    bool damaged = false;
    bool checked = false;
    bool readOnly = false;
    std::string readOnlyWhy;
    bool saveFailureTold = false;
    // Set while the store works on a memory image instead of a file.
    std::optional<std::string> image;

    // Once an open: a store that cannot save (a full disk, a read-only log) says so at its first
    // save, not at every later one and the close.
    void Report(const std::string& what) {
        if (saveFailureTold) return;
        saveFailureTold = true;
        EngineLog::Error("settings store: " + Why(what));
        UnsavedFiles::Add(path, Why(what));
    }

    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    void OpenLocked(const std::string& file) {
        CloseLocked();
        path = file;
        opened = true;
        saveFailureTold = false;
        // A file the store cannot use whole is set aside and the store starts afresh once: reading
        // part of it, or saving into a damaged file that then does not read back, would lose the
        // player's choices without a word.
        for (int attempt = 0; attempt < 2; ++attempt) {
            damaged = false;
            std::string damage = OpenAndRead(file);
            if (damage.empty() && !readOnly) return;
            if (damage.empty()) {
                // What the file gives is read; this run's changes cannot be written into it.
                sqlite3_close(db);
                db = nullptr;
                EngineLog::Warning("settings store: " + file + " " + readOnlyWhy +
                                   "; read as it is, this run's settings are kept in memory only");
                UnsavedFiles::Add(file, readOnlyWhy);
                return;
            }
            if (db) {
                sqlite3_close(db);
                db = nullptr;
            }
            // A passing fault (a full disk, an I/O error, a lock, something in the way of the
            // journal) says nothing of the file: set aside, a sound store would be lost for good.
            if (!damaged) {
                EngineLog::Warning("settings store: " + file + " " + damage +
                                   "; left in place, this run's settings are kept in memory only");
                UnsavedFiles::Add(file, damage);
                return;
            }
            values.clear();
            if (attempt == 0 && (image ? DropImage(damage) : SetAside(file, damage))) continue;
            EngineLog::Error("settings store: " + file + ": " + damage);
            UnsavedFiles::Add(file, damage);
            return;
        }
    }

    // Opens the file and reads every row; an empty answer when the store can use it, or else why not.
    // With `readOnly` set, the store was read but may not be written, for `readOnlyWhy`.
    std::string OpenAndRead(const std::string& file) {
        readOnly = false;
        if (image) {
            if (std::string refused = OpenImageLocked(); !refused.empty()) return refused;
            return ReadOpened(file);
        }
        if (const int refused = MakeOwnerOnly(file); refused != 0) {
            // Something other than a file in the store's place (a link, a folder) holds no
            // settings: a fresh store in its place is the only way its user may write one.
            if (refused == ELOOP || refused == EISDIR) {
                damaged = true;
                return "cannot be opened for writing by its user only";
            }
            // A permission, no descriptors left, a failing disk: nothing the file did. It keeps
            // what it holds for a later run that may write it.
            readOnly = true;
            readOnlyWhy = std::string("cannot be opened for writing (") + std::strerror(refused) + ")";
            NarrowIfOwned(file);
        }
        if (readOnly) {
            // A clean close leaves no write-ahead index for a reader to share; where none can be
            // made beside the file, the file is read as one that nothing else writes meanwhile.
            const std::string uri = "file:" + UriPath(file);
            if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                                nullptr) != SQLITE_OK ||
                !Readable()) {
                sqlite3_close(db);
                db = nullptr;
                const std::string immutable = uri + "?immutable=1";
                if (sqlite3_open_v2(immutable.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                                    nullptr) != SQLITE_OK)
                    return Refused(readOnlyWhy + ", and cannot be read");
            }
        } else {
            if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                nullptr) != SQLITE_OK)
                return Refused("cannot be opened");
            sqlite3_busy_timeout(db, 2000);
            // A write-ahead log with full syncs: a killed process or a lost power
            // supply rolls back the save in progress and keeps every earlier one.
            if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return Refused("cannot take its write-ahead log");
        }
        return ReadOpened(file);
    }

    // The memory image as an in-memory database of its own, which SQLite frees with the connection.
    std::string OpenImageLocked() {
        if (sqlite3_open_v2("file:settings?vfs=memdb", &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            return Refused("cannot be opened");
        std::string& bytes = *image;
        // A memory database keeps no write-ahead log: a file left by a clean close of one reads the
        // same with its header's log versions as a rollback journal's.
        if (bytes.size() > 19 && bytes[18] == 2 && bytes[19] == 2) bytes[18] = bytes[19] = 1;
        if (bytes.empty()) return {};
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
        if (!copy) return Refused("cannot be held in memory");
        std::memcpy(copy, bytes.data(), bytes.size());
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        if (sqlite3_deserialize(db, "main", copy, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
            return Refused("cannot be read into memory");
        return {};
    }

    // A damaged image is dropped as a damaged file is set aside: the store starts afresh.
    bool DropImage(const std::string& damage) {
        EngineLog::Warning("settings store: the image " + damage + "; starting with the default settings");
        image->clear();
        return true;
    }

    // Checks the opened database and reads every row, as OpenAndRead answers.
    std::string ReadOpened(const std::string& file) {
        if (std::string check = IntegrityCheck(); check != "ok") {
            if (!checked) return Refused(check);
            damaged = true;
            return "is damaged (" + check + ")";
        }
        if (!readOnly && !Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                               "WITHOUT ROWID"))
            return Refused("cannot hold the settings table");
        // A file that was never written holds no table yet: nothing to read.
        if (readOnly && !HasSettingsTable()) return {};
        Statement rows(db, "SELECT key, type, value FROM settings");
        if (!rows) return Refused("cannot read the settings table");
        int refused = 0, step = SQLITE_ROW;
        while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
            std::optional<Value> value = ReadRow(rows.get());
            if (!value) {
                ++refused;
                continue;
            }
            values[ColumnText(rows.get(), 0)] = std::move(*value);
        }
        if (step != SQLITE_DONE) return Refused("cannot be read to its end");
        if (refused > 0)
            EngineLog::Warning("settings store: " + file + ": " + std::to_string(refused) +
                               " rows of another kind than the store writes are ignored");
        return {};
    }

    // Whether the connection reads the file's schema (a read-only one may fail to share its index).
    bool Readable() { return db && Exec("SELECT count(*) FROM sqlite_master"); }

    bool HasSettingsTable() {
        Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
        return table && sqlite3_step(table.get()) == SQLITE_ROW;
    }

    // A path as an SQLite file URI spells it: the characters a URI gives a meaning escaped.
    static std::string UriPath(const std::string& file) {
        std::string out;
        for (const char c : file) {
            if (c == '%' || c == '?' || c == '#' || c == ' ') {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
        return out;
    }

    std::string Why(const std::string& what) const { return what + ": " + (db ? sqlite3_errmsg(db) : "no database"); }

    // Why the last call failed, with whether SQLite found the file malformed (the one fault that
    // is the file's own).
    std::string Refused(const std::string& what) {
        const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
        damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
        return Why(what);
    }

    // SQLite's own full check of the file: its first line is "ok" for a sound file. The quick check
    // would pass rows out of key order, which then take a second row of a key saved into them and
    // never read back; the store is a few pages, so the full check costs nothing to speak of.
    std::string IntegrityCheck() {
        checked = false;
        Statement check(db, "PRAGMA integrity_check(1)");
        if (!check) return "cannot be checked";
        if (sqlite3_step(check.get()) != SQLITE_ROW) return "cannot be checked";
        checked = true;
        std::string first = ColumnText(check.get(), 0);
        std::replace(first.begin(), first.end(), '\n', ' ');  // one log line
        return first;
    }

    // Renames the file, with its write-ahead log and index, to "<file>.damaged" (replacing an older
    // one there), so that the damaged copy is kept for a look and the store may start afresh.
    static bool SetAside(const std::string& file, const std::string& damage) {
        namespace fs = std::filesystem;
        const std::string aside = file + ".damaged";
        std::error_code error;
        fs::rename(file, aside, error);
        if (error) return false;
        for (const char* part : {"-wal", "-shm"}) {
            std::error_code partError;
            if (fs::exists(file + part, partError)) fs::rename(file + part, aside + part, partError);
            if (partError) fs::remove(file + part, partError);
        }
        EngineLog::Warning("settings store: " + file + " " + damage + "; set aside as " + aside +
                           ", starting with the default settings");
        return true;
    }

    static std::string ColumnText(sqlite3_stmt* row, int column) {
        const unsigned char* p = sqlite3_column_text(row, column);
        return std::string(p ? reinterpret_cast<const char*>(p) : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    }

    // A row as the store writes it: a text key, a known type code and a value of that type in its
    // range. Anything else (a blob key, which would read as the same text as the key the store
    // writes, a number beyond the type) is not the store's and is left alone.
    static std::optional<Value> ReadRow(sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
        const int valueType = sqlite3_column_type(row, 2);
        switch (sqlite3_column_int64(row, 1)) {
            case kInt: {
                if (valueType != SQLITE_INTEGER) return std::nullopt;
                const sqlite3_int64 v = sqlite3_column_int64(row, 2);
                if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                    return std::nullopt;
                return Value{static_cast<std::int32_t>(v)};
            }
            case kFloat: {
                if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return std::nullopt;
                const double v = sqlite3_column_double(row, 2);
                // A double beyond float's range has no float to become.
                if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
                    return std::nullopt;
                return Value{static_cast<float>(v)};
            }
            case kText:
                if (valueType != SQLITE_TEXT) return std::nullopt;
                return Value{ColumnText(row, 2)};
            default: return std::nullopt;
        }
    }

    void CloseLocked() {
        if (db) {
            SaveLocked();
            if (image) {
                sqlite3_int64 size = 0;
                if (unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0)) {
                    image->assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
                    sqlite3_free(bytes);
                }
            }
            sqlite3_close(db);
            db = nullptr;
        }
        values.clear();
        changes.clear();
        clearOnSave = false;
        opened = false;
    }

    void EnsureOpen() {
        if (!opened) OpenLocked(Application::persistentDataPath() + "/settings.sqlite");
    }

    bool SaveLocked() {
        if (!db) return false;
        if (changes.empty() && !clearOnSave) return true;
        if (!Exec("BEGIN IMMEDIATE")) {
            Report("cannot begin a save");
            return false;
        }
        bool ok = !clearOnSave || Exec("DELETE FROM settings");
        Statement upsert(db, "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        Statement remove(db, "DELETE FROM settings WHERE key = ?1");
        ok = ok && upsert && remove;
        int written = 0;
        for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
            sqlite3_stmt* s = it->second ? upsert.get() : remove.get();
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
            if (it->second) {
                const Value& value = *it->second;
                sqlite3_bind_int(s, 2, TypeCode(value));
                if (auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(s, 3, *i);
                if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(s, 3, *f);
                if (auto* t = std::get_if<std::string>(&value))
                    sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
            if (ok && observer) observer(++written);
        }
        if (ok && Exec("COMMIT")) {
            changes.clear();
            clearOnSave = false;
            return true;
        }
        Report("save failed");
        Exec("ROLLBACK");
        return false;
    }

    template <class T>
    std::optional<T> Get(std::string_view key) {
        std::lock_guard lock(mutex);
        EnsureOpen();
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }

    void Set(std::string_view key, Value value) {
        std::lock_guard lock(mutex);
        EnsureOpen();
        std::string name(key);
        values[name] = value;
        changes[name] = std::move(value);
    }
};

SettingsTable& SettingsShared() {
    static SettingsTable* store = new SettingsTable;  // outlives the statics that save at exit
    return *store;
}

}  // namespace

void SettingsStore::Open(const std::string& path) {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    s.image.reset();
    s.OpenLocked(path);
}

void SettingsStore::Close() {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    s.image.reset();
}

void SettingsStore::OpenImage(std::string bytes) {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    s.image = std::move(bytes);
    s.OpenLocked("(memory image)");
}

std::string SettingsStore::CloseImage() {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    std::string bytes = s.image ? std::move(*s.image) : std::string();
    s.image.reset();
    return bytes;
}

std::string SettingsStore::Path() {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    return s.path;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    return SettingsShared().Get<std::int32_t>(key).value_or(defaultValue);
}
float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    return SettingsShared().Get<float>(key).value_or(defaultValue);
}
std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = SettingsShared().Get<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { SettingsShared().Set(key, static_cast<std::int32_t>(value)); }
void SettingsStore::SetFloat(std::string_view key, float value) { SettingsShared().Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    SettingsShared().Set(key, std::string(value));
}

std::int64_t SettingsStore::GetInt64(std::string_view key, std::int64_t defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return HasKey(key) ? GetInt(key, 0) : defaultValue;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : defaultValue;
}

void SettingsStore::SetInt64(std::string_view key, std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        SetInt(key, static_cast<int>(value));
    else
        SetString(key, std::to_string(value));
}

bool SettingsStore::HasKey(std::string_view key) {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    return s.values.find(key) != s.values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.changes[std::string(key)] = std::nullopt;
}

void SettingsStore::DeleteAll() {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    s.values.clear();
    s.changes.clear();
    s.clearOnSave = true;
}

bool SettingsStore::Save() {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    return s.SaveLocked();
}

void SettingsStore::SetSaveObserver(std::function<void(int)> observer) {
    SettingsTable& s = SettingsShared();
    std::lock_guard lock(s.mutex);
    s.observer = std::move(observer);
}

}  // namespace engine
