#include "common/utils/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary file at path when no writer holds its lock any more: the process that
// wrote it ended before committing. A live writer keeps its lock until it commits or discards.
void RemoveIfAbandoned(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat opened;
    struct stat named;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::lstat(path.constData(), &named) == 0 && SameFile(opened, named))
        ::unlink(path.constData());
    ::close(fd);
}
}

CAtomicFile::CAtomicFile(const QString& target_path) : _Target_Path(target_path) {}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

QString CAtomicFile::TemporaryPattern(const QString& target_name)
{
    return QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.tmp$").arg(QRegularExpression::escape(target_name));
}

QString CAtomicFile::ResolveLinks(const QString& path)
{
    // A target that is a link keeps being one: the file it leads to is replaced instead.
    QString resolved = path;
    for (int level = 0; level < 40; ++level)
    {
        const QFileInfo info(resolved);
        if (!info.isSymLink())
            return resolved;
        resolved = info.symLinkTarget();
    }
    return path;
}

bool CAtomicFile::Open()
{
    if (_Created || _Target_Path.isEmpty())
        return false;
    _Write_Path = ResolveLinks(_Target_Path);
    const QFileInfo target(_Write_Path);
    // A leading dot keeps the file out of plain folder listings while it grows.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const QString name = QStringLiteral("%1/.%2.%3.tmp")
                                 .arg(target.absolutePath(), target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        _Temporary.setFileName(name);
        if (!_Temporary.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        {
            if (!QFileInfo::exists(name))
                return false;
            continue;
        }
        // The lock marks the file as being written; it ends with the process. Another save
        // of the same target may have taken the file for abandoned between its creation and
        // the lock: then it is gone, and a new name is taken. Where the file system has no
        // locks, nothing is ever taken for abandoned.
        const int fd = _Temporary.handle();
        const bool locked = ::flock(fd, LOCK_EX) == 0;
        struct stat opened;
        struct stat named;
        if (locked && (::fstat(fd, &opened) != 0 || ::lstat(QFile::encodeName(name).constData(), &named) != 0 ||
                       !SameFile(opened, named)))
        {
            _Temporary.close();
            continue;
        }
        _Created = true;
        if (locked)
            RemoveAbandonedTemporaries();
        return true;
    }
    return false;
}

void CAtomicFile::RemoveAbandonedTemporaries() const
{
    const QFileInfo target(_Write_Path);
    const QRegularExpression pattern(TemporaryPattern(target.fileName()));
    const QString own = QFileInfo(_Temporary.fileName()).fileName();
    const QStringList names = QDir(target.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
    {
        if (name != own && pattern.match(name).hasMatch())
            RemoveIfAbandoned(QFile::encodeName(target.absolutePath() + QLatin1Char('/') + name));
    }
}

bool CAtomicFile::Commit()
{
    if (!_Created)
        return false;
    bool ok = _Temporary.flush();
    if (ok && ::fsync(_Temporary.handle()) != 0)
        ok = false;
    if (ok && _Temporary.error() != QFileDevice::NoError)
        ok = false;
    if (!ok)
    {
        Discard();
        return false;
    }
    const QFileInfo target(_Write_Path);
    if (target.exists())
        QFile::setPermissions(_Temporary.fileName(), target.permissions());
    // Renamed while still open, so the lock holds until the file is in place.
    if (std::rename(QFile::encodeName(_Temporary.fileName()).constData(), QFile::encodeName(_Write_Path).constData()) !=
        0)
    {
        Discard();
        return false;
    }
    _Temporary.close();
    _Created = false;
    return true;
}

void CAtomicFile::Discard()
{
    if (!_Created)
        return;
    // Removed before the lock goes with the close.
    QFile::remove(_Temporary.fileName());
    _Temporary.close();
    _Created = false;
}
