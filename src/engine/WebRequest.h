#pragma once
// The engine's web request: one HTTPS or local-file transfer run on the
// shared background transfer thread. What a caller needs while the transfer
// runs (reply headers, body blocks) it can take on that thread; the end is
// delivered on the main thread by the frame loop's pump, and isDone / Wait
// answer at once from any thread, so a caller may also block on a request.
//
// Server certificates are always checked against the system's authorities
// (and the extra authority of the setting below, when one is set) and their
// names against the host. Only https and local-file addresses are accepted,
// and redirects are followed only to https: a plain-http address or redirect
// ends the request as a ConnectionError with an error log line naming it,
// before anything is sent there. Connections and TLS sessions are kept for
// the next transfer to the same host.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, Aborted };

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Header = std::pair<std::string, std::string>;

    // A path without "://" is a local file.
    static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url) { return Create("GET", std::move(url)); }
    static std::shared_ptr<WebRequest> Head(std::string url) { return Create("HEAD", std::move(url)); }
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    // Before Send.
    void SetRequestHeader(std::string name, std::string value);
    void SetBody(std::string bytes);
    void SetConnectTimeout(int milliseconds);  // 0: the library's own limit
    void SetTimeout(int milliseconds);         // whole transfer; 0: none
    // Ends a transfer that moves no byte for this long (a stalled body) as a
    // time-out; checked about once a second. 0: no limit.
    void SetInactivityTimeout(int milliseconds);
    // Transfer thread: the reply's status line and headers are in (not for
    // redirects that are followed).
    void SetOnResponse(std::function<void(WebRequest&)> callback);
    // Transfer thread: each block of the body as it arrives, then an empty
    // block when the body is complete. With a receiver the body is not kept.
    void SetOnData(std::function<void(std::string_view block)> callback);

    // Starts the transfer; onComplete runs on the main thread at the pump
    // after the request is done (finished, failed, timed out or aborted).
    void Send(std::function<void(WebRequest&)> onComplete = {});
    // Ends the transfer; it completes as Aborted unless it was done already.
    void Abort();

    bool isDone() const { return done_.load(); }
    // Blocks until done; returns at once for a request never sent.
    void Wait() const;

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    WebResult result() const { return result_; }
    bool timedOut() const { return timedOut_; }
    // 0 for a local file and before the reply.
    long responseCode() const { return responseCode_.load(); }
    const std::string& error() const { return error_; }
    const std::string& body() const { return body_; }
    // Case-insensitive; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

    // The text with every byte outside the unreserved set (letters, digits, "-_.~") and `alsoKeep`
    // percent-encoded, as a query value or a path must travel.
    static std::string EscapeURL(std::string_view text, std::string_view alsoKeep = {});

    // A PEM file of one more certificate authority to trust beside the
    // system's (a deployment's own authority, or the tests'); empty: none.
    // Checks stay on either way. Applies to requests added afterwards.
    static void SetTrustedAuthorityFile(std::string pemPath);
    static std::string TrustedAuthorityFile();

    // The frame loop's part: runs the completions of the requests done since
    // the last call. Main thread only.
    static void PumpCompletions();
    // Whether the next pump has completions to run.
    static bool HasCompletions();
    // Blocks until the next pump has completions to run or `milliseconds` have passed; whether it
    // has. A loop that waits between frames wakes here for a finished transfer.
    static bool WaitForCompletions(int milliseconds);

    WebRequest(std::string method, std::string url);  // use Create

private:
    friend class WebTransfers;

    std::string method_, url_, body_, upload_, error_;
    std::vector<Header> requestHeaders_, responseHeaders_;
    int connectTimeoutMs_ = 0, timeoutMs_ = 0, inactivityMs_ = 0;
    std::function<void(WebRequest&)> onResponse_, onComplete_;
    std::function<void(std::string_view)> onData_;
    bool sent_ = false;
    bool sawLocation_ = false;
    bool responseAnnounced_ = false;
    WebResult result_ = WebResult::InProgress;
    bool timedOut_ = false;
    std::atomic<long> responseCode_{0};
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex doneMutex_;
    mutable std::condition_variable doneSignal_;
};

}  // namespace engine
