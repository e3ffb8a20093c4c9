#include "main/src/controller/SystemTimer.h"
#include "tests/support/AssertExpectation.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
constexpr int PERIOD_MS = 5;

class CSubscriber : public QObject
{
    Q_OBJECT

public:
    int _Meter = 0;
    int _Refresh = 0;
    int _Discovery = 0;

public slots:
    void ManageMeterMoveDownTask() { ++_Meter; }
    void ManageControlRefreshTask() { ++_Refresh; }
    void ManageControlDiscoveryTask() { ++_Discovery; }
};

// Runs the event loop until the predicate holds, with a generous bound.
bool WaitFor(const std::function<bool()>& predicate)
{
    return QTest::qWaitFor(predicate, 10000);
}
}

TEST(SystemTimerTest, ASecondSubscriptionChangesNothing)
{
    CSystemTimer timers(PERIOD_MS, PERIOD_MS, PERIOD_MS);
    CSubscriber twice;
    CSubscriber once;
    EXPECT_FALSE(timers.GetTimerActiveStatus(CSystemTimer::METER_MOVE_DOWN_TIMER));
    timers.ConnectToMeterMoveDownTask(&twice, true);
    timers.ConnectToMeterMoveDownTask(&twice, true);
    timers.ConnectToMeterMoveDownTask(&once, true);
    EXPECT_TRUE(timers.GetTimerActiveStatus(CSystemTimer::METER_MOVE_DOWN_TIMER));
    EXPECT_EQ(timers.GetSubscriberCount(CSystemTimer::METER_MOVE_DOWN_TIMER), 2);
    ASSERT_TRUE(WaitFor([&] { return once._Meter >= 5; }));
    timers.StopTasks();
    QCoreApplication::processEvents();
    EXPECT_EQ(twice._Meter, once._Meter) << "a bar subscribed twice would fall twice as fast";
}

TEST(SystemTimerTest, MeterAndRefreshTimersRunOnWithoutSubscribers)
{
    CSystemTimer timers(PERIOD_MS, PERIOD_MS, PERIOD_MS);
    CSubscriber subscriber;
    timers.ConnectToMeterMoveDownTask(&subscriber, true);
    timers.ConnectToControlRefreshControlTask(&subscriber, true);
    ASSERT_TRUE(WaitFor([&] { return subscriber._Meter >= 2 && subscriber._Refresh >= 2; }));
    timers.ConnectToMeterMoveDownTask(&subscriber, false);
    timers.ConnectToControlRefreshControlTask(&subscriber, false);
    EXPECT_TRUE(timers.GetTimerActiveStatus(CSystemTimer::METER_MOVE_DOWN_TIMER));
    EXPECT_TRUE(timers.GetTimerActiveStatus(CSystemTimer::CONTROL_REFRESH_TIMER));
    EXPECT_EQ(timers.GetSubscriberCount(CSystemTimer::METER_MOVE_DOWN_TIMER), 0);
}

TEST(SystemTimerTest, DiscoveryAnimationStopsWithItsLastSubscriber)
{
    CSystemTimer timers(PERIOD_MS, PERIOD_MS, PERIOD_MS);
    CSubscriber first;
    CSubscriber second;
    timers.ConnectToControlDiscoveryAnimation(&first, true);
    timers.ConnectToControlDiscoveryAnimation(&second, true);
    ASSERT_TRUE(WaitFor([&] { return first._Discovery >= 2 && second._Discovery >= 2; }));
    timers.ConnectToControlDiscoveryAnimation(&first, false);
    EXPECT_TRUE(timers.GetTimerActiveStatus(CSystemTimer::CONTROL_DISCOVERY_TIMER))
        << "the other unit's running light goes on";
    const int seen = second._Discovery;
    ASSERT_TRUE(WaitFor([&] { return second._Discovery >= seen + 3; }));
    timers.ConnectToControlDiscoveryAnimation(&second, false);
    EXPECT_FALSE(timers.GetTimerActiveStatus(CSystemTimer::CONTROL_DISCOVERY_TIMER));
    // A subscriber that goes away without unsubscribing no longer counts.
    {
        CSubscriber gone;
        timers.ConnectToControlDiscoveryAnimation(&gone, true);
    }
    timers.ConnectToControlDiscoveryAnimation(&first, true);
    timers.ConnectToControlDiscoveryAnimation(&first, false);
    EXPECT_FALSE(timers.GetTimerActiveStatus(CSystemTimer::CONTROL_DISCOVERY_TIMER));
}

TEST(SystemTimerTest, StopTasksKeepsSubscriptionsAndASubscriptionRestartsOnlyItsTimer)
{
    CSystemTimer timers(PERIOD_MS, PERIOD_MS, PERIOD_MS);
    CSubscriber subscriber;
    timers.ConnectToMeterMoveDownTask(&subscriber, true);
    timers.ConnectToControlRefreshControlTask(&subscriber, true);
    timers.ConnectToControlDiscoveryAnimation(&subscriber, true);
    ASSERT_TRUE(WaitFor([&] { return subscriber._Meter > 0 && subscriber._Refresh > 0 && subscriber._Discovery > 0; }));
    timers.StopTasks();
    QCoreApplication::processEvents();
    const int meter = subscriber._Meter;
    const int refresh = subscriber._Refresh;
    const int discovery = subscriber._Discovery;
    for (const CSystemTimer::TIMERS timer : {CSystemTimer::METER_MOVE_DOWN_TIMER, CSystemTimer::CONTROL_REFRESH_TIMER,
                                             CSystemTimer::CONTROL_DISCOVERY_TIMER})
    {
        EXPECT_FALSE(timers.GetTimerActiveStatus(timer));
        EXPECT_EQ(timers.GetSubscriberCount(timer), 1);
    }
    // A new subscription of the meter timer: its own ticks come back, the others stay silent.
    CSubscriber newcomer;
    timers.ConnectToMeterMoveDownTask(&newcomer, true);
    ASSERT_TRUE(WaitFor([&] { return newcomer._Meter >= 5; }));
    EXPECT_GT(subscriber._Meter, meter);
    EXPECT_EQ(subscriber._Refresh, refresh);
    EXPECT_EQ(subscriber._Discovery, discovery);
    EXPECT_FALSE(timers.GetTimerActiveStatus(CSystemTimer::CONTROL_REFRESH_TIMER));
}

TEST(SystemTimerTest, ANullSubscriberStartsTheTimerAndIsReported)
{
    CSystemTimer timers(PERIOD_MS, PERIOD_MS, PERIOD_MS);
    {
        vktest::CExpectAssert null_object("object != NULL", 3);
        timers.ConnectToMeterMoveDownTask(nullptr, true);
        timers.ConnectToControlRefreshControlTask(nullptr, true);
        timers.ConnectToControlDiscoveryAnimation(nullptr, true);
    }
    EXPECT_TRUE(timers.GetTimerActiveStatus(CSystemTimer::METER_MOVE_DOWN_TIMER));
    EXPECT_TRUE(timers.GetTimerActiveStatus(CSystemTimer::CONTROL_REFRESH_TIMER));
    EXPECT_TRUE(timers.GetTimerActiveStatus(CSystemTimer::CONTROL_DISCOVERY_TIMER));
    vktest::CExpectAssert unknown("false");
    EXPECT_FALSE(timers.GetTimerActiveStatus(CSystemTimer::MAX_TIMERS));
}

TEST(SystemTimerTest, TheSharedTimersHaveTheirPeriods)
{
    CSystemTimer* timers = CSystemTimer::GetInstance();
    EXPECT_EQ(timers->GetTimerPeriod(CSystemTimer::METER_MOVE_DOWN_TIMER), 30);
    EXPECT_EQ(timers->GetTimerPeriod(CSystemTimer::CONTROL_REFRESH_TIMER), 1000);
    EXPECT_EQ(timers->GetTimerPeriod(CSystemTimer::CONTROL_DISCOVERY_TIMER), 150);
}

#include "SystemTimerTest.moc"
