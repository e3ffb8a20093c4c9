#include "quovane/Quovel.h"

#include "quovane/src/QuovelErrorCapture.h"
#include "quovane/src/QuovelRequest.h"
#include "quovane/src/QuovelUtils.h"

Quovel::Quovel(QUOVEL_LEVEL_LOG level) : _Config(std::make_shared<QuovelConfig>())
{
    QuovelLog().LogOpen(level, getExecutableDir().c_str());
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "\nQuovel Lib !!\n");
    SetQuovelConfigPtr(_Config);
}

Quovel::~Quovel()
{
    // A later Quovel may have replaced the store: only this object's own is withdrawn.
    if (QuovelConfigPtr() == _Config)
        SetQuovelConfigPtr(nullptr);
    QuovelLog().LogClose();
}

void Quovel::SetSettings(const QuovelSettings& settings)
{
    quovane::StoreSettings(settings);
}

QuovelSettings Quovel::GetSettings()
{
    return quovane::CurrentSettings();
}

std::string Quovel::getUri() const
{
    return quovane::CurrentSettings().serviceAddress;
}

e_nd_libret Quovel::GetLastError(std::string& text)
{
    std::lock_guard<std::mutex> lock(_Error_Mutex);
    text = lastError;
    return ND_LIBRET_OK;
}

e_nd_libret Quovel::CallWithLastError(const std::function<e_nd_libret()>& call, std::string& error)
{
    return quovane::CallCapturing(this, call, error);
}

void Quovel::StoreLastError(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(_Error_Mutex);
        lastError = text;
    }
    QuovelLog().LogPrint(QuovelLogs::LEVEL_ERROR, "Error: %s\n", text.c_str());
    quovane::CaptureError(this, text);
}
