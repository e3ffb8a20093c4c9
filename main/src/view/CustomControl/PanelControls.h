#pragma once

#include "common/res/src/CommonPanelTabHeaderView.h"
#include "main/src/view/CustomControl/BaseControls.h"

#include <QRadioButton>
#include <QSharedPointer>

class CTabPageButton;
namespace Ui
{
class CMuteAllPanel;
}

// A radio button under the show-mode lock, drawing its indicator from the icon set.
class CRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit CRadioButton(QWidget* parent = nullptr);
    CWidgetShowModeManager* GetShowModeManager() const { return _ShowMode_Manager.data(); }
    // The indicator image for the state, and where the 13 x 13 image goes for an indicator.
    static QString IndicatorImage(bool enabled, bool checked);
    static QRect IndicatorTarget(const QRect& indicator);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSharedPointer<CWidgetShowModeManager> _ShowMode_Manager;
};

// A translucent layer with a centred icon and a shadowed caption.
class COverlayWidget : public CCommonOverlayWidget
{
    Q_OBJECT

public:
    explicit COverlayWidget(QWidget* parent = nullptr) : CCommonOverlayWidget(parent) {}
    void SetIconString(const QString& icon) { _Icon = icon; }
    void SetTextString(const QString& text) { _Text = text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _Icon;
    QString _Text;
};

class CPanelTabHeaderView : public CCommonPanelTabHeaderView
{
    Q_OBJECT

public:
    explicit CPanelTabHeaderView(QWidget* parent = nullptr) : CCommonPanelTabHeaderView(parent) {}
    CTabPageButton* AddCustomButton(const int& page_id, const QString* text, const QString* icon_file,
                                    bool exclude_from_show_mode);
};

// The large button shown over the window while everything is muted.
class CMuteAllPanel : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CMuteAllPanel(QWidget* parent = nullptr);
    ~CMuteAllPanel() override;
    CBaseButton* GetButton() const;

signals:
    void UnMuteAllButtonPressed();

private:
    QSharedPointer<Ui::CMuteAllPanel> _Ui;
};
