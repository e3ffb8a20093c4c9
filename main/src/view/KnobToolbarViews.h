#pragma once

#include "common/res/src/WidgetBases.h"

#include <QGridLayout>
#include <QList>
#include <QSharedPointer>

class CKnobToolbarController;
class CPopUpToolbarButton;

// The columns of large buttons that slide out of the main knob. The base reports its geometry
// to the knob toolbar controller and asks it to delete the view when a closing slide has ended.
class CKnobToolbarBaseView : public CToolbarBaseView
{
    Q_OBJECT

public:
    CKnobToolbarBaseView(QWidget* parent, CKnobToolbarController* controller);
    virtual void Initialize();
    CPopUpToolbarButton* FindButton(const char* name) const;

public slots:
    void ManageAnimationFinished();

protected:
    QLayout* GetToolbarLayout() override { return _Grid_Layout; }
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // One button per row of column 0, its icon from an on and an off file.
    CPopUpToolbarButton* AddButton(const char* name, const char* text, const QString& on_file, const QString& off_file,
                                   int row);
    // Buttons whose enabling belongs to the groups (they stay disabled until groups exist).
    QList<CPopUpToolbarButton*> _Groupage_Status_Buttons;

private:
    CKnobToolbarController* _Controller;
    QGridLayout* _Grid_Layout;
};

// The item toolbar: add, match and remove devices, and the group actions.
class CKnobToolbarItemView : public CKnobToolbarBaseView
{
    Q_OBJECT

public:
    CKnobToolbarItemView(QWidget* parent, CKnobToolbarController* controller);
    void Initialize() override;
    void UpdateRemoveItemStatus();
    void UpdateRemoveAllItemStatus();

public slots:
    void ManageNotifySceneItemsSelectionChanged() { UpdateRemoveItemStatus(); }
    void ManageSynopticItemsProjectChanged() { UpdateRemoveAllItemStatus(); }
    void ManageRefreshEventTimeDataChanged(int uid);
};

// The group toolbar: the group actions.
class CKnobToolbarGroupView : public CKnobToolbarBaseView
{
    Q_OBJECT

public:
    CKnobToolbarGroupView(QWidget* parent, CKnobToolbarController* controller);
    void Initialize() override;
};
