#pragma once

#include "sim/FakeUsbBus.h"
#include "sim/SimKivonControlUnit.h"
#include "sim/SimKivonFrame.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vksim
{
// A simulated control unit behind a simulated USB device: the frames the application sends to
// the device's OUT endpoint reach the unit, and its answers come back on the IN endpoint. A test
// may answer chosen requests itself, to send what a faulty unit would.
class CSimUsbControlUnit
{
public:
    // Returns true when it answered the request (reply may stay empty: silence).
    typedef std::function<bool(const SimFrame& request, std::vector<uint8_t>* reply)> INTERCEPT;

    explicit CSimUsbControlUnit(std::shared_ptr<vktest::FakeUsbBus::Device> device);
    ~CSimUsbControlUnit();
    CSimUsbControlUnit(const CSimUsbControlUnit&) = delete;
    CSimUsbControlUnit& operator=(const CSimUsbControlUnit&) = delete;

    CSimKivonControlUnit& Unit() { return _Unit; }
    vktest::FakeUsbBus::Device& Device() { return *_Device; }
    void SetIntercept(INTERCEPT intercept);

private:
    void OnOut(const std::vector<uint8_t>& packet);

    std::shared_ptr<vktest::FakeUsbBus::Device> _Device;
    CSimKivonControlUnit _Unit;
    std::mutex _Mutex;
    SimFrameParser _Parser;
    INTERCEPT _Intercept;
};
}
