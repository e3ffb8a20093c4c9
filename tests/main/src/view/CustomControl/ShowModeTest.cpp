#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "main/src/view/CustomControl/CheckBox.h"
#include "main/src/view/CustomControl/PanelControls.h"
#include "main/src/view/CustomControl/ValueEditors.h"
#include "tests/support/AssertExpectation.h"

#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace
{
CGlobalSettingsController* Settings()
{
    return CGlobalSettingsController::GetInstance();
}

// One lockable widget of each kind, driven through the same manager interface.
struct WIDGET_KIND
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<CWidgetShowModeManager*(QWidget*)> manager;
};

const std::vector<WIDGET_KIND>& Kinds()
{
    static const std::vector<WIDGET_KIND> kinds{
        {"button", [] { return std::make_unique<CBaseButton>(); },
         [](QWidget* w) { return static_cast<CBaseButton*>(w)->GetShowModeManager(); }},
        {"real editor", [] { return std::make_unique<CEditRealValue>(); },
         [](QWidget* w) { return static_cast<CEditRealValue*>(w)->GetShowModeManager(); }},
        {"string editor", [] { return std::make_unique<CEditStringValue>(); },
         [](QWidget* w) { return static_cast<CEditStringValue*>(w)->GetShowModeManager(); }},
        {"radio button", [] { return std::make_unique<CRadioButton>(); },
         [](QWidget* w) { return static_cast<CRadioButton*>(w)->GetShowModeManager(); }},
        {"check box", [] { return std::make_unique<CCheckBox>(); },
         [](QWidget* w) { return static_cast<CCheckBox*>(w)->GetShowModeManager(); }},
    };
    return kinds;
}

enum ROLE
{
    MANAGED,
    EXCLUDED,
    PARENT_RESPONSIBLE
};

class ShowModeTest : public ::testing::Test
{
protected:
    void TearDown() override { Settings()->SetShowModeStatus(false); }
};
}

TEST_F(ShowModeTest, EnabledStateByRoleAndShowMode)
{
    struct ROLE_CASE
    {
        ROLE role;
        bool enabled_in_show_mode; // after code enables it during show mode
        bool enabled_after_show_mode;
    };
    const std::vector<ROLE_CASE> cases{
        {MANAGED, false, true},
        {EXCLUDED, true, true},
        {PARENT_RESPONSIBLE, false, false},
    };
    for (const WIDGET_KIND& kind : Kinds())
    {
        for (const ROLE_CASE& c : cases)
        {
            SCOPED_TRACE(std::string(kind.name) + " role " + std::to_string(c.role));
            std::unique_ptr<QWidget> widget = kind.make();
            CWidgetShowModeManager* manager = kind.manager(widget.get());
            ASSERT_NE(manager, nullptr);
            EXPECT_TRUE(manager->IsShowModeManaged());
            if (c.role == EXCLUDED)
                manager->DisableManagement();
            if (c.role == PARENT_RESPONSIBLE)
                manager->SetTargetWidgetEnableStatusResponsabilityToParent(true);
            Settings()->SetShowModeStatus(true);
            EXPECT_EQ(widget->isEnabled(), c.role == EXCLUDED);
            widget->setEnabled(true);
            EXPECT_EQ(widget->isEnabled(), c.enabled_in_show_mode);
            Settings()->SetShowModeStatus(false);
            EXPECT_EQ(widget->isEnabled(), c.enabled_after_show_mode);
        }
    }
}

TEST_F(ShowModeTest, WidgetMadeDuringShowModeStartsLockedAndExclusionFreesIt)
{
    Settings()->SetShowModeStatus(true);
    CBaseButton button;
    EXPECT_FALSE(button.isEnabled());
    button.ExcludeFromShowModeManagement();
    EXPECT_TRUE(button.isEnabled());
    CBaseButton parent_decides;
    parent_decides.SetEnableStatusResponsabilityToParent(true);
    parent_decides.ExcludeFromShowModeManagement();
    EXPECT_FALSE(parent_decides.isEnabled());

    CCheckBox box;
    EXPECT_FALSE(box.isEnabled());
    box.ExcludeFromShowModeManagement();
    EXPECT_TRUE(box.isEnabled());
    CCheckBox box_parent_decides;
    box_parent_decides.SetEnableStatusResponsabilityToParent(true);
    box_parent_decides.ExcludeFromShowModeManagement();
    EXPECT_FALSE(box_parent_decides.isEnabled());

    // Connected twice, the result of a change is the same.
    CBaseButton twice;
    twice.IncludeInShowModeManagement();
    Settings()->SetShowModeStatus(false);
    EXPECT_TRUE(twice.isEnabled());
    Settings()->SetShowModeStatus(true);
    EXPECT_FALSE(twice.isEnabled());
}

// The disabled layer: a managed widget that is disabled (in or out of show mode) is covered by
// the skin's translucent colour; an enabled or unmanaged one is not.
TEST_F(ShowModeTest, DisabledLayerCoversManagedDisabledWidgets)
{
    const auto grab = [](QWidget& widget) { return widget.grab().toImage(); };
    for (const WIDGET_KIND& kind : Kinds())
    {
        // The radio button and the check box show their disabled state with their own indicator
        // pictures instead.
        if (std::string(kind.name) == "radio button" || std::string(kind.name) == "check box")
            continue;
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> managed = kind.make();
        std::unique_ptr<QWidget> unmanaged = kind.make();
        kind.manager(unmanaged.get())->ManageShowModeStatus(false);
        for (QWidget* widget : {managed.get(), unmanaged.get()})
        {
            widget->setStyleSheet("background: white; border: none; min-width: 0; max-width: 200px;"
                                  "min-height: 0; max-height: 200px; image: none;");
            widget->setFixedSize(60, 30);
            // No focus: a focused edit draws its cursor, and an empty one would commit on leaving.
            widget->setFocusPolicy(Qt::NoFocus);
            widget->setAttribute(Qt::WA_ShowWithoutActivating);
            widget->show();
        }
        const QImage enabled = grab(*managed);
        EXPECT_EQ(enabled, grab(*unmanaged));
        managed->setEnabled(false);
        unmanaged->setEnabled(false);
        const QImage covered = grab(*managed);
        EXPECT_NE(covered, grab(*unmanaged)) << "the layer shows only on the managed widget";
        EXPECT_NE(covered.pixelColor(30, 15), QColor(Qt::white));
    }
}

// A click toggles the check box exactly once wherever it is released on it: on the indicator, on
// its text, at its far end.
TEST_F(ShowModeTest, CheckBoxClickTogglesOnceWhereverReleased)
{
    CCheckBox box;
    box.setText(QStringLiteral("A long text beside the box"));
    box.setFixedSize(240, 30);
    box.show();
    int toggles = 0;
    QObject::connect(&box, &QAbstractButton::toggled, [&toggles] { ++toggles; });
    for (const QPoint& point : {QPoint(box.GetCheckBoxRect().center()), QPoint(120, 15), QPoint(236, 28)})
    {
        SCOPED_TRACE(point.x());
        const bool before = box.isChecked();
        const int toggles_before = toggles;
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, point);
        EXPECT_NE(box.isChecked(), before);
        EXPECT_EQ(toggles, toggles_before + 1);
    }
    // Locked in show mode: a click changes nothing.
    Settings()->SetShowModeStatus(true);
    const bool locked = box.isChecked();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(120, 15));
    EXPECT_EQ(box.isChecked(), locked);
}
