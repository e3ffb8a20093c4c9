#pragma once

#include "common/res/src/CommonBaseWidgets.h"

#include <QSharedPointer>
#include <QStringList>

#include <functional>

namespace Ui
{
class CPanelAssertView;
class CPanelDebugLevelView;
}

// What the user sees after a failed precondition: module, line and expression, the support
// address, an export of the debug information; closing it in any way ends the application.
class CPanelAssertView : public CChildWidgetBaseView
{
    Q_OBJECT

public:
    // The support contact shown in the panel: a setting, empty (not configured) by default.
    static constexpr const char* SUPPORT_ADDRESS_SETTING = "Support/contact_address";
    static constexpr const char* DEBUG_EXPORT_FILTER = "Debug Export (*.exp)";

    // Asks the user for a file: (save, proposed name) -> the chosen path or "" when cancelled.
    using FileChooser = std::function<QString(bool save, const QString& proposed)>;

    CPanelAssertView(const QString& file, int line, const QString& message);
    ~CPanelAssertView() override;

    static QString ModuleName(const QString& file);
    static QString MessageText(const QString& file, int line, const QString& message);
    static QString SupportAddress();
    // The link markup of an address, with the address escaped for HTML.
    static QString MailLink(const QString& address, const QColor& color);

    // Packs the application-data folder, without "data" and the given folders, into a file the
    // user chooses. Returns true when a package was written; a failure is reported to the user.
    static bool ExportDebugInformation(const QStringList& excluded);
    static bool ExportDebugInformationTo(const QString& file, const QStringList& excluded);
    // Unpacks a chosen package into a folder beside it and tells the user the outcome.
    static bool ImportDebugInformation();
    static bool ImportDebugInformationFrom(const QString& file);
    // The folder a package unpacks into: /tmp/Dbg_Info.v2.exp gives /tmp/Dbg_Info.
    static QString ImportFolderOf(const QString& file);
    // A null chooser selects the file dialogs.
    static void SetFileChooser(FileChooser chooser);

    Ui::CPanelAssertView* GetUi() const { return _Ui.data(); }

public slots:
    void ManageButtonClick();
    void CancelPanelOperation() override;
    void ConfirmPanelOperation() override;

private:
    QSharedPointer<Ui::CPanelAssertView> _Ui;
};

// The "Debug level" prompt: one numeric field, read with GetCode after the frame returns.
class CPanelDebugLevelView : public CChildWidgetBaseView
{
    Q_OBJECT

public:
    explicit CPanelDebugLevelView(QWidget* parent = nullptr);
    ~CPanelDebugLevelView() override;

    int GetCode() const;
    Ui::CPanelDebugLevelView* GetUi() const { return _Ui.data(); }

private:
    QSharedPointer<Ui::CPanelDebugLevelView> _Ui;
};
