#pragma once

#include "common/res/src/CommonBaseWidgets.h"

#include <QSharedPointer>

class CWidgetShowModeManager;

// The painted check box, locked in show mode. A release anywhere on it toggles it exactly once.
class CCheckBox : public CCommonCheckBox
{
    Q_OBJECT

public:
    explicit CCheckBox(QWidget* parent = nullptr);

    void ExcludeFromShowModeManagement();
    void SetEnableStatusResponsabilityToParent(bool status);
    CWidgetShowModeManager* GetShowModeManager() const { return _ShowMode_Manager.data(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSharedPointer<CWidgetShowModeManager> _ShowMode_Manager;
};
