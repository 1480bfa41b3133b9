#include "engine/WebRequest.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cctype>
#include <chrono>
#include <deque>
#include <map>
#include <thread>

#include "engine/EngineLog.h"

namespace engine {

// The one background thread that runs every transfer through a curl multi
// handle, and the queue of finished requests the main thread picks up.
class WebTransfers {
public:
    static WebTransfers& Shared() {
        static WebTransfers transfers;
        created_ = true;
        return transfers;
    }
    // The pump runs every frame; a program that never sends starts no thread.
    static bool Created() { return created_.load(); }

    void Start(std::shared_ptr<WebRequest> request) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(request));
        }
        curl_multi_wakeup(multi_);
    }

    void Wake() { curl_multi_wakeup(multi_); }
    bool HasFinished() const { return anyFinished_.load(std::memory_order_acquire); }

    void Pump() {
        // Most frames finish nothing: return before a deque (which allocates) is made.
        if (!anyFinished_.load(std::memory_order_acquire)) return;
        std::unique_lock lock(mutex_);
        std::deque<std::shared_ptr<WebRequest>> finished;
        finished.swap(finished_);
        anyFinished_.store(false, std::memory_order_relaxed);
        lock.unlock();
        for (auto& request : finished) {
            auto callback = std::move(request->onComplete_);
            if (callback) callback(*request);
        }
    }

private:
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        std::string authority;
        std::chrono::steady_clock::time_point lastActivity;
        curl_off_t lastBytes = -1;
        bool stalled = false;
    };

    // Ends a transfer that moved no byte for the request's inactivity limit.
    static int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
        auto* transfer = static_cast<Transfer*>(user);
        auto now = std::chrono::steady_clock::now();
        if (received + sent != transfer->lastBytes) {
            transfer->lastBytes = received + sent;
            transfer->lastActivity = now;
            return 0;
        }
        auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer->lastActivity).count();
        if (idle < transfer->request->inactivityMs_) return 0;
        transfer->stalled = true;
        return 1;
    }

    WebTransfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { Run(); });
    }

    ~WebTransfers() {
        stopping_ = true;
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_cleanup(multi_);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& request = *static_cast<WebRequest*>(user);
        std::size_t length = size * count;
        if (request.abort_) return 0;
        if (request.onData_)
            request.onData_(std::string_view(data, length));
        else
            request.body_.append(data, length);
        return length;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        WebRequest& request = *transfer->request;
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.rfind("HTTP/", 0) == 0) {  // a new reply: a redirect or an interim one came before
            request.responseHeaders_.clear();
            request.sawLocation_ = false;
            return size * count;
        }
        if (line.empty()) {
            long code = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &code);
            bool followed = code >= 300 && code < 400 && request.sawLocation_;
            if (code >= 200 && !followed && !request.responseAnnounced_) {
                request.responseCode_ = code;
                request.responseAnnounced_ = true;
                if (request.onResponse_) request.onResponse_(request);
            }
            return size * count;
        }
        auto colon = line.find(':');
        if (colon == std::string_view::npos) return size * count;
        std::string name(line.substr(0, colon));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "location") request.sawLocation_ = true;
        request.responseHeaders_.emplace_back(std::move(name), std::string(value));
        return size * count;
    }

    static std::string FileUrl(const std::string& path) { return "file://" + WebRequest::EscapeURL(path, "/"); }

    // Adds the authority of the setting to the store that already holds the
    // system's, so both are trusted and verification stays as strict.
    static CURLcode AddTrustedAuthority(CURL*, void* sslContext, void* pemPath) {
        const auto& path = *static_cast<const std::string*>(pemPath);
        FILE* file = std::fopen(path.c_str(), "r");
        if (!file) return CURLE_SSL_CACERT_BADFILE;
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        int added = 0;
        while (X509* cert = PEM_read_X509(file, nullptr, nullptr, nullptr)) {
            if (X509_STORE_add_cert(store, cert) == 1) ++added;
            X509_free(cert);
        }
        std::fclose(file);
        return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
    }

    void Add(std::shared_ptr<WebRequest> request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        WebRequest& r = *transfer->request;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        std::string url = r.url_.find("://") == std::string::npos ? FileUrl(r.url_) : r.url_;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs_));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs_));
        if (r.inactivityMs_ > 0) {
            transfer->lastActivity = std::chrono::steady_clock::now();
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebTransfers::OnProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        }
        transfer->authority = WebRequest::TrustedAuthorityFile();
        if (!transfer->authority.empty()) {
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &WebTransfers::AddTrustedAuthority);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &transfer->authority);
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfers::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebTransfers::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (r.method_ == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (r.method_ == "POST" || !r.upload_.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.upload_.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.upload_.data());
            if (r.method_ != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
        } else if (r.method_ != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
        }
        for (const auto& [name, value] : r.requestHeaders_)
            transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        // A body of our own should not wait for a "100 Continue" that some servers never send.
        if (!r.upload_.empty()) transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_multi_add_handle(multi_, easy);
        easies_[easy] = std::move(transfer);
    }

    void Finish(CURL* easy, CURLcode code, bool aborted) {
        auto it = easies_.find(easy);
        if (it == easies_.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        easies_.erase(it);
        curl_multi_remove_handle(multi_, easy);
        WebRequest& r = *transfer->request;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.responseCode_ = status;
        if (aborted || r.abort_) {
            r.result_ = WebResult::Aborted;
            r.error_ = "Request aborted";
        } else if (code != CURLE_OK) {
            r.result_ = WebResult::ConnectionError;
            r.timedOut_ = code == CURLE_OPERATION_TIMEDOUT || transfer->stalled;
            if (transfer->stalled)
                r.error_ = "no data for " + std::to_string(r.inactivityMs_) + " ms";
            else
                r.error_ = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
        } else if (status >= 400) {
            r.result_ = WebResult::ProtocolError;
            r.error_ = "HTTP/1.1 " + std::to_string(status);
        } else {
            r.result_ = WebResult::Success;
            if (!r.responseAnnounced_) {  // a local file or an empty reply
                r.responseAnnounced_ = true;
                if (r.onResponse_) r.onResponse_(r);
            }
            if (r.onData_) r.onData_(std::string_view());
        }
        curl_slist_free_all(transfer->headers);
        curl_easy_cleanup(easy);
        r.onResponse_ = nullptr;
        r.onData_ = nullptr;
        std::shared_ptr<WebRequest> request = std::move(transfer->request);
        {
            std::lock_guard lock(mutex_);
            if (request->onComplete_) {
                finished_.push_back(request);
                anyFinished_.store(true, std::memory_order_release);
            }
        }
        {
            std::lock_guard lock(request->doneMutex_);
            request->done_ = true;
        }
        request->doneSignal_.notify_all();
    }

    void Run() {
        while (true) {
            std::deque<std::shared_ptr<WebRequest>> incoming;
            {
                std::lock_guard lock(mutex_);
                incoming.swap(incoming_);
            }
            for (auto& request : incoming) Add(std::move(request));
            std::vector<CURL*> aborted;
            for (auto& [easy, transfer] : easies_)
                if (stopping_ || transfer->request->abort_) aborted.push_back(easy);
            for (CURL* easy : aborted) Finish(easy, CURLE_ABORTED_BY_CALLBACK, true);
            if (stopping_) return;

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result, false);
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::deque<std::shared_ptr<WebRequest>> incoming_, finished_;
    // Whether finished_ holds anything: the pump and the frame's idle check read it without the lock.
    std::atomic<bool> anyFinished_{false};
    std::map<CURL*, std::unique_ptr<Transfer>> easies_;  // the transfer thread's own
    static std::atomic<bool> created_;
};

std::atomic<bool> WebTransfers::created_{false};

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
    return std::make_shared<WebRequest>(std::move(method), std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Create("POST", std::move(url));
    request->SetBody(std::move(body));
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}
void WebRequest::SetBody(std::string bytes) { upload_ = std::move(bytes); }
void WebRequest::SetConnectTimeout(int milliseconds) { connectTimeoutMs_ = std::max(0, milliseconds); }
void WebRequest::SetTimeout(int milliseconds) { timeoutMs_ = std::max(0, milliseconds); }
void WebRequest::SetInactivityTimeout(int milliseconds) { inactivityMs_ = std::max(0, milliseconds); }

namespace {
std::mutex authorityMutex;
std::string trustedAuthority;
}  // namespace

void WebRequest::SetTrustedAuthorityFile(std::string pemPath) {
    std::lock_guard lock(authorityMutex);
    trustedAuthority = std::move(pemPath);
}

std::string WebRequest::TrustedAuthorityFile() {
    std::lock_guard lock(authorityMutex);
    return trustedAuthority;
}

void WebRequest::SetOnResponse(std::function<void(WebRequest&)> callback) { onResponse_ = std::move(callback); }
void WebRequest::SetOnData(std::function<void(std::string_view)> callback) { onData_ = std::move(callback); }

void WebRequest::Send(std::function<void(WebRequest&)> onComplete) {
    if (sent_) {
        EngineLog::Error("web request sent twice: " + method_);
        return;
    }
    sent_ = true;
    onComplete_ = std::move(onComplete);
    WebTransfers::Shared().Start(shared_from_this());
}

void WebRequest::Abort() {
    if (done_ || !sent_) return;
    abort_ = true;
    WebTransfers::Shared().Wake();
}

void WebRequest::Wait() const {
    if (!sent_) return;  // nothing would ever end it
    std::unique_lock lock(doneMutex_);
    doneSignal_.wait(lock, [this] { return done_.load(); });
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& [key, value] : responseHeaders_)
        if (same(key, name)) return value;
    return {};
}

void WebRequest::PumpCompletions() {
    if (WebTransfers::Created()) WebTransfers::Shared().Pump();
}

bool WebRequest::HasCompletions() { return WebTransfers::Created() && WebTransfers::Shared().HasFinished(); }

std::string WebRequest::EscapeURL(std::string_view text, std::string_view alsoKeep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' ||
            alsoKeep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
