#include "dante/DanteApiPlatform.h"

#include "QsLogging/QsLog.h"

#include <atomic>

// The Dante network layer is not available on Linux: no instance can be made, so nothing above
// ever waits on a Dante network. The first refusal is logged; the callers log their own lines.
aud_error_t DanteApiPlatform::LinuxNew(dapi_t** result)
{
    static std::atomic<bool> told{false};
    if (result != nullptr)
        *result = nullptr;
    if (!told.exchange(true))
    {
        QLOG_INFO() << "no Dante network available";
    }
    return AUD_ERR_NO_NETWORK;
}
