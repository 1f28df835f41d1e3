// Locks, semaphores and thread identity of the core library.
#ifndef KXTHREADS_H
#define KXTHREADS_H

#include <atomic>
#include <cstdint>

// A lock word: 0 when free, 1 when held. Values above 1 only exist for the
// moment in which a contender has added its 1 and not yet taken it back.
// Statically zero-initialised words are usable before any constructor runs.
typedef std::atomic<int32_t> KxLockWord;

// Scoped busy-wait lock for very short critical sections. Not re-entrant:
// a thread holding a lock word must not take it again.
class KxSpinLock {
public:
    explicit KxSpinLock(KxLockWord* lockWord);
    ~KxSpinLock();

    KxSpinLock(const KxSpinLock&) = delete;
    KxSpinLock& operator=(const KxSpinLock&) = delete;

private:
    KxLockWord* mLockWord;
};

// Waits on a POSIX semaphore (a sem_t*). timeoutMs -1 waits without limit;
// otherwise the first try is immediate and later tries come at most 100 ms
// apart. True when the semaphore was taken.
bool KxWaitSharedSemaphore(void* semaphore, int timeoutMs);

// Scoped guard: waits on the semaphore when made and posts it when it ends,
// but only when the wait actually took it. A null semaphore makes the guard
// do nothing. With throwOnTimeout set, a failed wait throws KxError 73.
class KxAutoSharedSemaphore {
public:
    KxAutoSharedSemaphore(void* semaphore, int timeoutMs, bool throwOnTimeout);
    ~KxAutoSharedSemaphore();

    KxAutoSharedSemaphore(const KxAutoSharedSemaphore&) = delete;
    KxAutoSharedSemaphore& operator=(const KxAutoSharedSemaphore&) = delete;

private:
    // Null unless the semaphore was taken: the destructor posts only this.
    void* mSemaphore;
};

// Identifies the calling thread; unique among threads running at the same time.
uint64_t KxGetCurrentThreadID();

#endif
