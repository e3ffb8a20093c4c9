#include "communication_data/DeviceInfoKivonDeviceBase.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

DeviceInfoKivonDeviceBase::DeviceInfoKivonDeviceBase(unsigned long uid, unsigned long max_status_level,
                                                     const std::vector<unsigned long>* status_sizes, TYPE type)
    : DeviceInfoBase(uid, type)
{
    CASSERT(status_sizes != NULL);
    const unsigned long sizes_count = status_sizes != nullptr ? status_sizes->size() : 0;
    // A product without status sizes (no parameters row) gets no block: its statuses are counted
    // as reports without data. The registry says so when it makes such a device.
    _Device_Status.status_number = std::min(sizes_count, max_status_level + 1);

    _Device_Status.status.reserve(_Device_Status.status_number);
    for (unsigned long i = 0; i < _Device_Status.status_number; ++i)
        _Device_Status.status.push_back(std::make_unique<STATUS>((*status_sizes)[i]));
}

DeviceInfoKivonDeviceBase::~DeviceInfoKivonDeviceBase() = default;

void DeviceInfoKivonDeviceBase::Remove()
{
    DetachSynopticItemUid();
}

unsigned long DeviceInfoKivonDeviceBase::GetStatusSize(unsigned long status_id) const
{
    return status_id < _Device_Status.status_number ? _Device_Status.status[status_id]->size : 0;
}

void DeviceInfoKivonDeviceBase::LogStatusError(unsigned long status_id, const void* data, unsigned long size) const
{
    char text[200];
    std::snprintf(text, sizeof(text), "Status error id (%zu) size (%zu)", static_cast<size_t>(status_id),
                  static_cast<size_t>(size));
    QLOG_TRACE() << text;
    if (size == 0 || data == nullptr || QsLogging::Logger::instance().loggingLevel() > QsLogging::LevelTrace)
        return;

    static const char HEX[] = "0123456789ABCDEF";
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::string line;
    line.reserve(16);
    for (unsigned long i = 0; i < size; ++i)
    {
        line.push_back(HEX[bytes[i] >> 4]);
        line.push_back(HEX[bytes[i] & 0x0F]);
        if ((i + 1) % 8 == 0)
        {
            QLOG_TRACE() << line.c_str();
            line.clear();
        }
    }
    if (!line.empty())
    {
        QLOG_TRACE() << line.c_str();
    }
}

void DeviceInfoKivonDeviceBase::SetStatus(unsigned long status_id, const void* data, unsigned long size, bool connected)
{
    if (data == nullptr && connected)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "(data != NULL) || !connected");
        connected = false; // nothing to copy: counts as a report without data
    }

    if (status_id >= _Device_Status.status_number)
    {
        LogStatusError(status_id, data, size);
        connected = false;
    }

    if (connected)
    {
        STATUS& block = *_Device_Status.status[status_id];
        if (size == block.size)
        {
            std::lock_guard<std::mutex> lock(block.mutex);
            _Device_Status.current_status_id.store(status_id);
            _Device_Status.update_sequence.fetch_add(1);
            std::memcpy(block.data.get(), data, block.size);
            _Device_Status.missed_count.store(0);
            _Device_Status.size_error_count.store(0);
            _Update_Count.fetch_add(1);
            SetConnected(true);
        }
        else if (_Device_Status.size_error_count.load() < MAX_SIZE_ERROR_COUNT)
        {
            _Device_Status.size_error_count.fetch_add(1);
        }
        else
        {
            _Device_Status.size_error.store(true);
        }
        return;
    }

    if (_Device_Status.missed_count.load() < MAX_MISSED_COUNT)
        _Device_Status.missed_count.fetch_add(1);
    else
        SetDisconnected();
}

bool DeviceInfoKivonDeviceBase::GetStatus(unsigned long* status_id, void* data, unsigned long size, bool* size_error,
                                          unsigned long long* update_sequence)
{
    CASSERT(size_error != NULL);
    if (_Device_Status.status_number == 0)
    {
        // No block to read: report the flags only.
        if (status_id != nullptr)
            *status_id = 0;
        if (size_error != nullptr)
            *size_error = _Device_Status.size_error.load();
        if (update_sequence != nullptr)
            *update_sequence = _Device_Status.update_sequence.load();
        return GetConnected();
    }

    // The level is read once; the block taken is the one reported, even if a newer status of
    // another level arrives meanwhile.
    unsigned long current = _Device_Status.current_status_id.load();
    if (current >= _Device_Status.status_number)
        current = 0;
    STATUS* status = _Device_Status.status[current].get();
    CASSERT(size >= status->size);

    std::lock_guard<std::mutex> lock(status->mutex);
    if (update_sequence != nullptr)
        *update_sequence = _Device_Status.update_sequence.load();
    if (status_id != nullptr)
        *status_id = current;
    if (size_error != nullptr)
        *size_error = _Device_Status.size_error.load();
    if (data != nullptr)
        std::memcpy(data, status->data.get(), std::min(status->size, size));
    return GetConnected();
}

void DeviceInfoKivonDeviceBase::CheckUpdateTrigger(long period_ms)
{
    const unsigned long update_count = _Update_Count.load();
    const unsigned long new_statuses = update_count - _Last_Update_Count;
    if (new_statuses == 0)
    {
        _Sampling_Frequency.store(0.0f);
        if (_No_Update_Count.load() < MAX_NO_UPDATE_COUNT)
            _No_Update_Count.fetch_add(1);
        else
            SetDisconnected();
    }
    else
    {
        // A period of zero or less measures nothing; the last frequency stands.
        if (period_ms > 0)
            _Sampling_Frequency.store(1000.0f / static_cast<float>(period_ms) * static_cast<float>(new_statuses));
        _No_Update_Count.store(0);
    }
    _Last_Update_Count = update_count;
}
