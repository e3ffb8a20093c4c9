#include "main/src/view/CustomControl/PanelControls.h"

#include "main/src/view/CustomControl/ControlForms.h"

#include "common/res/src/ItemViewActivation.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/view/CustomControl/OnePurposeControls.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyleOptionButton>

#include <exception>

CRadioButton::CRadioButton(QWidget* parent) : QRadioButton(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusPolicy(Qt::StrongFocus);
    try
    {
        _ShowMode_Manager.reset(new CWidgetShowModeManager(this));
        CASSERT(_ShowMode_Manager != NULL);
        _ShowMode_Manager->Initialize();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

QString CRadioButton::IndicatorImage(bool enabled, bool checked)
{
    if (enabled)
        return checked ? QStringLiteral(":/icons/radio_on_checked.png")
                       : QStringLiteral(":/icons/radio_on_unchecked.png");
    return checked ? QStringLiteral(":/icons/radio_off_checked.png")
                   : QStringLiteral(":/icons/radio_off_unchecked.png");
}

QRect CRadioButton::IndicatorTarget(const QRect& indicator)
{
    const int cx = (indicator.left() + indicator.right()) / 2;
    const int cy = (indicator.top() + indicator.bottom()) / 2;
    return QRect(cx - 6, cy - 6, 13, 13);
}

bool CRadioButton::event(QEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->type() == QEvent::FocusIn)
        IActivatableItemView::ActivateHostOf(this);
    return QRadioButton::event(event);
}

void CRadioButton::paintEvent(QPaintEvent* event)
{
    QRadioButton::paintEvent(event);
    CASSERT(style() != NULL);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const QPixmap image(IndicatorImage(isEnabled(), isChecked()));
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(IndicatorTarget(indicator), image);
}

void CRadioButton::changeEvent(QEvent* event)
{
    CASSERT(event != NULL);
    CASSERT(_ShowMode_Manager != NULL);
    QRadioButton::changeEvent(event);
    if (_ShowMode_Manager && event != nullptr)
        _ShowMode_Manager->ManageWidgetChangeEvent(event);
}

void COverlayWidget::paintEvent(QPaintEvent* event)
{
    CCommonOverlayWidget::paintEvent(event);
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor(180, 180, 180, 180));
    const QPixmap icon(_Icon);
    const int y0 = (h - 64) / 2;
    if (!icon.isNull())
        painter.drawPixmap((w - 64) / 2, y0 - 30, icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const QRect box(QPoint(0, y0 + 44), QPoint(w - 1, y0 + 93));
    QFont font = painter.font();
    font.setWeight(75);
    font.setPointSize(12);
    painter.setFont(font);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    painter.setPen(QColor(0, 0, 0, 150));
    painter.drawText(box.translated(1, 1), flags, _Text);
    painter.setPen(Qt::white);
    painter.drawText(box, flags, _Text);
}

CTabPageButton* CPanelTabHeaderView::AddCustomButton(const int& page_id, const QString* text, const QString* icon_file,
                                                     bool exclude_from_show_mode)
{
    CTabPageButton* button = nullptr;
    try
    {
        button = new CTabPageButton(this);
        button->setObjectName(QStringLiteral("_Tab_Button"));
        if (text != nullptr)
            button->setText(*text);
        if (icon_file != nullptr)
            SetButtonImage(icon_file, button);
        button->setCheckable(false);
        button->setProperty(_Page_Id_Property_Name, page_id);
        if (exclude_from_show_mode)
            button->ExcludeFromShowModeManagement();
        connect(button, &QPushButton::clicked, this, &CCommonPanelTabHeaderView::ManageButtonClickedChanged);
        AddTabButton(page_id, button);
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
    return button;
}

CMuteAllPanel::CMuteAllPanel(QWidget* parent) : CCustomWidget(parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CMuteAllPanel>(this);
    CASSERT(_Ui != NULL);
    if (_Ui.isNull())
        return;
    connect(_Ui->_UnMute_All_Button, &QPushButton::pressed, this, &CMuteAllPanel::UnMuteAllButtonPressed);
    _Ui->_UnMute_All_Button->LoadPixmap(QStringLiteral(":/icons/icon-mute-all-xl.png"));
}

CMuteAllPanel::~CMuteAllPanel() = default;

CBaseButton* CMuteAllPanel::GetButton() const
{
    return _Ui.isNull() ? nullptr : _Ui->_UnMute_All_Button;
}
