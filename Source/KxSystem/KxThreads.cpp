#include "KxThreads.h"

#include <pthread.h>
#include <semaphore.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "KxObject.h"

KxSpinLock::KxSpinLock(KxLockWord* lockWord) : mLockWord(lockWord)
{
    if (mLockWord == nullptr)
        return;
    // Sequentially consistent adds: each is a full barrier. A contender that
    // sees someone inside takes its 1 back and tries again.
    while (mLockWord->fetch_add(1) + 1 > 1)
        mLockWord->fetch_sub(1);
}

KxSpinLock::~KxSpinLock()
{
    if (mLockWord != nullptr)
        mLockWord->fetch_sub(1);
}

namespace {

// Clock of the semaphore poll: milliseconds since an arbitrary start,
// wrapping at 32 bits, and delays in sixtieths of a second rounded up.
// Stand-ins for KxSystem::TickCount, TickCountSince and Delay until the
// system services exist; switch to those then.
uint32_t SemaphoreTickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms);
}

uint32_t SemaphoreTickCountSince(uint32_t start)
{
    return SemaphoreTickCount() - start;   // wraps like the 32-bit tick
}

void SemaphoreDelayMs(int ms)
{
    const long sixtieths = (static_cast<long>(ms) * 60 + 999) / 1000;
    std::this_thread::sleep_for(std::chrono::microseconds(sixtieths * 1000000 / 60));
}

bool BlockingWait(sem_t* sem)
{
    for (;;) {
        if (sem_wait(sem) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool TryWait(sem_t* sem)
{
    for (;;) {
        if (sem_trywait(sem) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

}  // namespace

bool KxWaitSharedSemaphore(void* semaphore, int timeoutMs)
{
    sem_t* sem = static_cast<sem_t*>(semaphore);
    if (sem == nullptr)
        return false;
    if (timeoutMs == -1)
        return BlockingWait(sem);

    const uint32_t start = SemaphoreTickCount();
    for (;;) {
        if (TryWait(sem))
            return true;
        if (SemaphoreTickCountSince(start) >= static_cast<uint32_t>(timeoutMs))
            return false;
        SemaphoreDelayMs(timeoutMs < 100 ? timeoutMs : 100);
    }
}

KxAutoSharedSemaphore::KxAutoSharedSemaphore(void* semaphore, int timeoutMs, bool throwOnTimeout)
    : mSemaphore(nullptr)
{
    if (semaphore == nullptr)
        return;
    if (KxWaitSharedSemaphore(semaphore, timeoutMs)) {
        mSemaphore = semaphore;
        return;
    }
    // A guard that gave up never existed: nothing will be posted.
    if (throwOnTimeout)
        throw KxError(73, nullptr, __FILE__, __LINE__, 0);
}

KxAutoSharedSemaphore::~KxAutoSharedSemaphore()
{
    if (mSemaphore != nullptr)
        sem_post(static_cast<sem_t*>(mSemaphore));
}

uint64_t KxGetCurrentThreadID()
{
    static_assert(sizeof(pthread_t) <= sizeof(uint64_t), "thread handle wider than 64 bits");
    return static_cast<uint64_t>(pthread_self());
}
