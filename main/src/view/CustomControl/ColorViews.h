#pragma once

#include "common/res/src/CommonBaseWidgets.h"
#include "common/res/src/WidgetBases.h"

#include <QColor>
#include <QColorDialog>
#include <QGridLayout>
#include <QList>
#include <QPointer>
#include <QToolButton>

// The colour chosen in the colour picker.
class CPanelColorPickerModel
{
public:
    void SetSelectedColor(const QColor& color) { _Selected_Color = color; }
    QColor GetSelectedColor() const { return _Selected_Color; }

private:
    QColor _Selected_Color = Qt::black;
};

// The colour picker: the application palette, the selected colour and palette customisation.
class CPanelColorPickerController : public QObject
{
    Q_OBJECT

public:
    explicit CPanelColorPickerController(QObject* parent = nullptr) : QObject(parent) {}

    QList<QColor> GetColorsList() const;
    QColor GetSelectedColor() const { return _Model.GetSelectedColor(); }
    void SetSelectedColor(const QColor& color);
    void SetCustomColor(int index, const QColor& color);

signals:
    void SelectionChanged();
    void CustomizeColorChanged();

private:
    CPanelColorPickerModel _Model;
};

// One colour square, selectable by a click.
class CColorBoxView : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* SELECTION_PROPERTY = "selections_status";

    explicit CColorBoxView(QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    QColor GetColor() const { return _Color; }
    void SetSelectedStatus(bool status);
    void ClearSelection();
    bool GetSelectedStatus() const { return _Selected_Status; }
    bool IsSelectable() const { return _Selectable; }
    void SetSelectable(bool status) { _Selectable = status; }
    void UpdatePropertiesSelection();

signals:
    void SelectionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _Color;
    bool _Selected_Status = false;
    bool _Selectable = true;
};

// The palette squares (eight per row, at most 15) and the "..." customise button.
class CColorsWindowBoxView : public CChildWidgetBaseView
{
    Q_OBJECT

public:
    static const char* const _Color_Index_Property;
    static const char* const _Color_Customize_Property;
    static constexpr int MAX_COLORS = 15;

    explicit CColorsWindowBoxView(QWidget* parent = nullptr);
    void Initialize(CPanelColorPickerController* controller);
    QColor GetCurrentColor() const;
    bool IsCustomColorDlgOpened() const { return _Custom_Color_Dialog_Opened; }
    QList<CColorBoxView*> GetBoxes() const { return findChildren<CColorBoxView*>(); }
    QToolButton* GetCustomizeButton() const { return _Customize_Button; }
    QGridLayout* GetGridLayout() { return &_Grid_Layout; }

public slots:
    void ManageSelectionChanged();
    void ManageCustomizeColor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QGridLayout _Grid_Layout;
    CColorBoxView* _Current_Selection = nullptr;
    CPanelColorPickerController* _Controller = nullptr;
    QToolButton* _Customize_Button;
    bool _Custom_Color_Dialog_Opened = false;
};

class CCustomColorDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit CCustomColorDialog(QWidget* parent = nullptr) : QColorDialog(parent) {}
};

// A plain area painted in one colour.
class CColorWidget : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CColorWidget(QWidget* parent = nullptr) : CCustomWidget(parent) {}
    virtual void SetBackground(QColor color);
    QColor GetBackground() const { return _Background; }

private:
    QColor _Background = Qt::transparent;
};

// The colour picker panel: a preview of the selected colour over the palette window.
class CPanelColorPickerView : public QWidget
{
    Q_OBJECT

public:
    explicit CPanelColorPickerView(QWidget* parent = nullptr);
    void Initialize(CPanelColorPickerController* controller);
    void UpdateColorBoxColor();
    void CloseColorsPanel() { ManageCustomizeColorChanged(); }
    CColorBoxView* GetPreview() const { return _Preview; }
    CColorsWindowBoxView* GetColorsWindow() const { return _Colors_Window; }

public slots:
    void ManageColorSelectionChanged();
    void ManageCustomizeColorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShwoColorPicker();

    CColorBoxView* _Preview;
    QPointer<CColorsWindowBoxView> _Colors_Window;
    QGridLayout* _Layout;
    CPanelColorPickerController* _Controller = nullptr;
};
