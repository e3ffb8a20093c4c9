#pragma once

#include "main/src/RealTimeDataProvider.h"

// What the real-time refresh task calls on every communicating item, once per 30 ms cycle, on
// the task's thread.
class CCommunicationInterface : public CRealTimeItem
{
public:
    void UpdateRealTimeData() override {}
    virtual void UpdateRealTimeDeviceData() {}

protected:
    ~CCommunicationInterface() = default;
};
