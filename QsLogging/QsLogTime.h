#pragma once

#include <QtGlobal>

#include <string>

namespace QsLogging
{
// "dd-MM-yyyy hh:mm:ss.zzz :" in local time, for milliseconds since the epoch. Safe from any
// thread at once: it uses the C library's reentrant conversion, not Qt's time-zone code.
std::string LocalTimeText(qint64 msecs_since_epoch);
}
