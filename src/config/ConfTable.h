#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "config/CFileSytem.h"
#include "config/ConfIndex.h"
#include "config/ConfStore.h"
#include "config/ConfigUtil.h"
#include "config/ReadStream.h"

namespace config_detail {
template <class Key>
struct KeyTraits {
    using Arg = std::int32_t;
    static std::string Text(std::int32_t k) { return std::to_string(k); }
};
template <>
struct KeyTraits<std::string> {
    using Arg = std::string_view;
    static std::string Text(std::string_view k) { return std::string(k); }
};
}  // namespace config_detail

template <class Row, class Key>
class ConfTable;

// A table's rows in file order, read like the std::vector of RowPtr it holds (and converting to
// one). A load checks its file whole and keeps its bytes; the rows are built from them on the
// first use of any row, so a table that is reloaded and never read costs no row. Counting the
// rows builds none.
template <class Row, class Key>
class ConfRows {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using Vector = std::vector<RowPtr>;
    using value_type = RowPtr;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const RowPtr&;
    using const_reference = const RowPtr&;
    using iterator = typename Vector::const_iterator;
    using const_iterator = iterator;
    using reverse_iterator = typename Vector::const_reverse_iterator;
    using const_reverse_iterator = reverse_iterator;

    ConfRows() = default;
    ConfRows(const ConfRows&) = delete;
    ConfRows& operator=(const ConfRows&) = delete;

    // The rows, built now when a load is still pending.
    const Vector& Rows() const {
        if (pending_.load(std::memory_order_acquire)) ConfTable<Row, Key>::DecodeRows();
        return rows_;
    }
    operator const Vector&() const { return Rows(); }

    std::size_t size() const {
        return pending_.load(std::memory_order_acquire) ? rows_.size() + pendingCount_ : rows_.size();
    }
    bool empty() const { return size() == 0; }
    iterator begin() const { return Rows().begin(); }
    iterator end() const { return Rows().end(); }
    iterator cbegin() const { return begin(); }
    iterator cend() const { return end(); }
    reverse_iterator rbegin() const { return Rows().rbegin(); }
    reverse_iterator rend() const { return Rows().rend(); }
    reverse_iterator crbegin() const { return rbegin(); }
    reverse_iterator crend() const { return rend(); }
    const RowPtr& operator[](std::size_t i) const { return Rows()[i]; }
    const RowPtr& at(std::size_t i) const { return Rows().at(i); }
    const RowPtr& front() const { return Rows().front(); }
    const RowPtr& back() const { return Rows().back(); }
    const RowPtr* data() const { return Rows().data(); }

private:
    friend class ConfTable<Row, Key>;
    Vector rows_;
    // Rows a pending load adds after rows_ once they are built.
    std::size_t pendingCount_ = 0;
    std::atomic<bool> pending_{false};
};

// The static half of every generated table class: the rows in file order, the rows by key, the
// loaded flag, the load and the lookups. Row is the generated class itself; it declares TableName,
// FileName, ColumnCount, a constructor from a ConfRowReader that reads its columns in file order,
// and VisitColumns.
//
// One load keeps all its rows in one block: the rows side by side, their texts and arrays in one
// store. Every RowPtr shares the ownership of that block, so a row that a caller keeps stays whole
// across a reload, and the block goes when its last row does.
template <class Row, class Key>
class ConfTable {
    friend class ConfRows<Row, Key>;

public:
    using RowPtr = std::shared_ptr<const Row>;
    using KeyArg = typename config_detail::KeyTraits<Key>::Arg;

    // Created once and never replaced, so a reader that holds them sees every reload.
    inline static bool resLoaded = false;
    inline static ConfRows<Row, Key> array;
    // key -> position in array
    inline static ConfIndex<KeyArg> dic;
    // Changes whenever the rows do (a clear, a load, a failed load), so that an index built over
    // them knows when to rebuild.
    inline static std::uint64_t generation = 0;

    // Loads the table unless it is loaded. A file cut short or with counts that do not add up
    // throws its read error (a packaged copy that does not inflate, its inflater's): the rows read
    // before it stay, and the table stays not loaded. Run on a table so left, it reads the file
    // again after them, each row already there dropped as a duplicate key; Clear first for a
    // fresh load.
    static void Init() { LoadRes(); }

    // Init for a caller that goes on without the table: the error is logged with the file's name
    // instead of thrown.
    static void InitOrReport() { ConfigUtil::InitOrReport(&Init, Row::FileName); }

    // The row of key id, or null.
    static const RowPtr& Get(KeyArg id) {
        const std::uint32_t at = dic.find(id);
        return at == ConfIndex<KeyArg>::npos ? NoRow() : array[at];
    }

    static bool GetConfig(KeyArg id, RowPtr& config) {
        config = Get(id);
        return config != nullptr;
    }

    // The first row in file order whose column fieldName equals fieldValue (converted to the
    // column's type; std::invalid_argument when it cannot be). Array columns match only the very
    // same array. On a miss: false and a fresh empty row.
    template <class V>
    static bool GetConfig(std::string_view fieldName, const V& fieldValue, RowPtr& config) {
        bool found = false;
        Row::VisitColumns([&](std::string_view name, auto member) {
            if (name != fieldName) return false;
            using C = std::remove_cvref_t<decltype(std::declval<const Row&>().*member)>;
            if constexpr (config_detail::IsConfList<C>::value) {
                // An array matches only itself; any other list (a vector) is never the same array.
                if constexpr (std::ranges::range<V> && !config_detail::TextLike<V>) {
                    for (const auto& row : array)
                        if (static_cast<const void*>(&((*row).*member)) == static_cast<const void*>(&fieldValue)) {
                            config = row;
                            found = true;
                            break;
                        }
                } else {
                    throw std::invalid_argument("a value cannot become an array");
                }
            } else {
                const auto value = ConfigUtil::ConvertTo<config_detail::ValueOf<C>>(fieldValue);
                for (const auto& row : array)
                    if ((*row).*member == value) {
                        config = row;
                        found = true;
                        break;
                    }
            }
            return true;
        });
        if (!found) config = std::make_shared<const Row>();
        return found;
    }

    static void Clear() {
        Empty();
        resLoaded = false;
        ++generation;
    }

    // Puts a row built from values in place of the row of its key, or after the last row; for
    // tests and tools that stage rows the data files lack.
    static void Put(RowPtr row) {
        array.Rows();
        const std::uint32_t at = dic.find(row->sn);
        if (at == ConfIndex<KeyArg>::npos) array.rows_.push_back(std::move(row));
        else array.rows_[at] = std::move(row);
        Reindex();
    }

    // Takes the row of key id out; false when there is none.
    static bool Remove(KeyArg id) {
        const std::uint32_t at = dic.find(id);
        if (at == ConfIndex<KeyArg>::npos) return false;
        array.Rows();
        array.rows_.erase(array.rows_.begin() + at);
        Reindex();
        return true;
    }

    // The loader's callback: the header checks, then every row, throwing as Init does. Public so
    // that a caller that holds decoded bytes already (tests, the decoder fuzzer) can feed them.
    static void OnLoadFile(const std::string& name, const ConfigUtil::Bytes* data) {
        const ConfigUtil::BytesView view = data ? ConfigUtil::BytesView(*data) : ConfigUtil::BytesView();
        OnLoadBytes(name, data ? &view : nullptr);
    }
    static void OnLoadBytes(const std::string& name, const ConfigUtil::BytesView* data) { Decode(name, data); }

    // Builds the rows of a pending load now (the first use of a row does it otherwise).
    static void DecodeRows() {
        std::unique_lock lock(decodeMutex_);
        if (!array.pending_.load(std::memory_order_relaxed)) return;
        try {
            Loaded::BuildRows(pendingLoad_, array.rows_);
        } catch (const std::exception& e) {
            // The file was checked whole at load, so only a failed allocation ends up here.
            lock.unlock();
            Fail(e);
            return;
        }
        pendingLoad_.reset();
        array.pendingCount_ = 0;
        array.pending_.store(false, std::memory_order_release);
    }

protected:
    ConfTable() = default;
    // A row built from values keeps its texts and arrays in a store of its own.
    explicit ConfTable(std::shared_ptr<ConfStore> own) : own_(std::move(own)) {}
    ConfStore& Own() const { return *own_; }

private:
    // What one load holds: its rows, side by side at the front of the store of their cells, so
    // that a load takes one block for both.
    class Loaded {
    public:
        // Room for rowRoom rows and cellBytes of texts and arrays.
        Loaded(std::size_t rowRoom, std::size_t cellBytes)
            : store(rowRoom * sizeof(Row) + alignof(Row) + cellBytes),
              rows_(static_cast<Row*>(store.Allocate(rowRoom * sizeof(Row), alignof(Row)))),
              room_(rowRoom) {}
        ~Loaded() {
            while (count_ > 0) rows_[--count_].~Row();
        }
        Loaded(const Loaded&) = delete;
        Loaded& operator=(const Loaded&) = delete;

        // Reads the next row; a row the file cuts short leaves nothing behind.
        const Row& Read(ConfRowReader& reader) {
            if (count_ == room_) throw Utils::ReadStreamError("more rows than the file holds");
            const Row* row = new (rows_ + count_) Row(reader);
            ++count_;
            return *row;
        }
        // Takes back the last row read.
        void DropLast() { rows_[--count_].~Row(); }

        ConfStore store;

        // The bytes of the rows, kept in the store for the rows built on first use, the file's row
        // count and the ordinals of the rows whose key came before (in file order).
        std::span<const std::uint8_t> bytes;
        std::unique_ptr<CFileSytem::KeptBytes> file;
        std::int32_t fileRows = 0;
        std::vector<std::int32_t> dropped;

        // Builds every row of the file but the dropped ones, appending them to rows.
        static void BuildRows(const std::shared_ptr<Loaded>& loaded, std::vector<RowPtr>& rows) {
            ConfRowReader reader(loaded->bytes, loaded->store);
            const auto& dropped = loaded->dropped;
            rows.reserve(rows.size() + static_cast<std::size_t>(loaded->fileRows) - dropped.size());
            std::size_t next = 0;
            for (std::int32_t i = 0; i < loaded->fileRows; ++i) {
                const Row& row = loaded->Read(reader);
                if (next < dropped.size() && dropped[next] == i) {
                    loaded->DropLast();
                    ++next;
                    continue;
                }
                rows.emplace_back(loaded, &row);
            }
            // Built rows hold their cells in the store: the file's buffer can serve the next read.
            loaded->file.reset();
        }

    private:
        Row* rows_;
        std::size_t count_ = 0;
        std::size_t room_;
    };

    // The rows and the index gone, with a load still pending.
    static void Empty() {
        dic.clear();
        {
            std::lock_guard lock(decodeMutex_);
            pendingLoad_.reset();
            array.pendingCount_ = 0;
            array.pending_.store(false, std::memory_order_release);
        }
        array.rows_.clear();
    }

    // The index again over array, whose rows (and the key texts the index views) may have moved.
    static void Reindex() {
        array.Rows();
        dic.clear();
        dic.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) dic.try_emplace(array[i]->sn, static_cast<std::uint32_t>(i));
        ++generation;
    }

    static const RowPtr& NoRow() {
        static const RowPtr none;
        return none;
    }

    static void LoadRes() {
        if (resLoaded) return;
        ConfigUtil::LoadRes(std::string(Row::FileName), &OnLoadBytes);
    }

    // Rows that were checked but cannot be built leave no half-built table behind.
    static void Fail(const std::exception& e) {
        Empty();
        resLoaded = false;
        ++generation;
        ConfigUtil::LogError(ConfigUtil::MalformedText(Row::FileName, e.what()));
    }

    static void Decode(const std::string& name, const ConfigUtil::BytesView* data) {
        if (name != Row::FileName) {
            ConfigUtil::LogWarning("invalid file: " + name + ", need: " + std::string(Row::FileName));
            return;
        }
        if (data == nullptr) {
            ConfigUtil::LogError(ConfigUtil::InFile("text asset is null", name));
            return;
        }
        Utils::ReadStream rs(*data);
        rs.ReadInt();
        const std::string flag = rs.ReadString(true);
        if (flag != Row::TableName) {
            ConfigUtil::LogWarning(ConfigUtil::InFile("invalid file flag" + flag, name));
            return;
        }
        const std::int16_t columns = rs.ReadShort();
        if (columns != Row::ColumnCount) {
            ConfigUtil::LogWarning(ConfigUtil::InFile(
                "col cnt invalid" + std::to_string(columns) + " : " + std::to_string(Row::ColumnCount), name));
            return;
        }
        const std::int32_t rows = rs.ReadInt();
        if (rows <= 0) {
            ++generation;
            resLoaded = true;
            ConfigUtil::RemoveAsset(name);
            return;
        }
        array.Rows();  // a load before this one (without a clear between) keeps its place first
        const std::span<const std::uint8_t> rest = rs.Rest();
        // The rows' bytes are kept for the rows: where the reader inflated them when it lets the
        // load have its buffer, else in a copy beside the rows.
        std::unique_ptr<CFileSytem::KeptBytes> file = CFileSytem::TakeDecoded(*data);
        // Every row takes at least one byte of the file, so the rows that can be read fit here and
        // never move while rows point into them. Texts and arrays take no more room than their
        // cells in the file, but for the alignment of arrays, the lists of texts and repaired
        // UTF-8: twice the file is seldom outgrown.
        const auto room = std::min<std::size_t>(static_cast<std::size_t>(rows), rest.size());
        auto loaded = std::make_shared<Loaded>(room, data->size() * 2 + (file ? 0 : rest.size()));
        if (file) {
            loaded->file = std::move(file);
            loaded->bytes = rest;
        } else {
            auto* kept = static_cast<std::uint8_t*>(loaded->store.Allocate(rest.size(), 1));
            if (!rest.empty()) std::memcpy(kept, rest.data(), rest.size());
            loaded->bytes = {kept, rest.size()};
        }
        loaded->fileRows = rows;
        // Every cell is checked now, so that a fault is found and reported at load, as if the rows
        // were built; the key index is built here too, with its duplicate keys reported in order.
        const std::size_t first = array.rows_.size();
        dic.reserve(dic.size() + room);
        ConfRowScan scan(loaded->bytes, loaded->store);
        std::uint32_t added = 0;
        std::int32_t read = 0;
        // A row that does not read ends the load there: the rows before it are the table's, and
        // the error goes on to the caller with the table not loaded.
        try {
            for (; read < rows; ++read) {
                const KeyArg key = Row::ScanRow(scan);
                // Only a key met before leaves a row out. A figure below 0 stays as written: some
                // columns give it a meaning (an addNum of -1 finishes a timer at once), and the
                // windows that show or spend an amount read one below 0 as none, so dropping the
                // row would lose all that refers to it.
                if (!dic.try_emplace(key, static_cast<std::uint32_t>(first + added))) {
                    ConfigUtil::LogWarning(ConfigUtil::InFile(
                        "duplicate key: " + config_detail::KeyTraits<Key>::Text(key), Row::FileName));
                    loaded->dropped.push_back(read);
                    continue;
                }
                ++added;
            }
        } catch (...) {
            loaded->fileRows = read;
            Keep(std::move(loaded), added);
            throw;
        }
        Keep(std::move(loaded), added);
        resLoaded = true;
        ConfigUtil::RemoveAsset(name);
    }

    // The checked rows of a load, built on first use.
    static void Keep(std::shared_ptr<Loaded> loaded, std::uint32_t added) {
        ++generation;
        if (added == 0) return;
        std::lock_guard lock(decodeMutex_);
        pendingLoad_ = std::move(loaded);
        array.pendingCount_ = added;
        array.pending_.store(true, std::memory_order_release);
    }

    // The load whose rows are still to be built, and the lock under which they are.
    inline static std::shared_ptr<Loaded> pendingLoad_;
    inline static std::mutex decodeMutex_;

    std::shared_ptr<ConfStore> own_;
};
