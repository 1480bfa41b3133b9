/*
 * Runs https and local file requests on one background thread and hands the results back to the
 * thread that pumps. Send queues a request and wakes the background thread, where Run starts it
 * with Add, drives it and ends it in Finish. The response and data callbacks run on that thread
 * while bytes arrive; the completion callback runs later, inside PumpCompletions. A request must
 * be fully set up before Send, because its settings are read there without a lock. One mutex
 * guards the two queues, while the running transfers and the trust store belong to the background
 * thread alone.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cctype>
#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "engine/EngineLog.h"

namespace engine {

// The one background thread that runs every transfer through a curl multi
// handle, and the queue of finished requests the main thread picks up.
class WebTransfers {
public:
    // The first call builds the object and starts its thread. The flag is set only after
    // construction, so Created() lets the pump and the wait functions ask without starting
    // anything.
    static WebTransfers& Shared() {
        static WebTransfers transfers;
        created_ = true;
        return transfers;
    }
    // The pump runs every frame; a program that never sends starts no thread.
    static bool Created() { return created_.load(); }

    // The request is queued before the wakeup. A wakeup sent while the thread is not polling makes
    // its next poll return at once, so the request does not sit there until the poll times out.
    void Start(std::shared_ptr<WebRequest> request) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(request));
        }
        curl_multi_wakeup(multi_);
    }

    void Wake() { curl_multi_wakeup(multi_); }
    bool HasFinished() const { return anyFinished_.load(std::memory_order_acquire); }
    // Returns true at once when completions are already waiting, and false when the time runs out.
    // It takes nothing from the queue; Pump still has to run the callbacks.
    bool WaitForFinished(int milliseconds) {
        std::unique_lock lock(mutex_);
        return finishedSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                        [this] { return anyFinished_.load(std::memory_order_acquire); });
    }

    void Pump() {
        // Most frames finish nothing: return before a deque (which allocates) is made.
        if (!anyFinished_.load(std::memory_order_acquire)) return;
        // The flag is cleared under the same lock that empties the queue, so it cannot hide a
        // request that Finish adds at that moment. The lock is dropped before the callbacks run,
        // since a callback may send another request and Start takes this mutex.
        std::unique_lock lock(mutex_);
        std::deque<std::shared_ptr<WebRequest>> finished;
        finished.swap(finished_);
        anyFinished_.store(false, std::memory_order_relaxed);
        lock.unlock();
        for (auto& request : finished) {
            // Moved out of the request so that whatever the callback captured is released once it
            // has run, even if someone keeps the request.
            auto callback = std::move(request->onComplete_);
            if (callback) callback(*request);
        }
    }

private:
    // Everything curl needs for one running request. curl holds raw pointers to this object, to
    // its error buffer and to its certificate text, so it lives on the heap at a fixed address
    // until Finish has cleaned up the easy handle.
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        // The authorities this transfer trusts (one reference held), or null when the extra
        // authority of the setting could not be read: the handshake then fails.
        X509_STORE* trust = nullptr;
        std::string authorityPem;
        std::string location;  // of the last reply, while its headers arrive
        // Why the transfer was refused before anything went to the address; empty: not refused.
        std::string refused;
        std::chrono::steady_clock::time_point lastActivity;
        // Starts at -1 so that the first progress call, even with 0 bytes moved, counts as
        // activity and sets the clock.
        curl_off_t lastBytes = -1;
        bool stalled = false;
    };

    // Ends a transfer that moved no byte for the request's inactivity limit.
    static int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
        auto* transfer = static_cast<Transfer*>(user);
        auto now = std::chrono::steady_clock::now();
        // With a limit of 5000 ms, a total that stays at 800 bytes for 4900 ms goes on, and one
        // that is still 800 at 5000 ms ends. The test is for a different total, not a larger one,
        // so counters that start again also count as activity.
        if (received + sent != transfer->lastBytes) {
            transfer->lastBytes = received + sent;
            transfer->lastActivity = now;
            return 0;
        }
        auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer->lastActivity).count();
        if (idle < transfer->request->inactivityMs_) return 0;
        // A nonzero return makes curl report an abort by callback. The flag lets Finish tell this
        // from other failures and report it as a timeout.
        transfer->stalled = true;
        return 1;
    }

    WebTransfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // One session cache for every transfer, so a new connection to a host resumes its TLS
        // session; the multi handle keeps the connections themselves for the next transfer.
        share_ = curl_share_init();
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        // Where the library would read the system's authorities for each connection; the store
        // is read from there once instead.
        if (CURL* probe = curl_easy_init()) {
            char* file = nullptr;
            char* path = nullptr;
            // The strings belong to the probe handle, so they are copied before it is cleaned up.
            if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &file) == CURLE_OK && file) systemCaFile_ = file;
            if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK && path) systemCaPath_ = path;
            curl_easy_cleanup(probe);
        }
        // Started last, because Run uses the multi and share handles at once.
        worker_ = std::thread([this] { Run(); });
    }

    // The order matters. The flag is set before the wakeup so the thread sees it, and Run finishes
    // every running transfer as aborted before it returns. Only after the join can the handles be
    // freed without the thread using them, and the share handle goes last because transfers refer
    // to it.
    ~WebTransfers() {
        stopping_ = true;
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_cleanup(multi_);
        curl_share_cleanup(share_);
        if (store_) X509_STORE_free(store_);
    }

    // Runs on the transfer thread. With a data callback set, the bytes go only there and body_
    // stays empty. Returning fewer bytes than were given makes curl end the transfer, which is how
    // an abort takes effect in the middle of a body.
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

    // Called by curl once per header line, with the line ending included. It collects the headers
    // of the current reply and acts on the blank line that closes them. Any return other than the
    // given length ends the transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        WebRequest& request = *transfer->request;
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        // Headers of earlier replies are dropped here, so the request ends up with those of the
        // last one only.
        if (line.rfind("HTTP/", 0) == 0) {  // a new reply: a redirect or an interim one came before
            request.responseHeaders_.clear();
            request.sawLocation_ = false;
            return size * count;
        }
        if (line.empty()) {
            long code = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &code);
            // A 3xx code without a Location has nowhere to go and is a final reply: a 304 is
            // announced, while a 302 with a Location is not.
            bool followed = code >= 300 && code < 400 && request.sawLocation_;
            // A redirect is checked before it is followed: nothing, a login token least of all,
            // may go to an address that is not https.
            if (followed) {
                const std::string target = RedirectTarget(*transfer);
                if (SchemeOf(target) != "https") {
                    // Returning 0 gives curl only a general write error, so the reason is kept
                    // here and Finish reports it in place of curl's own.
                    transfer->refused = "a redirect to the address " + ForLog(target) + " (not https) from " +
                                        ForLog(request.url_);
                    return 0;
                }
            }
            // For the replies 100, 302 with a Location and 200, only the last passes this test.
            // The response callback so runs once, with the headers already complete and before the
            // body arrives.
            if (code >= 200 && !followed && !request.responseAnnounced_) {
                request.responseCode_ = code;
                request.responseAnnounced_ = true;
                if (request.onResponse_) request.onResponse_(request);
            }
            return size * count;
        }
        auto colon = line.find(':');
        // A line without a colon is not a header field; it is skipped and the transfer goes on.
        if (colon == std::string_view::npos) return size * count;
        std::string name(line.substr(0, colon));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "location") {
            request.sawLocation_ = true;
            transfer->location = std::string(value);
        }
        request.responseHeaders_.emplace_back(std::move(name), std::string(value));
        return size * count;
    }

    // Percent-escapes the path but keeps its slashes: "/data/a b.txt" becomes "/data/a%20b.txt"
    // after the scheme.
    static std::string FileUrl(const std::string& path) { return "file://" + WebRequest::EscapeURL(path, "/"); }

    // The scheme of an address, lower case; "file" for a path without one.
    static std::string SchemeOf(std::string_view url) {
        const auto end = url.find("://");
        if (end == std::string_view::npos) return "file";
        std::string scheme(url.substr(0, end));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
        return scheme;
    }

    // An address as a log line may show it: no query (a token may travel there), no user part.
    static std::string ForLog(std::string_view url) {
        // The query and fragment are cut off first, so an "@" inside them cannot be mistaken for
        // the end of a user part.
        url = url.substr(0, url.find_first_of("?#"));
        const auto start = url.find("://");
        if (start == std::string_view::npos) return std::string(url);
        const auto host = start + 3;
        const auto at = url.find('@', host);
        std::string out(url);
        // An "@" counts only before the first slash after the scheme; later it is part of the
        // path. After the scheme, "u:p@h/a" becomes "h/a", while "h/a@b" stays as it is.
        if (at != std::string_view::npos && at < url.find('/', host)) out.erase(host, at + 1 - host);
        return out;
    }

    // Where the reply's Location sends the transfer, resolved against the address it came from.
    static std::string RedirectTarget(const Transfer& transfer) {
        char* current = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &current);
        std::string target = transfer.location;
        if (CURLU* address = curl_url()) {
            char* resolved = nullptr;
            if (current && curl_url_set(address, CURLUPART_URL, current, 0) == CURLUE_OK &&
                curl_url_set(address, CURLUPART_URL, transfer.location.c_str(), 0) == CURLUE_OK &&
                curl_url_get(address, CURLUPART_URL, &resolved, 0) == CURLUE_OK && resolved)
                target = resolved;
            // Runs on failure too: curl_free accepts null, which is what `resolved` still holds
            // when nothing was produced.
            curl_free(resolved);
            curl_url_cleanup(address);
        }
        return target;
    }

    // Puts the authorities the transfer trusts in place of the store the library made, which it
    // was told to leave empty: the system's are read once per process, not once per connection.
    static CURLcode UseTrustStore(CURL*, void* sslContext, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        // Without a store the handshake must fail here; going on would leave the transfer with the
        // empty store.
        if (!transfer->trust) return CURLE_SSL_CACERT_BADFILE;
        // The set1 form takes a reference of its own, so the transfer still has to release its own
        // one in Finish.
        SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), transfer->trust);
        return CURLE_OK;
    }

    // The system's authorities and, beside them, those of `pem` (the setting's file); kept while
    // the setting's certificates stay the same. Null when `pem` is set but holds none.
    X509_STORE* TrustStore(const std::string& pem) {
        if (storeBuilt_ && pem == storePem_) return store_;
        if (store_) X509_STORE_free(store_);
        store_ = X509_STORE_new();
        storePem_ = pem;
        storeBuilt_ = true;
        if (!systemCaFile_.empty()) X509_STORE_load_file(store_, systemCaFile_.c_str());
        if (!systemCaPath_.empty()) X509_STORE_load_path(store_, systemCaPath_.c_str());
        if (pem.empty()) return store_;
        int added = 0;
        if (BIO* bytes = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()))) {
            // Reads one certificate after another until none can be read. X509_STORE_add_cert
            // takes its own reference, so each one is freed here whether or not it was added.
            while (X509* cert = PEM_read_bio_X509(bytes, nullptr, nullptr, nullptr)) {
                if (X509_STORE_add_cert(store_, cert) == 1) ++added;
                X509_free(cert);
            }
            BIO_free(bytes);
        }
        // A setting that gives no usable certificate does not fall back to the system's
        // authorities alone; the null makes the handshake fail.
        if (added == 0) {
            X509_STORE_free(store_);
            store_ = nullptr;
        }
        return store_;
    }

    // `readable` tells a file that could not be opened from one that is empty, as both give an
    // empty string.
    static std::string ReadAuthority(const std::string& path, bool& readable) {
        std::ifstream in(path, std::ios::binary);
        readable = static_cast<bool>(in);
        return readable ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    }

    // Sets up the curl handle for one request and hands it to the multi handle. It runs on the
    // transfer thread, outside the queue lock.
    void Add(std::shared_ptr<WebRequest> request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        WebRequest& r = *transfer->request;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        std::string url = r.url_.find("://") == std::string::npos ? FileUrl(r.url_) : r.url_;
        const std::string scheme = SchemeOf(url);
        if (scheme != "https" && scheme != "file") {
            transfer->refused = "the address " + ForLog(r.url_) + " (not https)";
            // Finish looks the transfer up in easies_ and does nothing for an unknown handle, so a
            // refused one is entered first. This way it still gets its result, its completion
            // callback and its release of waiters.
            easies_[easy] = std::move(transfer);
            Finish(easy, CURLE_UNSUPPORTED_PROTOCOL, false);
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,file");
        // Redirects are held to https even when the first address was a local file. OnHeader
        // checks the same rule earlier and supplies the message for the log.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_SHARE, share_);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for timeouts, which do not work well in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        // A value of 0 leaves curl's own default limit for connecting, while 0 for the whole
        // transfer below means no limit.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs_));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs_));
        if (r.inactivityMs_ > 0) {
            transfer->lastActivity = std::chrono::steady_clock::now();
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebTransfers::OnProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        }
        if (scheme == "https") TrustFor(*transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfers::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebTransfers::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (r.method_ == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (r.method_ == "POST" || !r.upload_.empty()) {
            // The size is given explicitly, so a body may contain zero bytes. curl does not copy
            // the body: upload_ must stay unchanged until Finish.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.upload_.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.upload_.data());
            // Setting post fields makes curl send a POST; for a PUT with a body only the method
            // word is replaced.
            if (r.method_ != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
        } else if (r.method_ != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
        }
        for (const auto& [name, value] : r.requestHeaders_)
            transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        // A body of our own should not wait for a "100 Continue" that some servers never send.
        if (!r.upload_.empty()) transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        // curl keeps the pointer to this list, so it is freed only in Finish, after the handle has
        // left the multi handle.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_multi_add_handle(multi_, easy);
        easies_[easy] = std::move(transfer);
    }

    // The certificate checks of an https transfer: the peer's chain against the trusted
    // authorities and its name against the host, always. The setting's certificates also go to
    // the library as the transfer's own authority, so that connections and TLS sessions are
    // reused only between transfers that trust the same ones.
    void TrustFor(Transfer& transfer) {
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        const std::string file = WebRequest::TrustedAuthorityFile();
        bool readable = true;
        transfer.authorityPem = file.empty() ? std::string() : ReadAuthority(file, readable);
        // An unreadable file gives a null store and no trust, so the transfer fails in
        // UseTrustStore instead of running without the configured authority.
        X509_STORE* store = readable ? TrustStore(transfer.authorityPem) : nullptr;
        // The extra reference keeps the store alive for this transfer if TrustStore replaces it
        // while the transfer is still running.
        if (store && X509_STORE_up_ref(store) == 1) transfer.trust = store;
        if (!transfer.authorityPem.empty()) {
            // The blob is not copied: curl reads authorityPem in place, so that string must not
            // change while the handle exists.
            curl_blob blob{transfer.authorityPem.data(), transfer.authorityPem.size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &WebTransfers::UseTrustStore);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &transfer);
    }

    // The one way a transfer ends, whether it succeeded, failed, was refused or was aborted. It
    // settles the result, frees the curl side, queues the completion and then releases the
    // waiters.
    void Finish(CURL* easy, CURLcode code, bool aborted) {
        auto it = easies_.find(easy);
        if (it == easies_.end()) return;
        // Taken out of the map but kept alive in this scope, because curl may use its buffers
        // until curl_easy_cleanup below.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        easies_.erase(it);
        curl_multi_remove_handle(multi_, easy);
        WebRequest& r = *transfer->request;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.responseCode_ = status;
        // The order of these tests decides the result. A refusal comes first since curl sees it as
        // a plain error, and an abort comes before the code check since it also gives an error
        // code.
        if (!transfer->refused.empty()) {
            r.result_ = WebResult::ConnectionError;
            r.error_ = "refused " + transfer->refused;
            EngineLog::Error("web request: refused " + transfer->refused + "; every request goes over https");
        } else if (aborted || r.abort_) {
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
            // A local file has status 0 and so was not announced in OnHeader. Its response
            // callback therefore comes after its data, the reverse of the order for an https
            // reply.
            if (!r.responseAnnounced_) {  // a local file or an empty reply
                r.responseAnnounced_ = true;
                if (r.onResponse_) r.onResponse_(r);
            }
            // An empty piece marks the end of the data. It is sent on success only; other outcomes
            // show in the result.
            if (r.onData_) r.onData_(std::string_view());
        }
        curl_slist_free_all(transfer->headers);
        if (transfer->trust) X509_STORE_free(transfer->trust);
        curl_easy_cleanup(easy);
        // Dropping the callbacks frees what they captured, and breaks the cycle if one of them
        // holds the request itself.
        r.onResponse_ = nullptr;
        r.onData_ = nullptr;
        std::shared_ptr<WebRequest> request = std::move(transfer->request);
        {
            std::lock_guard lock(mutex_);
            if (request->onComplete_) {
                // Queued before done_ is set, so when Wait returns, the completion is already
                // there for the next pump.
                finished_.push_back(request);
                anyFinished_.store(true, std::memory_order_release);
            }
        }
        finishedSignal_.notify_all();
        {
            std::lock_guard lock(request->doneMutex_);
            // Set under the mutex that Wait uses, so the change cannot fall between a waiter's
            // check and its sleep and be missed.
            request->done_ = true;
        }
        request->doneSignal_.notify_all();
    }

    void Run() {
        while (true) {
            // The queue is swapped out under the lock and worked on outside it, so senders are not
            // held up while transfers are set up.
            std::deque<std::shared_ptr<WebRequest>> incoming;
            {
                std::lock_guard lock(mutex_);
                incoming.swap(incoming_);
            }
            for (auto& request : incoming) Add(std::move(request));
            // Collected first and finished afterwards, because Finish erases from easies_ and
            // would invalidate the iterator of this loop.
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
            // Sleeps until a socket has work, a wakeup arrives or one second has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;  // the transfer thread's own, like the multi handle
    std::string systemCaFile_, systemCaPath_;
    X509_STORE* store_ = nullptr;
    std::string storePem_;
    bool storeBuilt_ = false;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable finishedSignal_;
    std::deque<std::shared_ptr<WebRequest>> incoming_, finished_;
    // Whether finished_ holds anything: the pump and the frame's idle check read it without the lock.
    std::atomic<bool> anyFinished_{false};
    std::map<CURL*, std::unique_ptr<Transfer>> easies_;  // the transfer thread's own
    static std::atomic<bool> created_;
};

std::atomic<bool> WebTransfers::created_{false};

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

// Requests must be owned by a shared_ptr, because Send calls shared_from_this to keep the request
// alive while it runs.
std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
    return std::make_shared<WebRequest>(std::move(method), std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Create("POST", std::move(url));
    request->SetBody(std::move(body));
    // With an empty type no header is added, and curl then sends its default type for form data.
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

// Adds without replacing: the same name set twice is sent twice.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}
void WebRequest::SetBody(std::string bytes) { upload_ = std::move(bytes); }
void WebRequest::SetConnectTimeout(int milliseconds) { connectTimeoutMs_ = std::max(0, milliseconds); }
void WebRequest::SetTimeout(int milliseconds) { timeoutMs_ = std::max(0, milliseconds); }
// Negative values become 0, which turns the inactivity check off altogether.
void WebRequest::SetInactivityTimeout(int milliseconds) { inactivityMs_ = std::max(0, milliseconds); }

namespace {
std::mutex authorityMutex;
std::string trustedAuthority;
}  // namespace

// The setting is shared by all requests and read by the transfer thread, hence the lock. It
// applies to transfers set up after the change; running ones keep the store they have.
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

// A request can be sent once; a second call is logged and its callback is dropped without being
// run.
void WebRequest::Send(std::function<void(WebRequest&)> onComplete) {
    if (sent_) {
        EngineLog::Error("web request sent twice: " + method_);
        return;
    }
    sent_ = true;
    onComplete_ = std::move(onComplete);
    WebTransfers::Shared().Start(shared_from_this());
}

// Only asks for the end: the transfer thread sets the result to Aborted and the completion
// callback still runs. Before Send and after the end it does nothing.
void WebRequest::Abort() {
    if (done_ || !sent_) return;
    abort_ = true;
    WebTransfers::Shared().Wake();
}

// Blocks until Finish has run, but does not run the completion callback. It must not be called
// from a response or data callback: those run on the thread that would have to end the wait.
void WebRequest::Wait() const {
    if (!sent_) return;  // nothing would ever end it
    std::unique_lock lock(doneMutex_);
    doneSignal_.wait(lock, [this] { return done_.load(); });
}

// Compares names without regard to case and returns the first match. An empty result means either
// no such header or an empty value.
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

bool WebRequest::WaitForCompletions(int milliseconds) {
    if (!WebTransfers::Created()) {
        // Sleeps for the same time when nothing was ever sent, so a loop built on this call keeps
        // its pace and does not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return false;
    }
    return WebTransfers::Shared().WaitForFinished(milliseconds);
}

std::string WebRequest::EscapeURL(std::string_view text, std::string_view alsoKeep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9". The unsigned type matters: a
    // negative char would give a negative index into `hex`.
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
