#pragma once

#include <QObject>
#include <QTimer>

#include <array>

// Three shared periodic timers of the user interface, so that hundreds of meters and control-unit
// views move on one clock each: the meters' 30 ms fall-off, the 1000 ms control refresh and the
// 150 ms discovery animation. A subscriber connects one of its slots (named in the table of
// SLOTS) once: a second subscription of the same object changes nothing, so a bar never falls
// twice as fast. Ticks arrive as posted events. Event-loop thread only.
class CSystemTimer : public QObject
{
    Q_OBJECT

public:
    enum TIMERS
    {
        METER_MOVE_DOWN_TIMER = 0,
        CONTROL_REFRESH_TIMER = 1,
        CONTROL_DISCOVERY_TIMER = 2,
        MAX_TIMERS = 3
    };

    static constexpr int METER_MOVE_DOWN_PERIOD_MS = 30;
    static constexpr int CONTROL_REFRESH_PERIOD_MS = 1000;
    static constexpr int CONTROL_DISCOVERY_PERIOD_MS = 150;

    static CSystemTimer* GetInstance();

    // A separate set of timers with its own periods (tests, benchmarks).
    explicit CSystemTimer(int meter_period_ms = METER_MOVE_DOWN_PERIOD_MS,
                          int refresh_period_ms = CONTROL_REFRESH_PERIOD_MS,
                          int discovery_period_ms = CONTROL_DISCOVERY_PERIOD_MS);
    ~CSystemTimer() override = default;

    // Subscribes (true) or unsubscribes (false) the object's slot "ManageMeterMoveDownTask()".
    // The timer keeps running when its last subscriber leaves.
    void ConnectToMeterMoveDownTask(QObject* object, bool connect);
    // The slot "ManageControlRefreshTask()"; the timer keeps running as above.
    void ConnectToControlRefreshControlTask(QObject* object, bool connect);
    // The slot "ManageControlDiscoveryTask()"; the timer stops when its last subscriber leaves.
    void ConnectToControlDiscoveryAnimation(QObject* object, bool connect);

    // Stops the three timers; their subscriptions stay.
    void StopTasks();
    bool GetTimerActiveStatus(TIMERS timer) const;
    // The period used at the next start.
    void SetTimerPeriod(TIMERS timer, int period_ms);
    int GetTimerPeriod(TIMERS timer) const;
    // How many objects a timer ticks.
    int GetSubscriberCount(TIMERS timer) const;

private:
    // Exposes how many slots the timeout reaches.
    class CSharedTimer : public QTimer
    {
    public:
        int TimeoutReceivers() const { return receivers(SIGNAL(timeout())); }
    };

    void Subscribe(TIMERS timer, QObject* object, const char* slot_signature);
    void Unsubscribe(TIMERS timer, QObject* object, const char* slot_signature);

    std::array<CSharedTimer, MAX_TIMERS> _Timers;
    std::array<int, MAX_TIMERS> _Periods;
};
