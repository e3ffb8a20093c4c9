#pragma once

#include <QSharedPointer>
#include <QSlider>

class CWidgetShowModeManager;

// The handle of a slider: locked in show mode, deaf to the wheel, and moved only by dragging its
// handle (a press on the groove neither jumps nor pages).
class CSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CSlider(QWidget* parent = nullptr);

    // The handle's length along the groove in the current style.
    int GetSliderLenght() const;
    CWidgetShowModeManager* GetShowModeManager() const { return _ShowMode_Manager.data(); }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSharedPointer<CWidgetShowModeManager> _ShowMode_Manager;
};
