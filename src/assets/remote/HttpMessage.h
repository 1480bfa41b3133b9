#pragma once
// One HTTP exchange on the request layer (`OrbexHttp::HttpRequestManager`), its outcome reported
// through callbacks: the reply as text, the reply as bytes (whole, or piece by piece while it
// arrives), or the error.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/remote/HttpRequestManager.h"

struct HttpMethods {
    static constexpr const char* Get = "GET";
    static constexpr const char* Post = "POST";
    static constexpr const char* Put = "PUT";
    static constexpr const char* Delete = "DELETE";
};

class HttpMessage : public std::enable_shared_from_this<HttpMessage> {
public:
    using Bytes = HttpRequest::Bytes;
    using OnResponse = std::function<void(const std::string&)>;
    using OnFinish = std::function<void(const Bytes&)>;
    using OnError = std::function<void(HttpMessage&)>;

    static std::shared_ptr<HttpMessage> RequestHttp(const std::string& url, const std::string& method,
                                                    const std::optional<Bytes>& body, OnResponse onResponse,
                                                    OnError onError);
    static std::shared_ptr<HttpMessage> RequestHttp(const std::string& url, const std::string& contentType,
                                                    const std::string& method, const std::optional<Bytes>& body,
                                                    OnResponse onResponse, OnError onError);
    static std::shared_ptr<HttpMessage> RequestHttpThread(const std::string& url, const std::string& method,
                                                          const std::optional<Bytes>& body, OnResponse onResponse,
                                                          OnError onError);
    // With isActiveOnReadBytes, onFinish gets the body in pieces on the transfer thread and an empty
    // piece at its end; the caller hands them to the main thread itself.
    static std::shared_ptr<HttpMessage> RequestHttpReturnByte(const std::string& url, const std::string& method,
                                                              bool isActiveOnReadBytes, const std::optional<Bytes>& body,
                                                              OnFinish onFinish, OnError onError);

    const OrbexHttp::WebRequestContext& RequestContext() const { return *requestContext; }
    void onClickErrorOK() {}

private:
    HttpMessage() = default;
    void Request(const std::string& url, const std::optional<std::string>& contentType, const std::string& method,
                 const std::optional<Bytes>& body, bool bytes, bool isActiveOnReadBytes);
    void handleOnStatusChange(OrbexHttp::WebRequestContext& context);
    void handleOnStatusChangeByte(OrbexHttp::WebRequestContext& context);
    void handleOnReadBytes(const Bytes& bytes);

    OnResponse onResponse;
    OnFinish onFinish;
    OnError onError;
    std::shared_ptr<OrbexHttp::WebRequestContext> requestContext;
    std::shared_ptr<HttpMessage> self_;  // held until the request has ended
};
