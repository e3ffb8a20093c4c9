#pragma once

// What an upload round needs of the cloud library wrapper: the introduction of a session, the
// devices' on-line report, and the uploads of samples and renamings. Each call blocks until the
// cloud has answered.

#include "iot/IotDefinitionTypes.h"
#include "quovane/QuovaneTypes.h"

#include <QList>
#include <QString>

#include <string>

class ICloudUploadLink
{
public:
    virtual ~ICloudUploadLink() = default;

    virtual bool IntroduceSitesToCloud(int session_id, std::string& area_name, std::string& site_name,
                                       std::string& core_info, QList<PRESENTATION_DEVICE>& device_pres_list) = 0;
    virtual bool SetDeviceStatus(QList<std::string>& device_mcu_list, bool online) = 0;
    virtual bool SendDatasToCloud(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                                  bool only_telemetry_params, QString& res_string) = 0;
    virtual bool SendRenameDeviceToCloud(QList<RENAMING_DEVICE>& renaming_list) = 0;

    // The library's code of the call that made the last operation fail (ND_LIBRET_OK when it
    // did not fail, or failed before reaching the cloud).
    virtual e_nd_libret GetLastReturnCode() const = 0;
    // True when the last failed operation can never succeed with the same records: the cloud
    // refused them for good (code 3) or they could not be made into the cloud's records. A
    // connection error (code 2) or a session problem (codes 1, 4, 5) is worth another try.
    virtual bool IsLastFailurePermanent() const = 0;
};
