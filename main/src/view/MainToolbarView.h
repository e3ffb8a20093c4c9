#pragma once

#include "iot/IotDefinitionTypes.h"
#include "items/model/ProjectChangeTypes.h"
#include "synoptic_items/model/DiagRecordModel.h"

#include <QString>
#include <QWidget>

class CBaseToolButton;
class CCustomWidget;
class CGlobalMuteToolbarButton;
class CStaticLabel;
class QGridLayout;
class QMovie;

// The strip across the top of the main window: the control panel, tools and magic buttons, the
// show-mode notice, the project's name, the cloud status, the download indicator and global mute,
// with a thin warning bar below whose colour tells whether a control unit is on line and whether
// warnings or errors are pending. Styled by the skin through object names and properties.
class CMainToolbarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* WARNING_BAR_STATUS_PROPERTY = "_Warning_Bar_Status";
    enum WARNING_BAR_STATUS : int
    {
        NO_CONTROL_UNIT_ON_LINE = 2,
        CONTROL_UNIT_ON_LINE = 3,
        WARNINGS_PENDING = 4,
        ERRORS_PENDING = 5
    };
    static constexpr int HORIZONTAL_SPACING = 25;

    explicit CMainToolbarView(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CMainToolbarView() override;

    void Initialize();
    void CreateToolbar();

    CCustomWidget* GetWarningBar() const { return _Warning_Bar; }
    CStaticLabel* GetCurrentProjectNameLabel() const { return _Current_Project_Name; }
    CBaseToolButton* GetMainButton() const { return _Main_Button; }
    CBaseToolButton* GetToolsButton() const { return _Tools_Button; }
    CBaseToolButton* GetCloudButton() const { return _Cloud_Button; }
    CBaseToolButton* GetActiveDownloadButton() const { return _Active_Download_Button; }
    QMovie* GetDownloadMovie() const { return _Movie; }
    CBaseToolButton* GetMagicButton() const { return _Magic_Button; }
    CStaticLabel* GetShowModeLabel() const { return _ShowMode_Label; }
    CGlobalMuteToolbarButton* GetGlobalMuteButton() const { return _Global_Mute_Button; }
    // The icon file the cloud button shows.
    QString GetCloudIconFile() const { return _Cloud_Icon_File; }

public slots:
    void ManageDiagnosticsStatusChanged(CDiagRecordModel::DIAG_TYPE database_type,
                                        CDiagRecordModel::DIAG_CONTEXT database_context,
                                        CDiagRecordModel::DIAG_TYPE items_type);
    void ManageKivonControlStatusChanged();
    void ManageCurrentProjectChanged(PROJECT_CHANGED change, QString file_name);
    void ManageShowModeStatusChange();
    void ManageActivityStatusChanged(IOT_ACTIVITY_STATUS status);
    void ManageActiveDownloadSwitch(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetCloudIcon(const QString& file);
    static bool IsAnyControlUnitOnLine();

    QGridLayout* _Grid_Layout = nullptr;
    CCustomWidget* _Warning_Bar = nullptr;
    CStaticLabel* _Current_Project_Name = nullptr;
    CBaseToolButton* _Main_Button = nullptr;
    CBaseToolButton* _Tools_Button = nullptr;
    CBaseToolButton* _Cloud_Button = nullptr;
    CBaseToolButton* _Active_Download_Button = nullptr;
    QMovie* _Movie = nullptr;
    CBaseToolButton* _Magic_Button = nullptr;
    CStaticLabel* _ShowMode_Label = nullptr;
    CGlobalMuteToolbarButton* _Global_Mute_Button = nullptr;
    QString _Cloud_Icon_File;
};
