#include "common/res/src/PanelBaseView.h"

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

#include <exception>

void CTransparentPanelView::paintEvent(QPaintEvent*)
{
    CCustomWidget::PaintStyleSheetLook(this);
}

CPanelBaseView::CPanelBaseView(QWidget* parent, bool reject_blocked)
    : QDialog(parent, Qt::FramelessWindowHint), _Reject_Blocked(reject_blocked)
{
    setAttribute(Qt::WA_TranslucentBackground);
    try
    {
        _Layout.setSpacing(0);
        _Layout.setContentsMargins(0, 0, 0, 0);
        setLayout(&_Layout);
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CPanelBaseView::~CPanelBaseView()
{
    if (_Overlay)
    {
        _Overlay->close();
        delete _Overlay;
        _Overlay = nullptr;
    }
    // The layout is a member: take it off the dialog before the dialog deletes its layout.
    if (layout() == &_Layout)
    {
        while (_Layout.count() > 0)
            delete _Layout.takeAt(0);
        setLayout(nullptr);
    }
}

void CPanelBaseView::SetChildWidget(CChildWidgetBaseView* widget)
{
    CASSERT(widget != NULL);
    if (widget == nullptr)
        return;
    _Widget = widget;
    widget->installEventFilter(this);
    widget->setAttribute(Qt::WA_StyledBackground);
    _Layout.addWidget(widget, 0, 0, 1, 1);
    connect(widget, &CChildWidgetBaseView::RequestToConfirm, this, &CPanelBaseView::ManageRequestToConfirm);
    connect(widget, &CChildWidgetBaseView::RequestToCancel, this, &CPanelBaseView::ManageRequestToCancel);
}

int CPanelBaseView::ShowPanel(PANEL_POP_UP_MODE mode, QPoint position, bool overlay)
{
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "parent != NULL");
    try
    {
        _Pop_Up_Mode = mode;
        if (overlay && parent != nullptr && mode >= MODELESS && mode <= MODAL_NO_ENTER_CONFIRM)
        {
            _Overlay = new CTransparentPanelView(parent);
            _Overlay->setGeometry(0, 0, parent->width(), parent->height());
            if (mode == MODELESS_SELF_CLOSING)
                _Overlay->installEventFilter(this);
            _Overlay->show();
        }
        if (position.x() != -1 && position.y() != -1)
            move(position);
        switch (mode)
        {
        case MODELESS:
        case MODELESS_SELF_CLOSING: show(); return 1;
        case MODAL:
        case MODAL_NO_ENTER_CONFIRM: return exec();
        default: CASSERT_FALSE(); return 0;
        }
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
        return 0;
    }
}

void CPanelBaseView::ManageRequestToConfirm()
{
    accept();
    if (_Pop_Up_Mode == MODELESS_SELF_CLOSING)
        deleteLater();
}

void CPanelBaseView::ManageRequestToCancel()
{
    reject();
    if (_Pop_Up_Mode == MODELESS_SELF_CLOSING)
        deleteLater();
}

void CPanelBaseView::reject()
{
    CASSERT(_Widget != NULL);
    if (_Widget == nullptr || _Reject_Blocked)
        return;
    if (_Widget->CheckClousure())
        QDialog::reject();
}

bool CPanelBaseView::eventFilter(QObject* watched, QEvent* event)
{
    if (_Widget == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Widget != NULL");
        return QDialog::eventFilter(watched, event);
    }
    if (watched == _Widget && event->type() == QEvent::Resize)
    {
        setMinimumSize(_Widget->width(), _Widget->height());
        return QDialog::eventFilter(watched, event);
    }
    if (_Pop_Up_Mode == MODELESS_SELF_CLOSING && watched == _Overlay.data() &&
        event->type() == QEvent::MouseButtonPress)
    {
        _Widget->CancelPanelOperation();
        return true;
    }
    if (event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
        {
            if (_Pop_Up_Mode != MODAL_NO_ENTER_CONFIRM)
                _Widget->ConfirmPanelOperation();
            return true;
        }
        if (key == Qt::Key_Escape)
        {
            _Widget->CancelPanelOperation();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
