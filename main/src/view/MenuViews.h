#pragma once

#include "common/res/src/WidgetBases.h"

#include <QSharedPointer>

namespace Ui
{
class CMenuMagicView;
class CMenuToolsView;
}

// The magic menu: the developer and support commands of the main toolbar. Its entries act only
// at the developer's debug-tools level; at any other level none is shown.
class CMenuMagicView : public CMenuBaseView
{
    Q_OBJECT

public:
    explicit CMenuMagicView(QWidget* parent);
    ~CMenuMagicView() override;

    void Initialize();
    Ui::CMenuMagicView* GetUi() const { return _Ui.data(); }

private:
    QSharedPointer<Ui::CMenuMagicView> _Ui;
};

// The tools menu: the OSC dictionary and the device telemetry download. An entry whose panel is
// not in this build is disabled.
class CMenuToolsView : public CToolbarBaseView
{
    Q_OBJECT

public:
    explicit CMenuToolsView(QWidget* parent);
    ~CMenuToolsView() override;

    void Initialize();
    Ui::CMenuToolsView* GetUi() const { return _Ui.data(); }

protected:
    QLayout* GetToolbarLayout() override;

private:
    QSharedPointer<Ui::CMenuToolsView> _Ui;
};
