#pragma once
// Objects that wait for load results, and the queue of them that the resources manager walks once
// per frame. A result that is done when an object starts waiting completes in the next pass,
// never inside WaitforResource.

#include <vector>

#include "assets/loading/AsyncLoadResult.h"

class AsyncObjectQueue;

class IAsyncObject {
public:
    IAsyncObject() = default;
    IAsyncObject(const IAsyncObject&) = delete;
    IAsyncObject& operator=(const IAsyncObject&) = delete;
    // Leaves its queue, so a destroyed waiter is never called.
    virtual ~IAsyncObject();

    // Waits for the result in `queue`, or in the resources manager's queue when none is given.
    void WaitforResource(AsyncLoadResultPtr loadInfo, AsyncObjectQueue* queue = nullptr);
    // One completion call per result that is done; true when nothing is waited for any more.
    bool UpdateforWait();
    void CancelWaitResources(const AsyncLoadResultPtr& loadInfo);
    void CancelAllWaitResources();
    bool isReady() const { return m_isReady; }

protected:
    virtual void updateForItem(const AsyncLoadResultPtr& result) = 0;
    virtual void updateForBadResource(const AsyncLoadResultPtr& result) = 0;

    // Ascending priority; equal priorities in the order added.
    std::vector<AsyncLoadResultPtr> m_waitResources;
    AsyncObjectQueue* m_queue = nullptr;
    bool m_isReady = true;

private:
    friend class AsyncObjectQueue;
};

class AsyncObjectQueue {
public:
    void AddAyncObject(IAsyncObject* obj) { m_asyncObjList.push_back(obj); }
    void RemoveAyncObject(IAsyncObject* obj);
    void UpdateWaitResources();
    std::size_t Count() const { return m_asyncObjList.size(); }

private:
    friend class IAsyncObject;
    void removeAll(IAsyncObject* obj);
    std::vector<IAsyncObject*> m_asyncObjList;
};
