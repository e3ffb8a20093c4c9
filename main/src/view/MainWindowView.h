#pragma once

#include "common/res/src/PanelAssertView.h"
#include "main/src/model/GlobalSettingsModel.h"

#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>

class QGridLayout;
class QLayout;
namespace Ui
{
class MainWindow;
}

// The application's only top-level window: a grid that the main view controller fills with the
// main toolbar, the scene, the tools toolbar and the knob. It asks before closing, shows the
// assertion panel and switches between full screen and maximised.
class CMainWindowView : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainWindowView(QWidget* parent = nullptr);
    ~CMainWindowView() override;

    void Initialize();
    void AddWidgetToLayout(QWidget* widget, int row, int column, int row_span, int column_span);
    void AddLayoutToLayout(QLayout* layout, int row, int column, int row_span, int column_span);
    void ManageApplicationFullScreen(bool status);
    QGridLayout* GetGridLayout() const { return _Grid_Layout; }
    bool IsClosing() const { return _Closing; }

    // The assertion panel on screen, if any, and how many later reports it has counted.
    CPanelAssertView* GetOpenAssertPanel() const { return _Open_Assert_Panel; }
    int GetFurtherAssertCount() const { return _Further_Assert_Count; }

public slots:
    void ManageNotifyOfficialProductsChanged();
    void ManageNotifyEnvironmentModeChanged(CGlobalSettingsModel::ENVIRONMENT_MODE mode);
    void ManageDanteConfigurationNotInitialized();
    void ManageNotifyAssert(QString file, int line, QString message);
    void ManageNotifyCloseApplicationAbnormally();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateFurtherAssertText();

    QSharedPointer<Ui::MainWindow> _Main_Window;
    QGridLayout* _Grid_Layout = nullptr;
    bool _Closing = false;
    QPointer<CPanelAssertView> _Open_Assert_Panel;
    QString _Open_Assert_Text;
    int _Further_Assert_Count = 0;
};
