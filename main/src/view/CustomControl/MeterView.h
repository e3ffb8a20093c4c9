#pragma once

#include <QMetaObject>
#include <QSharedPointer>
#include <QVector>
#include <QWidget>

class CMeterController;
class CMeterElementBarView;
class CScaleElementView;
class QGridLayout;

// A bar meter with its scale beside or below the bar, built from a meter controller and rebuilt
// on every change of the controller's layout, state, type or scale. Event-loop thread only.
class CMeterView : public QWidget
{
    Q_OBJECT

public:
    explicit CMeterView(QWidget* parent = nullptr);
    ~CMeterView() override;

    // Binds the view to the controller and builds it. A later call replaces the binding.
    void Initialize(QSharedPointer<CMeterController> controller);
    void InitializeGraphicObject();
    void ClearView();
    void CreateMeterBarElementView(int row, int column);
    void CreateScaleElementView(int row, int column);
    CScaleElementView* GetElementScaleView() const { return _Scale_Element; }
    CMeterElementBarView* GetElementBarView() const { return _Bar_Element; }

public slots:
    void CreateView();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Unbind();

    CMeterElementBarView* _Bar_Element = nullptr;
    CScaleElementView* _Scale_Element = nullptr;
    QGridLayout* _Grid_Layout = nullptr;
    QSharedPointer<CMeterController> _Meter_Controller;
    QVector<QMetaObject::Connection> _Connections;
};
