#include "sim/SimUsbControlUnit.h"

namespace vksim
{
CSimUsbControlUnit::CSimUsbControlUnit(std::shared_ptr<vktest::FakeUsbBus::Device> device) : _Device(std::move(device))
{
    _Device->SetOnOut([this](const std::vector<uint8_t>& packet) { OnOut(packet); });
}

CSimUsbControlUnit::~CSimUsbControlUnit()
{
    _Device->SetOnOut(nullptr);
}

void CSimUsbControlUnit::SetIntercept(INTERCEPT intercept)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Intercept = std::move(intercept);
}

void CSimUsbControlUnit::OnOut(const std::vector<uint8_t>& packet)
{
    std::vector<SimFrame> frames;
    INTERCEPT intercept;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        frames = _Parser.Feed(packet.data(), packet.size());
        intercept = _Intercept;
    }
    for (const SimFrame& frame : frames)
    {
        std::vector<uint8_t> reply;
        if (!intercept || !intercept(frame, &reply))
        {
            const std::vector<uint8_t> request = EncodeFrame(frame.address, frame.cmd_id, frame.data);
            reply = _Unit.Receive(request.data(), request.size());
        }
        if (!reply.empty())
            _Device->DeviceSend(reply);
    }
}
}
