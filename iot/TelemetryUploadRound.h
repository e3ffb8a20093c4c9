#pragma once

// One round of the road from the telemetry buffer to the cloud: introduce the oldest waiting
// session, upload a batch of samples (values, then telemetry), carry pending renamings. Only the
// rows of the user now logged in are read, so nothing is uploaded under another user's session.
// What the cloud refuses for good is set aside so that newer rows still go out; what failed for
// a reason that may pass (no connection, no session) stays for the next round.

#include "iot/CloudUploadLink.h"
#include "iot/TelemetryDataBufferManager.h"

#include <QString>

class CTelemetryUploadRound
{
public:
    CTelemetryUploadRound(CTelemetryDataBufferManager& buffer, ICloudUploadLink& link) : _Buffer(buffer), _Link(link) {}

    void Run();
    void IntroduceSitesToCloud();
    // True when both passes were sent (or had nothing to send) and cleaned.
    bool SendDatasToCloud();
    void SendRenameDeviceToCloud();

private:
    bool IsUsable() const;
    // Sends one kind of the batch; on success cleans it, on a permanent refusal sets it aside.
    bool SendPass(QList<IOT_PARAMETER>& batch, bool only_standard_params, bool only_telemetry_params,
                  QString& res_string, const char* send_error, const char* clean_error);

    CTelemetryDataBufferManager& _Buffer;
    ICloudUploadLink& _Link;
};
