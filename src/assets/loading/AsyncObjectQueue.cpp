/*
 * Lets objects wait for load results by polling: WaitforResource stores the result and enters the
 * object in a queue, and UpdateWaitResources later asks each entry whether its results are done.
 * An object is entered once per WaitforResource call, so it can stand in the queue several times.
 * UpdateforWait does not set m_isReady when the waits complete; that is left to the derived class.
 */
#include "assets/loading/AsyncObjectQueue.h"

#include <algorithm>

#include "assets/loading/ResourcesManager.h"

IAsyncObject::~IAsyncObject() {
    if (m_queue) m_queue->removeAll(this);
}

void IAsyncObject::WaitforResource(AsyncLoadResultPtr loadInfo, AsyncObjectQueue* queue) {
    // Inserting before the first higher priority keeps the list ascending: 1 added to 0, 1, 2
    // lands between 1 and 2. UpdateforWait walks from the back, so the highest priority completes
    // first.
    auto at = std::find_if(m_waitResources.begin(), m_waitResources.end(),
                           [&](const AsyncLoadResultPtr& r) { return r->m_loadPriority > loadInfo->m_loadPriority; });
    m_waitResources.insert(at, std::move(loadInfo));
    m_queue = queue ? queue : &ResourcesManager::instance().theQueue();
    m_queue->AddAyncObject(this);
    m_isReady = false;
}

bool IAsyncObject::UpdateforWait() {
    for (std::size_t i = m_waitResources.size(); i-- > 0;) {
        if (i >= m_waitResources.size()) continue;  // a completion call cancelled waits
        AsyncLoadResultPtr r = m_waitResources[i];
        if (!r->isDone()) continue;
        // Removed before the completion call, because that call may itself add or cancel waits.
        m_waitResources.erase(m_waitResources.begin() + static_cast<std::ptrdiff_t>(i));
        if (r->m_state == LoadState::e_loaded) updateForItem(r);
        else updateForBadResource(r);
    }
    return m_waitResources.empty();
}

void IAsyncObject::CancelWaitResources(const AsyncLoadResultPtr& loadInfo) {
    auto it = std::find(m_waitResources.begin(), m_waitResources.end(), loadInfo);
    if (it != m_waitResources.end()) m_waitResources.erase(it);
    if (m_waitResources.empty()) m_isReady = true;
}

void IAsyncObject::CancelAllWaitResources() {
    m_waitResources.clear();
    m_isReady = true;
}

void AsyncObjectQueue::RemoveAyncObject(IAsyncObject* obj) {
    auto it = std::find(m_asyncObjList.begin(), m_asyncObjList.end(), obj);
    if (it != m_asyncObjList.end()) m_asyncObjList.erase(it);
}

void AsyncObjectQueue::removeAll(IAsyncObject* obj) {
    m_asyncObjList.erase(std::remove(m_asyncObjList.begin(), m_asyncObjList.end(), obj), m_asyncObjList.end());
}

void AsyncObjectQueue::UpdateWaitResources() {
    // Objects appended by a completion call are reached in this same pass.
    std::size_t i = 0;
    while (i < m_asyncObjList.size()) {
        IAsyncObject* obj = m_asyncObjList[i];
        if (obj->UpdateforWait()) {
            obj->m_queue = nullptr;
            RemoveAyncObject(obj);
            // Completion calls may have changed the list, and the entry removed is the object's
            // first, not necessarily the one at i, so the walk starts over.
            i = 0;
        } else {
            ++i;
        }
    }
}
