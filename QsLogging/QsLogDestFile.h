#pragma once

#include "QsLogging/QsLogDest.h"

#include <QFile>
#include <QSharedPointer>
#include <QTextStream>
#include <QtGlobal>

namespace QsLogging
{
class RotationStrategy
{
public:
    virtual ~RotationStrategy() = default;

    virtual void setInitialInfo(const QFile& file) = 0;
    virtual void includeMessageInCalculation(const QString& message) = 0;
    virtual bool shouldRotate() = 0;
    virtual void rotate() = 0;
    virtual QIODevice::OpenMode recommendedOpenModeFlag() = 0;
};

// Never rotates; the file is emptied at every open.
class NullRotationStrategy : public RotationStrategy
{
public:
    void setInitialInfo(const QFile&) override {}
    void includeMessageInCalculation(const QString&) override {}
    bool shouldRotate() override { return false; }
    void rotate() override {}
    QIODevice::OpenMode recommendedOpenModeFlag() override { return QIODevice::Truncate; }
};

// Rotates before the line that makes the counted size exceed the maximum.
class SizeRotationStrategy : public RotationStrategy
{
public:
    static const int MaxBackupCount;

    void setInitialInfo(const QFile& file) override;
    void setInitialInfo(const QString& file_path, int file_size);
    void includeMessageInCalculation(const QString& message) override;
    bool shouldRotate() override;
    void rotate() override;
    QIODevice::OpenMode recommendedOpenModeFlag() override { return QIODevice::Append; }

    void setMaximumSizeInBytes(qint64 size) { _Max_Size_In_Bytes = size; }
    void setBackupCount(int backups);

protected:
    // The only places where the strategy touches the file system.
    virtual bool removeFileAtPath(const QString& path);
    virtual bool fileExistsAtPath(const QString& path);
    virtual bool renameFileFromTo(const QString& old_path, const QString& new_path);

private:
    QString _File_Name;
    qint64 _Current_Size_In_Bytes = 0;
    qint64 _Max_Size_In_Bytes = 0;
    int _Backups_Count = 0;
};

typedef QSharedPointer<RotationStrategy> RotationStrategyPtr;

class FileDestination : public Destination
{
public:
    FileDestination(const QString& file_path, RotationStrategyPtr rotate_strategy);
    void write(const QString& message, Level level) override;
    bool isValid() override;

private:
    void Open();

    QFile _File;
    QTextStream _Output_Stream;
    RotationStrategyPtr _Rotation_Strategy;
};
}
