#pragma once

#include <QGridLayout>
#include <QPoint>
#include <QWidget>

// The strip of command buttons at the bottom of the main window: eye toolbar, zoom to fit,
// inspector, store all, show mode, discovery and (when the catalogue has the Dante control) Dante
// discovery.
class CToolsToolbarView : public QWidget
{
    Q_OBJECT

public:
    // The Dante network-control product whose presence in the catalogue adds the Dante discovery.
    static constexpr unsigned int DANTE_CONTROL_BRAND = 128;
    static constexpr unsigned int DANTE_CONTROL_PRODUCT = 0x800004;

    explicit CToolsToolbarView(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void Initialize();
    void CreateToolbar();
    void AddSpacer(int unused, int column, int width);
    QGridLayout* GetGridLayout() { return &_Grid_Layout; }

public slots:
    void ManageMouseButtonPressedOnApplicationChanged(QPoint point, Qt::MouseButtons button);
    void ManageNotifyOfficialProductsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QGridLayout _Grid_Layout;
};
