#include "iot/TelemetryUploadRound.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <cstdio>

namespace
{
std::string Line(const char* format, unsigned line, const std::string& text)
{
    char buffer[512] = {};
    std::snprintf(buffer, sizeof(buffer), format, line, text.c_str());
    return buffer;
}

std::string Line(const char* format, unsigned line, int value)
{
    char buffer[256] = {};
    std::snprintf(buffer, sizeof(buffer), format, line, value);
    return buffer;
}

std::string LoggedInUser()
{
    return CGlobalSettingsController::GetInstance()->GetIotUserId().toStdString();
}

int BatchSize()
{
    return static_cast<int>(CGlobalSettingsController::GetInstance()->GetIotMaxParametersPerSending());
}
}

bool CTelemetryUploadRound::IsUsable() const
{
    CASSERT(_Buffer.IsInitialized());
    return _Buffer.IsInitialized() && !LoggedInUser().empty();
}

void CTelemetryUploadRound::Run()
{
    IntroduceSitesToCloud();
    SendDatasToCloud();
    SendRenameDeviceToCloud();
}

void CTelemetryUploadRound::IntroduceSitesToCloud()
{
    if (!IsUsable())
        return;
    int session_id = IotConstValues::IOT_INVALID_SESSION_ID;
    std::string area_name;
    std::string site_name;
    std::string core_info;
    QList<PRESENTATION_DEVICE> devices;
    if (!_Buffer.GetPresentationDatasOfUser(LoggedInUser(), session_id, area_name, site_name, core_info, devices))
        return;
    bool presented = _Link.IntroduceSitesToCloud(session_id, area_name, site_name, core_info, devices);
    if (presented)
    {
        QList<std::string> mcu_list;
        for (const PRESENTATION_DEVICE& device_pres : devices)
        {
            CASSERT(device_pres.mcu_uid.empty() == false);
            mcu_list.append(device_pres.mcu_uid);
        }
        presented = _Link.SetDeviceStatus(mcu_list, true);
    }
    if (!presented)
    {
        // Refused for good: the next session is introduced at the next round instead.
        if (_Link.IsLastFailurePermanent())
            _Buffer.SetSessionRefused(session_id);
        return;
    }
    if (_Buffer.SetSessionIntroduced(session_id))
    {
        QLOG_INFO() << Line("[line %u]: session [%d] fully initialized", __LINE__, session_id).c_str();
    }
}

bool CTelemetryUploadRound::SendPass(QList<IOT_PARAMETER>& batch, bool only_standard_params, bool only_telemetry_params,
                                     QString& res_string, const char* send_error, const char* clean_error)
{
    QString reason;
    if (_Link.SendDatasToCloud(batch, only_standard_params, only_telemetry_params, reason))
    {
        if (batch.isEmpty() || _Buffer.CleanParameterDatas(batch, only_standard_params, only_telemetry_params))
            return true;
        if (res_string.isEmpty())
            res_string = QString::fromLatin1(clean_error);
        return false;
    }
    if (_Link.IsLastFailurePermanent())
        _Buffer.SetAsideParameterDatas(batch, only_standard_params, only_telemetry_params);
    if (res_string.isEmpty())
        res_string = reason.isEmpty() ? QString::fromLatin1(send_error) : reason;
    return false;
}

bool CTelemetryUploadRound::SendDatasToCloud()
{
    if (!IsUsable())
        return false;
    QString res_string;
    QList<IOT_PARAMETER> batch;
    if (!CGlobalSettingsController::GetInstance()->GetIotEnabled())
    {
        res_string = QStringLiteral("err");
    }
    else if (!_Buffer.GetParameterDatasOfUser(LoggedInUser(), batch, BatchSize()))
    {
        res_string = QStringLiteral("error [5]: on use of cloud");
    }
    else
    {
        const bool standard =
            SendPass(batch, true, false, res_string, "error [6]: on use of cloud", "error [7]: on use of cloud");
        const bool telemetry =
            SendPass(batch, false, true, res_string, "error [12]: on use of cloud", "error [13]: on use of cloud");
        if (standard && telemetry)
            return true;
    }
    QLOG_ERROR() << Line("[line %u]: %s", __LINE__, res_string.toStdString()).c_str();
    return false;
}

void CTelemetryUploadRound::SendRenameDeviceToCloud()
{
    if (!IsUsable())
        return;
    if (!CGlobalSettingsController::GetInstance()->GetIotEnabled())
    {
        QLOG_ERROR() << Line("[line %u]: %s", __LINE__, "unexpected IOT not enabled").c_str();
        return;
    }
    QList<RENAMING_DEVICE> renamings;
    if (!_Buffer.GetDeviceRenamingDatasOfUser(LoggedInUser(), renamings, BatchSize()) || renamings.isEmpty())
        return;
    if (_Link.SendRenameDeviceToCloud(renamings) && _Buffer.CleanDevicesRenamingDatas(renamings))
    {
        QLOG_INFO() << Line("[line %u]: renaming of [%d] devices completed", __LINE__, renamings.size()).c_str();
    }
}
