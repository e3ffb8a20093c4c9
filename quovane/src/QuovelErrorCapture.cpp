#include "quovane/src/QuovelErrorCapture.h"

namespace
{
struct CAPTURE
{
    const void* owner = nullptr;
    std::string* text = nullptr;
};
thread_local CAPTURE t_Capture;

// Puts the previous capture back however the call ends.
class CCaptureScope
{
public:
    CCaptureScope(const void* owner, std::string* text) : _Saved(t_Capture) { t_Capture = CAPTURE{owner, text}; }
    ~CCaptureScope() { t_Capture = _Saved; }

private:
    CAPTURE _Saved;
};
}

namespace quovane
{
void CaptureError(const void* owner, const std::string& text)
{
    if (t_Capture.owner == owner && t_Capture.text != nullptr)
        *t_Capture.text = text;
}

e_nd_libret CallCapturing(const void* owner, const std::function<e_nd_libret()>& call, std::string& error)
{
    error.clear();
    CCaptureScope scope(owner, &error);
    return call();
}
}
