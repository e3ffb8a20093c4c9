#pragma once

// Panels of later subsystems that the main view controller opens. Each kind is a factory that
// the subsystem registers at start-up; a kind without one is not offered yet: the command that
// would open it writes a log line and does nothing. Event-loop thread.

#include <QString>

#include <functional>
#include <memory>

class CChildWidgetBaseView;
class QWidget;

// The cloud login panel with its controller.
class CIotLoginPanelInterface
{
public:
    virtual ~CIotLoginPanelInterface() = default;
    virtual void Initialize(bool from_startup) = 0;
    // False when the panel is not due (at start-up it opens only when due).
    virtual bool IsPanelOpeningRequest() = 0;
    // The content for the panel frame; the frame takes it.
    virtual CChildWidgetBaseView* CreateView(QWidget* parent) = 0;
    // Logs in with what the panel collected; on failure fills the error text.
    virtual bool TryLogin(QString& error_text) = 0;
};

// The waiting overlay shown over the main window during discovery and long operations. The
// interface is the overlay widget itself: it deletes itself when closed.
class CWaitingPanelInterface
{
public:
    virtual ~CWaitingPanelInterface() = default;
    virtual QWidget* GetWidget() = 0;
};

struct CShellPanelFactories
{
    // The add-devices panel.
    std::function<CChildWidgetBaseView*()> add_items;
    // The control panel opened on a page (1 new project ... 5 preferences, 8 cloud, 9 about, 10 close).
    std::function<CChildWidgetBaseView*(int page)> control_panel;
    // The waiting overlay (central icon, parent).
    std::function<CWaitingPanelInterface*(const QString& icon, QWidget* parent)> waiting_panel;
    // The venue-name panel.
    std::function<CChildWidgetBaseView*()> venue_name;
    // The OSC commands dictionary, initialised with its controller.
    std::function<CChildWidgetBaseView*()> osc_commands;
    // The official-products panel.
    std::function<CChildWidgetBaseView*()> official_products;
    // The log-messages panel with its controller.
    std::function<CChildWidgetBaseView*()> log_messages;
    // The cloud login panel and its controller.
    std::function<std::unique_ptr<CIotLoginPanelInterface>()> iot_login;
    // The device log download manager. The USB-serial watcher is paused before it opens; the
    // panel resumes it (KivonUsbSerialDevice::ThreadWakeUpTask) when it is destroyed.
    std::function<CChildWidgetBaseView*()> download_log_telemetry;
    // The built-in self-tests (one runner for the whole run).
    std::function<void()> run_self_tests;
};

namespace ShellPanels
{
// The registered factories; subsystems set their own member.
CShellPanelFactories& Factories();
}
