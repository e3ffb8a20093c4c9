#include "zip_functions/StagedExtraction.h"

#include "QsLogging/QsLog.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <cstdio>
#include <sys/stat.h>

namespace varkel
{
namespace
{
QString Cleaned(const QString& path)
{
    return QDir::cleanPath(path);
}

dev_t DeviceOf(const QString& path, bool* known)
{
    struct stat status;
    *known = ::stat(QFile::encodeName(path).constData(), &status) == 0;
    return *known ? status.st_dev : 0;
}

bool IsWritableName(const QString& path)
{
    // A zero character would cut the name short where the system reads it.
    if (path.contains(QChar(0)) || QFile::encodeName(path).size() >= PATH_MAX)
        return false;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        if (QFile::encodeName(part).size() > NAME_MAX)
            return false;
    }
    return true;
}

enum KIND
{
    KIND_NONE,
    KIND_FOLDER,
    KIND_OTHER,
};

// What the path itself is, links not followed.
KIND KindOf(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return KIND_NONE;
    return S_ISDIR(status.st_mode) ? KIND_FOLDER : KIND_OTHER;
}

bool Rename(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
}

CStagedExtraction::CStagedExtraction(const QString& beside, const QString& base) : _Base(Cleaned(base))
{
    const QFileInfo destination(Cleaned(QFileInfo(beside).absoluteFilePath()));
    const QString parent = destination.absolutePath();
    QDir().mkpath(parent);
    _Staging.reset(new QTemporaryDir(QStringLiteral("%1/.%2.XXXXXX").arg(parent, destination.fileName())));
    // Moves into place are renames: where the destination is another file system (a mount
    // point), the temporary folder goes inside it instead.
    bool destination_known = false;
    bool staging_known = false;
    const dev_t destination_device = DeviceOf(destination.absoluteFilePath(), &destination_known);
    if (_Staging->isValid() && destination_known && destination.isDir() &&
        DeviceOf(_Staging->path(), &staging_known) != destination_device)
        _Staging.reset(new QTemporaryDir(destination.absoluteFilePath() + QStringLiteral("/.extracting.XXXXXX")));
}

CStagedExtraction::~CStagedExtraction() = default;

bool CStagedExtraction::IsValid() const
{
    return _Staging != nullptr && _Staging->isValid();
}

QString CStagedExtraction::NextStagedPath(bool folder)
{
    // Flat numbered names: the staged paths never depend on the entries' names.
    const QString path = _Staging->filePath(QString::number(_Next++));
    return folder ? path + QLatin1Char('/') : path;
}

bool CStagedExtraction::Claim(const QString& destination, bool folder)
{
    const QString path = Cleaned(destination);
    if (!IsWritableName(path))
        return false;
    if (_Files.count(path) != 0 || (!folder && _Folders.count(path) != 0))
        return false;
    // Every folder on the way down from the base must stay a folder.
    QString above = QFileInfo(path).path();
    std::vector<QString> ancestors;
    while (above.size() > _Base.size() && above.startsWith(_Base))
    {
        if (_Files.count(above) != 0)
            return false;
        ancestors.push_back(above);
        above = QFileInfo(above).path();
    }
    _Folders.insert(ancestors.begin(), ancestors.end());
    if (folder)
        _Folders.insert(path);
    else
        _Files.insert(path);
    return true;
}

bool CStagedExtraction::Add(const QString& staged, const QString& destination, QFile::Permissions permissions)
{
    const bool folder = destination.endsWith(QLatin1Char('/'));
    if (!Claim(destination, folder))
        return false;
    _Entries.push_back({staged, destination, permissions, folder});
    return true;
}

bool CStagedExtraction::CheckDestinations() const
{
    // A file cannot replace a folder, and a folder cannot be made where a file is.
    for (const QString& file : _Files)
    {
        if (KindOf(file) == KIND_FOLDER)
            return false;
    }
    for (const QString& folder : _Folders)
    {
        if (KindOf(folder) == KIND_OTHER && !QFileInfo(folder).isDir())
            return false;
    }
    return true;
}

bool CStagedExtraction::Commit()
{
    if (!IsValid() || !CheckDestinations())
        return false;
    const QString backups = _Staging->filePath(QStringLiteral("replaced"));
    if (!QDir().mkpath(backups))
        return false;
    std::vector<MOVED> moved;
    int backup_count = 0;
    for (const ENTRY& entry : _Entries)
    {
        if (entry.folder)
            continue;
        const QString destination = Cleaned(entry.destination);
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        {
            RollBack(moved);
            return false;
        }
        MOVED step{destination, QString()};
        if (KindOf(destination) != KIND_NONE)
        {
            step.backup = backups + QLatin1Char('/') + QString::number(backup_count++);
            if (!Rename(destination, step.backup))
            {
                RollBack(moved);
                return false;
            }
        }
        if (!Rename(entry.staged, destination))
        {
            if (!step.backup.isEmpty())
                moved.push_back(step);
            RollBack(moved);
            return false;
        }
        moved.push_back(step);
    }
    // Folders last, so that a folder entry without write permission takes it only now.
    for (const ENTRY& entry : _Entries)
    {
        if (!entry.folder)
            continue;
        if (!QDir().mkpath(entry.destination))
        {
            RollBack(moved);
            return false;
        }
        if (entry.permissions != 0)
            QFile::setPermissions(entry.destination, entry.permissions);
    }
    return true;
}

void CStagedExtraction::RollBack(const std::vector<MOVED>& moved)
{
    bool restored = true;
    for (auto step = moved.rbegin(); step != moved.rend(); ++step)
    {
        if (step->backup.isEmpty())
            QFile::remove(step->destination);
        else if (!Rename(step->backup, step->destination))
            restored = false;
    }
    if (!restored)
    {
        // The earlier files stay in the temporary folder rather than being lost with it.
        _Staging->setAutoRemove(false);
        QLOG_ERROR() << "extraction undone only in part; replaced files are kept in" << _Staging->path();
    }
}
}
