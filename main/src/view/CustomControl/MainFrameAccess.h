#pragma once

#include "main/src/model/GlobalSettingsModel.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// What the pop-ups of the control widgets need of the shell above them: the main frame view they
// open in and the scene's zoom changes that close them. The shell sets the view and relays the
// zoom; until it does, pop-ups open as top-level windows. Event-loop thread only.
class CMainFrameAccess : public QObject
{
    Q_OBJECT

public:
    static CMainFrameAccess* GetInstance();

    // The view is watched: once deleted, the access answers null.
    void SetMainFrameView(QWidget* view) { _Main_Frame_View = view; }
    QWidget* GetMainFrameView() const { return _Main_Frame_View.data(); }

signals:
    void NotifySceneZoomChanged(double zoom_factor, CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality);

private:
    CMainFrameAccess() = default;

    QPointer<QWidget> _Main_Frame_View;
};
