#pragma once

#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QWidget>

// The smallest bases of the widget set: the application's buttons, check boxes, overlays and
// panel contents derive from these. Their looks come from the common style sheet.

class CCommonBaseButton : public QPushButton
{
    Q_OBJECT

public:
    enum ALIGNMENT
    {
        ALIGNMENT_RIGHT = 0,
        ALIGNMENT_CENTER = 1
    };

    explicit CCommonBaseButton(QWidget* parent = nullptr);

    bool LoadPixmap(const QString& fileName);
    void ClearCustomImage() { _Custom_Image = QPixmap(); }
    void SetAlignment(ALIGNMENT alignment) { _Alignment = alignment; }
    bool HasCustomImage() const { return !_Custom_Image.isNull(); }
    // Where the custom image is drawn, or a null rectangle for an unknown alignment.
    QRect CustomImageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _Custom_Image;
    ALIGNMENT _Alignment = ALIGNMENT_CENTER;
};

// The confirm and cancel buttons of panels: distinct classes for the style sheet.
class CApplyButton : public CCommonBaseButton
{
    Q_OBJECT

public:
    using CCommonBaseButton::CCommonBaseButton;
};

class CCancelButton : public CCommonBaseButton
{
    Q_OBJECT

public:
    using CCommonBaseButton::CCommonBaseButton;
};

class CCommonTabPageButton : public CCommonBaseButton
{
    Q_OBJECT

public:
    explicit CCommonTabPageButton(QWidget* parent = nullptr);
    // The underline of a selected tab, drawn on any widget while this button is checked.
    void Paint(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CCommonBaseToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit CCommonBaseToolButton(QWidget* parent = nullptr);
    void SetCustomDrawCheckedStatus(bool status) { _Custom_Draw_Checked = status; }
    bool GetCustomDrawCheckedStatus() const { return _Custom_Draw_Checked; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _Custom_Draw_Checked = false;
};

class CCommonCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    // The dynamic property that tells the box to show a value whose status is not good (1).
    static constexpr const char* VALUE_STATUS_PROPERTY = "_Object_Value_Status";

    explicit CCommonCheckBox(QWidget* parent = nullptr);

    void SetCheckColor(const QColor& color) { _Check_Color = color; }
    QColor GetCheckColor() const { return _Check_Color; }
    QRect GetCheckBoxRect() const;
    // The side of the square box for a widget of that size.
    static int BoxSide(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap _Checked_Image;
    QPixmap _Checked_Disabled_Image;
    QColor _Check_Color = Qt::transparent;
};

class CCommonBaseSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit CCommonBaseSplitter(QWidget* parent = nullptr);
    void LoadPixmap(const QString& fileName);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The content of a pop-up panel. Made without a parent: the panel frame adopts it. Enter or
// Return confirms, Escape cancels; the frame asks CheckClousure before it closes.
class CChildWidgetBaseView : public QWidget
{
    Q_OBJECT

public:
    explicit CChildWidgetBaseView(QWidget* parent = nullptr);

public slots:
    virtual void ConfirmPanelOperation();
    virtual void CancelPanelOperation();
    virtual bool CheckClousure();

signals:
    void RequestToConfirm();
    void RequestToCancel();

protected:
    bool event(QEvent* event) override;
};

// A see-through layer that follows its parent's size and stays above the parent's children.
class CCommonOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CCommonOverlayWidget(QWidget* parent = nullptr);
    // Call after moving the overlay to another parent.
    void NewParent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
};
