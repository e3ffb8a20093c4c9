#include "common/utils/StyleVariableHandler.h"

#include "common/utils/DbgAssert.h"

namespace
{
const QString GLOBAL_COLOR_TOKEN = QStringLiteral("var(global_color_");
const QString VARIABLE_PREFIX = QStringLiteral("var");

// Whole text of a file, decoded as UTF-8 up to its first NUL byte.
bool ReadText(const QString& path, QString* text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    *text = QString::fromUtf8(bytes.constData());
    return true;
}
}

void CStyleVariableHandler::Initialize(const QString& style_sheet_path, const QString& common_style_sheet_path,
                                       const QString& global_variables_path, const QString& skin_variables_path)
{
    QString text;
    _Style_Sheet.clear();
    if (ReadText(common_style_sheet_path, &text))
        _Style_Sheet = text;
    else
        CASSERT_FALSE();

    if (ReadText(style_sheet_path, &text))
        _Style_Sheet.append(text);
    else
        CASSERT_FALSE();

    _Global_Variable_File.setFileName(global_variables_path);
    _Skin_Variable_File.setFileName(skin_variables_path);
}

void CStyleVariableHandler::ParseVariableFile(QFile* var_file)
{
    CASSERT(var_file != NULL);
    if (var_file == nullptr)
        return;

    const bool is_open = var_file->open(QIODevice::ReadOnly);
    CASSERT(is_open == true);
    if (!is_open)
        return;

    while (!var_file->atEnd())
    {
        QString line = QString::fromUtf8(var_file->readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.startsWith(VARIABLE_PREFIX))
            continue;

        const QStringList pieces = line.split(QLatin1Char('='));
        const QString key = pieces.value(0);
        const QString value = pieces.value(1);
        CASSERT(!key.isEmpty());
        CASSERT(!value.isEmpty());
        // A line without "=" defines nothing; an empty value still replaces its token.
        if (pieces.size() < 2)
            continue;
        _Variables.insert(key, value);
    }
    var_file->close();
}

void CStyleVariableHandler::RefreshStylesheet()
{
    ParseVariableFile(&_Global_Variable_File);
    ParseVariableFile(&_Skin_Variable_File);
    CASSERT(!_Variables.isEmpty());

    // Skin values name global colours; those hold literals, so one level of look-up suffices.
    QMap<QString, QString> variables_temp;
    for (auto it = _Variables.constBegin(); it != _Variables.constEnd(); ++it)
    {
        if (it.value().contains(GLOBAL_COLOR_TOKEN))
            variables_temp.insert(it.key(), _Variables.value(it.value()));
        else
            variables_temp.insert(it.key(), it.value());
    }
    CASSERT(!variables_temp.isEmpty());
    _Variables = variables_temp;

    // Every key ends with ")", so var(global_color_1) never matches inside var(global_color_10).
    for (auto it = _Variables.constBegin(); it != _Variables.constEnd(); ++it)
        _Style_Sheet.replace(it.key(), it.value());
}
