#include "common/utils/FolderCompressor.h"

#include "common/utils/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace
{
// zlib cannot expand data by more than about 1032 to 1; a larger declared size is damage.
constexpr quint64 MAX_INFLATE_RATIO = 1032;
constexpr int INFLATE_STEP = 64 * 1024;

// Inflates a record's content (4-byte size, zlib stream) into out in bounded steps. Refused as
// soon as the output passes the declared size (which itself is bounded by the ratio), so a
// damaged or crafted record never costs more than the step and the declared size on disk.
bool InflateTo(const QByteArray& compressed, QIODevice& out)
{
    if (compressed.size() < 4)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(compressed.constData());
    const quint64 declared =
        (quint64(bytes[0]) << 24) | (quint64(bytes[1]) << 16) | (quint64(bytes[2]) << 8) | bytes[3];
    if (declared == 0)
        return compressed.size() == 4;
    if (declared > quint64(compressed.size() - 4) * MAX_INFLATE_RATIO)
        return false;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(bytes + 4);
    stream.avail_in = uInt(compressed.size() - 4);
    std::vector<char> step(INFLATE_STEP);
    quint64 produced = 0;
    int status = Z_OK;
    bool ok = true;
    while (ok && status != Z_STREAM_END)
    {
        stream.next_out = reinterpret_cast<Bytef*>(step.data());
        stream.avail_out = uInt(step.size());
        // Z_BUF_ERROR: the data ended before the stream did.
        status = inflate(&stream, Z_NO_FLUSH);
        const qint64 made = qint64(step.size()) - stream.avail_out;
        produced += quint64(made);
        ok = (status == Z_OK || status == Z_STREAM_END) && produced <= declared && out.write(step.data(), made) == made;
    }
    ok = ok && produced == declared && stream.avail_in == 0;
    inflateEnd(&stream);
    return ok;
}

bool InsideFolder(const QString& base, const QString& path)
{
    const QString cleaned = QDir::cleanPath(path);
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return cleaned.startsWith(prefix) && cleaned.size() > prefix.size();
}
}

CFolderCompressor::CFolderCompressor(QObject* parent) : QObject(parent) {}

bool CFolderCompressor::compressFolder(QString source_folder, QString destination_file, QStringList excluded_folders)
{
    if (!QDir(source_folder).exists())
        return false;

    // Written under a hidden name beside the destination: the listing of the packed tree
    // skips it, and a failed run leaves any earlier archive as it was.
    CAtomicFile archive(destination_file);
    if (!archive.Open())
        return false;
    _Data_Stream.setDevice(&archive.Device());
    _Packed_Folders.clear();
    bool result = compress(source_folder, QString(), excluded_folders);
    _Packed_Folders.clear();
    if (_Data_Stream.status() != QDataStream::Ok)
        result = false;
    _Data_Stream.setDevice(nullptr);
    if (!result)
    {
        archive.Discard();
        return false;
    }
    return archive.Commit();
}

bool CFolderCompressor::compress(QString source_folder, QString prefix, const QStringList& excluded_folders)
{
    QDir dir(source_folder);
    if (!dir.exists())
        return false;
    // Links to folders are followed, but each folder is packed once: links that lead back up
    // the tree would otherwise be followed for ever.
    struct stat folder_status;
    if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &folder_status) != 0)
        return false;
    if (!_Packed_Folders.insert({quint64(folder_status.st_dev), quint64(folder_status.st_ino)}).second)
        return true;

    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders)
    {
        bool excluded = false;
        for (const QString& name : excluded_folders)
        {
            if (folder.contains(name))
            {
                excluded = true;
                break;
            }
        }
        if (excluded)
            continue;
        // Only the first level below the packed folder is filtered.
        if (!compress(dir.absolutePath() + QLatin1Char('/') + folder, prefix + QLatin1Char('/') + folder,
                      QStringList()))
            return false;
    }

    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& name : files)
    {
        QFile file(dir.absolutePath() + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        file.close();
        _Data_Stream << QString(prefix + QLatin1Char('/') + name);
        _Data_Stream << qCompress(content);
        if (_Data_Stream.status() != QDataStream::Ok)
            return false;
    }
    return true;
}

bool CFolderCompressor::decompressFolder(QString source_file, QString destination_folder)
{
    if (!QFile::exists(source_file))
        return false;
    QDir destination(destination_folder);
    if (!destination.mkpath(QStringLiteral(".")))
        return false;
    const QString base = QDir::cleanPath(destination.absolutePath());

    _File.setFileName(source_file);
    if (!_File.open(QIODevice::ReadOnly))
        return false;
    _Data_Stream.setDevice(&_File);

    bool result = true;
    while (result && !_Data_Stream.atEnd())
    {
        QString path;
        QByteArray compressed;
        _Data_Stream >> path >> compressed;
        if (_Data_Stream.status() != QDataStream::Ok || path.isEmpty())
        {
            result = false;
            break;
        }
        const QString target = destination_folder + QLatin1Char('/') + path;
        if (!InsideFolder(base, destination.absolutePath() + QLatin1Char('/') + path))
        {
            result = false;
            break;
        }

        // The last separator after the first character marks the record's folder.
        int separator = -1;
        for (int i = path.size() - 1; i >= 1; --i)
        {
            if (path.at(i) == QLatin1Char('/') || path.at(i) == QLatin1Char('\\'))
            {
                separator = i;
                break;
            }
        }
        if (separator > 0 && !QDir().mkpath(destination_folder + QLatin1Char('/') + path.left(separator)))
        {
            result = false;
            break;
        }

        CAtomicFile file(target);
        if (!file.Open() || !InflateTo(compressed, file.Device()) || !file.Commit())
        {
            result = false;
            break;
        }
    }
    _Data_Stream.setDevice(nullptr);
    _File.close();
    return result;
}
