#pragma once

#include "communication_data/DeviceInfoBase.h"

#include <atomic>
#include <memory>
#include <vector>

// A device endpoint: keeps the device's latest status, one block per status level, written by
// the one link thread that hears from the device and read by the refresh task.
class DeviceInfoKivonDeviceBase : public DeviceInfoBase
{
public:
    static constexpr unsigned long MAX_MISSED_COUNT = 128;     // reports without data still tolerated
    static constexpr unsigned long MAX_SIZE_ERROR_COUNT = 128; // wrong-sized reports still tolerated
    static constexpr unsigned long MAX_NO_UPDATE_COUNT = 4;    // empty trigger checks still tolerated

    DeviceInfoKivonDeviceBase(unsigned long uid, unsigned long max_status_level,
                              const std::vector<unsigned long>* status_sizes, TYPE type);
    ~DeviceInfoKivonDeviceBase() override;

    void Remove() override;

    // One status report of the device; connected false: the link asked or listened and got nothing.
    void SetStatus(unsigned long status_id, const void* data, unsigned long size, bool connected);
    // Copies the current status block into data (size: the caller's buffer size); returns whether
    // the device is connected. update_sequence may be null.
    bool GetStatus(unsigned long* status_id, void* data, unsigned long size, bool* size_error,
                   unsigned long long* update_sequence);
    // About once a second, with the milliseconds since the previous check.
    void CheckUpdateTrigger(long period_ms);
    float GetSampligFrequency() const { return _Sampling_Frequency.load(); }

    unsigned long GetStatusNumber() const { return _Device_Status.status_number; }
    unsigned long GetStatusSize(unsigned long status_id) const;

private:
    void LogStatusError(unsigned long status_id, const void* data, unsigned long size) const;

    // Single words read by other threads than their writer are atomics; the block data and the
    // words that go with it change together under the block's lock.
    struct DEVICE_STATUS
    {
        std::atomic<unsigned long long> update_sequence{0};
        std::atomic<unsigned long> missed_count{0};
        std::atomic<unsigned long> size_error_count{0};
        std::atomic<unsigned long> current_status_id{0};
        std::vector<std::unique_ptr<STATUS>> status;
        unsigned long status_number = 0;
        std::atomic<bool> size_error{false};
    };

    DEVICE_STATUS _Device_Status;
    std::atomic<unsigned long> _Update_Count{0};
    unsigned long _Last_Update_Count = 0; // the trigger thread's own
    std::atomic<unsigned long> _No_Update_Count{0};
    std::atomic<float> _Sampling_Frequency{0.0f};
};
