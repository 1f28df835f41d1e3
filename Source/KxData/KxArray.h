// KxArray.h - growable array with copy-on-write storage, and a small
// dictionary built from two parallel arrays.
//
// Copies of an array share one block of elements through an atomic counter;
// the first write through a sharer (writable operator[], Back, Insert,
// Remove, ReSize) gives that array a private copy. Reads that must not copy
// go through the const operator[].
//
// This header deliberately includes none of the core headers but the list of
// error codes: the string class uses KxArray in its interface, and the error
// class needs the string class. The errors are raised through
// KxArrayThrowError in KxArray.cpp.

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

#include "KxErrorCodes.h"

// Throws KxError with the given code, no text, and the caller's file and line.
[[noreturn]] void KxArrayThrowError(uint32_t code, const char* file, int line);

template <class T>
class KxArray {
public:
    KxArray() = default;

    // n elements (default values; numbers and pointers are 0). A count of 0
    // or below gives an empty array without storage.
    explicit KxArray(int n) { InitSized(n); }

    KxArray(int n, const T& value)
    {
        InitSized(n);
        for (int32_t i = 0; i < mCount; ++i) mData[i] = value;
    }

    // Shares the other's storage; the capacity seen by the copy is the
    // other's count, so the copy's first growth reallocates.
    KxArray(const KxArray& other)
        : mCount(other.mCount),
          mCapacity(other.mCount),
          mMinGrowth(other.mMinGrowth),
          mGrowthLimit(other.mGrowthLimit),
          mData(other.mData),
          mShared(other.mShared)
    {
        if (mShared)
            mShared->fetch_add(1);
    }

    KxArray& operator=(const KxArray& other)
    {
        if (this == &other)
            return *this;
        // Take the new share before letting go of the old one (both may be the
        // same storage), and read the other array first: it may live inside an
        // element that the release destroys.
        T* data = other.mData;
        std::atomic<int32_t>* shared = other.mShared;
        const int32_t count = other.mCount;
        const int32_t capacity = other.mCapacity;
        const int32_t minGrowth = other.mMinGrowth;
        const int32_t growthLimit = other.mGrowthLimit;
        if (shared)
            shared->fetch_add(1);
        Release();
        mData = data;
        mShared = shared;
        mCount = count;
        mCapacity = capacity;
        mMinGrowth = minGrowth;
        mGrowthLimit = growthLimit;
        return *this;
    }

    ~KxArray() { Release(); }

    // Number of elements in use (never negative).
    int32_t GetCount() const { return mCount > 0 ? mCount : 0; }

    // Number of elements the current storage holds.
    int32_t GetCapacity() const { return mCapacity > 0 ? mCapacity : 0; }

    // Makes the storage private to this array (a copy of exactly count
    // elements) when another array shares it.
    void WriteAccess()
    {
        if (!mShared || mShared->load() <= 1)
            return;
        const int32_t n = mCount > 0 ? mCount : 0;
        // Copy while our share still keeps the block alive, then give the
        // share up; if the other sharers left meanwhile, the block is ours to
        // free.
        std::unique_ptr<T[]> block;
        if (n > 0)
            block = NewBlock(n);
        T* copy = block.get();
        for (int32_t i = 0; i < n; ++i) copy[i] = mData[i];
        std::unique_ptr<std::atomic<int32_t>> counter(n > 0 ? new std::atomic<int32_t>(1)
                                                            : nullptr);
        Release();
        mData = block.release();
        mShared = counter.release();
        mCapacity = n;
    }

    T& operator[](int i)
    {
        CheckIndex(i, __LINE__);
        WriteAccess();
        return mData[i];
    }

    const T& operator[](int i) const
    {
        CheckIndex(i, __LINE__);
        return mData[i];
    }

    T& Back()
    {
        CheckIndex(mCount - 1, __LINE__);
        WriteAccess();
        return mData[mCount - 1];
    }

    // Puts a copy of value before position i; i == count appends.
    void Insert(int i, const T& value)
    {
        if (i < 0)
            KxArrayThrowError(KxErr::IndexError, __FILE__, __LINE__);
        WriteAccess();
        if (mCount <= 0) {
            if (i != 0)
                KxArrayThrowError(KxErr::IndexError, __FILE__, __LINE__);
            T copy(value);
            ReSize(1, -1);
            mData[0] = std::move(copy);
            return;
        }
        if (i > mCount)
            KxArrayThrowError(KxErr::IndexError, __FILE__, __LINE__);
        // The value may be an element of this array, and ReSize may move the
        // storage: copy it first.
        T copy(value);
        const int32_t oldCount = mCount;
        ReSize(oldCount + 1, -1);
        for (int32_t j = oldCount; j > i; --j) mData[j] = std::move(mData[j - 1]);
        mData[i] = std::move(copy);
    }

    void AddBack(const T& value) { Insert(mCount > 0 ? mCount : 0, value); }

    void Remove(int i)
    {
        CheckIndex(i, __LINE__);
        WriteAccess();
        for (int32_t j = i; j + 1 < mCount; ++j) mData[j] = std::move(mData[j + 1]);
        ReSize(mCount - 1, -1);
    }

    void RmvBack()
    {
        if (mCount <= 0)
            KxArrayThrowError(KxErr::IndexError, __FILE__, __LINE__);
        ReSize(mCount - 1, -1);
    }

    // Gives up the storage; the growth settings stay.
    void Clear()
    {
        Release();
        mCount = 0;
        mCapacity = 0;
    }

    // Sets the count to n. capacity -1 applies the growth rule (twice the new
    // count below the growth limit, else the count plus the limit); any other
    // value is the wanted capacity, error 3 when it cannot hold n elements.
    void ReSize(int n, int capacity)
    {
        if (n <= 0 && capacity <= 0) {
            Clear();
            mCount = n;
            return;
        }
        if (n == mCount)
            return;
        WriteAccess();

        int32_t target;
        if (mCapacity <= 0 || mGrowthLimit <= 0) {
            target = capacity == -1 ? n : capacity;
        } else if (n > mCount) {
            if (mCapacity >= n && (capacity == -1 || capacity == mCapacity)) {
                mCount = n;  // the slots above the old count hold defaults
                return;
            }
            if (capacity != -1)
                target = capacity;
            else
                target = n < mGrowthLimit ? GrownCapacity(n, n) : GrownCapacity(n, mGrowthLimit);
        } else {
            if (n >= mCapacity / 3 || capacity == -1 || capacity == mCapacity) {
                ResetSlots(n, mCount);
                mCount = n;
                return;
            }
            target = capacity;
        }

        if (target > mCapacity && mMinGrowth > 0 && target - mCapacity < mMinGrowth)
            target = mCapacity + mMinGrowth;
        if (target < n)
            KxArrayThrowError(KxErr::ArgErr, __FILE__, __LINE__);
        Reallocate(n, target);
    }

private:
    void InitSized(int n)
    {
        mCount = n;
        mCapacity = n;
        if (n > 0) {
            std::unique_ptr<T[]> block = NewBlock(n);
            mShared = new std::atomic<int32_t>(1);
            mData = block.release();
        }
    }

    // A block of n default values (0 for numbers and pointers).
    static std::unique_ptr<T[]> NewBlock(int32_t n)
    {
        return std::unique_ptr<T[]>(new T[static_cast<size_t>(n)]());
    }

    void CheckIndex(int i, int line) const
    {
        if (i < 0 || i >= mCount || !mData)
            KxArrayThrowError(KxErr::IndexError, __FILE__, line);
    }

    // n plus growth, saturated so that a huge request fails as error 3
    // instead of wrapping.
    static int32_t GrownCapacity(int32_t n, int32_t growth)
    {
        const int64_t t = static_cast<int64_t>(n) + growth;
        return t > INT32_MAX ? INT32_MAX : static_cast<int32_t>(t);
    }

    // Slots given up by shrinking get the default value (0 for numbers).
    void ResetSlots(int32_t from, int32_t to)
    {
        for (int32_t j = from > 0 ? from : 0; j < to; ++j) mData[j] = T();
    }

    void Reallocate(int32_t n, int32_t target)
    {
        std::unique_ptr<T[]> block = NewBlock(target);
        std::unique_ptr<std::atomic<int32_t>> counter(new std::atomic<int32_t>(1));
        const int32_t keep = n < mCount ? n : mCount;
        T* moved = block.get();
        for (int32_t j = 0; j < keep; ++j) moved[j] = std::move(mData[j]);
        Release();
        mData = block.release();
        mShared = counter.release();
        mCount = n;
        mCapacity = target;
    }

    // Lets go of this array's share of the storage; the last sharer destroys
    // the elements and frees the block and the counter.
    void Release()
    {
        T* data = mData;
        std::atomic<int32_t>* shared = mShared;
        mData = nullptr;
        mShared = nullptr;
        if (shared && shared->fetch_sub(1) == 1) {
            delete[] data;
            delete shared;
        }
    }

    int32_t mCount = 0;
    int32_t mCapacity = 0;
    int32_t mMinGrowth = 0;
    int32_t mGrowthLimit = 10000;
    T* mData = nullptr;
    std::atomic<int32_t>* mShared = nullptr;
};

// Small map in two parallel arrays, searched linearly; keys keep their
// insertion order and key i belongs to value i.
template <class K, class V>
class KxDictionary {
public:
    // Index of the first key equal to key, or -1.
    int32_t GetIndex(const K& key) const
    {
        const int32_t n = mKeys.GetCount();
        for (int32_t i = 0; i < n; ++i) {
            if (mKeys[i] == key)
                return i;
        }
        return -1;
    }

    // The key's value slot, writable; a missing key is appended with a
    // default value (0 for numbers).
    V& operator[](const K& key)
    {
        int32_t i = GetIndex(key);
        if (i < 0) {
            i = mKeys.GetCount();
            mKeys.ReSize(i + 1, -1);
            mValues.ReSize(i + 1, -1);
            mKeys[i] = key;
        }
        return mValues[i];
    }

    int32_t GetCount() const { return mKeys.GetCount(); }

    const K& GetKey(int i) const { return mKeys[i]; }

    const V& GetValue(int i) const { return mValues[i]; }

    void Clear()
    {
        mKeys.Clear();
        mValues.Clear();
    }

private:
    // Declared values first: the keys are released first.
    KxArray<V> mValues;
    KxArray<K> mKeys;
};
