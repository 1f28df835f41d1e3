#include "KxThreads.h"

#include <pthread.h>
#include <semaphore.h>

#include <cerrno>

#include "KxObject.h"
#include "KxSystem.h"

KxSpinLock::KxSpinLock(KxLockWord* lockWord) : mLockWord(lockWord)
{
    if (mLockWord == nullptr)
        return;
    // Sequentially consistent adds: each is a full barrier. A contender that
    // sees someone inside takes its 1 back and tries again.
    while (mLockWord->fetch_add(1) + 1 > 1) mLockWord->fetch_sub(1);
}

KxSpinLock::~KxSpinLock()
{
    if (mLockWord != nullptr)
        mLockWord->fetch_sub(1);
}

namespace {

// Longest sleep between two tries of a timed semaphore wait.
constexpr int kPollIntervalMs = 100;

// sem_wait or sem_trywait, tried again when a signal interrupted it.
bool TakeSemaphore(int (*take)(sem_t*), sem_t* sem)
{
    for (;;) {
        if (take(sem) == 0)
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
        return TakeSemaphore(sem_wait, sem);

    const uint32_t start = KxSystem::TickCount();
    for (;;) {
        if (TakeSemaphore(sem_trywait, sem))
            return true;
        if (KxSystem::TickCountSince(start, 0) >= static_cast<uint32_t>(timeoutMs))
            return false;
        KxSystem::Delay(timeoutMs < kPollIntervalMs ? timeoutMs : kPollIntervalMs);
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
        KX_THROW(KxErr::Timeout);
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
