#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <set>
#include <utility>

class QIODevice;
class QTextCodec;
class QuaZip;

namespace varkel
{
class CStagedExtraction;

// Packing files and folder trees into ZIP archives and unpacking them, optionally with an entry
// password (the ZIP format's traditional encryption). Every function opens its own archive
// object and keeps no state; any thread, but never two calls on the same archive or destination.
// Archives replace an existing file only when complete. Extraction is staged in a temporary
// folder beside the destination and moved into place only when every entry was written, so a
// failed call leaves the destination as it was. Entries that would land outside the destination
// folder are never written; entry names are used whole, and an archive whose names cannot be
// written or lead two entries to one path is refused. Links to folders are packed once.
class JlCompress
{
public:
    JlCompress() = delete;

    static bool compressFile(QString fileCompressed, QString file);
    static bool compressFiles(QString fileCompressed, QStringList files);
    // Filters AllDirs, no password.
    static bool compressDir(QString fileCompressed, QString dir, bool recursive);
    // An empty password means plain entries.
    static bool compressDir(QString fileCompressed, QString dir, bool recursive, QDir::Filters filters,
                            QString password);

    // An empty destination writes the entry under its own name below the current folder.
    static QString extractFile(QString fileCompressed, QString fileName, QString fileDest = QString());
    static QStringList extractFiles(QString fileCompressed, QStringList files, QString dir);
    static QStringList extractDir(QString fileCompressed, QString dir, QString password);
    static QStringList extractDir(QString fileCompressed, QTextCodec* fileNameCodec, QString dir,
                                  const QString* password);
    static QStringList getFileList(QString fileCompressed);

    // The caller owns the device.
    static QStringList extractDir(QIODevice* ioDevice, QString dir);
    static QStringList extractDir(QIODevice* ioDevice, QTextCodec* fileNameCodec, QString dir);
    static QStringList getFileList(QIODevice* ioDevice);
    static QString extractFile(QIODevice* ioDevice, QString fileName, QString fileDest);
    static QStringList extractFiles(QIODevice* ioDevice, QStringList files, QString dir);

    // What one packing call keeps: absolute paths never packed (the archive being written) and
    // the folders packed so far (device and inode).
    struct PACKING
    {
        QStringList skip_paths;
        std::set<std::pair<quint64, quint64>> packed_folders;
    };

private:
    static bool compressFile(QuaZip* zip, QString fileName, QString fileDest, const QString* password);
    static bool compressSubDir(QuaZip* parentZip, QString dir, QString parentDir, bool recursive, QDir::Filters filters,
                               const QString* password, PACKING& packing);
    // An empty fileName extracts the current entry.
    static bool extractFile(QuaZip* zip, QString fileName, QString fileDest, const QString* password);
    static QStringList getFileList(QuaZip* zip);
    static QString extractFile(QuaZip& zip, QString fileName, QString fileDest);
    static QStringList extractFiles(QuaZip& zip, const QStringList& files, const QString& dir);
    static QStringList extractDir(QuaZip& zip, const QString& dir, const QString* password);
    // Writes the current entry into the staging folder and records its destination.
    static bool StageCurrentEntry(QuaZip& zip, CStagedExtraction& staging, const QString& destination,
                                  const QString* password);
};
}
