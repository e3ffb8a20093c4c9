#pragma once

#include <QFile>
#include <QString>

// A file written under a hidden temporary name beside its target and moved over the target in
// one step by Commit(). Until then the target keeps its old content; a file that is never
// committed is removed, so a failed write leaves nothing behind.
class CAtomicFile
{
public:
    explicit CAtomicFile(const QString& target_path);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file (read-write), in the target's folder, which must exist.
    bool Open();
    QFile& Device() { return _Temporary; }
    QString TemporaryPath() const { return _Temporary.fileName(); }
    QString TargetPath() const { return _Target_Path; }

    // Flushes to disk and renames over the target; the target's permissions are kept.
    bool Commit();
    // Drops what was written; the target is untouched.
    void Discard();

private:
    QString _Target_Path;
    QFile _Temporary;
    bool _Created = false;
};
