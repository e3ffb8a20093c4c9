#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The largest file a reader takes in whole, as the settings store holds it. The settings store
// registers itself at start-up; until then the default applies.
class IFileReadLimitProvider
{
public:
    virtual ~IFileReadLimitProvider() = default;
    // Bytes; 0 or less means the default.
    virtual qint64 GetMaxFileReadBytes() const = 0;
};

// Readers of documents (projects, equaliser and compressor files, presets) never read a file
// whole whatever its size: they read through here, up to the configured limit.
class CFileReadLimit
{
public:
    static constexpr qint64 DEFAULT_MAX_FILE_READ_BYTES = qint64(64) * 1024 * 1024;
    // A QByteArray holds at most about 2 GiB; larger settings are cut to this.
    static constexpr qint64 HIGHEST_MAX_FILE_READ_BYTES = qint64(1024) * 1024 * 1024;

    enum READ_RESULT
    {
        READ_OK,
        READ_TOO_LARGE,
        READ_ERROR,
    };

    // A null provider returns to the default. The provider must outlive its registration.
    // Any thread.
    static void SetProvider(const IFileReadLimitProvider* provider);
    static qint64 GetMaxFileReadBytes();

    // Reads the device from its position to its end in bounded steps. More than limit bytes
    // gives READ_TOO_LARGE without reading further; bytes then holds what was read so far.
    static READ_RESULT ReadAll(QIODevice& device, QByteArray* bytes, qint64 limit);
    static READ_RESULT ReadAll(QIODevice& device, QByteArray* bytes)
    {
        return ReadAll(device, bytes, GetMaxFileReadBytes());
    }
};
