#pragma once
#include <memory>
#include <vector>

namespace Framework::Manager {

// What a pooled object does when it is made, taken and dropped.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void Init() = 0;
    virtual void Reset() = 0;
    virtual void Dispose() = 0;
};

// One pool of reusable objects per class T. A pool keeps at most mMaxPoolCount objects; what it
// cannot keep is disposed. Main thread only.
template <class T>
class PoolManager {
public:
    static constexpr int mMaxPoolCount = 10;

    // The most recently put object, reset; a new one (initialised, then reset) when the pool is empty.
    static std::unique_ptr<T> Get() {
        auto& pool = mPool();
        std::unique_ptr<T> obj;
        if (pool.empty()) {
            obj = std::make_unique<T>();
            obj->Init();
        } else {
            obj = std::move(pool.back());
            pool.pop_back();
        }
        obj->Reset();
        return obj;
    }

    static void Put(std::unique_ptr<T> obj) {
        if (!obj) return;
        auto& pool = mPool();
        if (static_cast<int>(pool.size()) >= mMaxPoolCount) {
            obj->Dispose();
            return;
        }
        pool.push_back(std::move(obj));
    }

    static int Count() { return static_cast<int>(mPool().size()); }
    static void Clear() { mPool().clear(); }

private:
    static std::vector<std::unique_ptr<T>>& mPool() {
        static std::vector<std::unique_ptr<T>> pool;
        return pool;
    }
};

}  // namespace Framework::Manager
