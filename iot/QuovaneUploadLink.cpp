#include "iot/QuovaneUploadLink.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "device_data_object/model/DataObjectTypes.h"
#include "device_data_object/model/ObjectBlockType.h"
#include "global/SynopticItemsInformations.h"

#include <QStringList>

#include <cstdio>
#include <ctime>
#include <exception>
#include <map>
#include <memory>
#include <unordered_map>

namespace
{
const char* const UDM_DB = "dB";
const char* const UDM_CELSIUS = "\xC2\xB0"
                                "C";
const char* const UDM_HZ = "Hz";
const char* const UDM_DEGREE = "\xC2\xB0";
const char* const UDM_VOLT = "V";
const QChar FW_VERSION_SEPARATOR('.');

struct BLOCK_TYPE_DESCRIPTION
{
    int block_type;
    const char* label;
    const char* udm;
    int type;
};

// Block types the cloud shows, with the label and unit a parameter gets when it brings none.
const BLOCK_TYPE_DESCRIPTION BLOCK_TYPES[] = {
    {0, "Name", "", 2},
    {1, "Firmware", "", 2},
    {2, "Main Mute", "", 2},
    {4, "Gain", UDM_DB, 1},
    {7, "Input Meter", UDM_DB, 1},
    {8, "Out Compressor", UDM_DB, 1},
    {10, "Module 1 Meter", UDM_DB, 1},
    {11, "Module 1 Temperature", UDM_CELSIUS, 1},
    {12, "Module 1 PSU Voltage", UDM_VOLT, 1},
    {13, "Module 1 PSU Frequency", UDM_HZ, 1},
    {14, "Module 1 PSU Temperature", UDM_CELSIUS, 1},
    {15, "Module 1 Compressor", UDM_DB, 1},
    {17, "Module 2 Meter", UDM_DB, 1},
    {18, "Module 2 Temperature", UDM_CELSIUS, 1},
    {19, "Module 2 PSU Voltage", UDM_VOLT, 1},
    {20, "Module 2 PSU Frequency", UDM_HZ, 1},
    {21, "Module 2 PSU Temperature", UDM_CELSIUS, 1},
    {22, "Module 2 Compressor", UDM_DB, 1},
    {24, "Module 3 Meter", UDM_DB, 1},
    {25, "Module 3 Temperature", UDM_CELSIUS, 1},
    {26, "Module 3 PSU Voltage", UDM_VOLT, 1},
    {27, "Module 3 PSU Frequency", UDM_HZ, 1},
    {28, "Module 3 PSU Temperature", UDM_CELSIUS, 1},
    {29, "Module 3 Compressor", UDM_DB, 1},
    {38, "PSU Temperature", UDM_CELSIUS, 1},
    {48, "LF Meter", UDM_DB, 1},
    {49, "LF Temperature", UDM_CELSIUS, 1},
    {50, "LF Compressor", UDM_DB, 1},
    {53, "MF Meter", UDM_DB, 1},
    {54, "MF Temperature", UDM_CELSIUS, 1},
    {55, "MF Compressor", UDM_DB, 1},
    {58, "HF Meter", UDM_DB, 1},
    {59, "HF Temperature", UDM_CELSIUS, 1},
    {60, "HF Compressor", UDM_DB, 1},
    {64, "Polarity", "", 2},
    {81, "Preset Digital Input Attenuation", UDM_DB, 1},
    {89, "Tilt Angle", UDM_DEGREE, 1},
    {103, "Compressor", UDM_DB, 1},
    {104, "Meter Level", UDM_DB, 1},
    {105, "Preprocessing Meter", UDM_DB, 1},
    {114, "DSP Temperature", UDM_CELSIUS, 1},
    {156, "Sub Module Temperature", UDM_CELSIUS, 1},
    {206, "Input Meter Digital", UDM_DB, 1},
    {10000, "HARD CODED", "", 2},
    {IOT_WARNING_BLOCK_TYPE, "WARNING", "", 3},
    {IOT_ERROR_BLOCK_TYPE, "ERROR", "", 3},
};

std::string Line(const char* format, unsigned line, const std::string& text)
{
    char buffer[512] = {};
    std::snprintf(buffer, sizeof(buffer), format, line, text.c_str());
    return buffer;
}

std::string Uid(int parameter_type, int id)
{
    return std::to_string(PRESENTATION_PARAMETER::GenerateParameterUid(parameter_type, id));
}

std::tm UtcTime(long long seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm calendar{};
    if (gmtime_r(&time, &calendar) == nullptr)
        throw std::out_of_range("time stamp out of range");
    return calendar;
}

// Reads an integer the way the version parts are read: 0 unless the whole text is a number.
int Number(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}
}

void CQuovaneUploadLink::Succeeded()
{
    _Last_Return_Code = ND_LIBRET_OK;
    _Last_Failure_Permanent = false;
}

void CQuovaneUploadLink::Failed(e_nd_libret code, bool permanent)
{
    _Last_Return_Code = code;
    _Last_Failure_Permanent = permanent;
}

e_nd_libret CQuovaneUploadLink::Call(const std::function<e_nd_libret()>& call, std::string& error, unsigned line)
{
    error.clear();
    const e_nd_libret code = _Cloud_Client.CallWithLastError(call, error);
    if (code != ND_LIBRET_OK)
    {
        const char* label = code >= ND_LIBRET_NO_CUSTOMER_TOKEN && code <= ND_LIBRET_SERVER_ERROR
                                ? "error [302]: quovellib return code"
                                : "error [301]: quovellib unattended code";
        char text[512] = {};
        std::snprintf(text, sizeof(text), "[line %u]: %s: [%d: %s]", line, label, static_cast<int>(code),
                      error.c_str());
        QLOG_ERROR() << text;
        Failed(code, code == ND_LIBRET_SERVER_ERROR);
    }
    return code;
}

bool CQuovaneUploadLink::ImportFwVersion(const std::string& text, quovelsubj::fwVersion& version)
{
    version.clear();
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.isEmpty())
        return false;
    const QStringList parts = trimmed.split(FW_VERSION_SEPARATOR, Qt::KeepEmptyParts, Qt::CaseSensitive);
    QString first = parts.value(0);
    CSynopticItemsInformations::GetInstance()->RemoveFirmwareTag(first);
    const int major = Number(first);
    QString tag;
    if (first.size() < parts.value(0).size())
        tag = parts.value(0).left(parts.value(0).size() - first.size());
    const int minor = parts.size() > 1 ? Number(parts[1]) : 0;
    const int maintenance = parts.size() > 2 ? Number(parts[2]) : 0;
    // Each number keeps its low eight bits.
    const QString canonical =
        QStringLiteral("%1%2.%3.%4").arg(tag).arg(major & 0xFF).arg(minor & 0xFF).arg(maintenance & 0xFF);
    try
    {
        if (!version.fromString(canonical.toStdString()))
            version.fromString(
                QStringLiteral("%1.%2.%3").arg(major & 0xFF).arg(minor & 0xFF).arg(maintenance & 0xFF).toStdString());
    }
    catch (const std::exception&)
    {
        version.clear();
    }
    return true;
}

int CQuovaneUploadLink::DecodeBlockTypeToParamType(int parameter_block_type, QString& default_parameter_label,
                                                   QString& default_parameter_udm)
{
    CASSERT(parameter_block_type != (int)ObjectBlockType::MAX_BLOCK_TYPE_ID);
    CASSERT(default_parameter_label.isEmpty());
    CASSERT(default_parameter_udm.isEmpty());
    for (const BLOCK_TYPE_DESCRIPTION& description : BLOCK_TYPES)
    {
        if (description.block_type == parameter_block_type)
        {
            default_parameter_label = QString::fromUtf8(description.label);
            default_parameter_udm = QString::fromUtf8(description.udm);
            return description.type;
        }
    }
    CASSERT_FALSE();
    return 1;
}

int CQuovaneUploadLink::DecodeTypeToTelemetryGroup(int parameter_type)
{
    switch (parameter_type)
    {
    case IOT_TELEMETRY_STATUS_TYPE: return 2;
    case IOT_TELEMETRY_WARNING_TYPE: return 5;
    case IOT_TELEMETRY_ERROR_TYPE: return 3;
    case IOT_TELEMETRY_VALUE_TYPE: return 1;
    default: CASSERT_FALSE(); return 1;
    }
}

bool CQuovaneUploadLink::AddParametersToDevice(quovelsubj::Device& device,
                                               const std::vector<PRESENTATION_PARAMETER>& parameters)
{
    for (const PRESENTATION_PARAMETER& device_parameter : parameters)
    {
        if (device_parameter.parameter_block_id == -1)
            continue;
        CASSERT(device_parameter.parameter_type != (int)OBJECT_TYPE_ID::MAX_OBJ_TYPE_ID &&
                device_parameter.parameter_type != -1);
        CASSERT(device_parameter.parameter_block_type != (int)ObjectBlockType::MAX_BLOCK_TYPE_ID &&
                device_parameter.parameter_block_type != -1);
        const std::string uid = Uid(device_parameter.parameter_type, device_parameter.parameter_block_id);
        QString default_label;
        QString default_udm;
        const int type = DecodeBlockTypeToParamType(device_parameter.parameter_block_type, default_label, default_udm);
        std::string label = device_parameter.parameter_label;
        if (label.empty())
            label = default_label.toStdString();
        if (label.empty())
            CASSERT_REPORT(__FILE__, __LINE__, "device_parameter.parameter_label.empty() == false");
        const std::string udm =
            device_parameter.parameter_udm.empty() ? default_udm.toStdString() : device_parameter.parameter_udm;
        const bool apply_formula = !device_parameter.param_status_list.empty();
        std::unique_ptr<quovelsubj::Parameter> parameter;
        try
        {
            if (type == 1 && !device_parameter.is_parameter_info)
                parameter = std::make_unique<quovelsubj::linearParameter>(uid, label, apply_formula, udm);
            else if (type == 1)
                parameter = std::make_unique<quovelsubj::linearInfo>(uid, label, apply_formula, udm);
            else if (type == 2 && !device_parameter.is_parameter_info)
            {
                auto state = std::make_unique<quovelsubj::stateParameter>(uid, label, apply_formula);
                // A repeated range takes the later text.
                std::map<quovelsubj::ValueRange, std::string> states;
                for (const PRESENTATION_PARAMETER_STATUS& status : device_parameter.param_status_list)
                    states[quovelsubj::ValueRange(status.range_min, status.range_max)] = status.state;
                for (const auto& entry : states)
                    state->addState(entry.first, entry.second);
                parameter = std::move(state);
            }
            else if (type == 2)
                parameter = std::make_unique<quovelsubj::stateInfo>(uid, label, apply_formula);
            else
            {
                auto alarm = std::make_unique<quovelsubj::alarmParameter>(uid, label, false);
                bool set = false;
                if (device_parameter.parameter_type == IOT_WARNING_PARAMETER_TYPE)
                {
                    alarm->addState(quovelsubj::ValueRange(0, 0), "WARNING_ON");
                    alarm->addState(quovelsubj::ValueRange(1, 1), "WARNING_OFF");
                    set = alarm->setAlarm("WARNING_ON", quovelsubj::alarmParameter::ALARM_SEVERITY_WARNING);
                }
                else if (device_parameter.parameter_type == IOT_ERROR_PARAMETER_TYPE)
                {
                    alarm->addState(quovelsubj::ValueRange(0, 0), "ERROR_ON");
                    alarm->addState(quovelsubj::ValueRange(1, 1), "ERROR_OFF");
                    set = alarm->setAlarm("ERROR_ON", quovelsubj::alarmParameter::ALARM_SEVERITY_ERROR);
                }
                else
                {
                    CASSERT_FALSE();
                }
                if (!set)
                    return false;
                parameter = std::move(alarm);
            }
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
            return false;
        }
        if (!device.addParameter(parameter.get()))
            return false;
        parameter.release();
    }
    return true;
}

bool CQuovaneUploadLink::AddTelemetryParametersToDevice(quovelsubj::Device& device,
                                                        const std::vector<PRESENTATION_PARAMETER>& parameters)
{
    for (const PRESENTATION_PARAMETER& device_parameter : parameters)
    {
        if (device_parameter.telemetry_param_id == -1)
            continue;
        CASSERT(device_parameter.parameter_type != -1);
        CASSERT(device_parameter.parameter_label.empty() == false);
        const std::string uid = Uid(device_parameter.parameter_type, device_parameter.telemetry_param_id);
        const std::string& label = device_parameter.parameter_label;
        std::unique_ptr<quovelsubj::TelemetryParameter> parameter;
        try
        {
            switch (DecodeTypeToTelemetryGroup(device_parameter.parameter_type))
            {
            case 2: parameter = std::make_unique<quovelsubj::statusTelemetryParameter>(uid, label); break;
            case 5: parameter = std::make_unique<quovelsubj::warningTelemetryParameter>(uid, label); break;
            case 3: parameter = std::make_unique<quovelsubj::faultTelemetryParameter>(uid, label); break;
            default:
                parameter =
                    std::make_unique<quovelsubj::numericTelemetryParameter>(uid, label, device_parameter.parameter_udm);
                break;
            }
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
        if (!device.addTelemetryParameter(parameter.get()))
            return false;
        parameter.release();
    }
    return true;
}

bool CQuovaneUploadLink::IntroduceSitesToCloud(int session_id, std::string& area_name, std::string& site_name,
                                               std::string& core_info, QList<PRESENTATION_DEVICE>& device_pres_list)
{
    Succeeded();
    CASSERT(session_id != IotConstValues::IOT_INVALID_SESSION_ID);
    CASSERT(area_name.empty() == false);
    CASSERT(site_name.empty() == false);
    CASSERT(core_info.empty() == false);
    CASSERT(device_pres_list.empty() == false);
    std::vector<quovelsubj::Area> areas;
    std::vector<quovelsubj::Site> sites;
    std::vector<quovelsubj::Device> devices;
    try
    {
        areas.emplace_back(area_name);
        sites.emplace_back(site_name, core_info);
        for (const PRESENTATION_DEVICE& device_pres : device_pres_list)
        {
            CASSERT(device_pres.mcu_uid.empty() == false);
            CASSERT(device_pres.custom_name.empty() == false);
            CASSERT(device_pres.parameter_list.empty() == false);
            quovelsubj::fwVersion version;
            ImportFwVersion(device_pres.firmware_ver, version);
            quovelsubj::Device device(device_pres.mcu_uid, device_pres.custom_name, device_pres.brand_id,
                                      device_pres.brand_name, device_pres.product_id, device_pres.product_name,
                                      version);
            if (!AddParametersToDevice(device, device_pres.parameter_list))
            {
                QLOG_ERROR() << Line("[line %u]: %s", __LINE__, "params presentation wrong").c_str();
                Failed(ND_LIBRET_OK, true);
                return false;
            }
            if (!AddTelemetryParametersToDevice(device, device_pres.parameter_list))
            {
                QLOG_ERROR() << Line("[line %u]: %s", __LINE__, "telemetry params presentation wrong").c_str();
                Failed(ND_LIBRET_OK, true);
                return false;
            }
            devices.push_back(std::move(device));
        }
    }
    catch (const std::exception& e)
    {
        // A name or uid the records refuse: these records can never be introduced.
        QLOG_ERROR() << Line("[line %u]: libquovel error [%s]", __LINE__, e.what()).c_str();
        Failed(ND_LIBRET_OK, true);
        return false;
    }

    std::string error;
    bool failed = false;
    auto fail = [&](unsigned line)
    {
        QLOG_ERROR() << Line("[line %u]: libquovel error [%s]", line, error).c_str();
        failed = true;
    };
    try
    {
        if (_Cloud_Client.CallWithLastError([&] { return _Cloud_Client.GetAreaByName(area_name, areas.front()); },
                                            error) != ND_LIBRET_OK &&
            Call([&] { return _Cloud_Client.initAreas(areas); }, error, __LINE__) != ND_LIBRET_OK)
            fail(__LINE__);
        if (!failed)
        {
            if (_Cloud_Client.CallWithLastError([&] { return _Cloud_Client.GetSiteByName(site_name, sites.front()); },
                                                error) == ND_LIBRET_OK)
                sites.front().setCoreInfo(core_info);
            else if (Call([&] { return _Cloud_Client.initSites(areas.front(), sites); }, error, __LINE__) !=
                     ND_LIBRET_OK)
                fail(__LINE__);
        }
        std::vector<std::string> uids;
        for (const quovelsubj::Device& device : devices)
        {
            CASSERT(device.Uid().empty() == false);
            uids.push_back(device.Uid());
        }
        std::vector<quovelsubj::Device> known_by_cloud;
        if (!failed &&
            Call([&] { return _Cloud_Client.GetDevicesByUID(uids, known_by_cloud); }, error, __LINE__) != ND_LIBRET_OK)
            fail(__LINE__);
        std::vector<quovelsubj::Device> new_devices;
        std::vector<quovelsubj::Device> known_devices;
        if (!failed)
        {
            for (auto device = devices.rbegin(); device != devices.rend(); ++device)
            {
                auto match = known_by_cloud.rend();
                for (auto cloud = known_by_cloud.rbegin(); cloud != known_by_cloud.rend(); ++cloud)
                {
                    if (cloud->Uid() == device->Uid())
                    {
                        match = cloud;
                        break;
                    }
                }
                if (match != known_by_cloud.rend())
                {
                    known_by_cloud.erase(std::next(match).base());
                    known_devices.push_back(*device);
                }
                else
                {
                    new_devices.push_back(*device);
                }
            }
        }
        if (!failed && !new_devices.empty() &&
            Call([&] { return _Cloud_Client.initDevices(sites.front(), new_devices); }, error, __LINE__) !=
                ND_LIBRET_OK)
            fail(__LINE__);
        if (!failed && !uids.empty() &&
            Call([&] { return _Cloud_Client.moveDevices(sites.front(), uids); }, error, __LINE__) != ND_LIBRET_OK)
            fail(__LINE__);
        if (!failed && !known_devices.empty() &&
            Call([&] { return _Cloud_Client.editDevices(known_devices); }, error, __LINE__) != ND_LIBRET_OK)
            fail(__LINE__);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        fail(__LINE__);
    }
    if (failed && error.empty())
    {
        error = "error [201]: there is an error and quovellib library does'nt report error text";
        QLOG_ERROR() << Line("[line %u]: libquovel error [%s]", __LINE__, error).c_str();
    }
    return !failed;
}

bool CQuovaneUploadLink::SetDeviceStatus(QList<std::string>& device_mcu_list, bool online)
{
    Succeeded();
    CASSERT(device_mcu_list.empty() == false);
    const int status = online ? DEVICE_STATUS_ONLINE : DEVICE_STATUS_OFFLINE;
    std::unordered_map<std::string, DEVICE_STATUS> statuses;
    for (const std::string& device_mcu : device_mcu_list)
    {
        CASSERT(device_mcu.empty() == false);
        statuses[device_mcu] = static_cast<DEVICE_STATUS>(status);
        char text[256] = {};
        std::snprintf(text, sizeof(text), "[line %u]: preparing update device status to [%d] for mcu: [%s]", __LINE__,
                      status, device_mcu.c_str());
        QLOG_INFO() << text;
    }
    std::string error;
    if (Call([&] { return _Cloud_Client.DevicesStatusChanged(statuses); }, error, __LINE__) == ND_LIBRET_OK)
    {
        char text[128] = {};
        std::snprintf(text, sizeof(text), "[line %u]: update device status to [%d] result ok", __LINE__, status);
        QLOG_INFO() << text;
        return true;
    }
    if (error.empty())
    {
        QLOG_ERROR() << Line("[line %u]: libquovel error [%s]", __LINE__,
                             "error [202]: there is an error and quovellib library does'nt report error text")
                            .c_str();
    }
    return false;
}

bool CQuovaneUploadLink::SendDatasToCloud(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                                          bool only_telemetry_params, QString& res_string)
{
    Succeeded();
    CASSERT(only_standard_params != only_telemetry_params);
    std::unordered_map<std::string, std::vector<quovelsubj::Value>> values;
    std::unordered_map<std::string, std::vector<quovelsubj::TelemetryValue>> telemetry;
    for (const IOT_PARAMETER& sample : parameter_list)
    {
        const bool taken =
            (only_standard_params && !sample.is_telemetry) || (only_telemetry_params && sample.is_telemetry);
        if (!taken)
            continue;
        const std::string mcu(sample.device_mcu_id, strnlen(sample.device_mcu_id, IOT_PARAMETER::MCU_ID_SIZE));
        try
        {
            if (sample.is_telemetry)
            {
                std::tm when{};
                const bool dated = sample.telemetry_datetime > 0;
                if (dated)
                    when = UtcTime(sample.telemetry_datetime);
                const uint32_t value =
                    static_cast<uint32_t>(std::stoull(sample.payload.GetValueToString(), nullptr, 10) & 0xFFFFFFFFu);
                telemetry[mcu].emplace_back(std::to_string(sample.parameter_uid), value,
                                            static_cast<uint64_t>(sample.timestamp) * 1000, dated ? &when : nullptr);
            }
            else
            {
                const std::tm when = UtcTime(sample.timestamp);
                values[mcu].emplace_back(std::to_string(sample.parameter_uid), sample.payload.GetValueToString(), "",
                                         &when);
            }
        }
        catch (const std::exception& e)
        {
            // A sample the cloud's records cannot hold is left out; the rest of the batch goes.
            char text[256] = {};
            std::snprintf(text, sizeof(text), "[line %u]: sample [%d] of [%s] left out: %s", __LINE__,
                          sample.parameter_uid, mcu.c_str(), e.what());
            QLOG_ERROR() << text;
        }
    }
    std::string error;
    auto send = [&](const std::function<e_nd_libret()>& call, const char* ok_format, size_t devices)
    {
        if (Call(call, error, __LINE__) != ND_LIBRET_OK)
        {
            res_string = QString::fromUtf8(error.c_str());
            return false;
        }
        char text[128] = {};
        std::snprintf(text, sizeof(text), ok_format, __LINE__, static_cast<int>(devices));
        QLOG_INFO() << text;
        return true;
    };
    if (only_standard_params && !values.empty())
        return send([&] { return _Cloud_Client.SendValues(values); }, "[line %u]: send standard values of [%d] rows ok",
                    values.size());
    if (only_telemetry_params && !telemetry.empty())
        return send([&] { return _Cloud_Client.SendTelemetryValues(telemetry); },
                    "[line %u]: send telemetry values of [%d] rows ok", telemetry.size());
    return true;
}

bool CQuovaneUploadLink::SendRenameDeviceToCloud(QList<RENAMING_DEVICE>& renaming_list)
{
    Succeeded();
    CASSERT(renaming_list.empty() == false);
    std::vector<std::string> uids;
    for (const RENAMING_DEVICE& renaming : renaming_list)
        uids.push_back(renaming.mcu_uid);
    std::vector<quovelsubj::Device> devices;
    std::string error;
    if (Call([&] { return _Cloud_Client.GetDevicesByUID(uids, devices); }, error, __LINE__) != ND_LIBRET_OK)
        return false;
    QLOG_INFO() << Line("[line %u]: %s", __LINE__, "rename device(s) ok").c_str();
    if (devices.empty())
        return true;
    for (const RENAMING_DEVICE& renaming : renaming_list)
    {
        for (quovelsubj::Device& device : devices)
        {
            if (device.Uid() == renaming.mcu_uid)
            {
                device.setLabel(renaming.new_name);
                break;
            }
        }
    }
    if (Call([&] { return _Cloud_Client.editDevices(devices); }, error, __LINE__) != ND_LIBRET_OK)
        return false;
    QLOG_INFO() << Line("[line %u]: %s", __LINE__, "edit device(s) ok").c_str();
    return true;
}
