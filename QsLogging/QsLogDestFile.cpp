#include "QsLogging/QsLogDestFile.h"

#include <QFileInfo>
#include <QTextCodec>

#include <cstdio>

namespace QsLogging
{
namespace
{
void PrintError(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}
}

const int SizeRotationStrategy::MaxBackupCount = 10;

void SizeRotationStrategy::setInitialInfo(const QFile& file)
{
    _File_Name = file.fileName();
    _Current_Size_In_Bytes = file.size();
}

void SizeRotationStrategy::setInitialInfo(const QString& file_path, int file_size)
{
    _File_Name = file_path;
    _Current_Size_In_Bytes = file_size;
}

void SizeRotationStrategy::includeMessageInCalculation(const QString& message)
{
    _Current_Size_In_Bytes += message.toUtf8().size();
}

bool SizeRotationStrategy::shouldRotate()
{
    return _Current_Size_In_Bytes > _Max_Size_In_Bytes;
}

void SizeRotationStrategy::setBackupCount(int backups)
{
    _Backups_Count = qMin(backups, MaxBackupCount);
}

void SizeRotationStrategy::rotate()
{
    if (_Backups_Count <= 0)
    {
        if (!removeFileAtPath(_File_Name))
            PrintError(QStringLiteral("QsLog: backup delete failed ") + _File_Name);
        return;
    }

    const auto name = [this](int index) { return QStringLiteral("%1.%2").arg(_File_Name).arg(index); };

    // Old files beyond the first gap in the numbering are never touched.
    int last_existing_backup = 0;
    for (int i = 1; i <= _Backups_Count; ++i)
    {
        if (!fileExistsAtPath(name(i)))
            break;
        last_existing_backup = qMin(i, _Backups_Count - 1);
    }

    for (int i = last_existing_backup; i > 0; --i)
    {
        removeFileAtPath(name(i + 1));
        if (!renameFileFromTo(name(i), name(i + 1)))
            PrintError(QStringLiteral("QsLog: could not rename backup ") + name(i) + QStringLiteral(" to ") +
                       name(i + 1));
    }

    if (fileExistsAtPath(name(1)))
        removeFileAtPath(name(1));
    if (!renameFileFromTo(_File_Name, name(1)))
        PrintError(QStringLiteral("QsLog: could not rename log ") + _File_Name + QStringLiteral(" to ") + name(1));
}

bool SizeRotationStrategy::removeFileAtPath(const QString& path)
{
    return QFile::remove(path);
}

bool SizeRotationStrategy::fileExistsAtPath(const QString& path)
{
    return QFile::exists(path);
}

bool SizeRotationStrategy::renameFileFromTo(const QString& old_path, const QString& new_path)
{
    return QFile::rename(old_path, new_path);
}

FileDestination::FileDestination(const QString& file_path, RotationStrategyPtr rotate_strategy)
    : _Rotation_Strategy(rotate_strategy)
{
    _File.setFileName(file_path);
    if (!_File.open(QFile::WriteOnly | QFile::Text | _Rotation_Strategy->recommendedOpenModeFlag()))
        PrintError(QStringLiteral("QsLog: could not open log file ") + file_path);
    Open();
}

void FileDestination::Open()
{
    _Output_Stream.setDevice(&_File);
    _Output_Stream.setCodec(QTextCodec::codecForName("UTF-8"));
    _Output_Stream.setGenerateByteOrderMark(false);
    _Rotation_Strategy->setInitialInfo(_File);
}

void FileDestination::write(const QString& message, Level)
{
    _Rotation_Strategy->includeMessageInCalculation(message);
    if (_Rotation_Strategy->shouldRotate())
    {
        _Output_Stream.setDevice(nullptr);
        _File.close();
        _Rotation_Strategy->rotate();
        if (!_File.open(QFile::WriteOnly | QFile::Text | _Rotation_Strategy->recommendedOpenModeFlag()))
            PrintError(QStringLiteral("QsLog: could not reopen log file ") + _File.fileName());
        Open();
    }

    _Output_Stream << message << '\n';
    _Output_Stream.flush();
}

bool FileDestination::isValid()
{
    return _File.isOpen();
}
}
