#pragma once

#include "common/res/src/CommonBaseWidgets.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

// The dimming layer laid over the window behind a panel.
class CTransparentPanelView : public QWidget
{
    Q_OBJECT

public:
    explicit CTransparentPanelView(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The title strip at the top of a panel's content.
class CPopUpTitle : public QLabel
{
    Q_OBJECT

public:
    explicit CPopUpTitle(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
};

// The frame of every pop-up panel: hosts one content, optionally dims the window behind it, and
// turns Enter, Escape and clicks on the dimming layer into the content's confirm and cancel.
class CPanelBaseView : public QDialog
{
    Q_OBJECT

public:
    enum PANEL_POP_UP_MODE : int32_t
    {
        MODELESS = 0,
        MODELESS_SELF_CLOSING = 1,
        MODAL = 2,
        MODAL_NO_ENTER_CONFIRM = 3,
        NO_MODE = 4
    };

    CPanelBaseView(QWidget* parent, bool reject_blocked);
    ~CPanelBaseView() override;

    void SetChildWidget(CChildWidgetBaseView* widget);
    int ShowPanel(PANEL_POP_UP_MODE mode, QPoint position, bool overlay);

    CChildWidgetBaseView* GetChildWidget() const { return _Widget; }
    CTransparentPanelView* GetOverlay() const { return _Overlay; }
    PANEL_POP_UP_MODE GetPopUpMode() const { return _Pop_Up_Mode; }

public slots:
    void ManageRequestToConfirm();
    void ManageRequestToCancel();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout _Layout;
    CChildWidgetBaseView* _Widget = nullptr;
    QPointer<CTransparentPanelView> _Overlay;
    bool _Reject_Blocked = false;
    PANEL_POP_UP_MODE _Pop_Up_Mode = NO_MODE;
};
