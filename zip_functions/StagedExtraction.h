#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <vector>

class QTemporaryDir;

namespace varkel
{
// One extraction as a whole: entries are written into a hidden temporary folder beside the
// destination, and moved into place only when every entry was written. A failed extraction
// leaves the destination as it was; a move that fails part-way puts back what it replaced.
class CStagedExtraction
{
public:
    // beside: the destination folder (or file) the entries go to; base: the folder that the
    // destinations must lie in, against which clashes are judged.
    CStagedExtraction(const QString& beside, const QString& base);
    ~CStagedExtraction();
    CStagedExtraction(const CStagedExtraction&) = delete;
    CStagedExtraction& operator=(const CStagedExtraction&) = delete;

    // False when no temporary folder could be made.
    bool IsValid() const;
    // A fresh path in the temporary folder for the next entry ("/"-terminated for a folder).
    QString NextStagedPath(bool folder);
    // Records that the entry written at staged goes to destination. False, with nothing
    // recorded, when the destination cannot be written (a name part longer than the system
    // allows) or clashes with an earlier one: the same file twice, or a file where a folder
    // is needed.
    bool Add(const QString& staged, const QString& destination, QFile::Permissions permissions);
    // Moves everything into place, creating missing folders; false (and the destination as it
    // was, apart from folders created) when that is impossible.
    bool Commit();

private:
    struct ENTRY
    {
        QString staged;
        QString destination;
        QFile::Permissions permissions;
        bool folder;
    };
    struct MOVED
    {
        QString destination;
        QString backup; // what the destination held before, or empty
    };

    bool Claim(const QString& destination, bool folder);
    bool CheckDestinations() const;
    void RollBack(const std::vector<MOVED>& moved);

    std::unique_ptr<QTemporaryDir> _Staging;
    QString _Base;
    int _Next = 0;
    std::vector<ENTRY> _Entries;
    std::set<QString> _Files;
    std::set<QString> _Folders;
};
}
