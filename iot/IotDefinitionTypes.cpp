#include "iot/IotDefinitionTypes.h"

#include "common/utils/DbgAssert.h"
#include "constants/CloudStatusKeys.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <regex>
#include <type_traits>

static_assert(std::is_trivially_copyable<IOT_PAYLOAD>::value, "a payload is copied as bytes");
static_assert(std::is_trivially_copyable<IOT_PARAMETER>::value, "a sample is copied as bytes");
static_assert(sizeof(IOT_PARAMETER) == 256, "a sample is one 256-byte block");

namespace
{
// Copies at most max - 1 characters and terminates.
void CopyText(char* destination, const char* source, size_t size)
{
    std::memset(destination, 0, size);
    if (source == nullptr)
        return;
    size_t n = 0;
    while (n + 1 < size && source[n] != '\0')
        ++n;
    std::memcpy(destination, source, n);
}

QJsonObject ParseObject(const std::string& text, bool* ok)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    return *ok ? doc.object() : QJsonObject();
}
}

// ---------------------------------------------------------------------------------------------
void IOT_PAYLOAD::Reset()
{
    type = IOT_PAYLOAD_NONE;
    integer_value = 0;
    real_value = 0.0;
    std::memset(text_value, 0, sizeof(text_value));
    std::memset(block_value, 0, sizeof(block_value));
}

std::string IOT_PAYLOAD::GetValueToString() const
{
    switch (type)
    {
    case IOT_PAYLOAD_INTEGER: return std::to_string(integer_value);
    case IOT_PAYLOAD_REAL: return QString::number(real_value, 'f', 6).toStdString();
    case IOT_PAYLOAD_TEXT: return std::string(text_value, strnlen(text_value, sizeof(text_value)));
    case IOT_PAYLOAD_BLOCK:
    {
        const unsigned char* end = static_cast<const unsigned char*>(std::memchr(block_value, 0, sizeof(block_value)));
        return std::string(block_value, end != nullptr ? end : block_value + sizeof(block_value));
    }
    default: return std::string();
    }
}

IOT_PAYLOAD& IOT_PAYLOAD::operator+=(const IOT_PAYLOAD& sample)
{
    switch (sample.type)
    {
    case IOT_PAYLOAD_INTEGER:
        if (type != IOT_PAYLOAD_INTEGER && type != IOT_PAYLOAD_NONE)
            CASSERT_FALSE();
        integer_value += sample.integer_value;
        type = IOT_PAYLOAD_INTEGER;
        break;
    case IOT_PAYLOAD_REAL:
        if (type != IOT_PAYLOAD_REAL && type != IOT_PAYLOAD_NONE)
            CASSERT_FALSE();
        real_value += sample.real_value;
        type = IOT_PAYLOAD_REAL;
        break;
    case IOT_PAYLOAD_TEXT:
    case IOT_PAYLOAD_BLOCK: CASSERT_FALSE(); break;
    default: break;
    }
    return *this;
}

IOT_PAYLOAD& IOT_PAYLOAD::operator/=(double count)
{
    switch (type)
    {
    case IOT_PAYLOAD_INTEGER: integer_value = static_cast<int64_t>(static_cast<double>(integer_value) / count); break;
    case IOT_PAYLOAD_REAL: real_value /= count; break;
    case IOT_PAYLOAD_TEXT:
    case IOT_PAYLOAD_BLOCK: CASSERT_FALSE(); break;
    default: break;
    }
    return *this;
}

// ---------------------------------------------------------------------------------------------
void IOT_PARAMETER::Reset()
{
    session_id = IotConstValues::IOT_INVALID_SESSION_ID;
    row_id = -1;
    std::memset(device_mcu_id, 0, sizeof(device_mcu_id));
    parameter_uid = -1;
    payload.Reset();
    timestamp = 0;
    priority = IOT_PARAM_PRIORITY_NONE;
    is_sampled = false;
    is_telemetry = false;
    telemetry_datetime = -1;
}

IOT_PARAMETER::IOT_PARAMETER(int session_id_, int row_id_, const char* device_mcu_id_, int parameter_uid_,
                             const IOT_PAYLOAD& payload_, long long timestamp_, IOT_PARAM_PRIORITY priority_,
                             bool is_telemetry_, long long telemetry_datetime_)
{
    Reset();
    session_id = session_id_;
    row_id = row_id_;
    CopyText(device_mcu_id, device_mcu_id_, sizeof(device_mcu_id));
    parameter_uid = parameter_uid_;
    switch (payload_.type)
    {
    case IOT_PAYLOAD_INTEGER: payload.integer_value = payload_.integer_value; break;
    case IOT_PAYLOAD_REAL: payload.real_value = payload_.real_value; break;
    case IOT_PAYLOAD_TEXT: CopyText(payload.text_value, payload_.text_value, sizeof(payload.text_value)); break;
    case IOT_PAYLOAD_BLOCK: std::memcpy(payload.block_value, payload_.block_value, sizeof(payload.block_value)); break;
    default: break;
    }
    payload.type = payload_.type;
    timestamp = timestamp_;
    priority = priority_;
    is_telemetry = is_telemetry_;
    telemetry_datetime = telemetry_datetime_;
}

void IOT_PARAMETER::CreateUniqueMapIndex(const char* device_mcu_id_, int parameter_uid_, bool is_sampled_)
{
    CopyText(device_mcu_id, device_mcu_id_, sizeof(device_mcu_id));
    parameter_uid = parameter_uid_;
    is_sampled = is_sampled_;
}

void IOT_PARAMETER::SetAndAddDeviceParameterToList(QList<IOT_PARAMETER>& list, int session_id, int row_id,
                                                   const char* device_mcu_id, int parameter_uid,
                                                   const IOT_PAYLOAD& payload, long long timestamp,
                                                   IOT_PARAM_PRIORITY priority, bool is_telemetry,
                                                   long long telemetry_datetime)
{
    list.append(IOT_PARAMETER(session_id, row_id, device_mcu_id, parameter_uid, payload, timestamp, priority,
                              is_telemetry, telemetry_datetime));
}

bool IOT_PARAMETER::operator<(const IOT_PARAMETER& other) const
{
    const int c = strncmp(device_mcu_id, other.device_mcu_id, sizeof(device_mcu_id));
    if (c != 0)
        return c < 0;
    return parameter_uid < other.parameter_uid;
}

// ---------------------------------------------------------------------------------------------
void TELEMETRY_LOG_EXPORT_PARAMETER::SetAndAddTelemetryParamToList(QList<TELEMETRY_LOG_EXPORT_PARAMETER>& list,
                                                                   int log_record_id, int parameter_type,
                                                                   int telemetry_param_id, unsigned time_elapsed,
                                                                   unsigned record_time, double value)
{
    list.append(TELEMETRY_LOG_EXPORT_PARAMETER(log_record_id, parameter_type, telemetry_param_id, time_elapsed,
                                               record_time, value));
}

// ---------------------------------------------------------------------------------------------
bool PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(std::vector<PRESENTATION_PARAMETER_STATUS>& list,
                                                                   double range_min, double range_max,
                                                                   const std::string& state)
{
    list.emplace_back(range_min, range_max, state);
    return true;
}

bool PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(std::vector<PRESENTATION_PARAMETER_STATUS>& list,
                                                                   double value, const std::string& state)
{
    list.emplace_back(value, state);
    return true;
}

bool PRESENTATION_PARAMETER_STATUS::SerializeToJson(std::string& text) const
{
    text.clear();
    QJsonObject object;
    object.insert(RANGE_MIN_KEY, range_min);
    object.insert(RANGE_MAX_KEY, range_max);
    object.insert(STATE_KEY, QString::fromStdString(state));
    text = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    return !text.empty();
}

bool PRESENTATION_PARAMETER_STATUS::DeserializeFromJson(const std::string& text)
{
    bool ok = false;
    const QJsonObject object = ParseObject(text, &ok);
    if (!ok)
        return false;
    range_min = object.value(RANGE_MIN_KEY).toDouble(0.0);
    range_max = object.value(RANGE_MAX_KEY).toDouble(0.0);
    state = object.value(STATE_KEY).toString().toStdString();
    return true;
}

// ---------------------------------------------------------------------------------------------
PRESENTATION_PARAMETER::PRESENTATION_PARAMETER(int parameter_type_, int parameter_block_type_, int parameter_block_id_,
                                               int sub_item_block_id_, bool is_sampled_parameter_,
                                               bool is_parameter_info_, const std::string& parameter_label_,
                                               const std::string& parameter_udm_,
                                               const std::vector<PRESENTATION_PARAMETER_STATUS>& param_status_list_,
                                               IotConversionFunction conversion_function_)
    : parameter_type(parameter_type_), parameter_block_type(parameter_block_type_),
      parameter_block_id(parameter_block_id_), sub_item_block_id(sub_item_block_id_),
      is_sampled_parameter(is_sampled_parameter_), is_parameter_info(is_parameter_info_),
      parameter_label(parameter_label_), parameter_udm(parameter_udm_), param_status_list(param_status_list_),
      telemetry_param_id(INVALID_TELEMETRY_ID), conversion_function(conversion_function_)
{
}

int PRESENTATION_PARAMETER::GenerateParameterUid(int parameter_type, int block_id)
{
    if (block_id == INVALID_BLOCK_ID)
        return -1;
    // 32-bit wrap-around as the uid has always been computed (telemetry bit 31 gives a negative uid).
    return static_cast<int>(static_cast<uint32_t>(block_id) + static_cast<uint32_t>(parameter_type) * 1000u);
}

bool PRESENTATION_PARAMETER::SetAndAddDeviceParameterToMap(
    QMap<int, PRESENTATION_PARAMETER>& map, int parameter_type, int parameter_block_type, int parameter_block_id,
    int sub_item_block_id, bool is_sampled_parameter, bool is_parameter_info, const std::string& parameter_label,
    const std::string& parameter_udm, const std::vector<PRESENTATION_PARAMETER_STATUS>& param_status_list,
    IotConversionFunction conversion_function)
{
    const int uid = GenerateParameterUid(parameter_type, parameter_block_id);
    const bool is_new = !map.contains(uid);
    map.insert(uid, PRESENTATION_PARAMETER(parameter_type, parameter_block_type, parameter_block_id, sub_item_block_id,
                                           is_sampled_parameter, is_parameter_info, parameter_label, parameter_udm,
                                           param_status_list, conversion_function));
    return is_new;
}

bool PRESENTATION_PARAMETER::SetAndAddTelemetryParameterToMap(QMap<int, PRESENTATION_PARAMETER>& map,
                                                              int parameter_type, int telemetry_param_id,
                                                              const std::string& parameter_label,
                                                              const std::string& parameter_udm)
{
    PRESENTATION_PARAMETER p;
    p.parameter_type = parameter_type;
    p.telemetry_param_id = telemetry_param_id;
    p.parameter_label = parameter_label;
    p.parameter_udm = parameter_udm;
    const int uid = GenerateParameterUid(parameter_type, telemetry_param_id);
    const bool is_new = !map.contains(uid);
    map.insert(uid, p);
    return is_new;
}

bool PRESENTATION_PARAMETER::GetParameterFromMapByObjectBlockType(QMap<int, PRESENTATION_PARAMETER>& map,
                                                                  TAG_RECORD& tag, PRESENTATION_PARAMETER** pres_param)
{
    if (*pres_param != nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "*pres_param == nullptr");
    if (tag.block_id == INVALID_BLOCK_ID)
        return false;
    const int uid = GenerateParameterUid(tag.obj_type_id, tag.block_id);
    // find() on a non-const map detaches it, so the pointer refers to this map's own entry.
    auto it = map.find(uid);
    if (it == map.end())
        return false;
    *pres_param = &it.value();
    if ((*pres_param)->parameter_block_id == INVALID_BLOCK_ID &&
        (*pres_param)->telemetry_param_id == INVALID_TELEMETRY_ID)
        CASSERT_REPORT(__FILE__, __LINE__,
                       "(*pres_param)->parameter_block_id != INVALID_BLOCK_ID || "
                       "(*pres_param)->telemetry_param_id != INVALID_TELEMETRY_ID");
    return true;
}

bool PRESENTATION_PARAMETER::SerializeStatusListToJson(std::string& text) const
{
    text.clear();
    if (param_status_list.empty())
        return false;
    QJsonArray array;
    for (const auto& status : param_status_list)
    {
        std::string one;
        status.SerializeToJson(one);
        array.append(QString::fromStdString(one));
    }
    QJsonObject object;
    object.insert(ARRAY_STATE_KEY, array);
    text = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    return !text.empty();
}

bool PRESENTATION_PARAMETER::DeserializeStatusListFromJson(const std::string& text)
{
    if (!param_status_list.empty())
        CASSERT_REPORT(__FILE__, __LINE__, "param_status_list.empty()");
    if (text.empty())
        return false;
    bool ok = false;
    const QJsonObject object = ParseObject(text, &ok);
    if (!ok)
        return false;
    const QJsonArray array = object.value(ARRAY_STATE_KEY).toArray();
    if (array.isEmpty())
        return false;
    std::vector<PRESENTATION_PARAMETER_STATUS> decoded;
    decoded.reserve(static_cast<size_t>(array.size()));
    for (const QJsonValue& element : array)
    {
        PRESENTATION_PARAMETER_STATUS status;
        if (!status.DeserializeFromJson(element.toString().toStdString()))
            return false;
        decoded.push_back(status);
    }
    param_status_list = std::move(decoded);
    return true;
}

// ---------------------------------------------------------------------------------------------
void IOT_AUTO_UPDATE::Reset()
{
    version = QString();
    location = IOT_UPDATE_NONE;
    local_file_path = QStringLiteral("");
}

bool IOT_AUTO_UPDATE::IsValid() const
{
    if (version.isEmpty())
        return false;
    if (location == IOT_UPDATE_CLOUD)
        return true;
    if (location == IOT_UPDATE_LOCAL)
        return !local_file_path.isEmpty() && QFile::exists(local_file_path);
    return false;
}

// ---------------------------------------------------------------------------------------------
bool IOT_SOFTWARE_VERSION::FromString(const std::string& text)
{
    static const std::regex pattern(R"(^(\d+)(\.(\d+))?(\.(\d+))?$)", std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return false;
    // Convert every present component before storing any: a component that does not fit an int
    // leaves the record unchanged.
    int parts[3] = {major, minor, build};
    const int groups[3] = {1, 3, 5};
    for (int i = 0; i < 3; ++i)
    {
        if (!match[groups[i]].matched)
            break;
        bool ok = false;
        const int value = QString::fromStdString(match[groups[i]].str()).toInt(&ok, 10);
        if (!ok)
            return false;
        parts[i] = value & 0xFF;
    }
    major = parts[0];
    minor = parts[1];
    build = parts[2];
    return true;
}

bool IOT_SOFTWARE_VERSION::IsValid() const
{
    if (major != 0)
        return major > 0;
    if (minor != 0)
        return minor > 0;
    return build > 0;
}
