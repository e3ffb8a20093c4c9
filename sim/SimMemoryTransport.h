#pragma once

#include "ethernet/NetworkInterface.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vksim
{
// An in-memory byte stream standing in for a TCP or serial transport: what the application
// writes goes to a responder (a simulated unit, or a scripted byte source), whose answer is
// buffered for the reads. Reads wait, within their time-out, for bytes delivered later from
// another thread.
class CSimMemoryTransport : public NetworkInterface
{
public:
    using Responder = std::function<std::vector<uint8_t>(const uint8_t* data, size_t length)>;

    explicit CSimMemoryTransport(Responder responder);
    virtual ~CSimMemoryTransport();

    bool Connected() override;
    bool GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor) override;
    std::string GetDeviceString() override;
    bool WriteData(const void* data, unsigned long data_length) override;
    bool WriteData(const PEER* peer, const void* data, unsigned long data_length) override;
    bool WriteByte(unsigned char byte) override;
    unsigned long Length() override;
    unsigned long Length(long timeout) override;
    bool ReadData(void* data, unsigned long data_length, long timeout) override;
    bool ReadData(PEER* peer, void* data, unsigned long data_size, unsigned long* data_length, long timeout) override;
    bool ReadByte(unsigned char* byte, long timeout) override;
    void Disconnect() override;
    void Flush() override;
    void Close() override;

    // Test controls.
    void Deliver(const std::vector<uint8_t>& bytes); // bytes that arrive now, from any thread
    void SetConnected(bool connected);
    void RefuseWrites(int count);          // the next writes find no room
    void DropConnectionOnWrite(bool drop); // the next write finds the peer gone
    int Writes() const;
    int Disconnects() const;
    int Closes() const;
    std::vector<std::vector<uint8_t>> Written() const; // the latest 4096 writes

private:
    bool WaitFor(std::unique_lock<std::mutex>& lock, size_t count, long timeout);

    Responder _Responder;
    mutable std::mutex _Mutex;
    std::condition_variable _Arrived;
    std::deque<uint8_t> _Received;
    std::deque<std::vector<uint8_t>> _Written; // the latest writes
    bool _Connected = true;
    bool _Drop_On_Write = false;
    int _Refuse_Writes = 0;
    int _Writes = 0;
    int _Disconnects = 0;
    int _Closes = 0;
};
}
