#pragma once
#define ASIO_STANDALONE
#include <asio.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on the loopback address that records each request it gets and answers 200 with an
// empty body.
class LoopbackHttp {
public:
    struct Request {
        std::string method, path, contentType, body;
    };

    LoopbackHttp() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttp() {
        stopping_ = true;
        // A blocking accept does not notice a close from another thread: wake it with a connection.
        asio::error_code ignored;
        asio::ip::tcp::socket wake(io_);
        wake.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
        acceptor_.close(ignored);
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until `count` requests have been answered.
    void WaitFor(std::size_t count) const {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return requests_.size() >= count; });
    }

private:
    void serve() {
        while (!stopping_) {
            asio::error_code ec;
            asio::ip::tcp::socket socket(io_);
            acceptor_.accept(socket, ec);
            if (ec || stopping_) return;
            Request r;
            if (read(socket, r)) {
                const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                asio::write(socket, asio::buffer(reply), ec);
                std::lock_guard lock(mutex_);
                requests_.push_back(std::move(r));
                arrived_.notify_all();
            }
        }
    }

    static std::string header(const std::string& head, const std::string& name) {
        auto at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return {};
        at += name.size() + 4;
        return head.substr(at, head.find("\r\n", at) - at);
    }

    static bool read(asio::ip::tcp::socket& socket, Request& r) {
        asio::error_code ec;
        std::string data;
        const std::size_t headEnd = asio::read_until(socket, asio::dynamic_buffer(data), "\r\n\r\n", ec);
        if (ec) return false;
        const std::string head = data.substr(0, headEnd);
        r.method = head.substr(0, head.find(' '));
        const auto pathStart = r.method.size() + 1;
        r.path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
        r.contentType = header(head, "Content-Type");
        const auto length = header(head, "Content-Length");
        const std::size_t want = length.empty() ? 0 : std::stoul(length);
        r.body = data.substr(headEnd);
        if (r.body.size() < want) {
            std::string rest(want - r.body.size(), '\0');
            asio::read(socket, asio::buffer(rest), ec);
            if (ec) return false;
            r.body += rest;
        }
        return true;
    }

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<Request> requests_;
};
