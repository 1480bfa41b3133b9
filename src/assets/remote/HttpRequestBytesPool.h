#pragma once
// The 1 MiB read buffers of the HTTP request layer, recycled through one pool so that a steady
// stream of requests allocates no new buffers. Any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace HttpRequest {

class HttpRequestBytes {
public:
    static constexpr int kSize = 1048576;
    std::vector<std::uint8_t> bytesTemp = std::vector<std::uint8_t>(kSize);
    int readLen = 0;
    int bytesTempIndex = 0;
};

class HttpRequestBytesPool {
public:
    static HttpRequestBytesPool& Instance();

    // The buffer returned last, or a new one when none is free.
    std::shared_ptr<HttpRequestBytes> Out();
    void Put(std::shared_ptr<HttpRequestBytes> bytes);
    std::size_t FreeCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<HttpRequestBytes>> bytesList;
};

}  // namespace HttpRequest
