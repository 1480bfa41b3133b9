#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "config/ConfigUtil.h"
#include "config/ReadStream.h"

namespace config_detail {
// Text keys compare ordinally and are looked up by view without building a string.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class Key>
struct KeyTraits {
    using Arg = std::int32_t;
    template <class V>
    using Dic = std::unordered_map<std::int32_t, V>;
    static std::string Text(std::int32_t k) { return std::to_string(k); }
};
template <>
struct KeyTraits<std::string> {
    using Arg = std::string_view;
    template <class V>
    using Dic = std::unordered_map<std::string, V, TextKeyHash, std::equal_to<>>;
    static std::string Text(std::string_view k) { return std::string(k); }
};
}  // namespace config_detail

// The static half of every generated table class: the rows in file order, the rows by key, the
// loaded flag, the load and the lookups. Row is the generated class itself; it declares TableName,
// FileName, ColumnCount, a constructor from a ReadStream that reads its columns in file order, and
// VisitColumns.
template <class Row, class Key>
class ConfTable {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using KeyArg = typename config_detail::KeyTraits<Key>::Arg;

    // Created once and never replaced, so a reader that holds them sees every reload.
    inline static bool resLoaded = false;
    inline static std::vector<RowPtr> array;
    inline static typename config_detail::KeyTraits<Key>::template Dic<RowPtr> dic;
    // Changes whenever the rows do (a clear, a load, a failed load), so that an index built over
    // them knows when to rebuild.
    inline static std::uint64_t generation = 0;

    // Loads the table unless it is loaded. A malformed file is logged with its name and leaves the
    // table empty and unloaded; nothing is thrown.
    static void Init() { LoadRes(); }

    // The row of key id, or null.
    static const RowPtr& Get(KeyArg id) {
        const auto it = dic.find(id);
        return it == dic.end() ? NoRow() : it->second;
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
            if constexpr (config_detail::IsVector<C>::value) {
                if constexpr (std::is_same_v<C, V>) {
                    for (const auto& row : array)
                        if (&((*row).*member) == &fieldValue) {
                            config = row;
                            found = true;
                            break;
                        }
                } else {
                    throw std::invalid_argument("a value cannot become an array");
                }
            } else {
                const C value = ConfigUtil::ConvertTo<C>(fieldValue);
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
        dic.clear();
        array.clear();
        resLoaded = false;
        ++generation;
    }

    // The loader's callback: the header checks, then every row. A malformed file leaves the table
    // empty and unloaded, logged with the file name. Public so that a caller that holds decoded
    // bytes already (tests, the decoder fuzzer) can feed them.
    static void OnLoadFile(const std::string& name, const ConfigUtil::Bytes* data) {
        try {
            Decode(name, data);
        } catch (const std::exception& e) {
            Fail(e);
        }
    }

private:
    static const RowPtr& NoRow() {
        static const RowPtr none;
        return none;
    }

    static void LoadRes() {
        if (resLoaded) return;
        try {
            ConfigUtil::LoadRes(std::string(Row::FileName), &OnLoadFile);
        } catch (const std::exception& e) {
            Fail(e);  // the packaged copy did not inflate
        }
    }

    // No half-filled table survives a failure, so a later Init reads the file afresh.
    static void Fail(const std::exception& e) {
        dic.clear();
        array.clear();
        resLoaded = false;
        ++generation;
        ConfigUtil::LogError(ConfigUtil::MalformedText(Row::FileName, e.what()));
    }

    static void Decode(const std::string& name, const ConfigUtil::Bytes* data) {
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
        ++generation;  // rows change from the first one added
        for (std::int32_t i = 0; i < rows; ++i) Add_Item(rs);
        resLoaded = true;
        ConfigUtil::RemoveAsset(name);
    }

    static void Add_Item(Utils::ReadStream& rs) {
        auto row = std::make_shared<const Row>(rs);
        const auto [it, added] = dic.try_emplace(row->sn, row);
        if (!added) {
            ConfigUtil::LogWarning(
                ConfigUtil::InFile("duplicate key: " + config_detail::KeyTraits<Key>::Text(row->sn), Row::FileName));
            return;
        }
        array.push_back(std::move(row));
    }
};
