/*
 * Lends out objects from a limited stock and leaves their creation and destruction to the owner.
 * AddCache fills the idle queue, OutCache and InCache move an item between that queue and the set
 * of lent ones, and RemoveCache shrinks the stock through the owner's callback.
 */
#pragma once
// A bounded pool of objects: idle ones queued, handed-out ones tracked; what the pool gives up
// goes to the owner to destroy.

#include <algorithm>
#include <deque>
#include <optional>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "foundation/EventHelper.h"

template <class T>
class CacheItem {
public:
    std::function<void(const std::string&)> OnError;
    std::function<void(const std::vector<T>&)> OnNeedDestoryItems;
    std::string Name;
    int MaxCount = 0;
    // Stock accepted and not yet removed, idle or lent: OutCache and InCache leave it unchanged.
    int CacheCount = 0;

    CacheItem(std::string name, int maxCount) : Name(std::move(name)), MaxCount(maxCount) {}

    int InPoolCount() const { return static_cast<int>(inPool.size()); }
    int OutPoolCount() const { return static_cast<int>(outPool.size()); }

    // Takes items while fewer than MaxCount are held; the rest go to OnNeedDestoryItems.
    void AddCache(const std::vector<T>& items) {
        std::size_t i = 0;
        for (; i < items.size(); ++i) {
            if (CacheCount >= MaxCount) break;
            if (std::find(inPool.begin(), inPool.end(), items[i]) == inPool.end()) inPool.push_back(items[i]);
            ++CacheCount;
        }
        // With MaxCount 3 and CacheCount 2, a list of three keeps its first item and passes on the
        // other two.
        if (i < items.size())
            EventHelper::Instance.Do(OnNeedDestoryItems, std::vector<T>(items.begin() + static_cast<std::ptrdiff_t>(i), items.end()));
    }
    void RemoveCache(int count) {
        std::vector<T> taken;
        while (!inPool.empty() && count > 0) {
            taken.push_back(inPool.front());
            inPool.pop_front();
            --CacheCount;
            --count;
        }
        // Lent items are taken only once the idle ones run out; InCache then reports such an item
        // if its holder still returns it.
        while (count > 0 && !outPool.empty()) {
            taken.push_back(*outPool.begin());
            outPool.erase(outPool.begin());
            --CacheCount;
            --count;
        }
        EventHelper::Instance.Do(OnNeedDestoryItems, taken);
    }
    std::optional<T> OutCache() {
        if (inPool.empty()) return std::nullopt;
        T item = inPool.front();
        inPool.pop_front();
        outPool.insert(item);
        return item;
    }
    void InCache(const T& item) {
        // The erase count doubles as the membership test, so an item returned twice is queued once
        // and then reported.
        if (outPool.erase(item)) {
            inPool.push_back(item);
            return;
        }
        EventHelper::Instance.Do(OnError, engine::Format("对象池:{0} 放回了不是池内对象", Name));
    }
    std::vector<T> GetOutPoolObjects() const { return {outPool.begin(), outPool.end()}; }

private:
    std::deque<T> inPool;
    std::set<T> outPool;
};
