#pragma once
// One started HTTP request of the request layer, over the engine's web request. Its response,
// body blocks and end are raised on the transfer thread, its failures on the main thread; the
// manager's handlers only queue them for the main thread's delivery.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "assets/remote/HttpRequestBytesPool.h"
#include "engine/WebRequest.h"

namespace HttpRequest {

using Bytes = std::vector<std::uint8_t>;

// The web status of a failure; its numbers are the ones the callers compare with.
enum class WebStatus : int {
    Success = 0,
    ConnectFailure = 2,
    ReceiveFailure = 3,
    RequestCanceled = 6,
    ProtocolError = 7,
    Timeout = 14,
    UnknownError = 16,
};
const char* WebStatusName(WebStatus status);

struct WebRequestData {
    std::string URL;
    std::string Method = "GET";
    int Timeout = 10000;  // milliseconds
    std::optional<std::vector<std::string>> HeaderKeys;
    std::optional<std::vector<std::string>> HeaderValues;
    std::optional<std::string> ContentType;
    std::optional<Bytes> RequestBytes;
};

struct WebResponseData {
    std::vector<std::uint8_t> Bytes;
    std::string ResponseUri;
};

class HttpItem : public std::enable_shared_from_this<HttpItem> {
public:
    using Action = std::function<void(HttpItem&)>;
    using ReadAction = std::function<void(HttpItem&, const Bytes&)>;

    // The four actions; cleared (ClearActions) when the manager lets the item go, so a late event
    // of the transfer thread goes nowhere.
    void SetActions(Action onResponse, ReadAction onReadBytes, Action onFinished, Action onError);
    void ClearActions();

    void StartRequest(const WebRequestData& data, bool isActiveOnReadBytes);
    // The transfer notices it before its next block.
    void StopRequest();

    const WebResponseData& webResponseData() const { return webResponseData_; }
    const std::shared_ptr<engine::WebRequest>& Request() const { return request_; }
    // The engine's request holds the reply too.
    const std::shared_ptr<engine::WebRequest>& Response() const { return request_; }
    bool IsAbort() const { return isAbort_.load(); }
    WebStatus ErrorStatus() const { return errorStatus_; }
    const std::string& ErrorText() const { return errorText_; }

private:
    void OnTransferResponse(engine::WebRequest& request);
    void OnTransferBlock(std::string_view block);
    void OnTransferEnd(engine::WebRequest& request);
    void Flush();
    void HandOver(const Bytes& block);
    void SetError(WebStatus status, std::string text);
    void Raise(const Action HttpItem::*which);

    std::mutex actionsMutex_;
    Action onResponse_, onFinished_, onError_;
    ReadAction onReadBytes_;
    WebRequestData webRequestData_;
    WebResponseData webResponseData_;
    bool isActiveOnReadBytes_ = false;
    std::shared_ptr<engine::WebRequest> request_;
    std::atomic<bool> isAbort_{false};
    bool failedStatus_ = false;  // a 4xx or 5xx reply: its body is no result
    bool responded_ = false;
    std::shared_ptr<HttpRequestBytes> buffer_;
    WebStatus errorStatus_ = WebStatus::Success;
    std::string errorText_;
};

}  // namespace HttpRequest
