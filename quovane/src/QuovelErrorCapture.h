#pragma once

// Hands a caller the error text of its own call: while a call runs inside CallWithLastError, the
// texts that the object records on this thread are also copied to the caller's string.

#include "quovane/QuovaneTypes.h"

#include <functional>
#include <string>

namespace quovane
{
void CaptureError(const void* owner, const std::string& text);
e_nd_libret CallCapturing(const void* owner, const std::function<e_nd_libret()>& call, std::string& error);
}
