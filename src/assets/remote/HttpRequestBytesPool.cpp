/*
 * Keeps returned read buffers in a mutex-guarded list and hands them out again, last in, first
 * out.
 */
#include "assets/remote/HttpRequestBytesPool.h"

namespace HttpRequest {

HttpRequestBytesPool& HttpRequestBytesPool::Instance() {
    static HttpRequestBytesPool pool;
    return pool;
}

std::shared_ptr<HttpRequestBytes> HttpRequestBytesPool::Out() {
    std::lock_guard lock(mutex_);
    if (bytesList.empty()) return std::make_shared<HttpRequestBytes>();
    auto bytes = std::move(bytesList.back());
    bytesList.pop_back();
    // Just the counters are reset. Old bytes remain in bytesTemp, so a reader must stop at
    // bytesTempIndex.
    bytes->readLen = 0;
    bytes->bytesTempIndex = 0;
    return bytes;
}

void HttpRequestBytesPool::Put(std::shared_ptr<HttpRequestBytes> bytes) {
    // Lets a request that never took a buffer return its null pointer.
    if (!bytes) return;
    std::lock_guard lock(mutex_);
    bytesList.push_back(std::move(bytes));
}

std::size_t HttpRequestBytesPool::FreeCount() const {
    std::lock_guard lock(mutex_);
    return bytesList.size();
}

}  // namespace HttpRequest
