#include "tests/main/src/resources/IconReferences.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vktest
{
QStringList CompiledIconNames()
{
    return QDir(QStringLiteral(":/icons")).entryList(QDir::Files, QDir::Name);
}

QVector<CIconTable::ROW> IconTableRows()
{
    QVector<CIconTable::ROW> all;
    for (const char* table : {"/common/res/icons/icons.txt", "/main/src/resources/icons/icons.txt"})
    {
        QVector<CIconTable::ROW> rows;
        QString error;
        EXPECT_TRUE(CIconTable::Read(QStringLiteral(VK_SOURCE_DIR) + QLatin1String(table), &rows, &error))
            << error.toStdString();
        all += rows;
    }
    return all;
}

QMap<QString, QStringList> IconPathsInSources(const QStringList& name_filters)
{
    static const QRegularExpression path(QStringLiteral(":/?icons/[A-Za-z0-9_@.-]+\\.(?:png|gif)"));
    const QDir root(QStringLiteral(VK_SOURCE_DIR));
    QMap<QString, QStringList> found;
    QStringList folders{root.path()};
    while (!folders.isEmpty())
    {
        const QDir folder(folders.takeFirst());
        for (const QString& sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        {
            const QString relative = root.relativeFilePath(folder.filePath(sub));
            if (!sub.startsWith(QLatin1Char('.')) && relative != QLatin1String("tests") &&
                !relative.startsWith(QLatin1String("build")))
                folders << folder.filePath(sub);
        }
        for (const QString& name : folder.entryList(name_filters, QDir::Files))
        {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = path.globalMatch(text);
            while (matches.hasNext())
            {
                QStringList& users = found[matches.next().captured(0)];
                const QString user = root.relativeFilePath(file.fileName());
                if (!users.contains(user))
                    users << user;
            }
        }
    }
    return found;
}
}
