#include "common/utils/FileReadLimit.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>

namespace
{
constexpr qint64 READ_STEP = 64 * 1024;

std::atomic<const IFileReadLimitProvider*> registered_provider{nullptr};
}

void CFileReadLimit::SetProvider(const IFileReadLimitProvider* provider)
{
    registered_provider.store(provider);
}

qint64 CFileReadLimit::GetMaxFileReadBytes()
{
    const IFileReadLimitProvider* provider = registered_provider.load();
    const qint64 configured = provider != nullptr ? provider->GetMaxFileReadBytes() : 0;
    if (configured <= 0)
        return DEFAULT_MAX_FILE_READ_BYTES;
    return std::min(configured, HIGHEST_MAX_FILE_READ_BYTES);
}

CFileReadLimit::READ_RESULT CFileReadLimit::ReadAll(QIODevice& device, QByteArray* bytes, qint64 limit)
{
    bytes->clear();
    limit = std::max<qint64>(0, std::min(limit, HIGHEST_MAX_FILE_READ_BYTES));
    // A size known in advance refuses a large file before anything is read.
    if (!device.isSequential() && device.size() - device.pos() > limit)
        return READ_TOO_LARGE;
    for (;;)
    {
        // One byte beyond the limit tells a file that grew, or a device without a size.
        const qint64 wanted = std::min<qint64>(READ_STEP, limit + 1 - bytes->size());
        const int before = bytes->size();
        bytes->resize(before + int(wanted));
        const qint64 got = device.read(bytes->data() + before, wanted);
        bytes->resize(before + int(std::max<qint64>(got, 0)));
        if (got < 0)
            return READ_ERROR;
        if (got == 0)
            return !device.isSequential() || device.atEnd() ? READ_OK : READ_ERROR;
        if (bytes->size() > limit)
            return READ_TOO_LARGE;
    }
}
