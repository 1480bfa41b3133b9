#pragma once
// Pools of empty collections and of reset objects for the asset and sound paths, so a request
// does not allocate a fresh one each time. The object pools never create: their owner makes a new
// object when alloc answers empty. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "foundation/Singleton.h"

class INoKeyPoolObj {
public:
    virtual ~INoKeyPoolObj() = default;
    virtual void reset() = 0;
};

template <class T>
class IPoolObj {
public:
    virtual ~IPoolObj() = default;
    virtual T key() const = 0;
    virtual void reset() = 0;
};

class IPoolGCInterface {
public:
    virtual ~IPoolGCInterface() = default;
    virtual void gc() = 0;
};

class ObjPoolGCHolder : public Singleton<ObjPoolGCHolder> {
public:
    // A pool stays registered for the rest of the run; registering twice holds it once.
    void RegPool(IPoolGCInterface* pool) { m_pools.insert(pool); }
    // Pools unregister when they are destroyed, so that GC never reaches a dead pool.
    void UnregPool(IPoolGCInterface* pool) { m_pools.erase(pool); }
    void GC() {
        for (auto* pool : m_pools) pool->gc();
    }

private:
    std::set<IPoolGCInterface*> m_pools;
};

namespace foundation_detail {
template <class C>
class CollectionPool {
public:
    static constexpr std::size_t maxCount = 100;
    std::unique_ptr<C> alloc() {
        if (m_data.empty()) return std::make_unique<C>();
        auto out = std::move(m_data.back());
        m_data.pop_back();
        return out;
    }
    void recycle(std::unique_ptr<C> c) {
        if (!c) return;
        c->clear();
        if (m_data.size() < maxCount) m_data.push_back(std::move(c));
    }
    void gc() { m_data.clear(); }
    std::size_t HeldCount() const { return m_data.size(); }

private:
    std::vector<std::unique_ptr<C>> m_data;
};

template <class Self>
class RegisteredPool : public IPoolGCInterface {
protected:
    RegisteredPool() { ObjPoolGCHolder::Instance().RegPool(this); }
    ~RegisteredPool() override { ObjPoolGCHolder::Instance().UnregPool(this); }
};
}  // namespace foundation_detail

template <class T>
class ListPool : public foundation_detail::CollectionPool<std::vector<T>> {};

template <class T>
class HashSetPool : public foundation_detail::CollectionPool<std::unordered_set<T>> {};

class StackObjPool : public foundation_detail::RegisteredPool<StackObjPool> {
public:
    explicit StackObjPool(int size) : maxCount(size) {}
    std::unique_ptr<INoKeyPoolObj> alloc() {
        if (m_data.empty()) return nullptr;
        auto out = std::move(m_data.back());
        m_data.pop_back();
        return out;
    }
    void recycle(std::unique_ptr<INoKeyPoolObj> obj) {
        if (!obj) return;
        obj->reset();
        if (static_cast<int>(m_data.size()) < maxCount) m_data.push_back(std::move(obj));
    }
    void gc() override { m_data.clear(); }

private:
    int maxCount;
    std::vector<std::unique_ptr<INoKeyPoolObj>> m_data;
};

// Takes from the front of each key's list, so objects of one key come back in the order returned.
template <class KEY>
class DicObjPool : public foundation_detail::RegisteredPool<DicObjPool<KEY>> {
public:
    using Obj = IPoolObj<KEY>;
    explicit DicObjPool(int maxCnt) : _maxCnt(maxCnt) {}
    std::unique_ptr<Obj> alloc(const KEY& key) {
        const auto it = m_data.find(key);
        if (it == m_data.end() || it->second.empty()) return nullptr;
        auto out = std::move(it->second.front());
        it->second.erase(it->second.begin());
        return out;
    }
    void recycle(std::unique_ptr<Obj> obj) {
        if (!obj) return;
        obj->reset();
        auto& list = m_data[obj->key()];
        if (static_cast<int>(list.size()) < _maxCnt) list.push_back(std::move(obj));
    }
    void gc() override {
        for (auto& [key, list] : m_data) list.clear();
    }

private:
    int _maxCnt;
    std::map<KEY, std::vector<std::unique_ptr<Obj>>> m_data;
};

class ObjArrayPool : public foundation_detail::RegisteredPool<ObjArrayPool> {
public:
    using Obj = IPoolObj<int>;
    ObjArrayPool(int keySize, int maxCnt) : _maxCnt(maxCnt), m_data(static_cast<std::size_t>(keySize < 0 ? 0 : keySize)) {}
    std::unique_ptr<Obj> alloc(int key) {
        if (key < 0 || key >= static_cast<int>(m_data.size())) return nullptr;
        auto& list = m_data[static_cast<std::size_t>(key)];
        if (list.empty()) return nullptr;
        auto out = std::move(list.front());
        list.erase(list.begin());
        return out;
    }
    void recycle(std::unique_ptr<Obj> obj) {
        if (!obj) return;
        obj->reset();
        const int key = obj->key();
        if (key < 0 || key >= static_cast<int>(m_data.size())) return;
        auto& list = m_data[static_cast<std::size_t>(key)];
        if (static_cast<int>(list.size()) < _maxCnt) list.push_back(std::move(obj));
    }
    void gc() override {
        for (auto& list : m_data) list.clear();
    }

private:
    int _maxCnt;
    std::vector<std::vector<std::unique_ptr<Obj>>> m_data;
};
