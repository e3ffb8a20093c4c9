#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QGraphicsDropShadowEffect;

// The configuration of the main knob: the ring's buttons (index 0 stands at the top), the central
// buttons, radii, colours and timings.
class CCommonMainKnobModel
{
public:
    struct BUTTON_ENTRY
    {
        QString _Image_File;
        unsigned short _Button_Id = 0xFFFF;
    };

    void AddButton(const QString& image_file, unsigned short id) { _Main_Buttons.append({image_file, id}); }
    void AddCentralButton(const QString& image_file, unsigned short id) { _Central_Buttons.append({image_file, id}); }
    int GetButtonNumber() const { return _Main_Buttons.count(); }
    int GetCentralButtonNumber() const { return _Central_Buttons.count(); }
    BUTTON_ENTRY GetButtonInfo(int index) const;
    BUTTON_ENTRY GetCentralButtonInfo(int index) const;
    // k > 0 turns the ring left by k (entry k becomes entry 0), k < 0 right by -k.
    void RotateButtons(int k);

    void SetStartCentralBkColor(const QColor& color) { _Start_Central_Bk_Color = color; }
    QColor GetStartCentralBkColor() const { return _Start_Central_Bk_Color; }
    void SetEndCentralBkColor(const QColor& color) { _End_Central_Bk_Color = color; }
    QColor GetEndCentralBkColor() const { return _End_Central_Bk_Color; }
    void SetStartBkColor(const QColor& color) { _Start_Bk_Color = color; }
    QColor GetStartBkColor() const { return _Start_Bk_Color; }
    void SetEndBkColor(const QColor& color) { _End_Bk_Color = color; }
    QColor GetEndBkColor() const { return _End_Bk_Color; }
    void SetStartHlColor(const QColor& color) { _Start_Hl_Color = color; }
    QColor GetStartHlColor() const { return _Start_Hl_Color; }
    void SetEndHlColor(const QColor& color) { _End_Hl_Color = color; }
    QColor GetEndHlColor() const { return _End_Hl_Color; }
    void SetDivisionColor(const QColor& color) { _Division_Color = color; }
    QColor GetDivisionColor() const { return _Division_Color; }
    void SetKnobRadius(int radius) { _Knob_Radius = radius; }
    int GetKnobRadius() const { return _Knob_Radius; }
    void SetCentralHoleRadius(int radius) { _Central_Hole_Radius = radius; }
    int GetCentralHoleRadius() const { return _Central_Hole_Radius; }
    void SetRect(const QRect& rect) { _Rect = rect; }
    QRect GetRect() const { return _Rect; }
    void SetGeometry(const QRect& geometry) { _Geometry = geometry; }
    QRect GetGeometry() const { return _Geometry; }
    void SetToolbarViewStatus(bool open) { _Toolbar_View_Status = open; }
    bool GetToolbarViewStatus() const { return _Toolbar_View_Status; }
    void SetAngleStep(double step) { _Angle_Step = step; }
    double GetAngleStep() const { return _Angle_Step; }
    void SetRotationDuration(int ms) { _Rotation_Duration = ms; }
    int GetRotationLength() const { return _Rotation_Duration; }
    void SetClosureInactivityTimeOut(int ms) { _Closure_Inactivity_Time_Out = ms; }
    int GetClosureInactivityTimeOut() const { return _Closure_Inactivity_Time_Out; }

private:
    QList<BUTTON_ENTRY> _Main_Buttons;
    QList<BUTTON_ENTRY> _Central_Buttons;
    QColor _Start_Central_Bk_Color = Qt::black;
    QColor _End_Central_Bk_Color = Qt::black;
    QColor _Start_Bk_Color = Qt::black;
    QColor _End_Bk_Color = Qt::black;
    QColor _Start_Hl_Color = Qt::black;
    QColor _End_Hl_Color = Qt::black;
    int _Knob_Radius = 0;
    int _Central_Hole_Radius = 0;
    QRect _Rect;
    QRect _Geometry;
    bool _Toolbar_View_Status = false;
    double _Angle_Step = 0.0;
    int _Rotation_Duration = 0;
    int _Closure_Inactivity_Time_Out = 0;
    QColor _Division_Color;
};

// One drawable button of the knob: its image, id, the angle of its centre and its ring sector.
class CMainKnobButtonInfo
{
public:
    struct KNOB_BUTTON_INFO
    {
        bool _Highlight = false;
        QPixmap _Image;
        unsigned short _Button_Id = 0xFFFF;
        double _Central_Angle = 0.0;
        QPainterPath _Painter_Path;
        bool _Visible = false;
    };

    void SetCmdInfo(const KNOB_BUTTON_INFO& info);
    void SetHightLightStatus(bool status) { _Highlight = status; }
    bool GetHightLightStatus() const { return _Highlight; }
    void SetVisible(bool visible) { _Visible = visible; }
    bool GetVisible() const { return _Visible; }
    void SetImage(const QPixmap& image) { _Image = image; }
    const QPixmap& GetImage() const { return _Image; }
    double GetCentralAngle() const { return _Central_Angle; }
    unsigned short GetButtonID() const { return _Button_Id; }
    const QPainterPath& GetPainterPath() const { return _Painter_Path; }

private:
    bool _Highlight = false;
    QPixmap _Image;
    unsigned short _Button_Id = 0xFFFF;
    double _Central_Angle = 0.0;
    QPainterPath _Painter_Path;
    bool _Visible = false;
};

// Turns the knob's configuration into drawable buttons, hit-tests them and starts rotations that
// bring a clicked button to the top. The application derives its own controller and fills in
// what opening and closing the knob's toolbar, a click and a finished rotation mean.
// Event-loop thread only.
class CCommonMainKnobController : public QObject
{
    Q_OBJECT

public:
    using BUTTONS = QList<QSharedPointer<CMainKnobButtonInfo>>;

    CCommonMainKnobController();

    virtual void OpenToolbar() {}
    virtual void CloseToolbar(bool) {}
    virtual void ManageButtonPressed(QPoint, Qt::MouseButtons) {}
    virtual void Initialize();
    virtual void ManageRotationStarting(double, double, int) {}
    virtual void ManageRotationFinished() {}

    void InitializeConfigurationColors();
    void InitializeRect(QRect rect);
    QPainterPath GetButtonPath(QRect rect, double start_angle, double sweep) const;
    void SetGeometry(const QRect& geometry);
    QRect GetGeometry() const { return _Model.GetGeometry(); }

    void SetKnobRadius(int radius) { _Model.SetKnobRadius(radius); }
    int GetKnobRadius() const { return _Model.GetKnobRadius(); }
    void SetCentralHoleRadius(int radius) { _Model.SetCentralHoleRadius(radius); }
    int GetCentralHoleRadius() const { return _Model.GetCentralHoleRadius(); }
    void SetRotationDuration(int ms) { _Model.SetRotationDuration(ms); }
    int GetRotationLength() const { return _Model.GetRotationLength(); }
    void SetClosureInactivityTimeOut(int ms) { _Model.SetClosureInactivityTimeOut(ms); }
    int GetClosureInactivityTimeOut() const { return _Model.GetClosureInactivityTimeOut(); }
    void SetStartCentralBkColor(const QColor& color) { _Model.SetStartCentralBkColor(color); }
    QColor GetStartCentralBkColor() const { return _Model.GetStartCentralBkColor(); }
    void SetEndCentralBkColor(const QColor& color) { _Model.SetEndCentralBkColor(color); }
    QColor GetEndCentralBkColor() const { return _Model.GetEndCentralBkColor(); }
    void SetStartBkColor(const QColor& color) { _Model.SetStartBkColor(color); }
    QColor GetStartBkColor() const { return _Model.GetStartBkColor(); }
    void SetEndBkColor(const QColor& color) { _Model.SetEndBkColor(color); }
    QColor GetEndBkColor() const { return _Model.GetEndBkColor(); }
    void SetStartHlColor(const QColor& color) { _Model.SetStartHlColor(color); }
    QColor GetStartHlColor() const { return _Model.GetStartHlColor(); }
    void SetEndHlColor(const QColor& color) { _Model.SetEndHlColor(color); }
    QColor GetEndHlColor() const { return _Model.GetEndHlColor(); }
    void SetDivisionColor(const QColor& color) { _Model.SetDivisionColor(color); }
    QColor GetDivisionColor() const { return _Model.GetDivisionColor(); }
    void SetRect(const QRect& rect) { _Model.SetRect(rect); }
    QRect GetRect() const { return _Model.GetRect(); }
    void SetAngleStep(double step) { _Model.SetAngleStep(step); }
    double GetAngleStep() const { return _Model.GetAngleStep(); }
    void AddButton(const QString& image_file, unsigned short id) { _Model.AddButton(image_file, id); }
    void AddCentralButton(const QString& image_file, unsigned short id) { _Model.AddCentralButton(image_file, id); }
    int GetButtonNumber() const { return _Model.GetButtonNumber(); }
    int GetCentralButtonNumber() const { return _Model.GetCentralButtonNumber(); }
    CCommonMainKnobModel::BUTTON_ENTRY GetButtonInfo(int index) const { return _Model.GetButtonInfo(index); }
    CCommonMainKnobModel::BUTTON_ENTRY GetCentralButtonInfo(int index) const
    {
        return _Model.GetCentralButtonInfo(index);
    }
    bool GetToolbarViewStatus() const { return _Model.GetToolbarViewStatus(); }
    void RotateButtons(int k) { _Model.RotateButtons(k); }

    BUTTONS& GetButtonsStruct() { return _Buttons; }
    BUTTONS& GetCentralButtonsStruct() { return _Central_Buttons; }
    int GetButtonIndex(const QPoint& p) const;
    int GetCentralButtonIndex(const QPoint& p) const;
    QSharedPointer<CMainKnobButtonInfo> GetMainButton() const;
    int GetMainButtonIndex() const { return 0; }
    void HightLightButton(int index, bool on);
    void SetToolbarViewStatus(bool open);
    void StartClosureTimer();
    void StartRotation(const QPoint& p, int index);
    bool IsRotationRunning() const { return _Rotation_Running; }
    double GetRotationAmount() const { return _Rotation_Amount; }
    bool IsClosureTimerActive() const { return _Closure_Timer.isActive(); }

signals:
    void Refresh();
    void StartAnimatedRotation(double start_angle, double end_angle, int button_index);

public slots:
    void ManageClosureTimeOut();

protected:
    void SetRotationRunning(bool running, double amount)
    {
        _Rotation_Running = running;
        _Rotation_Amount = amount;
    }
    CCommonMainKnobModel& GetModel() { return _Model; }

private:
    CCommonMainKnobModel _Model;
    BUTTONS _Buttons;
    BUTTONS _Central_Buttons;
    bool _Rotation_Running = false;
    double _Rotation_Amount = 0.0;
    QTimer _Closure_Timer;
};

// Paints the knob (body, highlighted sectors, centre, images, division lines) and animates the
// ring's rotation; clicks go to the controller.
class CCommonMainKnobView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)

public:
    explicit CCommonMainKnobView(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void Initialize(CCommonMainKnobController* controller);
    double rotation() const { return _Rotation; }
    // Does not repaint.
    void setRotation(double rotation) { _Rotation = rotation; }
    QPropertyAnimation* GetRotationAnimation() { return &_Rotation_Animation; }
    QGraphicsDropShadowEffect* GetShadow() const { return _Shadow; }
    void DrawButton(QPainter* painter);

public slots:
    void ManageRefresh() { update(); }
    void ManageStartAnimatedRotation(double start_angle, double end_angle);
    void ManageRotationFinished();
    void ManageRotationValueChanged(const QVariant&) { update(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CCommonMainKnobController* _Controller = nullptr;
    // Owned by the widget once set as its effect.
    QGraphicsDropShadowEffect* _Shadow = nullptr;
    QPropertyAnimation _Rotation_Animation;
    double _Rotation = 0.0;
};
