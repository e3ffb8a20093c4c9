#include "sim/SimHidBootloader.h"

#include <algorithm>
#include <cstring>

namespace vksim
{
class SimHidBootloaderDevice : public patchwell::HidDevice
{
public:
    explicit SimHidBootloaderDevice(CSimHidBootloader* bootloader) : _Bootloader(bootloader) {}
    ~SimHidBootloaderDevice() override { _Bootloader->Closed(); }
    int Write(const uint8_t* data, size_t length) override { return _Bootloader->Write(data, length); }
    int ReadTimeout(uint8_t* data, size_t length, int timeout_ms) override
    {
        return _Bootloader->Read(data, length, timeout_ms);
    }
    std::string LastError() override { return "simulated bootloader: write refused"; }

private:
    CSimHidBootloader* _Bootloader;
};

namespace
{
void PutText(std::vector<uint8_t>& reply, size_t offset, size_t size, const std::string& text)
{
    for (size_t i = 0; i < size && i < text.size(); ++i)
        reply[offset + i] = static_cast<uint8_t>(text[i]);
}

uint32_t Word(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
}

CSimHidBootloader::CSimHidBootloader(uint16_t vendor_id, uint16_t product_id)
    : _Vendor_Id(vendor_id), _Product_Id(product_id), _Status(64, 0)
{
}

std::unique_ptr<patchwell::HidDevice> CSimHidBootloader::Open(uint16_t vendor_id, uint16_t product_id)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (!_Bootloader || vendor_id != _Vendor_Id || product_id != _Product_Id)
        return nullptr;
    ++_Record.opens;
    ++_Record.open_devices;
    _Replies.clear();
    _Since_Ack = 0;
    return std::make_unique<SimHidBootloaderDevice>(this);
}

void CSimHidBootloader::SetBootloaderMode(bool bootloader)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Bootloader = bootloader;
}

void CSimHidBootloader::SetStatus(const std::string& boot_name, const std::string& boot_revision,
                                  const std::string& application_name, const std::string& firmware_version)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    std::fill(_Status.begin(), _Status.end(), 0);
    _Status[0] = 3;
    _Status[1] = 0xF0;
    PutText(_Status, 4, 16, boot_name);
    PutText(_Status, 20, 16, boot_revision);
    PutText(_Status, 36, 16, application_name);
    PutText(_Status, 52, 12, firmware_version);
}

void CSimHidBootloader::SetAckEvery(int packets)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Ack_Every = std::max(1, packets);
}

void CSimHidBootloader::SetFaults(const FAULTS& faults)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Faults = faults;
}

CSimHidBootloader::RECORD CSimHidBootloader::Record() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Record;
}

void CSimHidBootloader::Closed()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    --_Record.open_devices;
}

void CSimHidBootloader::Queue(std::vector<uint8_t> reply)
{
    if (_Faults.foreign_replies)
        reply[0] = 0x55;
    _Replies.push_back(std::move(reply));
}

int CSimHidBootloader::Write(const uint8_t* data, size_t length)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (length < 2 || data[0] != 3)
        return -1;
    switch (data[1])
    {
    case 0xF0:
        _Record.commands.push_back("status");
        if (_Faults.status_write_fails)
            return -1;
        ++_Record.status_requests;
        _Replies.push_back(_Status);
        break;
    case 0x64:
        _Record.commands.push_back("erase");
        if (length < 10)
            return -1;
        _Record.erased = true;
        _Record.erase_word1 = Word(data + 2);
        _Record.erase_count = Word(data + 6);
        _Since_Ack = 0;
        if (!_Faults.silent_erase)
            Queue({4, static_cast<uint8_t>(_Faults.refuse_erase ? 1 : 0), 0, 0});
        break;
    case 0x65:
    {
        _Record.commands.push_back("data");
        const int index = static_cast<int>(_Record.reports.size());
        _Record.reports.emplace_back(data, data + length);
        if (++_Since_Ack < _Ack_Every)
            break;
        _Since_Ack = 0;
        if (index == _Faults.silent_packet)
            break;
        ++_Record.acks_sent;
        Queue({4, static_cast<uint8_t>(index == _Faults.refuse_packet ? 0 : 1), static_cast<uint8_t>(index),
               static_cast<uint8_t>(index >> 8)});
        break;
    }
    case 0x66:
        _Record.commands.push_back("end");
        _Record.ended = true;
        if (!_Faults.silent_end)
            Queue({4, static_cast<uint8_t>(_Faults.refuse_end ? 0 : 1), 0, 0});
        break;
    default: return -1;
    }
    return static_cast<int>(length);
}

int CSimHidBootloader::Read(uint8_t* data, size_t length, int timeout_ms)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Record.read_timeouts.push_back(timeout_ms);
    const bool erase_pending = !_Record.commands.empty() && _Record.commands.back() == "erase";
    if (_Faults.erase_read_error && erase_pending)
        return -1;
    if (_Replies.empty())
    {
        ++_Record.reads_without_reply;
        return 0;
    }
    const std::vector<uint8_t> reply = std::move(_Replies.front());
    _Replies.pop_front();
    const size_t count = std::min(length, reply.size());
    std::memcpy(data, reply.data(), count);
    return static_cast<int>(count);
}
}
