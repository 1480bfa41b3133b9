#pragma once
// The HTTP request layer: each request runs on the engine's transfer thread and its status
// changes reach the caller on the main thread, once per frame, in the order response, finished,
// error. A per-request timer turns a server that never answers into an error.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/remote/HttpItem.h"
#include "assets/remote/OrbexSynchronizeScript.h"

class CoolTimeInfo;

namespace OrbexHttp {

enum class WebRequestContextStatus : std::int32_t {
    None = 0,
    Init = 1,
    WaitResponse = 2,
    Response = 3,
    Finished = 4,
    StopResponse = 5,
    Error = 6,
};

class WebRequestContext {
public:
    std::string ID;
    bool IsActiveOnReadBytes = false;
    // Transfer thread (and the main thread for the last blocks): hand blocks on yourself.
    std::function<void(const HttpRequest::Bytes&)> OnReadBytes;
    HttpRequest::WebRequestData RequestData;
    std::shared_ptr<engine::WebRequest> Request;
    std::shared_ptr<engine::WebRequest> Response;
    std::function<void(WebRequestContext&)> OnStatusChange;

    WebRequestContextStatus Status() const { return status; }
    const HttpRequest::WebResponseData& ResponseData() const { return responseData; }
    HttpRequest::WebStatus ErrorStatus() const { return errorStatus; }
    const std::string& ErrorText() const { return errorText; }

    // Moves forward only, and never past Finished or StopResponse.
    void SetStatus(WebRequestContextStatus next);
    void SetResponseData(HttpRequest::WebResponseData data) { responseData = std::move(data); }
    void SetError(HttpRequest::WebStatus status, std::string text);

private:
    HttpRequest::WebResponseData responseData;
    WebRequestContextStatus status = WebRequestContextStatus::None;
    HttpRequest::WebStatus errorStatus = HttpRequest::WebStatus::Success;
    std::string errorText;
};

class HttpRequestManager : public OrbexSynchronize::IOrbexSynchronize {
public:
    static HttpRequestManager& Instance();

    // Main thread.
    void Request(const std::shared_ptr<WebRequestContext>& requestContext);
    void StopResponse(const std::shared_ptr<WebRequestContext>& requestContext);
    bool IsRegistered(const std::shared_ptr<WebRequestContext>& requestContext) const;
    // The engine requests of the registered contexts (for a caller that must wait for them).
    std::vector<std::shared_ptr<engine::WebRequest>> InFlight() const;

    void Synchronize() override;
    void Dispose() override;

private:
    using ItemPtr = std::shared_ptr<HttpRequest::HttpItem>;
    using ContextPtr = std::shared_ptr<WebRequestContext>;
    struct Pending {
        std::mutex mutex;
        std::vector<ItemPtr> items;
    };

    HttpRequestManager();
    void Queue(Pending& pending, HttpRequest::HttpItem& item);
    void OnTimeout(const ContextPtr& context);
    void CancelTimer(const ItemPtr& item);
    void Unregister(const ItemPtr& item);
    static void ReportError(HttpRequest::WebStatus status, const std::string& text);

    std::unordered_map<ItemPtr, ContextPtr> webRequestContextDic;
    std::unordered_map<ContextPtr, ItemPtr> httpItemDic;
    std::unordered_map<ItemPtr, std::shared_ptr<CoolTimeInfo>> timeoutDic;
    Pending needSynchronizeHttpItemDic_response, needSynchronizeHttpItemDic_finished, needSynchronizeHttpItemDic_error;
};

}  // namespace OrbexHttp
