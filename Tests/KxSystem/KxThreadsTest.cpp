/*
 * Checks the spin lock, the semaphore wait, the guard built on a semaphore, and the thread ID.
 * Contention comes from a helper that starts several threads at once and joins them before it
 * returns, so the checks that follow read settled values. Inside a lock, a counter shows whether
 * two threads were ever in together. Afterwards the lock word must be 0 again, or the semaphore
 * back at its first count, which shows that takes and releases balance.
 */
#include "KxThreads.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "KxObject.h"

namespace {

// A POSIX semaphore that lives as long as the test.
class TestSemaphore {
public:
    // The 0 in the middle keeps the semaphore private to this process, which is enough for
    // threads.
    explicit TestSemaphore(unsigned initial) { sem_init(&mSem, 0, initial); }
    ~TestSemaphore() { sem_destroy(&mSem); }
    void* Handle() { return &mSem; }
    int Value()
    {
        // If sem_getvalue fails, -1 remains, which matches none of the counts the tests expect.
        int value = -1;
        sem_getvalue(&mSem, &value);
        return value;
    }
    void Post() { sem_post(&mSem); }

private:
    sem_t mSem;
};

// Runs body(threadIndex) on several threads that all start together.
template <class Body>
void RunTogether(int threadCount, Body body)
{
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The index is copied because the loop goes on changing it. The references to the other
        // locals hold because every thread is joined before the function returns.
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            // Spinning instead of sleeping lets the threads leave at almost the same moment, which
            // makes a clash likely.
            while (ready.load() < threadCount) {
            }
            body(t);
        });
    }
    for (auto& thread : threads) thread.join();
}

constexpr int kThreads = 4;
constexpr int kRounds = 20000;

}  // namespace

TEST(KxSpinLockTest, NeverTwoThreadsInsideAndWordFreeAfterwards)
{
    KxLockWord word{0};
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    long total = 0;  // deliberately not atomic: only the lock guards it

    RunTogether(kThreads, [&](int) {
        for (int i = 0; i < kRounds; ++i) {
            KxSpinLock lock(&word);
            // fetch_add returns the value from before, so anything but 0 means another thread was
            // inside.
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            ++total;
            inside.fetch_sub(1);
        }
    });

    EXPECT_FALSE(overlapped.load());
    // Four threads with 20000 rounds each give 80000. Two threads adding at once could lose an
    // update and end lower.
    EXPECT_EQ(total, static_cast<long>(kThreads) * kRounds);
    EXPECT_EQ(word.load(), 0);
}

TEST(KxSpinLockTest, HoldsWhileInScopeAndNullPointerIsHarmless)
{
    KxLockWord word{0};
    {
        KxSpinLock lock(&word);
        EXPECT_EQ(word.load(), 1);
    }
    EXPECT_EQ(word.load(), 0);

    {
        KxSpinLock nothing(nullptr);
    }
    SUCCEED();
}

TEST(KxSpinLockTest, ReleasesWhenAnExceptionPasses)
{
    KxLockWord word{0};
    try {
        KxSpinLock lock(&word);
        throw 1;
    } catch (int) {
    }
    // Unwinding destroys the lock before the handler runs, so the word is already free here.
    EXPECT_EQ(word.load(), 0);
}

TEST(KxWaitSharedSemaphoreTest, ZeroTimeoutTriesOnce)
{
    TestSemaphore unavailable(0);
    EXPECT_FALSE(KxWaitSharedSemaphore(unavailable.Handle(), 0));
    EXPECT_EQ(unavailable.Value(), 0);

    TestSemaphore available(1);
    EXPECT_TRUE(KxWaitSharedSemaphore(available.Handle(), 0));
    EXPECT_EQ(available.Value(), 0);
}

TEST(KxWaitSharedSemaphoreTest, TimedWaitGivesUpOnlyAfterTheTimeout)
{
    TestSemaphore unavailable(0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(KxWaitSharedSemaphore(unavailable.Handle(), 120));
    const auto waited = std::chrono::steady_clock::now() - start;
    // The tick count moves in sixtieths of a second, so the wait may end up
    // to one of them before the time-out by a finer clock.
    const auto oneTick = std::chrono::microseconds(1000000 / 60 + 1);
    // One tick is 16667 microseconds here, so the wait must last at least 103.333 milliseconds.
    EXPECT_GE(waited, std::chrono::milliseconds(120) - oneTick);
    EXPECT_EQ(unavailable.Value(), 0);
}

TEST(KxWaitSharedSemaphoreTest, WaitsReturnOncePostedByAnotherThread)
{
    // Both the unlimited and the polled wait end when another thread posts.
    for (int timeout : {-1, 60000}) {
        SCOPED_TRACE(timeout);
        TestSemaphore sem(0);
        std::atomic<bool> result{false};
        std::thread waiter([&] { result = KxWaitSharedSemaphore(sem.Handle(), timeout); });
        // The post may come before the waiter has begun to wait. Both orders work, because the
        // semaphore keeps the count until someone takes it.
        sem.Post();
        waiter.join();
        EXPECT_TRUE(result.load());
        EXPECT_EQ(sem.Value(), 0);
    }
}

TEST(KxWaitSharedSemaphoreTest, NullSemaphoreFails)
{
    EXPECT_FALSE(KxWaitSharedSemaphore(nullptr, 0));
    EXPECT_FALSE(KxWaitSharedSemaphore(nullptr, -1));
}

TEST(KxAutoSharedSemaphoreTest, NullSemaphoreNeitherWaitsPostsNorThrows)
{
    // KxWaitSharedSemaphore returns false for null, yet the guard must not treat that as a
    // time-out and throw. A guard that really waited would hang on -1.
    const struct {
        int timeout;
        bool throwOnTimeout;
    } cases[] = {{-1, false}, {-1, true}, {0, false}, {0, true}, {100000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeout);
        EXPECT_NO_THROW({ KxAutoSharedSemaphore guard(nullptr, c.timeout, c.throwOnTimeout); });
    }
}

TEST(KxAutoSharedSemaphoreTest, TakesOnEntryAndPostsOnExit)
{
    TestSemaphore sem(1);
    {
        KxAutoSharedSemaphore guard(sem.Handle(), -1, true);
        EXPECT_EQ(sem.Value(), 0);
    }
    EXPECT_EQ(sem.Value(), 1);
}

TEST(KxAutoSharedSemaphoreTest, TimedOutGuardPostsNothing)
{
    TestSemaphore sem(0);
    {
        KxAutoSharedSemaphore guard(sem.Handle(), 0, false);
    }
    // A post by a guard that never got the semaphore would raise the count to 1 and let in one
    // holder too many.
    EXPECT_EQ(sem.Value(), 0);
}

TEST(KxAutoSharedSemaphoreTest, TimedOutGuardThrowsTimeoutWhenAsked)
{
    TestSemaphore sem(0);
    try {
        KxAutoSharedSemaphore guard(sem.Handle(), 0, true);
        FAIL() << "no error thrown";
    } catch (const KxError& error) {
        EXPECT_EQ(error.GetCode(), KxErr::Timeout);
    }
    // The destructor does not run for an object whose constructor threw, so the guard posts
    // nothing.
    EXPECT_EQ(sem.Value(), 0);
}

TEST(KxAutoSharedSemaphoreTest, ContendedGuardsKeepTheCountAndExcludeEachOther)
{
    // Blocking guards use the semaphore as a mutex; the others try once and
    // give up. Guards that gave up must not post, so the count ends at 1.
    TestSemaphore sem(1);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};

    RunTogether(kThreads, [&](int t) {
        // Threads 0 and 2 block, while 1 and 3 try once.
        const bool blocking = (t % 2) == 0;
        for (int i = 0; i < kRounds / 10; ++i) {
            KxAutoSharedSemaphore guard(sem.Handle(), blocking ? -1 : 0, false);
            // With a time-out of 0 and no exception, a guard may exist without holding the
            // semaphore, so only the blocking threads may count themselves as inside.
            if (blocking) {
                if (inside.fetch_add(1) != 0)
                    overlapped = true;
                inside.fetch_sub(1);
            }
        }
    });

    EXPECT_FALSE(overlapped.load());
    // A stray post would leave more than 1, a missing one 0.
    EXPECT_EQ(sem.Value(), 1);
}

TEST(KxGetCurrentThreadIDTest, StableWithinAThreadAndDistinctAcrossLiveThreads)
{
    const uint64_t mine = KxGetCurrentThreadID();
    EXPECT_EQ(mine, KxGetCurrentThreadID());
    EXPECT_EQ(mine, static_cast<uint64_t>(pthread_self()));

    std::vector<uint64_t> ids(kThreads);
    std::atomic<int> arrived{0};
    RunTogether(kThreads, [&](int t) {
        // Each thread writes only its own element, so the vector needs no lock.
        ids[static_cast<size_t>(t)] = KxGetCurrentThreadID();
        // Stay alive until every thread has its value, so none is reused.
        arrived.fetch_add(1);
        while (arrived.load() < kThreads) {
        }
    });
    std::set<uint64_t> distinct(ids.begin(), ids.end());
    // The main thread is alive too, waiting in join, so its ID must differ from the other four,
    // which makes five.
    distinct.insert(mine);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads) + 1);
}
