#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/Event.h"
#include "foundation/DicList.h"
#include "foundation/EventHelper.h"

// Result of a changing operation of an observable store.
enum class ShuJuCaoZuoJieGuo : std::int32_t { Error = 0, Success = 1, HasItem = 2, NoFind = 3 };

// The observable keyed store the collection models derive from. It must be loaded (JiaZai) before it
// is read or changed by key; every change that succeeds raises its events after the change, through
// the guarded invoker, so a failing window never undoes or interrupts a store update.
template <class K, class V>
class ShuJuZiDian {
public:
    engine::Event<void(const std::vector<V>&)> OnJiazai;
    engine::Event<void(const V&)> OnTianjia;
    engine::Event<void(const V&)> OnGengxin;
    engine::Event<void(const K&, const V&)> OnGengxinYaoshi;
    engine::Event<void(const V&)> OnShanChu;
    engine::Event<void()> OnQingChu;
    engine::Event<void(std::int32_t)> OnGaiBianShu;

    ShuJuZiDian() = default;
    ShuJuZiDian(const ShuJuZiDian&) = delete;
    ShuJuZiDian& operator=(const ShuJuZiDian&) = delete;
    virtual ~ShuJuZiDian() = default;

    std::int32_t Length() const { return shuJuZiDian.Count(); }
    bool IsInit() const { return isInit; }

    // Loads from parallel arrays; the first occurrence of a repeated key wins. OnJiazai receives the
    // value array exactly as passed.
    ShuJuCaoZuoJieGuo JiaZai(const std::vector<K>& keys, const std::vector<V>& values) {
        if (keys.size() != values.size()) return ShuJuCaoZuoJieGuo::Error;
        QingChu();
        for (std::size_t i = 0; i < keys.size(); ++i) shuJuZiDian.Add(keys[i], values[i]);
        isInit = true;
        raise(OnJiazai, values);
        raise(OnGaiBianShu, Length());
        return ShuJuCaoZuoJieGuo::Success;
    }

    // Loads from a keyed table in the table's own iteration order.
    template <class Table>
    ShuJuCaoZuoJieGuo JiaZai(const Table& table) {
        QingChu();
        for (const auto& [key, value] : table) shuJuZiDian.Add(key, value);
        isInit = true;
        raise(OnJiazai, GetSYValue());
        raise(OnGaiBianShu, Length());
        return ShuJuCaoZuoJieGuo::Success;
    }

    ShuJuCaoZuoJieGuo Zengjia(const K& key, const V& value) {
        JianchaInit();
        if (!shuJuZiDian.TryAdd(key, value)) return ShuJuCaoZuoJieGuo::HasItem;
        raise(OnTianjia, value);
        raise(OnGaiBianShu, Length());
        return ShuJuCaoZuoJieGuo::Success;
    }

    ShuJuCaoZuoJieGuo Shanchu(const K& key) {
        JianchaInit();
        const V* found = shuJuZiDian.Find(key);
        if (!found) return ShuJuCaoZuoJieGuo::NoFind;
        V removed = *found;
        shuJuZiDian.Remove(key);
        raise(OnShanChu, removed);
        raise(OnGaiBianShu, Length());
        return ShuJuCaoZuoJieGuo::Success;
    }

    ShuJuCaoZuoJieGuo Qingchu() {
        QingChu();
        isInit = false;
        raise(OnQingChu);
        raise(OnGaiBianShu, std::int32_t{0});
        return ShuJuCaoZuoJieGuo::Success;
    }

    // Replaces the value of a present key (never adds); the new value goes to the end of the value
    // order while the key keeps its place.
    ShuJuCaoZuoJieGuo Gengxin1ShuJu(const K& key, const V& value) {
        JianchaInit();
        if (!shuJuZiDian.TrySet(key, value)) return ShuJuCaoZuoJieGuo::NoFind;
        raise(OnGengxinYaoshi, key, value);
        raise(OnGengxin, value);
        return ShuJuCaoZuoJieGuo::Success;
    }

    bool IsBaoHanKey(const K& key) const {
        JianchaInit();
        return shuJuZiDian.ContainsKey(key);
    }

    // The stored value, or the value type's default (no record) for an absent key.
    V KeyChaData(const K& key) const {
        JianchaInit();
        const V* found = shuJuZiDian.Find(key);
        return found ? *found : V{};
    }

    V operator[](const K& key) const { return KeyChaData(key); }
    void Set(const K& key, const V& value) { Gengxin1ShuJu(key, value); }

    // The value at a position of the value order; outside 0..Length-1 throws std::out_of_range.
    V XiaBiaoChaData(std::int32_t position) const { return shuJuZiDian.At(position); }

    std::vector<K> GetSYKey() const {
        JianchaInit();
        return shuJuZiDian.Keys();
    }

    std::vector<V> GetSYValue() const {
        JianchaInit();
        return shuJuZiDian.GetValues();
    }

    // (key, value) pairs in key order.
    auto begin() const { return shuJuZiDian.begin(); }
    auto end() const { return shuJuZiDian.end(); }
    auto GetEnumerator() const { return shuJuZiDian.begin(); }

protected:
    DicList<K, V> shuJuZiDian;

private:
    void QingChu() { shuJuZiDian.Clear(); }

    void JianchaInit() const {
        if (!isInit) throw std::runtime_error("this dictionary has not init.");
    }

    template <class E, class... A>
    static void raise(E& event, const A&... args) {
        EventHelper::Instance.Do(event, args...);
    }

    bool isInit = false;
};
