#pragma once

#include <QGraphicsView>
#include <QPoint>

class CMainSceneController;
class QGestureEvent;
class QTouchEvent;

// The view in which the user sees and handles the project scene. It adds the application's own
// navigation: right-button, wheel and two-finger panning, ctrl+wheel and pinch zooming (the steps
// belong to the scene controller), a multi-selection mode where plain clicks act as ctrl-clicks,
// clearing the selection by a click on empty space, and fitting every item into the view.
class CMainSceneGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    // Both wheel components are scaled by this after the conversion to degrees.
    static constexpr double WHEEL_PAN_FACTOR = 1.5;
    // How far each finger must move before a two-finger touch counts as a pan or a pinch.
    static constexpr double TOUCH_RECOGNITION_DISTANCE = 20.0;

    explicit CMainSceneGraphicsView(QWidget* parent = nullptr);

    bool AttachController(CMainSceneController* controller);
    void InitSceneStyles();
    void FitItemsInView();
    void ManagePanning(double dx, double dy);
    void ManageZoom(bool zoom_in);
    void ResetStatus();
    bool IsOperationInProgress() const;
    // Offers a pinch at a viewport point to the child item view shown there; true when it used it.
    bool OfferPinchToChildItemView(const QPoint& point, double scale_factor);
    // 1 right, 2 left, 3 down, 4 up, 0 none.
    static int GetDirection(const QPointF& from, const QPointF& to);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void ManageTouchEvent(QTouchEvent* event);
    bool ManageGestureEvent(QGestureEvent* event);
    bool IsMultiSelection() const;

    CMainSceneController* _Controller = nullptr;
    bool _Panning = false;
    int _Panning_X = 0;
    int _Panning_Y = 0;
    bool _Pinch = false;
    bool _Two_Finger_Pan = false;
    bool _Double_Click = false;
    QPoint _Pinch_Point;
    bool _Pinch_Point_Valid = false;
    bool _Touch = false;
};
