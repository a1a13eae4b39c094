#pragma once
// Memory that a simulation's threads all read on every spin, held on cache
// lines of its own. The tables are built lazily by whichever worker first
// needs them, so without this their heap blocks sit beside that worker's own
// blocks (its round record, its tallies), which it writes on every spin: each
// write takes the shared line from every other core, and all threads slow down
// by however much the heap's layout happens to share.

#include <cstddef>
#include <new>

namespace vs {

inline constexpr std::size_t kCacheLine = 64;

// A std::allocator that starts each block on a line and rounds it up to whole lines.
template <class T>
struct CacheLineAllocator {
    using value_type = T;
    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&) {}
    static std::size_t bytes(std::size_t n) { return (n * sizeof(T) + kCacheLine - 1) / kCacheLine * kCacheLine; }
    T* allocate(std::size_t n) {
        return static_cast<T*>(::operator new(bytes(n), std::align_val_t{kCacheLine}));
    }
    void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t{kCacheLine}); }
    template <class U>
    bool operator==(const CacheLineAllocator<U>&) const { return true; }
};

}  // namespace vs
