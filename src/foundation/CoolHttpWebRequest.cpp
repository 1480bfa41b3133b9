/*
 * Sends one form-encoded POST, blocks the calling thread until it ends, and turns the outcome into
 * text or an exception.
 */
#include "foundation/CoolHttpWebRequest.h"

#include <stdexcept>

#include "engine/EngineLog.h"
#include "engine/WebRequest.h"

void CoolHttpWebRequest::Awake() {
    // The same text is sent as the body and also appended to the address. The reply is logged at
    // error level even when the request succeeds.
    engine::EngineLog::Error(GetResponseData(json, serviceUrl + json));
}

std::string CoolHttpWebRequest::GetResponseData(const std::string& body, const std::string& url) {
    // The address comes from scene data: it may name a web service, never a local file.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        throw std::invalid_argument("Invalid URI: " + url);
    auto request = engine::WebRequest::Post(url, body, "application/x-www-form-urlencoded");
    request->SetRequestHeader("Connection", "keep-alive");
    request->SetTimeout(ResponseTimeoutMs);
    request->Send();
    request->Wait();
    const engine::WebResult result = request->result();
    std::string text = request->body();
    request->Abort();
    if (result == engine::WebResult::Success) return text;
    // For example, status 404 with the body "gone" returns "Hgone".
    if (result == engine::WebResult::ProtocolError && request->responseCode() != 0) return "H" + text;
    throw std::runtime_error(request->error());
}
