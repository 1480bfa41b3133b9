/*
 * Drives one engine transfer and turns its events into the item's four actions. StartRequest sets
 * up the engine request and its callbacks; the body blocks are then packed into a pooled buffer,
 * which Flush empties either into the stored reply or, when streaming, into the read action.
 * OnTransferEnd delivers the rest, gives the buffer back and raises finished or error, but stays
 * silent after an abort. The actions sit behind a mutex because they can be cleared while a
 * transfer is still raising events.
 */
#include "assets/remote/HttpItem.h"

#include <algorithm>
#include <cstring>

namespace HttpRequest {

const char* WebStatusName(WebStatus status) {
    switch (status) {
        case WebStatus::Success: return "Success";
        case WebStatus::ConnectFailure: return "ConnectFailure";
        case WebStatus::ReceiveFailure: return "ReceiveFailure";
        case WebStatus::RequestCanceled: return "RequestCanceled";
        case WebStatus::ProtocolError: return "ProtocolError";
        case WebStatus::Timeout: return "Timeout";
        case WebStatus::UnknownError: return "UnknownError";
    }
    // Reached for a number outside the enumerators, such as a cast from 5. The switch has no
    // default, so a compiler can warn when a new status lacks a case.
    return "UnknownError";
}

void HttpItem::SetActions(Action onResponse, ReadAction onReadBytes, Action onFinished, Action onError) {
    std::lock_guard lock(actionsMutex_);
    onResponse_ = std::move(onResponse);
    onReadBytes_ = std::move(onReadBytes);
    onFinished_ = std::move(onFinished);
    onError_ = std::move(onError);
}

void HttpItem::ClearActions() { SetActions({}, {}, {}, {}); }

void HttpItem::Raise(const Action HttpItem::*which) {
    Action action;
    {
        // The action is copied under the lock and called after it is released. std::mutex is not
        // recursive, so an action that calls ClearActions on this item would otherwise deadlock.
        std::lock_guard lock(actionsMutex_);
        action = this->*which;
    }
    if (action) action(*this);
}

void HttpItem::HandOver(const Bytes& block) {
    ReadAction action;
    {
        std::lock_guard lock(actionsMutex_);
        action = onReadBytes_;
    }
    if (action) action(*this, block);
}

void HttpItem::SetError(WebStatus status, std::string text) {
    errorStatus_ = status;
    errorText_ = std::move(text);
}

void HttpItem::StartRequest(const WebRequestData& data, bool isActiveOnReadBytes) {
    webRequestData_ = data;
    isActiveOnReadBytes_ = isActiveOnReadBytes;
    // Refused before request_ is created, so Request() stays null for such an item. The error is
    // raised inside this call, which means the owner must have set its actions beforehand.
    if (data.URL.find("://") == std::string::npos) {
        // A bare path would be read as a local file by the engine: this layer speaks HTTP only.
        SetError(WebStatus::UnknownError, "not an http(s) address: " + data.URL);
        Raise(&HttpItem::onError_);
        return;
    }
    request_ = engine::WebRequest::Create(data.Method, data.URL);
    // The wait for the response is timed by the manager; a body that stops arriving ends after the
    // same time without a byte, so a stalled transfer cannot hang for ever.
    request_->SetInactivityTimeout(data.Timeout);
    if (data.HeaderKeys) {
        const auto& keys = *data.HeaderKeys;
        // Keys and values pair up by index. A key without a value is sent with an empty one: keys
        // {A, B} with values {1} give "A: 1" and an empty B.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string value = data.HeaderValues && i < data.HeaderValues->size() ? (*data.HeaderValues)[i] : "";
            request_->SetRequestHeader(keys[i], std::move(value));
        }
    }
    if (data.ContentType) request_->SetRequestHeader("Content-Type", *data.ContentType);
    if (data.RequestBytes) request_->SetBody(std::string(data.RequestBytes->begin(), data.RequestBytes->end()));
    // The callbacks own the item, so it outlives its removal from the manager while the engine
    // still holds them. They are set before Send so that no early event is missed.
    auto self = shared_from_this();
    request_->SetOnResponse([self](engine::WebRequest& request) { self->OnTransferResponse(request); });
    request_->SetOnData([self](std::string_view block) { self->OnTransferBlock(block); });
    request_->Send([self](engine::WebRequest& request) { self->OnTransferEnd(request); });
}

void HttpItem::StopRequest() {
    // Set before Abort, so a callback that runs during or after the abort already sees the flag.
    isAbort_ = true;
    if (request_) request_->Abort();
}

void HttpItem::OnTransferResponse(engine::WebRequest& request) {
    // A 304 counts as a response, a 404 does not: it raises no response action and OnTransferBlock
    // then drops its body.
    if (request.responseCode() >= 400) {
        failedStatus_ = true;  // reported as a protocol error at the end
        return;
    }
    responded_ = true;
    Raise(&HttpItem::onResponse_);
}

void HttpItem::Flush() {
    // An empty block tells a streaming reader that the body has ended, so an empty buffer must not
    // be handed over here.
    if (!buffer_ || buffer_->bytesTempIndex == 0) return;
    auto begin = buffer_->bytesTemp.begin();
    auto end = begin + buffer_->bytesTempIndex;
    if (isActiveOnReadBytes_) {
        HandOver(Bytes(begin, end));
    } else {
        webResponseData_.Bytes.insert(webResponseData_.Bytes.end(), begin, end);
    }
    buffer_->bytesTempIndex = 0;
}

void HttpItem::OnTransferBlock(std::string_view block) {
    if (isAbort_ || failedStatus_) return;
    if (!buffer_) buffer_ = HttpRequestBytesPool::Instance().Out();
    while (!block.empty()) {
        // A block may straddle the buffer's end. With 1048000 bytes held and 1000 arriving, room
        // is 576: those are copied and flushed, and the loop stores the other 424 from index 0.
        std::size_t room = HttpRequestBytes::kSize - static_cast<std::size_t>(buffer_->bytesTempIndex);
        std::size_t n = std::min(room, block.size());
        std::memcpy(buffer_->bytesTemp.data() + buffer_->bytesTempIndex, block.data(), n);
        buffer_->readLen = static_cast<int>(n);
        buffer_->bytesTempIndex += static_cast<int>(n);
        block.remove_prefix(n);
        if (buffer_->bytesTempIndex == HttpRequestBytes::kSize) Flush();
    }
}

void HttpItem::OnTransferEnd(engine::WebRequest& request) {
    // Runs on the main thread once the transfer is over; the transfer thread is done with the item.
    if (isAbort_ || request.result() == engine::WebResult::Aborted) {
        HttpRequestBytesPool::Instance().Put(std::move(buffer_));
        return;
    }
    if (request.result() == engine::WebResult::Success) {
        if (!buffer_) buffer_ = HttpRequestBytesPool::Instance().Out();
        Flush();
        HttpRequestBytesPool::Instance().Put(std::move(buffer_));
        // A streamed body of 2.5 MiB arrives as blocks of 1, 1 and 0.5 MiB, then this empty one as
        // the end mark.
        if (isActiveOnReadBytes_) HandOver(Bytes());
        webResponseData_.ResponseUri = webRequestData_.URL;
        // Without a response event so far, one is raised now, so that response still comes before
        // finished.
        if (!responded_) {
            responded_ = true;
            Raise(&HttpItem::onResponse_);
        }
        Raise(&HttpItem::onFinished_);
        return;
    }
    // Bytes still in the buffer are dropped on failure. A streaming reader may thus have had some
    // pieces and then gets the error without an end mark.
    HttpRequestBytesPool::Instance().Put(std::move(buffer_));
    WebStatus status = WebStatus::UnknownError;
    if (request.result() == engine::WebResult::ProtocolError)
        status = WebStatus::ProtocolError;
    else if (request.timedOut())
        status = WebStatus::Timeout;
    else if (request.result() == engine::WebResult::ConnectionError)
        status = responded_ ? WebStatus::ReceiveFailure : WebStatus::ConnectFailure;
    SetError(status, request.error());
    Raise(&HttpItem::onError_);
}

}  // namespace HttpRequest
