/*
 * Runs requests by pairing each context with an HttpItem in two maps, one per lookup direction.
 * The item's response, finished and error events are merely queued under a lock; Synchronize later
 * drains the queues and moves the contexts to their next status. An item leaves the maps when it
 * finishes, fails, times out or is stopped, and a queued event whose item is no longer registered
 * changes nothing. Body blocks skip the queues and go straight to the context's reader.
 */
#include "assets/remote/HttpRequestManager.h"

#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"

namespace OrbexHttp {

using HttpRequest::HttpItem;
using HttpRequest::WebStatus;

// Status moves only to a higher enum value, so a repeated or late status is dropped without a
// callback. Nothing follows Finished or StopResponse, which makes a context good for one request.
void WebRequestContext::SetStatus(WebRequestContextStatus next) {
    if (next <= status || status == WebRequestContextStatus::Finished || status == WebRequestContextStatus::StopResponse)
        return;
    status = next;
    if (OnStatusChange) EventHelper::Instance.Do(OnStatusChange, *this);
}

void WebRequestContext::SetError(WebStatus webStatus, std::string text) {
    // Stored before the status changes, because the status callback may read the error.
    errorStatus = webStatus;
    errorText = std::move(text);
    SetStatus(WebRequestContextStatus::Error);
}

HttpRequestManager& HttpRequestManager::Instance() {
    static HttpRequestManager* manager = new HttpRequestManager();  // lives as long as the process
    return *manager;
}

HttpRequestManager::HttpRequestManager() { OrbexSynchronize::OrbexSynchronizeScript::AddSynchronizeItem(this); }

void HttpRequestManager::Queue(Pending& pending, HttpItem& item) {
    std::lock_guard lock(pending.mutex);
    // The queue holds a shared pointer, so the item survives until Synchronize has handled it.
    pending.items.push_back(item.shared_from_this());
}

void HttpRequestManager::Request(const ContextPtr& requestContext) {
    // A new engine run (a test, a tool) may have let the synchronizer go.
    OrbexSynchronize::OrbexSynchronizeScript::AddSynchronizeItem(this);
    auto item = std::make_shared<HttpItem>();
    // Copied now: replacing OnReadBytes on the context later does not affect this request.
    auto onReadBytes = requestContext->OnReadBytes;
    item->SetActions([this](HttpItem& it) { Queue(needSynchronizeHttpItemDic_response, it); },
                     [onReadBytes](HttpItem&, const HttpRequest::Bytes& block) {
                         if (onReadBytes) onReadBytes(block);
                     },
                     [this](HttpItem& it) { Queue(needSynchronizeHttpItemDic_finished, it); },
                     [this](HttpItem& it) { Queue(needSynchronizeHttpItemDic_error, it); });
    // Registered before StartRequest, which can raise an error at once for a refused address;
    // Synchronize needs the entry to find the context.
    if (!webRequestContextDic.count(item)) {
        webRequestContextDic[item] = requestContext;
        httpItemDic[requestContext] = item;
    }
    requestContext->SetStatus(WebRequestContextStatus::Init);
    item->StartRequest(requestContext->RequestData, requestContext->IsActiveOnReadBytes);
    requestContext->Request = item->Request();
    requestContext->SetStatus(WebRequestContextStatus::WaitResponse);
    std::weak_ptr<WebRequestContext> weak = requestContext;
    // Milliseconds become seconds: 10000 * 0.001 = 10. The timer covers the wait for the response
    // and is cancelled once that is synchronized.
    timeoutDic[item] = CoolTimeManager::Instance().AddCoolTimeEvent(
        static_cast<float>(requestContext->RequestData.Timeout) * 0.001f, [this, weak] {
            if (auto context = weak.lock()) OnTimeout(context);
        });
}

void HttpRequestManager::StopResponse(const ContextPtr& requestContext) {
    auto it = httpItemDic.find(requestContext);
    if (it != httpItemDic.end()) {
        // A copy, not a reference: Unregister erases the map entry that holds this pointer.
        ItemPtr item = it->second;
        CancelTimer(item);
        item->StopRequest();
        Unregister(item);
    }
    // Applied even when the context is not registered; SetStatus ignores it if the request had
    // already finished.
    requestContext->SetStatus(WebRequestContextStatus::StopResponse);
}

bool HttpRequestManager::IsRegistered(const ContextPtr& requestContext) const {
    return httpItemDic.count(requestContext) > 0;
}

std::vector<std::shared_ptr<engine::WebRequest>> HttpRequestManager::InFlight() const {
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (const auto& [item, context] : webRequestContextDic)
        if (item->Request()) requests.push_back(item->Request());
    return requests;
}

void HttpRequestManager::CancelTimer(const ItemPtr& item) {
    auto it = timeoutDic.find(item);
    if (it == timeoutDic.end()) return;
    CoolTimeManager::Instance().RemoveCoolTimeEvent(it->second);
    timeoutDic.erase(it);
}

void HttpRequestManager::Unregister(const ItemPtr& item) {
    // Cleared first, so later transfer events find no action to call.
    item->ClearActions();
    auto it = webRequestContextDic.find(item);
    if (it == webRequestContextDic.end()) return;
    // This order matters: the key is read from the other map's entry, which must still exist.
    httpItemDic.erase(it->second);
    webRequestContextDic.erase(it);
}

void HttpRequestManager::ReportError(WebStatus status, const std::string& text) {
    EventHelper::DoException(std::string("请求错误:") + HttpRequest::WebStatusName(status) + " " + text);
}

void HttpRequestManager::OnTimeout(const ContextPtr& context) {
    const std::string text = "连接超时！";
    context->SetError(WebStatus::Timeout, text);
    auto it = httpItemDic.find(context);
    if (it != httpItemDic.end()) {
        ItemPtr item = it->second;
        // The timer event is the one running now, so its record is just dropped rather than
        // cancelled. If a response is queued but not yet synchronized, the timeout wins, since
        // Unregister leaves that event without a context.
        timeoutDic.erase(item);
        item->StopRequest();
        Unregister(item);
    }
    ReportError(WebStatus::Timeout, text);
}

void HttpRequestManager::Synchronize() {
    // Swaps the list out under the lock, so the status callbacks run without it and may start or
    // stop requests while transfers keep queueing.
    auto take = [](Pending& pending) {
        std::vector<ItemPtr> items;
        std::lock_guard lock(pending.mutex);
        items.swap(pending.items);
        return items;
    };
    auto contextOf = [this](const ItemPtr& item) -> ContextPtr {
        auto it = webRequestContextDic.find(item);
        return it == webRequestContextDic.end() ? nullptr : it->second;
    };
    // Responses come before ends, so an item with both queued reports Response and then Finished.
    // Cancelling the timer here lets a long body take more than the timeout.
    for (const ItemPtr& item : take(needSynchronizeHttpItemDic_response)) {
        CancelTimer(item);
        if (auto context = contextOf(item)) {
            context->Response = item->Response();
            context->SetStatus(WebRequestContextStatus::Response);
        }
    }
    for (const ItemPtr& item : take(needSynchronizeHttpItemDic_finished)) {
        // Looked up afresh, because a callback run earlier in this pass may have stopped the
        // request.
        if (auto context = contextOf(item)) {
            CancelTimer(item);
            // The item is unregistered and the body stored before Finished is announced:
            // HttpMessage reads the data inside that callback, and IsRegistered is false by then.
            Unregister(item);
            context->SetResponseData(item->webResponseData());
            context->SetStatus(WebRequestContextStatus::Finished);
        }
    }
    for (const ItemPtr& item : take(needSynchronizeHttpItemDic_error)) {
        CancelTimer(item);
        if (auto context = contextOf(item)) {
            Unregister(item);
            context->SetError(item->ErrorStatus(), item->ErrorText());
            ReportError(item->ErrorStatus(), item->ErrorText());
        }
    }
}

void HttpRequestManager::Dispose() {
    std::vector<ItemPtr> items;
    // Collected first, because Unregister erases from the map being walked.
    for (const auto& [item, context] : webRequestContextDic) items.push_back(item);
    for (const ItemPtr& item : items) {
        item->StopRequest();
        Unregister(item);
    }
    for (Pending* pending :
         {&needSynchronizeHttpItemDic_response, &needSynchronizeHttpItemDic_finished, &needSynchronizeHttpItemDic_error}) {
        std::lock_guard lock(pending->mutex);
        pending->items.clear();
    }
}

}  // namespace OrbexHttp
