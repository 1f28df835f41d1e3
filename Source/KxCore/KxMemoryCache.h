// A handful of recently freed memory blocks kept for reuse. Never blocks: a
// thread that finds the cache busy allocates or frees directly.
#pragma once

#include <atomic>
#include <cstdint>

// Whether AddressSanitizer watches this build. A cache would keep freed
// blocks out of its sight (a use after free goes unreported) and make the
// allocations of a call unbalanced (leak checks give up), so the caches that
// serve the whole program hold nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKxAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKxAddressSanitizer = true;
#else
constexpr bool kKxAddressSanitizer = false;
#endif
#else
constexpr bool kKxAddressSanitizer = false;
#endif

template <class T>
class KxMemoryCache {
public:
    explicit KxMemoryCache(int32_t slots = 0) { Init(slots); }
    virtual ~KxMemoryCache() { Init(0); }

    KxMemoryCache(const KxMemoryCache&) = delete;
    KxMemoryCache& operator=(const KxMemoryCache&) = delete;

    // Gives the cache `slots` slots (0 turns it off), freeing cached blocks.
    void Init(int32_t slots);

    // A block of at least n elements. With `range`, a cached block of n up to
    // *range elements is acceptable; *range receives the size of the block.
    T* New(uint32_t n, uint32_t* range = nullptr);

    // Hands back a block of n elements (the size New reported).
    void Delete(T* block, uint32_t n);

    // Frees every cached block; the slots stay.
    void Clear();

    int32_t GetSlotCount() const { return mSlotCount; }

private:
    // Try-lock: true when this caller got in. Unlock() is due either way.
    bool TryLock() { return mLock.fetch_add(1) + 1 == 1; }
    void Unlock() { mLock.fetch_sub(1); }

    // Multiply-with-carry generator choosing the slot a new block replaces;
    // one pair per element type, advanced only under a cache's lock.
    static uint32_t NextSlotSeed();

    static inline std::atomic<uint32_t> sZ{521288629u};
    static inline std::atomic<uint32_t> sW{362436069u};

    int32_t mSlotCount = 0;
    T** mBlocks = nullptr;
    uint32_t* mSizes = nullptr;
    std::atomic<int32_t> mLock{0};
};

template <class T>
void KxMemoryCache<T>::Init(int32_t slots)
{
    if (slots < 0)
        slots = 0;
    if (slots == mSlotCount)
        return;
    Clear();
    if (TryLock()) {
        delete[] mBlocks;
        delete[] mSizes;
        mBlocks = nullptr;
        mSizes = nullptr;
        if (slots > 0) {
            mBlocks = new T*[static_cast<uint32_t>(slots)]();
            mSizes = new uint32_t[static_cast<uint32_t>(slots)]();
        }
        mSlotCount = slots;
    }
    Unlock();
}

template <class T>
T* KxMemoryCache<T>::New(uint32_t n, uint32_t* range)
{
    if (n == 0)
        return nullptr;
    {
        if (TryLock() && mSlotCount > 0) {
            const uint32_t upper = range ? *range : n;
            for (int32_t i = 0; i < mSlotCount; ++i) {
                T* block = mBlocks[i];
                const uint32_t size = mSizes[i];
                if (block && size >= n && size <= upper) {
                    mBlocks[i] = nullptr;
                    mSizes[i] = 0;
                    Unlock();
                    if (range)
                        *range = size;
                    return block;
                }
            }
        }
        Unlock();
    }
    if (range)
        *range = n;
    return new T[n];
}

template <class T>
void KxMemoryCache<T>::Delete(T* block, uint32_t n)
{
    if (!block)
        return;
    if (n > 0) {
        if (TryLock() && mSlotCount > 0) {
            const uint32_t slot = NextSlotSeed() % static_cast<uint32_t>(mSlotCount);
            T* evicted = mBlocks[slot];
            mBlocks[slot] = block;
            mSizes[slot] = n;
            Unlock();
            delete[] evicted;
            return;
        }
        Unlock();
    }
    delete[] block;
}

template <class T>
void KxMemoryCache<T>::Clear()
{
    if (TryLock()) {
        for (int32_t i = 0; i < mSlotCount; ++i) {
            delete[] mBlocks[i];
            mBlocks[i] = nullptr;
            mSizes[i] = 0;
        }
    }
    Unlock();
}

template <class T>
uint32_t KxMemoryCache<T>::NextSlotSeed()
{
    uint32_t z = sZ.load(std::memory_order_relaxed);
    uint32_t w = sW.load(std::memory_order_relaxed);
    const uint32_t out = (z << 16) + w;
    z = 36969u * (z & 0xFFFFu) + (z >> 16);
    w = 18000u * (w & 0xFFFFu) + (w >> 16);
    sZ.store(z, std::memory_order_relaxed);
    sW.store(w, std::memory_order_relaxed);
    return out;
}
