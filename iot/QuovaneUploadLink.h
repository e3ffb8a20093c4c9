#pragma once

// The upload calls of the cloud library wrapper over one Quovel client: a session's area, site
// and devices introduced with their parameter descriptions, devices reported on or off line,
// samples uploaded by kind, device renamings carried into the cloud's device labels.

#include "iot/CloudUploadLink.h"
#include "quovane/Quovel.h"

#include <QString>

#include <atomic>

class CQuovaneUploadLink : public ICloudUploadLink
{
public:
    explicit CQuovaneUploadLink(Quovel& cloud_client) : _Cloud_Client(cloud_client) {}

    bool IntroduceSitesToCloud(int session_id, std::string& area_name, std::string& site_name, std::string& core_info,
                               QList<PRESENTATION_DEVICE>& device_pres_list) override;
    bool SetDeviceStatus(QList<std::string>& device_mcu_list, bool online) override;
    bool SendDatasToCloud(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params, bool only_telemetry_params,
                          QString& res_string) override;
    bool SendRenameDeviceToCloud(QList<RENAMING_DEVICE>& renaming_list) override;
    e_nd_libret GetLastReturnCode() const override { return _Last_Return_Code; }
    bool IsLastFailurePermanent() const override { return _Last_Failure_Permanent; }

    // Letters, then up to three numbers separated by "."; false for a blank text.
    static bool ImportFwVersion(const std::string& text, quovelsubj::fwVersion& version);
    static bool AddParametersToDevice(quovelsubj::Device& device,
                                      const std::vector<PRESENTATION_PARAMETER>& parameters);
    static bool AddTelemetryParametersToDevice(quovelsubj::Device& device,
                                               const std::vector<PRESENTATION_PARAMETER>& parameters);
    // 1 linear, 2 state, 3 alarm; the default label and unit of the block type (both must come in empty).
    static int DecodeBlockTypeToParamType(int parameter_block_type, QString& default_parameter_label,
                                          QString& default_parameter_udm);
    static int DecodeTypeToTelemetryGroup(int parameter_type);

private:
    // Runs one library call and logs its failure with the label of its code; the error text.
    e_nd_libret Call(const std::function<e_nd_libret()>& call, std::string& error, unsigned line);
    void Succeeded();
    void Failed(e_nd_libret code, bool permanent);

    Quovel& _Cloud_Client;
    std::atomic<e_nd_libret> _Last_Return_Code{ND_LIBRET_OK};
    std::atomic<bool> _Last_Failure_Permanent{false};
};
