#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

// Colours and sizes of the current skin for code that paints by hand, so that painted and
// styled widgets agree, and the table of colours offered for filters, groups and stacks.
// Event-loop thread only.
class CApplicationAppearanceHelper
{
public:
    static CApplicationAppearanceHelper* GetInstance();

    // Takes the resolved variables of a skin load and appends that skin's 16 table colours.
    void SetStyleSheetData(const QMap<QString, QString>& data);
    void CreateTableColor();

    QColor GetStyleSheetColor(const QString& key) const;
    double GetStyleSheetValue(const QString& key) const;
    QString GetStyleSheetData(const QString& key) const;
    int GetRoundSelectionRect() const;

    QColor GetColor(int index, int alpha = 255) const;
    const QList<QColor>& GetColorsList() const { return _Default_Table_Colors; }
    QColor GetNextColor(QColor color) const;
    void SetColor(int index, const QColor& color);

protected:
    CApplicationAppearanceHelper() = default;

private:
    CApplicationAppearanceHelper(const CApplicationAppearanceHelper&) = delete;
    CApplicationAppearanceHelper& operator=(const CApplicationAppearanceHelper&) = delete;

    // The value text of a key without its ASCII letters ("12px" gives "12").
    QString DigitsOf(const QString& key) const;

    QList<QColor> _Default_Table_Colors;
    QMap<QString, QString> _Style_Sheet_Values;
};
