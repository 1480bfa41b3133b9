#include "foundation/HttpMessage.h"

#include <algorithm>

#include "engine/Format.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"
#include "foundation/ThreadRun.h"

const char* WebExceptionStatusName(WebExceptionStatus status) {
    switch (status) {
        case WebExceptionStatus::Success: return "Success";
        case WebExceptionStatus::ConnectFailure: return "ConnectFailure";
        case WebExceptionStatus::ProtocolError: return "ProtocolError";
        case WebExceptionStatus::RequestCanceled: return "RequestCanceled";
        case WebExceptionStatus::Timeout: return "Timeout";
        case WebExceptionStatus::UnknownError: return "UnknownError";
    }
    return "UnknownError";
}

void WebRequestContext::advance(WebRequestStatus status) {
    // Nothing follows an end, and nothing goes back.
    if (status <= status_ || status_ == WebRequestStatus::Finished || status_ == WebRequestStatus::StopResponse ||
        status_ == WebRequestStatus::Error)
        return;
    status_ = status;
    EventHelper::Instance.Do(OnStatusChange, *this);
}

void WebRequestContext::Start() {
    self_ = shared_from_this();
    advance(WebRequestStatus::Init);
    request_ = engine::WebRequest::Create(RequestData.Method, RequestData.URL);
    const std::size_t headers = std::min(RequestData.HeaderKeys.size(), RequestData.HeaderValues.size());
    for (std::size_t i = 0; i < headers; ++i) request_->SetRequestHeader(RequestData.HeaderKeys[i], RequestData.HeaderValues[i]);
    if (RequestData.ContentType) request_->SetRequestHeader("Content-Type", *RequestData.ContentType);
    if (RequestData.RequestBytes) request_->SetBody(std::string(RequestData.RequestBytes->begin(), RequestData.RequestBytes->end()));

    std::weak_ptr<WebRequestContext> weak = self_;
    request_->SetOnResponse([weak](engine::WebRequest&) {
        ThreadRun::QueueOnMainThread([weak] {
            if (auto self = weak.lock(); self && !self->abandoned_) {
                self->disarm();
                self->advance(WebRequestStatus::Response);
            }
        });
    });
    if (IsActiveOnReadBytes) {
        // The body is read on the transfer thread; pieces of an abandoned request are dropped.
        request_->SetOnData([weak](std::string_view block) {
            auto self = weak.lock();
            if (!self || self->abandoned_) return;
            if (block.empty()) {
                EventHelper::Instance.Do(self->OnReadBytes, HttpBytes{});
                return;
            }
            for (std::size_t at = 0; at < block.size(); at += MaxChunk) {
                const auto piece = block.substr(at, MaxChunk);
                EventHelper::Instance.Do(self->OnReadBytes, HttpBytes(piece.begin(), piece.end()));
            }
        });
    }
    request_->Send([weak](engine::WebRequest& request) {
        if (auto self = weak.lock()) self->onComplete(request);
    });
    advance(WebRequestStatus::WaitResponse);

    timeout_ = std::make_shared<CoolTimeInfo>();
    timeout_->CoolTime = static_cast<float>(RequestData.Timeout) / 1000.0f;
    timeout_->IgnoreTimeScale = true;
    timeout_->OnComplete = [weak] {
        if (auto self = weak.lock()) self->onTimeout();
    };
    CoolTimeManager::Instance().AddCoolTimeEvent(timeout_);
}

void WebRequestContext::disarm() {
    if (timeout_) CoolTimeManager::Instance().RemoveCoolTimeEvent(timeout_);
    timeout_.reset();
}

void WebRequestContext::fail(WebExceptionStatus status, std::string text) {
    errorStatus_ = status;
    errorText_ = std::move(text);
    advance(WebRequestStatus::Error);
    EventHelper::DoException(engine::Format("请求错误:{0} {1}", WebExceptionStatusName(errorStatus_), errorText_));
}

void WebRequestContext::onTimeout() {
    if (abandoned_ || status_ >= WebRequestStatus::Response) return;
    abandoned_ = true;
    timeout_.reset();
    if (request_) request_->Abort();
    fail(WebExceptionStatus::Timeout, "连接超时！");
    finish();
}

void WebRequestContext::onComplete(engine::WebRequest& request) {
    if (abandoned_) return;
    disarm();
    switch (request.result()) {
        case engine::WebResult::Success:
            response_.Bytes.assign(request.body().begin(), request.body().end());
            response_.ResponseUri = request.url();
            advance(WebRequestStatus::Response);
            advance(WebRequestStatus::Finished);
            break;
        case engine::WebResult::ProtocolError:
            fail(WebExceptionStatus::ProtocolError, request.error());
            break;
        case engine::WebResult::ConnectionError:
            fail(request.timedOut() ? WebExceptionStatus::Timeout : WebExceptionStatus::ConnectFailure, request.error());
            break;
        case engine::WebResult::Aborted:
            fail(WebExceptionStatus::RequestCanceled, request.error());
            break;
        default:
            fail(WebExceptionStatus::UnknownError, request.error());
    }
    finish();
}

void WebRequestContext::finish() {
    // Callbacks hold their owners; dropping them here ends the cycle once the request is over.
    OnStatusChange = nullptr;
    auto keep = std::move(self_);
}

std::shared_ptr<HttpMessage> HttpMessage::RequestHttp(const std::string& url, const std::string& method,
                                                      const std::optional<HttpBytes>& body, OnResponse onResponse,
                                                      OnError onError) {
    auto message = std::shared_ptr<HttpMessage>(new HttpMessage());
    message->onResponse = std::move(onResponse);
    message->onError = std::move(onError);
    message->Request(url, std::nullopt, method, body);
    return message;
}

std::shared_ptr<HttpMessage> HttpMessage::RequestHttp(const std::string& url, const std::string& contentType,
                                                      const std::string& method, const std::optional<HttpBytes>& body,
                                                      OnResponse onResponse, OnError onError) {
    auto message = std::shared_ptr<HttpMessage>(new HttpMessage());
    message->onResponse = std::move(onResponse);
    message->onError = std::move(onError);
    message->Request(url, contentType, method, body);
    return message;
}

std::shared_ptr<HttpMessage> HttpMessage::RequestHttpThread(const std::string& url, const std::string& method,
                                                            const std::optional<HttpBytes>& body, OnResponse onResponse,
                                                            OnError onError) {
    return RequestHttp(url, method, body, std::move(onResponse), std::move(onError));
}

std::shared_ptr<HttpMessage> HttpMessage::RequestHttpReturnByte(const std::string& url, const std::string& method,
                                                                bool isActiveOnReadBytes,
                                                                const std::optional<HttpBytes>& body,
                                                                OnFinish onFinish, OnError onError) {
    auto message = std::shared_ptr<HttpMessage>(new HttpMessage());
    message->onFinish = std::move(onFinish);
    message->onError = std::move(onError);
    auto context = std::make_shared<WebRequestContext>();
    context->RequestData.URL = url;
    context->RequestData.Method = method;
    context->RequestData.RequestBytes = body;
    context->IsActiveOnReadBytes = isActiveOnReadBytes;
    if (isActiveOnReadBytes) {
        std::weak_ptr<HttpMessage> weak = message;
        context->OnReadBytes = [weak](const HttpBytes& bytes) {
            if (auto self = weak.lock()) self->handleOnReadBytes(bytes);
        };
    }
    context->OnStatusChange = [message](WebRequestContext& c) { message->handleOnStatusChangeByte(c); };
    message->requestContext = context;
    context->Start();
    return message;
}

void HttpMessage::Request(const std::string& url, const std::optional<std::string>& contentType,
                          const std::string& method, const std::optional<HttpBytes>& body) {
    auto context = std::make_shared<WebRequestContext>();
    context->RequestData.URL = url;
    context->RequestData.Method = method;
    context->RequestData.ContentType = contentType;
    context->RequestData.RequestBytes = body;
    context->RequestData.Timeout = 10000;
    auto self = shared_from_this();
    context->OnStatusChange = [self](WebRequestContext& c) { self->handleOnStatusChange(c); };
    requestContext = context;
    context->Start();
}

void HttpMessage::handleOnStatusChange(WebRequestContext& context) {
    if (context.Status() == WebRequestStatus::Finished) {
        if (context.IsActiveOnReadBytes) return;
        const auto& bytes = context.ResponseData().Bytes;
        EventHelper::Instance.Do(onResponse, std::string(bytes.begin(), bytes.end()));
    } else if (context.Status() == WebRequestStatus::Error) {
        EventHelper::DoException("连接错误:" + context.ErrorText());
        EventHelper::Instance.Do(onError, *this);
    }
}

void HttpMessage::handleOnStatusChangeByte(WebRequestContext& context) {
    if (context.Status() == WebRequestStatus::Finished) {
        if (context.IsActiveOnReadBytes) return;
        EventHelper::Instance.Do(onFinish, context.ResponseData().Bytes);
    } else if (context.Status() == WebRequestStatus::Error) {
        EventHelper::Instance.Do(onError, *this);
    }
}

void HttpMessage::handleOnReadBytes(const HttpBytes& bytes) { EventHelper::Instance.Do(onFinish, bytes); }
