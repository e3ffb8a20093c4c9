#include "main/src/view/KnobToolbarViews.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "constants/IconResources.h"
#include "main/src/controller/KnobToolbarController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/controller/ShellServices.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPropertyAnimation>

namespace
{
QIcon OnOffIcon(const QString& on_file, const QString& off_file)
{
    QIcon icon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
    {
        icon.addFile(on_file, QSize(), mode, QIcon::Off);
        icon.addFile(on_file, QSize(), mode, QIcon::On);
    }
    icon.addFile(off_file, QSize(), QIcon::Disabled, QIcon::Off);
    icon.addFile(on_file, QSize(), QIcon::Disabled, QIcon::On);
    return icon;
}
}

CKnobToolbarBaseView::CKnobToolbarBaseView(QWidget* parent, CKnobToolbarController* controller)
    : CToolbarBaseView(parent), _Controller(controller), _Grid_Layout(new QGridLayout(this))
{
    _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
    _Grid_Layout->setSpacing(0);
    _Grid_Layout->setContentsMargins(0, 0, 0, 0);
}

CPopUpToolbarButton* CKnobToolbarBaseView::AddButton(const char* name, const char* text, const QString& on_file,
                                                     const QString& off_file, int row)
{
    auto* button = new CPopUpToolbarButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    button->setIcon(OnOffIcon(on_file, off_file));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(QCoreApplication::translate(metaObject()->className(), text));
    _Grid_Layout->addWidget(button, row, 0, 1, 1);
    return button;
}

CPopUpToolbarButton* CKnobToolbarBaseView::FindButton(const char* name) const
{
    return findChild<CPopUpToolbarButton*>(QString::fromLatin1(name));
}

void CKnobToolbarBaseView::Initialize()
{
    connect(GetAnimation(), &QPropertyAnimation::finished, this, &CKnobToolbarBaseView::ManageAnimationFinished);
    SetAnimationDuration(_Controller != nullptr ? _Controller->GetAnimationDuration() : 0);
    // The groups' status controller enables these once groups exist.
    for (CPopUpToolbarButton* button : _Groupage_Status_Buttons)
        button->SetEnabled(false);
}

void CKnobToolbarBaseView::ManageAnimationFinished()
{
    if (_Controller != nullptr)
        _Controller->ManageClosureToolbar();
}

void CKnobToolbarBaseView::resizeEvent(QResizeEvent*)
{
    if (_Controller != nullptr)
        _Controller->SetGeometry(geometry());
}

void CKnobToolbarBaseView::moveEvent(QMoveEvent*)
{
    if (_Controller != nullptr)
        _Controller->SetGeometry(geometry());
}

CKnobToolbarItemView::CKnobToolbarItemView(QWidget* parent, CKnobToolbarController* controller)
    : CKnobToolbarBaseView(parent, controller)
{
    setObjectName(QStringLiteral("CKnobToolbarItemView"));
    resize(92, 685);
    AddButton("_Add_Items", "ADD ITEMS", ICON_ADD_ITEM_ON, ICON_ADD_ITEM_OFF, 0);
    AddButton("_Matching", "MATCHING", QStringLiteral(":/icons/matching_item_on.png"),
              QStringLiteral(":/icons/matching_item_off.png"), 1);
    AddButton("_Remove", "REMOVE", QStringLiteral(":/icons/remove_item_on.png"),
              QStringLiteral(":/icons/remove_item_off.png"), 2);
    AddButton("_Remove_All", "REMOVE\nALL", QStringLiteral(":/icons/remove_all_item_on.png"),
              QStringLiteral(":/icons/remove_all_item_off.png"), 3);
    _Groupage_Status_Buttons = {
        AddButton("_Add_Group", "ADD GROUP", QStringLiteral(":/icons/create_group_on.png"),
                  QStringLiteral(":/icons/create_group_off.png"), 4),
        AddButton("_Arc_Sub", "ARC SUB", QStringLiteral(":/icons/arc_delay_on.png"),
                  QStringLiteral(":/icons/arc_delay_off.png"), 5),
        AddButton("_Auto_Grouping", "AUTO\nGROUPING", QStringLiteral(":/icons/auto_grouping_on.png"),
                  QStringLiteral(":/icons/auto_grouping_off.png"), 6),
        AddButton("_Join_To_Group", "IN GROUP", QStringLiteral(":/icons/enter_in_group_on.png"),
                  QStringLiteral(":/icons/enter_in_group_off.png"), 7),
        AddButton("_Leave_To_Group", "OUT GROUP", QStringLiteral(":/icons/exit_from_group_on.png"),
                  QStringLiteral(":/icons/exit_from_group_off.png"), 8)};
}

void CKnobToolbarItemView::Initialize()
{
    CKnobToolbarBaseView::Initialize();
    if (CMainViewController* main = CMainControllerInterfaces::GetControllerInterface())
    {
        connect(FindButton("_Add_Items"), &QAbstractButton::clicked, main, &CMainViewController::ManageActionAddItem,
                Qt::QueuedConnection);
        connect(FindButton("_Matching"), &QAbstractButton::clicked, main,
                &CMainViewController::ManageActionMatchingItem, Qt::DirectConnection);
        connect(FindButton("_Remove"), &QAbstractButton::clicked, main, &CMainViewController::ManageActionRemoveItems,
                Qt::QueuedConnection);
        connect(FindButton("_Remove_All"), &QAbstractButton::clicked, main,
                &CMainViewController::ManageActionRemoveAllItems, Qt::QueuedConnection);
        connect(main->GetMainSceneController(), &CMainSceneController::NotifySceneSynopticItemsSelectionChanged, this,
                &CKnobToolbarItemView::ManageNotifySceneItemsSelectionChanged, Qt::QueuedConnection);
    }
    // The registry emits its additions, deletions and event-time changes as this refresh.
    connect(CControlOperationStatus::GetInstance(), &CControlOperationStatus::RefreshEventTimeDataChanged, this,
            &CKnobToolbarItemView::ManageRefreshEventTimeDataChanged, Qt::QueuedConnection);
    UpdateRemoveItemStatus();
    UpdateRemoveAllItemStatus();
}

void CKnobToolbarItemView::ManageRefreshEventTimeDataChanged(int)
{
    UpdateRemoveAllItemStatus();
    UpdateRemoveItemStatus();
}

void CKnobToolbarItemView::UpdateRemoveItemStatus()
{
    CPopUpToolbarButton* button = FindButton("_Remove");
    CASSERT_OR(button != NULL)
    {
        return;
    }
    QList<int> selected;
    CMainViewController* main = CMainControllerInterfaces::GetControllerInterface();
    if (main != nullptr)
        main->GetMainSceneController()->GetSelectedSynopticItems(selected);
    const CProjectRegistryInterface* registry = ShellServices::GetProjectRegistry();
    button->SetEnabled(!selected.isEmpty() && registry != nullptr && !registry->IsDevicesConnect(selected) &&
                       !registry->IsDeviceControlCommandInProgress(selected));
}

void CKnobToolbarItemView::UpdateRemoveAllItemStatus()
{
    CPopUpToolbarButton* button = FindButton("_Remove_All");
    CASSERT_OR(button != NULL)
    {
        return;
    }
    const CProjectRegistryInterface* registry = ShellServices::GetProjectRegistry();
    const QList<int> items = registry != nullptr ? registry->GetSynopticItemUIDs() : QList<int>();
    button->SetEnabled(!items.isEmpty() && !registry->IsDevicesConnect(items) &&
                       !registry->IsDeviceControlCommandInProgress(items));
}

CKnobToolbarGroupView::CKnobToolbarGroupView(QWidget* parent, CKnobToolbarController* controller)
    : CKnobToolbarBaseView(parent, controller)
{
    setObjectName(QStringLiteral("CKnobToolbarGroupView"));
    resize(90, 466);
    _Groupage_Status_Buttons = {
        AddButton("_Add_Group", "ADD GROUP", QStringLiteral(":/icons/create_group_on.png"),
                  QStringLiteral(":/icons/create_group_off.png"), 1),
        AddButton("_Arc_Sub", "ARC SUB", QStringLiteral(":/icons/arc_delay_on.png"),
                  QStringLiteral(":/icons/arc_delay_off.png"), 2),
        AddButton("_Auto_Grouping", "AUTO\nGROUPING", QStringLiteral(":/icons/auto_grouping_on.png"),
                  QStringLiteral(":/icons/auto_grouping_off.png"), 3),
        AddButton("_Remove_Group", "REMOVE\nGROUP", QStringLiteral(":/icons/remove_group_on.png"),
                  QStringLiteral(":/icons/remove_group_off.png"), 4),
        AddButton("_Join_To_Group", "IN GROUP", QStringLiteral(":/icons/enter_in_group_on.png"),
                  QStringLiteral(":/icons/enter_in_group_off.png"), 5),
        AddButton("_Leave_To_Group", "OUT GROUP", QStringLiteral(":/icons/exit_from_group_on.png"),
                  QStringLiteral(":/icons/exit_from_group_off.png"), 6)};
}

void CKnobToolbarGroupView::Initialize()
{
    CKnobToolbarBaseView::Initialize();
}
