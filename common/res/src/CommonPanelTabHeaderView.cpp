#include "common/res/src/CommonPanelTabHeaderView.h"

#include "common/res/src/CommonForms.h"

#include "common/res/src/CommonBaseWidgets.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"

#include <exception>

const char* const CCommonPanelTabHeaderView::_Page_Id_Property_Name = "PAGE_ID";

CCommonPanelTabHeaderView::CCommonPanelTabHeaderView(QWidget* parent) : CCustomWidget(parent)
{
    _Layout.setContentsMargins(0, 0, 0, 0);
    _Layout.setSpacing(0);
    setLayout(&_Layout);
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CCommonPanelTabHeaderView>(this);
}

CCommonPanelTabHeaderView::~CCommonPanelTabHeaderView()
{
    CWidgetUtility::GetInstance()->ClearLayout(&_Layout);
    setLayout(nullptr);
}

void CCommonPanelTabHeaderView::Append(QWidget* widget)
{
    _Layout.addWidget(widget, 0, _Layout.count() == 0 ? 0 : _Layout.columnCount());
}

CCommonTabPageButton* CCommonPanelTabHeaderView::CreateButton(const int& page_id, const QString* text,
                                                              const QString* icon_file, bool checkable)
{
    try
    {
        auto* button = new CCommonTabPageButton(this);
        button->setObjectName(QStringLiteral("_Tab_Button"));
        if (text != nullptr)
            button->setText(*text);
        if (icon_file != nullptr)
        {
            const QString* icon_fileName = icon_file;
            CASSERT(!icon_fileName->isEmpty());
            button->LoadPixmap(*icon_file);
        }
        button->setCheckable(checkable);
        button->setProperty(_Page_Id_Property_Name, page_id);
        return button;
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
        return nullptr;
    }
}

void CCommonPanelTabHeaderView::AddTabButton(const int& page_id, const QString* text, const QString* icon_file)
{
    CCommonTabPageButton* new_button = CreateButton(page_id, text, icon_file, true);
    CASSERT(new_button != NULL);
    if (new_button == nullptr)
        return;
    connect(new_button, &QPushButton::clicked, this, &CCommonPanelTabHeaderView::ManagePageClickedChanged);
    Append(new_button);
}

void CCommonPanelTabHeaderView::AddTabButton(const int& page_id, QPushButton* button)
{
    CASSERT(button != NULL);
    if (button == nullptr)
        return;
    button->setProperty(_Page_Id_Property_Name, page_id);
    Append(button);
}

void CCommonPanelTabHeaderView::AddButton(const int& page_id, const QString* text, const QString* icon_file)
{
    CCommonTabPageButton* new_button = CreateButton(page_id, text, icon_file, false);
    CASSERT(new_button != NULL);
    if (new_button == nullptr)
        return;
    connect(new_button, &QPushButton::clicked, this, &CCommonPanelTabHeaderView::ManageButtonClickedChanged);
    Append(new_button);
}

void CCommonPanelTabHeaderView::AddSpacer(int width)
{
    QSpacerItem* spacer = width >= 1 ? new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum)
                                     : new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    _Layout.addItem(spacer, 0, _Layout.count() == 0 ? 0 : _Layout.columnCount());
}

int CCommonPanelTabHeaderView::PageIdOf(const QObject* button, bool* valid)
{
    const QVariant property_value = button->property(_Page_Id_Property_Name);
    CASSERT(!property_value.isNull());
    *valid = !property_value.isNull();
    return property_value.toInt();
}

QList<CCommonBaseButton*> CCommonPanelTabHeaderView::RowButtons() const
{
    QList<CCommonBaseButton*> buttons;
    for (int i = 0; i < _Layout.count(); ++i)
        if (auto* button = qobject_cast<CCommonBaseButton*>(_Layout.itemAt(i)->widget()))
            buttons << button;
    return buttons;
}

CCommonBaseButton* CCommonPanelTabHeaderView::GetSpecificTabButton(int page_id) const
{
    for (CCommonBaseButton* button : RowButtons())
    {
        bool valid = false;
        if (PageIdOf(button, &valid) == page_id && valid)
            return button;
    }
    return nullptr;
}

void CCommonPanelTabHeaderView::SetButtonChecked(bool checked, int page_id)
{
    if (!checked)
        return;
    for (CCommonBaseButton* button : RowButtons())
    {
        bool valid = false;
        const bool mine = PageIdOf(button, &valid) == page_id && valid;
        const QSignalBlocker blocker(button);
        button->setChecked(mine);
    }
}

void CCommonPanelTabHeaderView::SetButtonImage(const QString* icon_file, int page_id)
{
    CCommonBaseButton* button = GetSpecificTabButton(page_id);
    CASSERT(button != NULL);
    if (button != nullptr)
        SetButtonImage(icon_file, button);
}

bool CCommonPanelTabHeaderView::SetButtonImage(const QString* icon_file, CCommonBaseButton* button)
{
    CASSERT(button != NULL);
    const QString* icon_fileName = icon_file;
    CASSERT(icon_fileName != NULL && !icon_fileName->isEmpty());
    if (button == nullptr || icon_file == nullptr)
        return false;
    return button->LoadPixmap(*icon_file);
}

void CCommonPanelTabHeaderView::SetButtonVisible(bool visible, int page_id)
{
    if (CCommonBaseButton* button = GetSpecificTabButton(page_id))
        button->setVisible(visible);
}

bool CCommonPanelTabHeaderView::IsButtonVisible(int page_id) const
{
    const CCommonBaseButton* button = GetSpecificTabButton(page_id);
    return button != nullptr && button->isVisible();
}

void CCommonPanelTabHeaderView::ManageTabPagesEnabling(bool enable, const QList<int>& page_ids)
{
    for (CCommonBaseButton* button : RowButtons())
    {
        bool valid = false;
        if (!page_ids.contains(PageIdOf(button, &valid)))
            button->setEnabled(enable);
    }
}

void CCommonPanelTabHeaderView::SetButtonName(const QString& name, int page_id)
{
    CCommonBaseButton* button = GetSpecificTabButton(page_id);
    CASSERT(button != NULL);
    if (button != nullptr)
        button->setObjectName(name);
}

void CCommonPanelTabHeaderView::ClearTabPages()
{
    CWidgetUtility::GetInstance()->ClearLayout(&_Layout);
}

void CCommonPanelTabHeaderView::ManagePageClickedChanged(bool checked)
{
    auto* clicked = qobject_cast<CCommonBaseButton*>(sender());
    if (clicked == nullptr)
        return;
    if (!checked)
    {
        const QSignalBlocker blocker(clicked);
        clicked->setChecked(true);
        return;
    }
    for (CCommonBaseButton* button : RowButtons())
    {
        if (button == clicked)
            continue;
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
    bool valid = false;
    const int page_id = PageIdOf(clicked, &valid);
    if (valid)
        emit NotifyButtonClickChanged(page_id);
}

void CCommonPanelTabHeaderView::ManageButtonClickedChanged(bool)
{
    if (sender() == nullptr)
        return;
    bool valid = false;
    const int page_id = PageIdOf(sender(), &valid);
    if (valid)
        emit NotifyButtonClickChanged(page_id);
}
