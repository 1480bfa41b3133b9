#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// An allocator that keeps the single blocks it is given back and hands them out again: the
// simulator makes the same few objects (casts, units) battle after battle, each with a shared
// block of its own. The kept blocks live as long as the program (an object may go during its
// teardown).
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) {}
    static std::vector<void*>& freeBlocks() {
        static auto* blocks = new std::vector<void*>;
        return *blocks;
    }
    T* allocate(std::size_t n) {
        if (n == 1 && !freeBlocks().empty()) {
            void* block = freeBlocks().back();
            freeBlocks().pop_back();
            return static_cast<T*>(block);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        if (n == 1) freeBlocks().push_back(p);
        else std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};
