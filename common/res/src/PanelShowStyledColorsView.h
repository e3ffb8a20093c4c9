#pragma once

#include "common/res/src/CommonBaseWidgets.h"

#include <QColor>
#include <QMap>
#include <QSharedPointer>

namespace Ui
{
class CPanelShowStyledColorsView;
}

// A developer panel listing every skin variable with its dark and light colour, and the
// global palette.
class CPanelShowStyledColorsView : public CChildWidgetBaseView
{
    Q_OBJECT

public:
    explicit CPanelShowStyledColorsView(QWidget* parent = nullptr);
    ~CPanelShowStyledColorsView() override;

    // The colour a cell shows for a value: rgba(r, g, b, a) read directly, anything else looked
    // up in the palette. text is the #AARRGGBB name for looked-up colours, "" for rgba values.
    static QColor CellColor(const QString& value, const QMap<QString, QString>& palette, QString* text);

    Ui::CPanelShowStyledColorsView* GetUi() const { return _Ui.data(); }

private:
    void Fill();

    QSharedPointer<Ui::CPanelShowStyledColorsView> _Ui;
};
