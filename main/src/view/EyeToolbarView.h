#pragma once

#include "common/res/src/WidgetBases.h"

#include <QButtonGroup>
#include <QSharedPointer>

class CPopUpToolbarButton;
namespace Ui
{
class CEyeToolbarView;
}

// The eye toolbar: ten exclusive buttons, one per detail strip that the device views can show.
class CEyeToolbarView : public CToolbarBaseView
{
    Q_OBJECT

public:
    explicit CEyeToolbarView(QWidget* parent);
    ~CEyeToolbarView() override;

    void Initialize();
    static const char* GetVisualizationPropertyName() { return "VISUALIZATION_ID"; }
    Ui::CEyeToolbarView* GetUi() const { return _Ui.data(); }
    QButtonGroup* GetButtonGroup() { return &_Button_Group; }

protected:
    QLayout* GetToolbarLayout() override;

private:
    void ConfigureButton(CPopUpToolbarButton* button, int visualization);

    QSharedPointer<Ui::CEyeToolbarView> _Ui;
    QButtonGroup _Button_Group;
};
