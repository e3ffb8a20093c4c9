#include "utility/MutexTryLocker.h"
#include "utility/StringUtility.h"

#include "tests/support/AssertExpectation.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace
{
// Holds the mutex on another thread until released.
class CHolder
{
public:
    explicit CHolder(QMutex* mutex)
        : _Thread(
              [this, mutex]
              {
                  mutex->lock();
                  _Held = true;
                  while (!_Release)
                      std::this_thread::yield();
                  mutex->unlock();
              })
    {
        while (!_Held)
            std::this_thread::yield();
    }
    ~CHolder()
    {
        _Release = true;
        _Thread.join();
    }

private:
    std::atomic<bool> _Held{false}, _Release{false};
    std::thread _Thread;
};
}

TEST(MutexTryLockerTest, FailedAttemptHoldsNothing)
{
    QMutex mutex;
    {
        CHolder holder(&mutex);
        CMutexTryLocker locker(&mutex);
        EXPECT_FALSE(locker.TryToLock(0));
        EXPECT_FALSE(locker.IsLocked());
        EXPECT_FALSE(locker.TryToLock(5));
    } // the locker must not unlock the holder's lock; the holder unlocks it itself
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST(MutexTryLockerTest, UnlocksOnceEarlyOrAtScopeEnd)
{
    QMutex mutex;
    {
        CMutexTryLocker locker(&mutex);
        EXPECT_FALSE(locker.IsLocked());
        ASSERT_TRUE(locker.TryToLock(-1));
        EXPECT_TRUE(locker.IsLocked());
        EXPECT_FALSE(mutex.tryLock());
        locker.Unlock();
        EXPECT_FALSE(locker.IsLocked());
        // Someone else takes it; the locker's end must not release it.
        ASSERT_TRUE(mutex.tryLock());
    }
    EXPECT_FALSE(mutex.tryLock());
    mutex.unlock();
    {
        CMutexTryLocker locker(&mutex);
        ASSERT_TRUE(locker.TryToLock(0));
    }
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST(MutexTryLockerTest, WaitsForARelease)
{
    QMutex mutex;
    mutex.lock();
    std::thread releaser(
        [&mutex]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            mutex.unlock();
        });
    CMutexTryLocker locker(&mutex);
    EXPECT_TRUE(locker.TryToLock(-1));
    releaser.join();
    locker.Unlock();
}

TEST(MutexTryLockerTest, MisuseIsReported)
{
    {
        vktest::CExpectAssert expect("mutex != NULL");
        vktest::CExpectAssert expect_lock("_Mutex != NULL");
        CMutexTryLocker locker(nullptr);
        EXPECT_FALSE(locker.TryToLock(0));
    }
    QMutex mutex;
    CMutexTryLocker locker(&mutex);
    ASSERT_TRUE(locker.TryToLock(0));
    vktest::CExpectAssert expect("!_Locked");
    EXPECT_TRUE(locker.TryToLock(-1)); // would otherwise wait on itself forever
}

TEST(StringUtilityTest, FieldAlwaysEndsWithZero)
{
    struct Case
    {
        const char* src;
        unsigned long len;
        const char expected[6];
    };
    const Case cases[] = {
        {"abcdef", 4, {'a', 'b', 'c', 0, '#', '#'}},
        {"ab", 4, {'a', 'b', 0, 0, '#', '#'}},
        {"abc", 4, {'a', 'b', 'c', 0, '#', '#'}},
        {"", 1, {0, '#', '#', '#', '#', '#'}},
    };
    for (const Case& c : cases)
    {
        char field[6];
        std::memset(field, '#', sizeof field);
        EXPECT_EQ(CStringUtility::safe_strcpy(field, c.src, c.len), field);
        EXPECT_EQ(0, std::memcmp(field, c.expected, sizeof field)) << c.src << " " << c.len;
    }
    char field[4] = {'#', '#', '#', '#'};
    vktest::CExpectAssert expect("len > 0");
    CStringUtility::safe_strcpy(field, "ab", 0);
    EXPECT_EQ(field[0], '#');
}
