#pragma once

#include "common/res/src/WidgetBases.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "main/src/view/CustomControl/ColorViews.h"

#include <QFrame>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>

// The one-purpose buttons: distinct classes so that the style sheet gives each its look.
#define VK_STYLED_CLASS(Class, Base)                                                                                   \
    class Class : public Base                                                                                          \
    {                                                                                                                  \
        Q_OBJECT                                                                                                       \
                                                                                                                       \
    public:                                                                                                            \
        explicit Class(QWidget* parent = nullptr) : Base(parent) {}                                                    \
    };
#define VK_CHECKABLE_CLASS(Class, Base)                                                                                \
    class Class : public Base                                                                                          \
    {                                                                                                                  \
        Q_OBJECT                                                                                                       \
                                                                                                                       \
    public:                                                                                                            \
        explicit Class(QWidget* parent = nullptr) : Base(parent) { setCheckable(true); }                               \
    };

VK_CHECKABLE_CLASS(CMuteButton, CBaseButton)
VK_CHECKABLE_CLASS(CSoloButton, CBaseButton)
VK_CHECKABLE_CLASS(CInvertPhaseButton, CBaseButton)
VK_CHECKABLE_CLASS(CPhaseButton, CBaseButton)
VK_CHECKABLE_CLASS(CTestButton, CBaseButton)
VK_STYLED_CLASS(CProcessorRoutingButton, CBaseButton)
VK_STYLED_CLASS(CEqByPassButton, CBaseButton)
VK_STYLED_CLASS(CLargeBaseButton, CBaseButton)
VK_STYLED_CLASS(CMediumBaseButton, CBaseButton)
VK_STYLED_CLASS(CDiscoveryButton, CLargeBaseButton)
VK_STYLED_CLASS(CIdentifyButton, CLargeBaseButton)
VK_CHECKABLE_CLASS(CGoOnlineButton, CLargeBaseButton)
VK_STYLED_CLASS(CEqMuteButton, CMuteButton)
VK_STYLED_CLASS(CEqSoloButton, CSoloButton)
VK_STYLED_CLASS(CEqInvertPhaseButton, CInvertPhaseButton)
VK_STYLED_CLASS(CCompactMuteButton, CMuteButton)
VK_STYLED_CLASS(CCompactSoloButton, CSoloButton)
VK_STYLED_CLASS(CCompactInvertPhaseButton, CInvertPhaseButton)
VK_STYLED_CLASS(CCompactTestButton, CTestButton)
VK_STYLED_CLASS(CLeftScrollButton, QPushButton)
VK_STYLED_CLASS(CRightScrollButton, QPushButton)
VK_STYLED_CLASS(CProcessorRoutingLinkLine, QFrame)
VK_STYLED_CLASS(CHorizontalProcessorRoutingLinkLine, CProcessorRoutingLinkLine)
VK_STYLED_CLASS(CVerticalProcessorRoutingLinkLine, CProcessorRoutingLinkLine)
VK_STYLED_CLASS(CCompactLabel, CStaticLabel)
VK_STYLED_CLASS(CMeasurementUnitUnitStaticLabel, CStaticLabel)
VK_STYLED_CLASS(CGroupTick, CColorWidget)
#undef VK_STYLED_CLASS
#undef VK_CHECKABLE_CLASS

class CTabPageButton : public CBaseButton
{
    Q_OBJECT

public:
    explicit CTabPageButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A checkable button that shows one text when checked and another when not.
class CToggleButton : public CBaseButton
{
    Q_OBJECT

public:
    explicit CToggleButton(QWidget* parent = nullptr);
    void SetEnabledText(const QString& text);
    void SetDisabledText(const QString& text);
    QSize sizeHint() const override;

public slots:
    void ManageToggle(bool checked);

private:
    QString _Enabled_Text;
    QString _Disabled_Text;
};

// Areas that let clicks through and paint only their style-sheet look.
class CStyledArea : public QWidget
{
    Q_OBJECT

public:
    explicit CStyledArea(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CLeftShadeScrollButton : public CStyledArea
{
    Q_OBJECT

public:
    explicit CLeftShadeScrollButton(QWidget* parent = nullptr) : CStyledArea(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

class CRightShadeScrollButton : public CStyledArea
{
    Q_OBJECT

public:
    explicit CRightShadeScrollButton(QWidget* parent = nullptr) : CStyledArea(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

class CEqDividerLine : public CStyledArea
{
    Q_OBJECT

public:
    explicit CEqDividerLine(QWidget* parent = nullptr) : CStyledArea(parent) {}
};

class CVerticalSeparatorLine : public CSeparatorLine
{
    Q_OBJECT

public:
    explicit CVerticalSeparatorLine(QWidget* parent = nullptr)
        : CSeparatorLine(QSizePolicy::Fixed, QSizePolicy::Preferred, QSize(1, 0), parent)
    {
    }
};

// A label of names that come from devices and project files: plain text, never markup.
class CModelLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CModelLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags()) : QLabel(parent, flags)
    {
        setTextFormat(Qt::PlainText);
    }
    explicit CModelLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
        : QLabel(parent, flags)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
};

// The symbol of the length unit of the settings ("m", "ft"), kept up to date.
class CLenghtMeasureUnitLabel : public CStaticLabel
{
    Q_OBJECT

public:
    explicit CLenghtMeasureUnitLabel(QWidget* parent = nullptr);

public slots:
    void ManageLenghtMeasureUnitSymbolSetting();
};

// The symbol of the temperature unit of the settings ("°C", "°F"), kept up to date.
class CTemperatureMeasureUnitLabel : public CStaticLabel
{
    Q_OBJECT

public:
    explicit CTemperatureMeasureUnitLabel(QWidget* parent = nullptr);

public slots:
    void ManageTemperatureMeasureUnitSymbolSetting();
};

// A button drawn as a rounded body with an arrow on one side, pointing at what it selects.
class CIndexSelector : public CBaseButton
{
    Q_OBJECT

public:
    enum ARROW_ORIENTATION_TYPE
    {
        NO_ARROW = 0,
        ARROW_LEFT = 1,
        ARROW_RIGHT = 2,
        ARROW_BOTTOM = 3
    };

    explicit CIndexSelector(QWidget* parent = nullptr);
    void InitButtonText(const QString& text);
    QString GetOriginalLabel() const { return _Label; }
    void SetArrowOrientationType(ARROW_ORIENTATION_TYPE orientation) { _Orientation = orientation; }
    int GetArrowDimension() const { return _Arrow_Dimension; }
    QRect GetButtonRect() const;
    QPainterPath GetButtonArrowPath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;

private:
    int _Arrow_Dimension = 10;
    QBrush _Body_Brush;
    int _Radius = 3;
    ARROW_ORIENTATION_TYPE _Orientation = ARROW_LEFT;
    QString _Label;
};

// The two buttons of a group view, with icons that follow the skin; usable in show mode.
class CEqualizerGroupButton : public CBaseButton
{
    Q_OBJECT

public:
    explicit CEqualizerGroupButton(QWidget* parent = nullptr);
    void SwitchIconOnSkinChanged();
};

class CItemLitsGroupButton : public CBaseButton
{
    Q_OBJECT

public:
    explicit CItemLitsGroupButton(QWidget* parent = nullptr);
    void SwitchIconOnSkinChanged();
};

// The colour of a group; a click opens the colour dialog (not in show mode).
class CGroupColorWidget : public CColorWidget
{
    Q_OBJECT

public:
    explicit CGroupColorWidget(QWidget* parent = nullptr) : CColorWidget(parent) {}

signals:
    void ColorChanged(QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CCustomColorDialog _Dialog{nullptr};
};

class CTemperatureImage : public QWidget
{
    Q_OBJECT

public:
    explicit CTemperatureImage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _Picture;
};
