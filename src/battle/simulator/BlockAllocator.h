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
    // Blocks are made a batch at a time, and the list of kept blocks has room for every block made:
    // a rare peak of live objects then costs one batch, and giving a block back never grows the list.
    static constexpr std::size_t kBatch = 8;
    static std::size_t& blocksMade() {
        static std::size_t made = 0;
        return made;
    }
    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        std::vector<void*>& blocks = freeBlocks();
        if (blocks.empty()) {
            blocksMade() += kBatch;
            blocks.reserve(blocksMade());
            for (std::size_t i = 0; i < kBatch; ++i) blocks.push_back(std::allocator<T>().allocate(1));
        }
        void* block = blocks.back();
        blocks.pop_back();
        return static_cast<T*>(block);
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
