#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Framework::Util {

// A small named map of typed values kept as one text record in the settings store.
class ShareObject {
public:
    // Empty, a 32-bit integer, a flag, a 32-bit float or a text.
    using Value = std::variant<std::monostate, std::int32_t, bool, float, std::string>;

    // The entries in the order they were first set, as the record lists them.
    class Entries {
    public:
        void Set(const std::string& key, Value value);
        const Value* Find(std::string_view key) const;
        bool Remove(std::string_view key);
        void Clear() { items_.clear(); }
        int Count() const { return static_cast<int>(items_.size()); }
        auto begin() const { return items_.begin(); }
        auto end() const { return items_.end(); }

    private:
        std::vector<std::pair<std::string, Value>> items_;
    };

    // One shared object per path and run, loaded on first use. A record that does not parse
    // throws, and the path stays unloaded.
    static ShareObject& GetLocal(const std::string& path);
    // With a path, clears that object's record; with none, every settings-store key.
    static void Clear(const std::optional<std::string>& path);
    // Forgets the shared objects, so that the next run of a test loads afresh.
    static void ResetRun();

    int Size() const { return data_.Count(); }
    Entries& Data() { return data_; }
    const Entries& Data() const { return data_; }
    void Flush();
    void Clear();

    // The record text of the entries, and back. Separators inside keys and texts are escaped
    // with a backslash; records written before escaping existed read the same.
    static std::string Encode(const Entries& entries);
    static Entries Decode(std::string_view record);

private:
    explicit ShareObject(std::string path) : path_(std::move(path)) {}

    std::string path_;
    Entries data_;
    inline static std::map<std::string, std::unique_ptr<ShareObject>, std::less<>> sharedMap_;
};

}  // namespace Framework::Util
