#pragma once

#include <QFileInfoList>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

namespace Ui
{
class CPanelAboutView;
}

// The about page of the control panel: version and build date, the support address as a link, the
// debug-information export and the licence texts of the modules the application carries, one tab
// per module (our own licence among them).
class CPanelAboutView : public QWidget
{
    Q_OBJECT

public:
    explicit CPanelAboutView(QWidget* parent = nullptr);
    ~CPanelAboutView() override;

    void Initialize();
    const QFileInfoList& GetThirdPartLicenseList() const { return _Third_Parts_License_List; }
    Ui::CPanelAboutView* GetUi() const { return _Ui.data(); }
    // The folder of the compiled-in licence texts and their name filter.
    static QString LicenseFolder();
    static QString LicenseFilter();

public slots:
    void ManageTabHeaderClick(int const& page_id = 0);
    void ManageActionExportDebugInformation();

private:
    void ManageThirdPartLicenseListFill();
    void ManageTabHeaderObjectCreation();
    void ManageSingleTabHeaderCreation(QFileInfo const& file, int const& index);
    void ManageSingleThirdPartsLicenseLoading(QFileInfo const& file);
    void InitializeEmailLabel();
    void ManageSignalsToSlotsConnections();

    const QString _Third_Parts_License_Folder;
    const QString _Third_Parts_License_Filter;
    QSharedPointer<Ui::CPanelAboutView> _Ui;
    QFileInfoList _Third_Parts_License_List;
};
