#pragma once

#include <QFile>
#include <QMap>
#include <QString>

// Resolves the var(name) tokens of the style sheets with the values of one skin: the global
// variable file (fonts, sizes, global colours) and a skin file whose values name global colours.
// One handler per skin load.
class CStyleVariableHandler
{
public:
    CStyleVariableHandler() = default;
    CStyleVariableHandler(const CStyleVariableHandler&) = delete;
    CStyleVariableHandler& operator=(const CStyleVariableHandler&) = delete;

    // Reads the common style sheet, then the application style sheet after it (its rules win),
    // and names the two variable files that RefreshStylesheet reads.
    void Initialize(const QString& style_sheet_path, const QString& common_style_sheet_path,
                    const QString& global_variables_path, const QString& skin_variables_path);
    void RefreshStylesheet();
    void ParseVariableFile(QFile* var_file);

    const QString& GetStylesheetFile() const { return _Style_Sheet; }
    const QMap<QString, QString>& GetVariablesMap() const { return _Variables; }

private:
    QString _Style_Sheet;
    QMap<QString, QString> _Variables;
    QFile _Global_Variable_File;
    QFile _Skin_Variable_File;
};
