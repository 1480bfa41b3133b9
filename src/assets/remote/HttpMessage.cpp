/*
 * Wraps a request context of the manager in a message object and maps its status changes to the
 * caller's callbacks. The factories store the callbacks and then call Request, which builds the
 * context and submits it. Finished leads to the text or byte callback, Error to onError, and
 * streamed pieces bypass the status path. The message holds itself through self_ while the request
 * runs, so a caller may discard the returned pointer.
 */
#include "assets/remote/HttpMessage.h"

#include "foundation/EventHelper.h"

using OrbexHttp::WebRequestContext;
using Status = OrbexHttp::WebRequestContextStatus;

namespace {

// StopResponse counts as an end too: neither handler calls back for it, but the message must still
// let go of itself.
bool ended(Status status) { return status == Status::Finished || status == Status::Error || status == Status::StopResponse; }

}  // namespace

std::shared_ptr<HttpMessage> HttpMessage::RequestHttp(const std::string& url, const std::string& method,
                                                      const std::optional<Bytes>& body, OnResponse onResponse,
                                                      OnError onError) {
    // The constructor is private, which std::make_shared cannot reach. The shared pointer must
    // exist before Request runs, since that calls shared_from_this.
    auto message = std::shared_ptr<HttpMessage>(new HttpMessage());
    message->onResponse = std::move(onResponse);
    message->onError = std::move(onError);
    message->Request(url, std::nullopt, method, body, false, false);
    return message;
}

// Here the content type stands second and the method third. All three are strings, so swapped
// arguments still compile.
std::shared_ptr<HttpMessage> HttpMessage::RequestHttp(const std::string& url, const std::string& contentType,
                                                      const std::string& method, const std::optional<Bytes>& body,
                                                      OnResponse onResponse, OnError onError) {
    auto message = std::shared_ptr<HttpMessage>(new HttpMessage());
    message->onResponse = std::move(onResponse);
    message->onError = std::move(onError);
    message->Request(url, contentType, method, body, false, false);
    return message;
}

// Identical to RequestHttp without a content type; it starts no thread of its own.
std::shared_ptr<HttpMessage> HttpMessage::RequestHttpThread(const std::string& url, const std::string& method,
                                                            const std::optional<Bytes>& body, OnResponse onResponse,
                                                            OnError onError) {
    return RequestHttp(url, method, body, std::move(onResponse), std::move(onError));
}

// Without streaming, onFinish gets the whole body once, at Finished.
std::shared_ptr<HttpMessage> HttpMessage::RequestHttpReturnByte(const std::string& url, const std::string& method,
                                                                bool isActiveOnReadBytes,
                                                                const std::optional<Bytes>& body, OnFinish onFinish,
                                                                OnError onError) {
    auto message = std::shared_ptr<HttpMessage>(new HttpMessage());
    message->onFinish = std::move(onFinish);
    message->onError = std::move(onError);
    message->Request(url, std::nullopt, method, body, true, isActiveOnReadBytes);
    return message;
}

void HttpMessage::Request(const std::string& url, const std::optional<std::string>& contentType,
                          const std::string& method, const std::optional<Bytes>& body, bool bytes,
                          bool isActiveOnReadBytes) {
    auto context = std::make_shared<WebRequestContext>();
    context->RequestData.URL = url;
    context->RequestData.Method = method;
    context->RequestData.ContentType = contentType;
    context->RequestData.RequestBytes = body;
    context->RequestData.Timeout = 10000;
    context->IsActiveOnReadBytes = isActiveOnReadBytes;
    // The message owns the context and the context owns these callbacks, so a strong pointer here
    // would form a cycle that keeps both alive.
    std::weak_ptr<HttpMessage> weak = shared_from_this();
    if (isActiveOnReadBytes)
        context->OnReadBytes = [weak](const Bytes& piece) {
            if (auto self = weak.lock()) self->handleOnReadBytes(piece);
        };
    context->OnStatusChange = [weak, bytes](WebRequestContext& c) {
        // The local pointer keeps the message alive until the lambda returns, even if resetting
        // self_ drops the last other owner.
        auto self = weak.lock();
        if (!self) return;
        if (bytes)
            self->handleOnStatusChangeByte(c);
        else
            self->handleOnStatusChange(c);
        // The message lives as long as its request; once that has ended only the caller holds it.
        if (ended(c.Status())) self->self_.reset();
    };
    // Both members are set before the submission because the manager already changes the status,
    // to Init and WaitResponse, inside that call.
    requestContext = context;
    self_ = shared_from_this();
    OrbexHttp::HttpRequestManager::Instance().Request(context);
}

void HttpMessage::handleOnStatusChange(WebRequestContext& context) {
    if (context.Status() == Status::Finished) {
        if (context.IsActiveOnReadBytes) return;
        const auto& body = context.ResponseData().Bytes;
        EventHelper::Instance.Do(onResponse, std::string(body.begin(), body.end()));
    } else if (context.Status() == Status::Error) {
        EventHelper::DoException("连接错误:" + context.ErrorText());
        EventHelper::Instance.Do(onError, *this);
    }
}

void HttpMessage::handleOnStatusChangeByte(WebRequestContext& context) {
    if (context.Status() == Status::Finished) {
        // A streamed body has already gone out piece by piece; calling onFinish again would look
        // like a second end mark.
        if (context.IsActiveOnReadBytes) return;
        EventHelper::Instance.Do(onFinish, context.ResponseData().Bytes);
    } else if (context.Status() == Status::Error) {
        EventHelper::Instance.Do(onError, *this);
    }
}

// Runs on whichever thread raised the block; nothing here moves the piece to another one.
void HttpMessage::handleOnReadBytes(const Bytes& piece) { EventHelper::Instance.Do(onFinish, piece); }
