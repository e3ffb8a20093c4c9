#pragma once

#include "patchwell/Backends.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vksim
{
// A device's HID bootloader as the upgrade library reaches it: report id 3 with the commands
// 0xF0 status, 0x64 erase, 0x65 data packet and 0x66 end. It acknowledges every N-th data packet
// the way the real bootloader paces a transfer. A read finds the replies queued so far; when
// none is queued, the reply will never come, so the read ends at once as if its time-out elapsed.
class CSimHidBootloader : public patchwell::HidTransport
{
public:
    struct FAULTS
    {
        bool refuse_erase = false; // erase answered 4, 1
        bool silent_erase = false; // erase never answered
        bool erase_read_error = false;
        int refuse_packet = -1;  // 0-based packet whose acknowledgement is 4, 0
        int silent_packet = -1;  // 0-based packet whose acknowledgement never comes
        bool refuse_end = false; // end answered 4, 0
        bool silent_end = false;
        bool status_write_fails = false;
        bool foreign_replies = false; // replies whose first byte is not 4
    };

    struct RECORD
    {
        int opens = 0;
        int open_devices = 0; // opened and not yet closed
        int status_requests = 0;
        bool erased = false;
        uint32_t erase_word1 = 0;
        uint32_t erase_count = 0;
        std::vector<std::vector<uint8_t>> reports; // data reports, whole (59 bytes)
        int acks_sent = 0;
        bool ended = false;
        int reads_without_reply = 0;
        std::vector<int> read_timeouts;
        std::vector<std::string> commands; // "status", "erase", "data", "end" in order
    };

    CSimHidBootloader(uint16_t vendor_id, uint16_t product_id);

    std::unique_ptr<patchwell::HidDevice> Open(uint16_t vendor_id, uint16_t product_id) override;

    // A device running its application has no HID bootloader to open.
    void SetBootloaderMode(bool bootloader);
    void SetStatus(const std::string& boot_name, const std::string& boot_revision, const std::string& application_name,
                   const std::string& firmware_version);
    void SetAckEvery(int packets);
    void SetFaults(const FAULTS& faults);
    RECORD Record() const;

private:
    friend class SimHidBootloaderDevice;
    int Write(const uint8_t* data, size_t length);
    int Read(uint8_t* data, size_t length, int timeout_ms);
    void Closed();
    void Queue(std::vector<uint8_t> reply);

    mutable std::mutex _Mutex;
    uint16_t _Vendor_Id;
    uint16_t _Product_Id;
    bool _Bootloader = true;
    std::vector<uint8_t> _Status;
    int _Ack_Every = 1;
    int _Since_Ack = 0;
    FAULTS _Faults;
    RECORD _Record;
    std::deque<std::vector<uint8_t>> _Replies;
};
}
