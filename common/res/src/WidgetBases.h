#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QSizePolicy>
#include <QToolButton>
#include <QWidget>

class QLayout;
class QPainter;

// A plain widget that paints its style-sheet look (background, border, radius).
class CCustomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CCustomWidget(QWidget* parent = nullptr);
    // Paints a widget's style-sheet look (background, border, radius, image) and nothing else.
    static void PaintStyleSheetLook(QWidget* widget, QPainter* painter = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CImage : public QWidget
{
    Q_OBJECT

public:
    enum IMAGE_SIZING
    {
        IMAGE_CENTERED = 0,
        IMAGE_STRETCHED = 1
    };

    explicit CImage(QWidget* parent = nullptr);

    void LoadCustomImage(const QString& fileName, IMAGE_SIZING sizing);
    QSize GetImageSize() const { return _Image.isNull() ? QSize() : _Image.size(); }
    void SetCustomBkColor(const QColor& color);
    // Where a centred image of that size lies in a widget of that size.
    static QPoint CenteredOffset(const QSize& widget, const QSize& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _Image;
    QColor _Custom_Bk_Color = Qt::transparent;
    IMAGE_SIZING _Sizing = IMAGE_CENTERED;
};

// The standard label. Plain text by default: device- and network-supplied text is never taken
// as markup; a caller that needs a link switches to rich text itself.
class CStaticLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CStaticLabel(QWidget* parent = nullptr);
    void SetRotateAngle(double rotation_degree);
    double GetRotateAngle() const { return _Rotation_Degree; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _Rotation_Degree = 0.0;
};

class CSeparatorLine : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CSeparatorLine(QWidget* parent = nullptr);
    CSeparatorLine(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QSize minimum,
                   QWidget* parent = nullptr);
    void Initialize();

private:
    QSizePolicy::Policy _Horizontal_Policy = QSizePolicy::Preferred;
    QSizePolicy::Policy _Vertical_Policy = QSizePolicy::Fixed;
    QSize _Minimum_Size{0, 1};
};

class CMenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit CMenuButton(QWidget* parent = nullptr) : QToolButton(parent) {}
};

// A menu that slides from its start rectangle to its end rectangle, with a drop shadow.
class CMenuBaseView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ANIMATION_MS = 150;

    explicit CMenuBaseView(QWidget* parent = nullptr);
    void ShowMenu();
    void CloseMenu(bool animated);
    void SetStartRect(const QRect& rect) { _Start_Rect = rect; }
    void SetEndRect(const QRect& rect) { _End_Rect = rect; }

signals:
    void ManuStatusEnded();

private:
    QPropertyAnimation _Animation;
    QRect _Start_Rect;
    QRect _End_Rect;
};

// A toolbar that slides open, re-flowing its grid to half its length when it does not fit.
class CToolbarBaseView : public QWidget
{
    Q_OBJECT

public:
    explicit CToolbarBaseView(QWidget* parent = nullptr);

    void ShowToolbar(const QRect& area);
    void CloseToolbar(bool animated);
    void AdjustLayoutIfExceeded(const QRect& area);
    void SetAnimationDuration(int duration_ms) { _Animation_Duration = duration_ms; }
    void SetStartRect(const QRect& rect) { _Start_Rect = rect; }
    QRect GetStartRect() const { return _Start_Rect; }
    void SetEndRect(const QRect& rect) { _End_Rect = rect; }
    QRect GetEndRect() const { return _End_Rect; }
    QPropertyAnimation* GetAnimation() { return &_Animation; }

protected:
    virtual QLayout* GetToolbarLayout() = 0;

private:
    QRect GlobalRect(const QRect& rect) const;

    QPropertyAnimation _Animation;
    QRect _Start_Rect;
    QRect _End_Rect;
    int _Animation_Duration = 0;
};
