#include "common/utils/AtomicFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <unistd.h>

CAtomicFile::CAtomicFile(const QString& target_path) : _Target_Path(target_path) {}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Open()
{
    if (_Created || _Target_Path.isEmpty())
        return false;
    const QFileInfo target(_Target_Path);
    // A leading dot keeps the file out of plain folder listings while it grows.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const QString name = QStringLiteral("%1/.%2.%3.tmp")
                                 .arg(target.absolutePath(), target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        _Temporary.setFileName(name);
        if (_Temporary.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        {
            _Created = true;
            return true;
        }
        if (!QFileInfo::exists(name))
            return false;
    }
    return false;
}

bool CAtomicFile::Commit()
{
    if (!_Created)
        return false;
    bool ok = _Temporary.flush();
    if (ok && ::fsync(_Temporary.handle()) != 0)
        ok = false;
    _Temporary.close();
    if (ok && _Temporary.error() != QFileDevice::NoError)
        ok = false;
    if (!ok)
    {
        Discard();
        return false;
    }
    const QFileInfo target(_Target_Path);
    if (target.exists())
        QFile::setPermissions(_Temporary.fileName(), target.permissions());
    if (std::rename(QFile::encodeName(_Temporary.fileName()).constData(),
                    QFile::encodeName(_Target_Path).constData()) != 0)
    {
        Discard();
        return false;
    }
    _Created = false;
    return true;
}

void CAtomicFile::Discard()
{
    if (!_Created)
        return;
    _Temporary.close();
    QFile::remove(_Temporary.fileName());
    _Created = false;
}
