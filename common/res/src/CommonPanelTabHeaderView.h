#pragma once

#include "common/res/src/WidgetBases.h"

#include <QGridLayout>
#include <QSharedPointer>

class CCommonBaseButton;
class CCommonTabPageButton;
class QPushButton;
namespace Ui
{
class CCommonPanelTabHeaderView;
}

// A row of tab buttons (one checked at a time) and command buttons, each carrying a page id.
class CCommonPanelTabHeaderView : public CCustomWidget
{
    Q_OBJECT

public:
    static const char* const _Page_Id_Property_Name;

    explicit CCommonPanelTabHeaderView(QWidget* parent = nullptr);
    ~CCommonPanelTabHeaderView() override;

    void AddTabButton(const int& page_id, const QString* text, const QString* icon_file);
    void AddTabButton(const int& page_id, QPushButton* button);
    void AddButton(const int& page_id, const QString* text, const QString* icon_file);
    CCommonTabPageButton* CreateButton(const int& page_id, const QString* text, const QString* icon_file,
                                       bool checkable);
    void AddSpacer(int width);
    CCommonBaseButton* GetSpecificTabButton(int page_id) const;
    void SetButtonChecked(bool checked, int page_id);
    void SetButtonImage(const QString* icon_file, int page_id);
    bool SetButtonImage(const QString* icon_file, CCommonBaseButton* button);
    void SetButtonVisible(bool visible, int page_id);
    void SetButtonHidden(bool hidden, int page_id) { SetButtonVisible(!hidden, page_id); }
    bool IsButtonVisible(int page_id) const;
    void ManageTabPagesEnabling(bool enable, const QList<int>& page_ids);
    void SetButtonName(const QString& name, int page_id);
    void ClearTabPages();

signals:
    void NotifyButtonClickChanged(int cmd_id);

public slots:
    void ManagePageClickedChanged(bool checked);
    void ManageButtonClickedChanged(bool checked);

private:
    // The base buttons of the row, in order (plain push buttons are not among them).
    QList<CCommonBaseButton*> RowButtons() const;
    static int PageIdOf(const QObject* button, bool* valid);
    void Append(QWidget* widget);

    QSharedPointer<Ui::CCommonPanelTabHeaderView> _Ui;
    QGridLayout _Layout;
};
