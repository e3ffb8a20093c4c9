#pragma once

#include "common/res/src/CommonMainKnob.h"
#include "main/src/controller/KnobToolbarController.h"
#include "synoptic_items/model/DiagRecordModel.h"

#include <QPixmap>

// The main knob: its ring holds the devices and the groups button; the one turned to the top sets
// the environment mode and opens its knob toolbar. The central button shows the worst active
// diagnostic; pressing it asks for the log messages panel. Event-loop thread only.
class CMainKnobController : public CCommonMainKnobController
{
    Q_OBJECT

public:
    explicit CMainKnobController(CKnobToolbarController* knob_toolbar);

    void Initialize() override;
    void OpenToolbar() override;
    void CloseToolbar(bool animated) override;
    void ManageButtonPressed(QPoint point, Qt::MouseButtons buttons) override;
    void ManageRotationFinished() override;
    void LoadSpecificEnvironment();
    // The central button's picture: the type icon with the context icon over its top-left corner.
    static QPixmap BuildDiagnosticImage(CDiagRecordModel::DIAG_TYPE type, CDiagRecordModel::DIAG_CONTEXT context);
    // The context icon's file, empty for none.
    static QString ContextIconFile(CDiagRecordModel::DIAG_CONTEXT context);

signals:
    void KnobAction(CKnobToolbarController::KNOB_TOOLBAR_TYPE action);

public slots:
    void ManageDiagnosticsStatusChanged(CDiagRecordModel::DIAG_TYPE type, CDiagRecordModel::DIAG_CONTEXT context);
    void ManageShowModeStatusChange(bool show_mode_status);

private:
    CKnobToolbarController* _Knob_Toolbar;
};
