#pragma once

#include "main/src/model/GlobalSettingsModel.h"
#include "main/src/view/PanelListView.h"

#include <QComboBox>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <functional>

class CImage;
class QAbstractItemModel;
class CPanelListController;
class CWidgetShowModeManager;

// A combo box that never uses the platform's pop-up: its drop-down is a list panel built at each
// opening in the main frame view, below or above the box (also when the box sits in a scene
// item), that grows in and closes on any outside click, key press or scene zoom. The wheel never
// changes the value; value changes can be debounced. Event-loop thread only.
class CComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int _NOT_VALID_COMBO_INDEX = -1;
    static constexpr int DROP_DOWN_ANIMATION_MS = 150;

    struct ITEM_COMBO_CONFIGURATION
    {
        QString Item_Text;
        QVariant Item_Data;
    };

    explicit CComboBox(QWidget* parent = nullptr);
    ~CComboBox() override;

    void ComboBoxInitialization(const QStringList& alias, int index);
    void ComboBoxInitialization(const QList<ITEM_COMBO_CONFIGURATION>& configuration, int value);
    void ComboBoxStringDataInitialization(const QList<ITEM_COMBO_CONFIGURATION>& configuration, int index);
    void SetComboBoxValue(int index, bool block);
    // A value that no item carries (device data) selects no item and leaves a log line.
    void SetComboBoxValueFromData(int value, bool block);
    int GetComboBoxValue() const { return currentIndex(); }
    // Index -1 reads the current item; without one, the invalid value (0, empty) and a log line.
    int GetComboBoxValueData(int index = -1) const;
    QString GetComboBoxValueStringData(int index = -1) const;
    QString GetComboBoxValueText() const { return currentText(); }
    void SetTimeOutSendNotifyDelayed(int ms) { _TimeOut_Send_Notify_Delayed = ms; }
    void SetCustomParentWidget(QWidget* parent) { _Custom_Parent_Widget = parent; }
    void SetCustomListFontDimension(double custom_font);
    void SetNoCase() { _No_Case = true; }
    void SetDropDownPreferredOrientation(bool below);
    QRect GetDropDownGeometry(CPanelListView* drop_down, bool below);
    bool DropDownCheckCorrectDisplay(const QRect& rect) const;
    void HidePopup(bool immediately);
    // The drop-down list panel in place of the platform's pop-up.
    void showPopup() override;
    void hidePopup() override;
    int GetPopUpYOffsetPx() const { return _PopUp_Y_Offset_Px; }

    CPanelListView* GetListView() const { return _List_View; }
    bool GetDropDownOrientation() const { return _Drop_Down_Orientation; }
    CImage* GetDropDownImage() const { return _Drop_Down_Image; }
    QString GetDropDownIconName() const { return _Drop_Down_Icon_Name; }
    CWidgetShowModeManager* GetShowModeManager() const { return _ShowMode_Manager.data(); }
    // The arrow for a direction in a skin (0 light, 1 dark).
    static QString ArrowIconName(int skin, bool below);

signals:
    void ComboFinishedAndValidated(int index);
    void ComboInitializeChanged();
    void ComboValueChanged();

public slots:
    void ManageCurrentIndexChanged(int idx);
    void ManageCurrentIndexChangedDelayed();
    void ManageCurrentDropDownSelectionChanged();
    void ManageMouseButtonPressedOnApplicationChanged(QPoint point, Qt::MouseButtons button);
    void ManageKeyPressedOnApplicationChanged(int key);
    void ManageAnimationFinished();
    void ManageSceneZoomChanged(double zoom_factor, CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality);
    void ChangeIcon();

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoadArrowIcon(bool below);
    void FillDropDown();
    void DisconnectDropDownSelection();
    // Signals blocked while the items are replaced; ComboInitializeChanged at the end.
    void RunInitialization(const std::function<void()>& fill);
    void ReplaceModel(QAbstractItemModel* model);
    void ReplaceItems(const QList<ITEM_COMBO_CONFIGURATION>& configuration);
    void CloseDropDown(bool immediately);

    int _PopUp_Y_Offset_Px = 2;
    QTimer _Notify_Delayed_Timer;
    int _TimeOut_Send_Notify_Delayed = 0;
    CImage* _Drop_Down_Image = nullptr;
    QPointer<CPanelListView> _List_View;
    QSharedPointer<CPanelListController> _List_Controller;
    bool _Drop_Down_Preferred_Orientation = true;
    bool _Drop_Down_Orientation = true;
    QPointer<QWidget> _Custom_Parent_Widget;
    QSharedPointer<CWidgetShowModeManager> _ShowMode_Manager;
    QFont _List_Font;
    double _Custom_List_Font_Dimension = 0.0;
    bool _No_Case = false;
    QString _Drop_Down_Icon_Name;
    QList<QMetaObject::Connection> _Drop_Down_Connections;
};
