#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/WebRequest.h"

class CoolTimeInfo;

struct HttpMethods {
    static constexpr const char* Get = "GET";
    static constexpr const char* Post = "POST";
    static constexpr const char* Put = "PUT";
    static constexpr const char* Delete = "DELETE";
};

using HttpBytes = std::vector<std::uint8_t>;

// The platform's failure kinds a request can end with.
enum class WebExceptionStatus { Success, ConnectFailure, ProtocolError, RequestCanceled, Timeout, UnknownError };
const char* WebExceptionStatusName(WebExceptionStatus status);

enum class WebRequestStatus { None = 0, Init = 1, WaitResponse = 2, Response = 3, Finished = 4, StopResponse = 5, Error = 6 };

struct WebRequestData {
    std::string URL;
    std::string Method = HttpMethods::Get;
    int Timeout = 10000;  // milliseconds until the reply headers
    std::vector<std::string> HeaderKeys, HeaderValues;
    std::optional<std::string> ContentType;
    std::optional<HttpBytes> RequestBytes;
};

struct WebResponseData {
    HttpBytes Bytes;
    std::string ResponseUri;
};

// One request on the engine's web requests: statuses only rise and are delivered on the main
// thread; a time-out on the cool-down timers abandons the request so that a late reply is ignored.
class WebRequestContext : public std::enable_shared_from_this<WebRequestContext> {
public:
    WebRequestData RequestData;
    bool IsActiveOnReadBytes = false;
    // The body piece by piece on the receiving thread, then an empty piece at its end.
    std::function<void(const HttpBytes&)> OnReadBytes;
    std::function<void(WebRequestContext&)> OnStatusChange;

    WebRequestStatus Status() const { return status_; }
    const WebResponseData& ResponseData() const { return response_; }
    WebExceptionStatus ErrorStatus() const { return errorStatus_; }
    const std::string& ErrorText() const { return errorText_; }

    // Starts the request; the context stays alive until it has finished or failed.
    void Start();

    static constexpr std::size_t MaxChunk = 1048576;

private:
    void advance(WebRequestStatus status);
    void fail(WebExceptionStatus status, std::string text);
    void onTimeout();
    void onComplete(engine::WebRequest& request);
    void disarm();
    void finish();

    WebRequestStatus status_ = WebRequestStatus::None;
    WebResponseData response_;
    WebExceptionStatus errorStatus_ = WebExceptionStatus::Success;
    std::string errorText_;
    std::shared_ptr<engine::WebRequest> request_;
    std::shared_ptr<CoolTimeInfo> timeout_;
    std::atomic<bool> abandoned_{false};
    std::shared_ptr<WebRequestContext> self_;  // held while the request runs
};

// One HTTP exchange with its outcome reported through callbacks.
class HttpMessage : public std::enable_shared_from_this<HttpMessage> {
public:
    using OnResponse = std::function<void(const std::string&)>;
    using OnFinish = std::function<void(const HttpBytes&)>;
    using OnError = std::function<void(HttpMessage&)>;

    static std::shared_ptr<HttpMessage> RequestHttp(const std::string& url, const std::string& method,
                                                    const std::optional<HttpBytes>& body, OnResponse onResponse,
                                                    OnError onError);
    static std::shared_ptr<HttpMessage> RequestHttp(const std::string& url, const std::string& contentType,
                                                    const std::string& method, const std::optional<HttpBytes>& body,
                                                    OnResponse onResponse, OnError onError);
    static std::shared_ptr<HttpMessage> RequestHttpThread(const std::string& url, const std::string& method,
                                                          const std::optional<HttpBytes>& body, OnResponse onResponse,
                                                          OnError onError);
    // With isActiveOnReadBytes, onFinish gets the body in pieces on the receiving thread and an
    // empty piece at its end; the caller hands them to the main thread itself.
    static std::shared_ptr<HttpMessage> RequestHttpReturnByte(const std::string& url, const std::string& method,
                                                              bool isActiveOnReadBytes,
                                                              const std::optional<HttpBytes>& body, OnFinish onFinish,
                                                              OnError onError);

    const WebRequestContext& RequestContext() const { return *requestContext; }
    void onClickErrorOK() {}

private:
    void Request(const std::string& url, const std::optional<std::string>& contentType, const std::string& method,
                 const std::optional<HttpBytes>& body);
    void handleOnStatusChange(WebRequestContext& context);
    void handleOnStatusChangeByte(WebRequestContext& context);
    void handleOnReadBytes(const HttpBytes& bytes);

    OnResponse onResponse;
    OnFinish onFinish;
    OnError onError;
    std::shared_ptr<WebRequestContext> requestContext;
};
