#pragma once

#include <QDataStream>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <set>
#include <utility>

// Packs the files of a folder tree into one flat archive and restores it. The archive is a
// sequence of records in Qt's data-stream encoding: the file's path below the packed folder
// ("/sub/name"), then its content as qCompress makes it (4-byte size, zlib stream).
// One call at a time per object.
class CFolderCompressor : public QObject
{
    Q_OBJECT
public:
    explicit CFolderCompressor(QObject* parent = nullptr);

    // Packs the folder into a new archive; first-level sub-folders whose name contains an
    // excluded entry are left out. The archive replaces the destination only on success.
    bool compressFolder(QString source_folder, QString destination_file, QStringList excluded_folders);
    // Writes the records of one folder (sub-folders first, then its files) to the bound stream;
    // a folder already packed (reached again through a link) is skipped.
    bool compress(QString source_folder, QString prefix, const QStringList& excluded_folders);
    // Restores an archive into the folder. Records that would leave the folder, damaged records,
    // content that does not inflate to its declared size and failed writes end the call with
    // false; content is inflated in bounded steps straight into its file.
    bool decompressFolder(QString source_file, QString destination_folder);

private:
    QFile _File;
    QDataStream _Data_Stream;
    // Device and inode of every folder packed by the running compressFolder.
    std::set<std::pair<quint64, quint64>> _Packed_Folders;
};
