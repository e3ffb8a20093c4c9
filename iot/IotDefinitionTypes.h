#pragma once

// Value types of the cloud layer: samples on their way to the cloud, the presentation of a device
// and its parameters, registration rows, update descriptions, and the layer's enumerations.

#include "device_data_object/model/DataObjectTypes.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace IotConstValues
{
inline constexpr int IOT_INVALID_SESSION_ID = -1;
}

inline constexpr int INVALID_TELEMETRY_ID = -1;
inline constexpr int IOT_WARNING_PARAMETER_TYPE = 5000;
inline constexpr int IOT_ERROR_PARAMETER_TYPE = 6000;
inline constexpr int IOT_WARNING_BLOCK_TYPE = 15000;
inline constexpr int IOT_ERROR_BLOCK_TYPE = 16000;
inline constexpr int IOT_TELEMETRY_STATUS_TYPE = 7000;
inline constexpr int IOT_TELEMETRY_WARNING_TYPE = 8000;
inline constexpr int IOT_TELEMETRY_ERROR_TYPE = 9000;
inline constexpr int IOT_TELEMETRY_VALUE_TYPE = 10000;

enum IOT_ACTIVITY_STATUS : int32_t
{
    IOT_ACTIVITY_LOGGED_OUT = 0,
    IOT_ACTIVITY_LIBRARY_LOGIN_PENDING = 1,
    IOT_ACTIVITY_USER_LOGGED_IN = 2,
    IOT_ACTIVITY_LIBRARY_LOGGED_IN = 3,
    IOT_ACTIVITY_LIBRARY_LOGIN_ERROR = 4,
    IOT_ACTIVITY_LIBRARY_UNREACHABLE = 5,
    IOT_ACTIVITY_LIBRARY_SESSION_LOST = 6,
    IOT_ACTIVITY_USER_LOGIN_ERROR = 7,
    IOT_ACTIVITY_USER_UNREACHABLE = 8,
    IOT_ACTIVITY_BUFFER_ERROR = 9,
    MAX_IOT_ACTIVITY_STATUS = 10
};

enum IOT_DEVICE_REGISTRATION : int32_t
{
    IOT_DEVICE_NOT_REGISTERED = 0,
    IOT_DEVICE_REGISTERED_BY_OTHER = 1,
    IOT_DEVICE_REGISTERED_BY_ME = 2,
    IOT_DEVICE_UNREGISTERED = 3,
    IOT_DEVICE_SHARED_BY_ME = 4,
    IOT_DEVICE_SHARED_TO_ME = 5,
    IOT_DEVICE_SHARE_PENDING = 6,
    MAX_IOT_DEVICE_REGISTRATION = 7
};

enum IOT_SEND_DATA_TO_CLOUD_ENABLING : int32_t
{
    IOT_SEND_DATA_NOT_CHECKED = 0,
    IOT_SEND_DATA_ENABLED = 1,
    IOT_SEND_DATA_DISABLED = 2,
    MAX_IOT_SEND_DATA_TO_CLOUD_ENABLING = 3
};

enum IOT_EVENT_TYPE : int32_t
{
    IOT_EVENT_PARAMETER_VALUE = 0,
    IOT_EVENT_WARNING = 1,
    IOT_EVENT_ERROR = 2,
    IOT_EVENT_STATE_VALUE = 3
};

enum IOT_PARAM_PRIORITY : int32_t
{
    IOT_PARAM_PRIORITY_ALARM = 32,
    IOT_PARAM_PRIORITY_VALUE = 64,
    IOT_PARAM_PRIORITY_TELEMETRY = 80,
    IOT_PARAM_PRIORITY_SAMPLED = 96,
    IOT_PARAM_PRIORITY_NONE = 128
};

enum IOT_PAYLOAD_TYPE : int32_t
{
    IOT_PAYLOAD_INTEGER = 0,
    IOT_PAYLOAD_REAL = 1,
    IOT_PAYLOAD_TEXT = 2,
    IOT_PAYLOAD_BLOCK = 3,
    IOT_PAYLOAD_NONE = 4
};

// One sample value; the member of the kind named by `type` is the meaningful one.
struct IOT_PAYLOAD
{
    static constexpr int TEXT_SIZE = 64;

    IOT_PAYLOAD() { Reset(); }
    void Reset();
    std::string GetValueToString() const;
    // Accumulates a sample of kind integer or real (for averaging periodic samples).
    IOT_PAYLOAD& operator+=(const IOT_PAYLOAD& sample);
    IOT_PAYLOAD& operator/=(double count);

    IOT_PAYLOAD_TYPE type;
    int64_t integer_value;
    double real_value;
    char text_value[TEXT_SIZE];
    unsigned char block_value[TEXT_SIZE];
};

// One sample on its way to the cloud: flat and fixed-size, so it travels through byte queues.
struct IOT_PARAMETER
{
    static constexpr int MCU_ID_SIZE = 64;

    IOT_PARAMETER() { Reset(); }
    IOT_PARAMETER(int session_id, int row_id, const char* device_mcu_id, int parameter_uid, const IOT_PAYLOAD& payload,
                  long long timestamp, IOT_PARAM_PRIORITY priority, bool is_telemetry, long long telemetry_datetime);
    void Reset();
    void CreateUniqueMapIndex(const char* device_mcu_id, int parameter_uid, bool is_sampled);
    static void SetAndAddDeviceParameterToList(QList<IOT_PARAMETER>& list, int session_id, int row_id,
                                               const char* device_mcu_id, int parameter_uid, const IOT_PAYLOAD& payload,
                                               long long timestamp, IOT_PARAM_PRIORITY priority, bool is_telemetry,
                                               long long telemetry_datetime);
    // Key order of the sample multimap: MCU id, then parameter uid.
    bool operator<(const IOT_PARAMETER& other) const;

    int session_id;
    int row_id;
    char device_mcu_id[MCU_ID_SIZE];
    int parameter_uid;
    IOT_PAYLOAD payload;
    int64_t timestamp;
    IOT_PARAM_PRIORITY priority;
    bool is_sampled;
    bool is_telemetry;
    int64_t telemetry_datetime;
};

struct TELEMETRY_LOG_EXPORT_PARAMETER
{
    TELEMETRY_LOG_EXPORT_PARAMETER() = default;
    TELEMETRY_LOG_EXPORT_PARAMETER(int log_record_id, int parameter_type, int telemetry_param_id, unsigned time_elapsed,
                                   unsigned record_time, double value)
        : log_record_id(log_record_id), parameter_type(parameter_type), telemetry_param_id(telemetry_param_id),
          time_elapsed(time_elapsed), record_time(record_time), value(value)
    {
    }
    static void SetAndAddTelemetryParamToList(QList<TELEMETRY_LOG_EXPORT_PARAMETER>& list, int log_record_id,
                                              int parameter_type, int telemetry_param_id, unsigned time_elapsed,
                                              unsigned record_time, double value);

    int log_record_id = -1;
    int parameter_type = -1;
    int telemetry_param_id = -1;
    uint32_t time_elapsed = UINT32_MAX;
    uint32_t record_time = UINT32_MAX;
    double value = -1.0;
};

struct RENAMING_DEVICE
{
    RENAMING_DEVICE(const std::string& mcu_uid, const std::string& new_name, long long device_row_id)
        : mcu_uid(mcu_uid), new_name(new_name), device_row_id(device_row_id)
    {
    }

    std::string mcu_uid;
    std::string new_name;
    int64_t device_row_id;
};

// One state of a parameter as the cloud shows it: every value of the range reads as `state`.
struct PRESENTATION_PARAMETER_STATUS
{
    PRESENTATION_PARAMETER_STATUS() = default;
    PRESENTATION_PARAMETER_STATUS(double range_min, double range_max, const std::string& state)
        : range_min(range_min), range_max(range_max), state(state)
    {
    }
    PRESENTATION_PARAMETER_STATUS(double value, const std::string& state)
        : range_min(value), range_max(value), state(state)
    {
    }

    static bool SetAndAddParameterStatusToList(std::vector<PRESENTATION_PARAMETER_STATUS>& list, double range_min,
                                               double range_max, const std::string& state);
    static bool SetAndAddParameterStatusToList(std::vector<PRESENTATION_PARAMETER_STATUS>& list, double value,
                                               const std::string& state);
    bool SerializeToJson(std::string& text) const;
    bool DeserializeFromJson(const std::string& text);

    double range_min = 0.0;
    double range_max = 0.0;
    std::string state;
};

// Addresses one data object.
struct TAG_RECORD
{
    int obj_type_id = MAX_OBJ_TYPE_ID;
    int block_id = INVALID_BLOCK_ID;
};

using IotConversionFunction = double (*)(double);

// The description of one device parameter for the cloud, keyed by its parameter uid.
struct PRESENTATION_PARAMETER
{
    PRESENTATION_PARAMETER() = default;
    PRESENTATION_PARAMETER(int parameter_type, int parameter_block_type, int parameter_block_id, int sub_item_block_id,
                           bool is_sampled_parameter, bool is_parameter_info, const std::string& parameter_label,
                           const std::string& parameter_udm,
                           const std::vector<PRESENTATION_PARAMETER_STATUS>& param_status_list,
                           IotConversionFunction conversion_function);
    void Reset() { *this = PRESENTATION_PARAMETER(); }

    static int GenerateParameterUid(int parameter_type, int block_id);
    // Stores under the parameter's uid; false when an entry was already there (it is replaced).
    static bool SetAndAddDeviceParameterToMap(QMap<int, PRESENTATION_PARAMETER>& map, int parameter_type,
                                              int parameter_block_type, int parameter_block_id, int sub_item_block_id,
                                              bool is_sampled_parameter, bool is_parameter_info,
                                              const std::string& parameter_label, const std::string& parameter_udm,
                                              const std::vector<PRESENTATION_PARAMETER_STATUS>& param_status_list,
                                              IotConversionFunction conversion_function);
    static bool SetAndAddTelemetryParameterToMap(QMap<int, PRESENTATION_PARAMETER>& map, int parameter_type,
                                                 int telemetry_param_id, const std::string& parameter_label,
                                                 const std::string& parameter_udm);
    // Points *pres_param (null on entry) at the map's own entry for the tag's object.
    static bool GetParameterFromMapByObjectBlockType(QMap<int, PRESENTATION_PARAMETER>& map, TAG_RECORD& tag,
                                                     PRESENTATION_PARAMETER** pres_param);
    bool SerializeStatusListToJson(std::string& text) const;
    bool DeserializeStatusListFromJson(const std::string& text);

    int parameter_type = -1;
    int parameter_block_type = -1;
    int parameter_block_id = -1;
    int sub_item_block_id = -1;
    bool is_sampled_parameter = false;
    bool is_parameter_info = false;
    std::string parameter_label;
    std::string parameter_udm;
    std::vector<PRESENTATION_PARAMETER_STATUS> param_status_list;
    int telemetry_param_id = INVALID_TELEMETRY_ID;
    IotConversionFunction conversion_function = nullptr;
};

struct PRESENTATION_DEVICE
{
    PRESENTATION_DEVICE() = default;
    PRESENTATION_DEVICE(const std::string& mcu_uid, const std::string& custom_name, unsigned brand_id,
                        unsigned product_id, const std::string& brand_name, const std::string& product_name,
                        const std::string& firmware_ver, bool device_flag)
        : mcu_uid(mcu_uid), custom_name(custom_name), brand_id(brand_id), product_id(product_id),
          brand_name(brand_name), product_name(product_name), firmware_ver(firmware_ver), device_flag(device_flag)
    {
    }

    std::string mcu_uid;
    std::string custom_name;
    uint32_t brand_id = 0;
    uint32_t product_id = 0;
    std::string brand_name;
    std::string product_name;
    std::string firmware_ver;
    std::vector<PRESENTATION_PARAMETER> parameter_list;
    bool device_flag = false;
};

struct IOT_DEVICE_STATUS
{
    int device_uid = -1;
    std::string mcu_uid;
    IOT_DEVICE_REGISTRATION registration = MAX_IOT_DEVICE_REGISTRATION;
    int64_t last_telemetry_record = -1;
};

enum IOT_UPDATE_LOCATION : int32_t
{
    IOT_UPDATE_LOCAL = 0,
    IOT_UPDATE_CLOUD = 1,
    IOT_UPDATE_NONE = 2
};

struct IOT_AUTO_UPDATE
{
    IOT_AUTO_UPDATE() { Reset(); }
    void Reset();
    bool IsValid() const;

    QString version;
    int location;
    QString local_file_path;
};

// A three-part version, each part 0 to 255.
struct IOT_SOFTWARE_VERSION
{
    IOT_SOFTWARE_VERSION() = default;
    explicit IOT_SOFTWARE_VERSION(const std::string& text) { FromString(text); }
    void Reset() { major = minor = build = 0; }
    bool FromString(const std::string& text);
    bool IsValid(const std::string& text) { return FromString(text); }
    bool IsValid() const;

    int major = 0;
    int minor = 0;
    int build = 0;
};
