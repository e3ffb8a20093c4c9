#pragma once

// The cloud manager's persistent buffer: sessions with their presentation (area, site, devices,
// parameters), parameter samples and device renamings wait here until the cloud has them.

#include "iot/IotDefinitionTypes.h"

#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <string>

class CTelemetryDataBufferManager
{
public:
    // The setting that holds the trail text mixed into every checksum, and its default. A database
    // is reused only with the trail it was written with.
    static inline const char* const TRAIL_SETTING = "Cloud/telemetry_buffer_trail";
    static inline const char* const DEFAULT_TRAIL = "Vk-Tlm-Trail-01";
    static constexpr int TRAIL_MAX_LENGTH = 16;

    CTelemetryDataBufferManager() = default;
    CTelemetryDataBufferManager(const CTelemetryDataBufferManager&) = delete;
    CTelemetryDataBufferManager& operator=(const CTelemetryDataBufferManager&) = delete;

    virtual bool Initialize() = 0;
    virtual bool InsertPresentationDatas(int* session_id, std::string& area_name, std::string& site_name,
                                         std::string& core_info, QList<PRESENTATION_DEVICE>& device_list) = 0;
    virtual bool GetPresentationDatas(int& session_id, std::string& area_name, std::string& site_name,
                                      std::string& core_info, QList<PRESENTATION_DEVICE>& device_list) = 0;
    virtual bool SetSessionIntroduced(int session_id) = 0;
    virtual bool InsertParameterDatas(IOT_PARAMETER& parameter) = 0;
    virtual bool GetParameterDatas(QList<IOT_PARAMETER>& parameter_list, int max_count) = 0;
    virtual bool CleanParameterDatas(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                                     bool only_telemetry_params) = 0;
    virtual bool InsertDeviceRenamingDatas(int session_id, const std::string& mcu, const std::string& new_name) = 0;
    virtual bool GetDeviceRenamingDatas(QList<RENAMING_DEVICE>& renaming_list, int max_count) = 0;
    virtual bool CleanDevicesRenamingDatas(QList<RENAMING_DEVICE>& renaming_list) = 0;
    virtual ~CTelemetryDataBufferManager() = default;

    // What an upload needs beyond the reads above: only what belongs to the user now logged in
    // (user_id, as stored with each session) is read, and what the cloud refuses for good is set
    // aside (kept, never offered again) so that newer rows still go out.
    virtual bool GetPresentationDatasOfUser(const std::string& user_id, int& session_id, std::string& area_name,
                                            std::string& site_name, std::string& core_info,
                                            QList<PRESENTATION_DEVICE>& device_list) = 0;
    virtual bool GetParameterDatasOfUser(const std::string& user_id, QList<IOT_PARAMETER>& parameter_list,
                                         int max_count) = 0;
    virtual bool GetDeviceRenamingDatasOfUser(const std::string& user_id, QList<RENAMING_DEVICE>& renaming_list,
                                              int max_count) = 0;
    virtual bool SetSessionRefused(int session_id) = 0;
    virtual bool SetAsideParameterDatas(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                                        bool only_telemetry_params) = 0;

    bool IsInitialized() const { return _Initialized; }

    // MD5 of text followed by the trail, as 32 lower-case hexadecimal digits, over the bytes up to
    // the first zero byte; the empty text gives the empty text.
    std::string GetTrailIncludedMd5Checksum(const std::string& text);
    QString GetTrailIncludedMd5Checksum(const QString& text);
    std::string GetTrailString();

protected:
    std::atomic<bool> _Initialized{false};

private:
    std::once_flag _Trail_Once;
    std::string _Trail_String;
};
