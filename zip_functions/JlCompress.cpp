#include "zip_functions/JlCompress.h"

#include "common/utils/AtomicFile.h"
#include "zip_functions/StagedExtraction.h"

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>
#include <quazip5/quazipnewinfo.h>

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace varkel
{
namespace
{
constexpr int METHOD_DEFLATE = 8;
constexpr int METHOD_STORED = 0;
constexpr int LEVEL_DEFAULT = -1;
constexpr int WINDOW_BITS = -15;
constexpr int MEMORY_LEVEL = 8;
constexpr int STRATEGY_DEFAULT = 0;

// The password's UTF-8 bytes, or no password for a null or empty one.
class CPassword
{
public:
    explicit CPassword(const QString* password)
    {
        if (password != nullptr && !password->isEmpty())
        {
            _Bytes = password->toUtf8();
            _Given = true;
        }
    }
    const char* Get() const { return _Given ? _Bytes.constData() : nullptr; }

private:
    QByteArray _Bytes;
    bool _Given = false;
};

bool IsWriteMode(const QuaZip* zip)
{
    const QuaZip::Mode mode = zip->getMode();
    return mode == QuaZip::mdCreate || mode == QuaZip::mdAppend || mode == QuaZip::mdAdd;
}

bool CopyData(QIODevice& in, QIODevice& out)
{
    char buffer[4096];
    while (!in.atEnd())
    {
        const qint64 read = in.read(buffer, sizeof(buffer));
        if (read <= 0)
            return false;
        if (out.write(buffer, read) != read)
            return false;
    }
    return true;
}

// The current entry's whole name: QuaZip::getCurrentFileName() cuts names at 256 bytes.
bool CurrentName(const QuaZip& zip, QString* name)
{
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return false;
    *name = info.name;
    return true;
}

// Makes the entry of that whole name current (QuaZip::setCurrentFile() refuses names over 256
// bytes). Names compare as the library's default does here: case-sensitive.
bool GoToEntry(QuaZip& zip, const QString& name)
{
    QString current;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
    {
        if (!CurrentName(zip, &current))
            return false;
        if (current == name)
            return true;
    }
    return false;
}

// True when the path, once "." and ".." are resolved, lies strictly below the folder.
bool InsideFolder(const QString& base, const QString& path)
{
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    const QString cleaned = QDir::cleanPath(path);
    return cleaned.startsWith(prefix) && cleaned.size() > prefix.size();
}

// Writes a new archive under a hidden name and moves it over the destination only when the
// packing and the archive's final close succeed; otherwise any earlier file stays as it was.
bool WriteArchive(const QString& fileCompressed, const std::function<bool(QuaZip*, JlCompress::PACKING&)>& pack)
{
    const QFileInfo target(fileCompressed);
    QDir().mkpath(target.absolutePath());
    CAtomicFile archive(target.absoluteFilePath());
    if (!archive.Open())
        return false;
    JlCompress::PACKING packing;
    packing.skip_paths = QStringList{target.absoluteFilePath(), QFileInfo(archive.TemporaryPath()).absoluteFilePath()};
    {
        QuaZip zip(&archive.Device());
        zip.setAutoClose(false);
        if (!zip.open(QuaZip::mdCreate))
            return false;
        if (!pack(&zip, packing))
            return false;
        zip.close();
        if (zip.getZipError() != UNZ_OK)
            return false;
    }
    return archive.Commit();
}
}

bool JlCompress::compressFile(QuaZip* zip, QString fileName, QString fileDest, const QString* password)
{
    if (zip == nullptr || !IsWriteMode(zip))
        return false;
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return false;

    const CPassword secret(password);
    QuaZipFile out(zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(fileDest, in.fileName()), secret.Get(), 0, METHOD_DEFLATE,
                  LEVEL_DEFAULT, false, WINDOW_BITS, MEMORY_LEVEL, STRATEGY_DEFAULT))
        return false;
    if (!CopyData(in, out) || out.getZipError() != UNZ_OK)
        return false;
    out.close();
    if (out.getZipError() != UNZ_OK)
        return false;
    in.close();
    return true;
}

bool JlCompress::compressSubDir(QuaZip* parentZip, QString dir, QString parentDir, bool recursive,
                                QDir::Filters filters, const QString* password, PACKING& packing)
{
    if (parentZip == nullptr || !IsWriteMode(parentZip))
        return false;
    const QDir directory(dir);
    if (!directory.exists())
        return false;
    const QDir root(parentDir);
    // Links to folders are followed, but each folder is packed once: links that lead back up
    // the tree would otherwise be followed for ever.
    struct stat folder_status;
    if (::stat(QFile::encodeName(directory.absolutePath()).constData(), &folder_status) != 0)
        return false;
    if (!packing.packed_folders.insert({quint64(folder_status.st_dev), quint64(folder_status.st_ino)}).second)
        return true;

    // Every folder below the root gets an entry of its own, so empty folders survive.
    if (dir != parentDir)
    {
        const CPassword secret(password);
        QuaZipFile dirZipFile(parentZip);
        if (!dirZipFile.open(QIODevice::WriteOnly, QuaZipNewInfo(root.relativeFilePath(dir) + QLatin1Char('/'), dir),
                             secret.Get(), 0, METHOD_STORED, LEVEL_DEFAULT, false, WINDOW_BITS, MEMORY_LEVEL,
                             STRATEGY_DEFAULT))
            return false;
        dirZipFile.close();
        if (dirZipFile.getZipError() != UNZ_OK)
            return false;
    }

    if (recursive)
    {
        const QFileInfoList folders = directory.entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot | filters);
        for (const QFileInfo& folder : folders)
        {
            if (!folder.isDir())
                continue;
            if (!compressSubDir(parentZip, folder.absoluteFilePath(), parentDir, recursive, filters, password, packing))
                return false;
        }
    }

    const QFileInfoList files = directory.entryInfoList(QDir::Files | filters);
    for (const QFileInfo& file : files)
    {
        if (!file.isFile() || packing.skip_paths.contains(file.absoluteFilePath()))
            continue;
        if (!compressFile(parentZip, file.absoluteFilePath(), root.relativeFilePath(file.absoluteFilePath()), password))
            return false;
    }
    return true;
}

bool JlCompress::extractFile(QuaZip* zip, QString fileName, QString fileDest, const QString* password)
{
    if (zip == nullptr || zip->getMode() != QuaZip::mdUnzip)
        return false;
    // A name that is not in the archive must not fall back to whatever entry is current.
    if (!fileName.isEmpty() && !GoToEntry(*zip, fileName))
        return false;

    const CPassword secret(password);
    QuaZipFile in(zip);
    const bool opened = secret.Get() != nullptr ? in.open(QIODevice::ReadOnly, nullptr, nullptr, false, secret.Get())
                                                : in.open(QIODevice::ReadOnly);
    if (!opened || in.getZipError() != UNZ_OK)
        return false;

    const bool is_folder = fileDest.endsWith(QLatin1Char('/'));
    if (!QDir().mkpath(is_folder ? fileDest : QFileInfo(fileDest).absolutePath()))
        return false;

    QuaZipFileInfo64 info;
    if (!zip->getCurrentFileInfo(&info))
        return false;
    const QFile::Permissions permissions = info.getPermissions();

    if (is_folder && QFileInfo(fileDest).isDir())
    {
        if (permissions != 0)
            QFile::setPermissions(fileDest, permissions);
        return true;
    }

    QFile out(fileDest);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = CopyData(in, out) && in.getZipError() == UNZ_OK;
    in.close();
    // On disk before it can be moved over an earlier file.
    ok = ok && in.getZipError() == UNZ_OK && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!ok || out.error() != QFileDevice::NoError)
    {
        out.remove();
        return false;
    }
    if (permissions != 0)
        QFile::setPermissions(fileDest, permissions);
    return true;
}

QStringList JlCompress::getFileList(QuaZip* zip)
{
    const std::unique_ptr<QuaZip> owned(zip);
    if (!owned->open(QuaZip::mdUnzip))
        return {};
    QStringList names;
    QuaZipFileInfo64 info;
    for (bool more = owned->goToFirstFile(); more; more = owned->goToNextFile())
    {
        if (!owned->getCurrentFileInfo(&info))
            return {};
        names.append(info.name);
    }
    if (owned->getZipError() != UNZ_OK)
        return {};
    owned->close();
    if (owned->getZipError() != UNZ_OK)
        return {};
    return names;
}

bool JlCompress::StageCurrentEntry(QuaZip& zip, CStagedExtraction& staging, const QString& destination,
                                   const QString* password)
{
    const QString staged = staging.NextStagedPath(destination.endsWith(QLatin1Char('/')));
    QuaZipFileInfo64 info;
    return zip.getCurrentFileInfo(&info) && extractFile(&zip, QString(), staged, password) &&
           staging.Add(staged, destination, info.getPermissions());
}

QString JlCompress::extractFile(QuaZip& zip, QString fileName, QString fileDest)
{
    if (!zip.open(QuaZip::mdUnzip))
        return QString();
    if (fileDest.isEmpty())
    {
        fileDest = fileName;
        if (!InsideFolder(QDir::currentPath(), QDir::current().absoluteFilePath(fileDest)))
            return QString();
    }
    const QString destination = QFileInfo(fileDest).absoluteFilePath() +
                                (fileDest.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
    CStagedExtraction staging(destination, QFileInfo(destination).absolutePath());
    if (!staging.IsValid() || !GoToEntry(zip, fileName) || !StageCurrentEntry(zip, staging, destination, nullptr))
        return QString();
    zip.close();
    if (zip.getZipError() != UNZ_OK || !staging.Commit())
        return QString();
    return QFileInfo(fileDest).absoluteFilePath();
}

QStringList JlCompress::extractFiles(QuaZip& zip, const QStringList& files, const QString& dir)
{
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    const QDir directory(dir);
    const QString base = QDir::cleanPath(directory.absolutePath());
    CStagedExtraction staging(base, base);
    if (!staging.IsValid())
        return {};
    QStringList extracted;
    std::set<QString> staged_names;
    for (const QString& name : files)
    {
        const QString destination = directory.absoluteFilePath(name);
        // The same name asked twice is one entry, written once.
        if (staged_names.insert(name).second)
        {
            if (!InsideFolder(base, destination) || !GoToEntry(zip, name) ||
                !StageCurrentEntry(zip, staging, destination, nullptr))
                return {};
        }
        extracted.append(destination);
    }
    zip.close();
    if (zip.getZipError() != UNZ_OK || !staging.Commit())
        return {};
    return extracted;
}

QStringList JlCompress::extractDir(QuaZip& zip, const QString& dir, const QString* password)
{
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    const QDir directory(QDir::cleanPath(dir));
    const QString base = directory.absolutePath();
    if (!zip.goToFirstFile())
        return {};
    CStagedExtraction staging(base, base);
    if (!staging.IsValid())
        return {};

    QStringList extracted;
    QString name;
    do
    {
        if (!CurrentName(zip, &name))
            return {};
        const QString destination = directory.absoluteFilePath(name);
        // Entries that lead out of the folder are left out.
        if (!InsideFolder(base, destination))
            continue;
        if (!StageCurrentEntry(zip, staging, destination, password))
            return {};
        extracted.append(destination);
    } while (zip.goToNextFile());

    const bool listed_to_end = zip.getZipError() == UNZ_OK;
    zip.close();
    if (!listed_to_end || zip.getZipError() != UNZ_OK || !staging.Commit())
        return {};
    return extracted;
}

bool JlCompress::compressFile(QString fileCompressed, QString file)
{
    return WriteArchive(fileCompressed, [&](QuaZip* zip, PACKING&)
                        { return compressFile(zip, file, QFileInfo(file).fileName(), nullptr); });
}

bool JlCompress::compressFiles(QString fileCompressed, QStringList files)
{
    return WriteArchive(fileCompressed,
                        [&](QuaZip* zip, PACKING&)
                        {
                            for (const QString& file : files)
                            {
                                if (!QFileInfo::exists(file) ||
                                    !compressFile(zip, file, QFileInfo(file).fileName(), nullptr))
                                    return false;
                            }
                            return true;
                        });
}

bool JlCompress::compressDir(QString fileCompressed, QString dir, bool recursive)
{
    return compressDir(fileCompressed, dir, recursive, QDir::AllDirs, QString());
}

bool JlCompress::compressDir(QString fileCompressed, QString dir, bool recursive, QDir::Filters filters,
                             QString password)
{
    return WriteArchive(fileCompressed,
                        [&](QuaZip* zip, PACKING& packing) {
                            return compressSubDir(zip, dir, dir, recursive, filters,
                                                  password.isEmpty() ? nullptr : &password, packing);
                        });
}

QString JlCompress::extractFile(QString fileCompressed, QString fileName, QString fileDest)
{
    QuaZip zip(fileCompressed);
    return extractFile(zip, fileName, fileDest);
}

QStringList JlCompress::extractFiles(QString fileCompressed, QStringList files, QString dir)
{
    QuaZip zip(fileCompressed);
    return extractFiles(zip, files, dir);
}

QStringList JlCompress::extractDir(QString fileCompressed, QString dir, QString password)
{
    return extractDir(fileCompressed, nullptr, dir, password.isEmpty() ? nullptr : &password);
}

QStringList JlCompress::extractDir(QString fileCompressed, QTextCodec* fileNameCodec, QString dir,
                                   const QString* password)
{
    QuaZip zip(fileCompressed);
    if (fileNameCodec != nullptr)
        zip.setFileNameCodec(fileNameCodec);
    return extractDir(zip, dir, password);
}

QStringList JlCompress::getFileList(QString fileCompressed)
{
    return getFileList(new QuaZip(QFileInfo(fileCompressed).absoluteFilePath()));
}

QStringList JlCompress::extractDir(QIODevice* ioDevice, QString dir)
{
    return extractDir(ioDevice, nullptr, dir);
}

QStringList JlCompress::extractDir(QIODevice* ioDevice, QTextCodec* fileNameCodec, QString dir)
{
    QuaZip zip(ioDevice);
    if (fileNameCodec != nullptr)
        zip.setFileNameCodec(fileNameCodec);
    return extractDir(zip, dir, nullptr);
}

QStringList JlCompress::getFileList(QIODevice* ioDevice)
{
    return getFileList(new QuaZip(ioDevice));
}

QString JlCompress::extractFile(QIODevice* ioDevice, QString fileName, QString fileDest)
{
    QuaZip zip(ioDevice);
    return extractFile(zip, fileName, fileDest);
}

QStringList JlCompress::extractFiles(QIODevice* ioDevice, QStringList files, QString dir)
{
    QuaZip zip(ioDevice);
    return extractFiles(zip, files, dir);
}
}
