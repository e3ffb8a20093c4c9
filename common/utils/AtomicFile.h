#pragma once

#include <QFile>
#include <QString>

// A file written under a hidden temporary name beside its target and moved over the target in
// one step by Commit(). Until then the target keeps its old content; a file that is never
// committed is removed, so a failed write leaves nothing behind. The temporary file is locked
// while it is written: one left behind by a process that ended mid-write holds no lock, and
// the next save of the same target removes it. A target that is a symbolic link stays one: the
// file it leads to is replaced.
class CAtomicFile
{
public:
    explicit CAtomicFile(const QString& target_path);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file (read-write), in the target's folder, which must exist, and
    // removes abandoned temporary files of the same target.
    bool Open();
    QFile& Device() { return _Temporary; }
    QString TemporaryPath() const { return _Temporary.fileName(); }
    QString TargetPath() const { return _Target_Path; }

    // Flushes to disk and renames over the target; the target's permissions are kept.
    bool Commit();
    // Drops what was written; the target is untouched.
    void Discard();

    // Names of the temporary files of a target file name, as a regular expression.
    static QString TemporaryPattern(const QString& target_name);

private:
    static QString ResolveLinks(const QString& path);
    void RemoveAbandonedTemporaries() const;

    QString _Target_Path;
    // The file actually replaced: the target, or the file its links lead to.
    QString _Write_Path;
    QFile _Temporary;
    bool _Created = false;
};
