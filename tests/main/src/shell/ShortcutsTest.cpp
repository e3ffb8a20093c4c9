// Keyboard shortcuts: the platform's standard keys and the tool tip that shows them.
#include "main/src/controller/ShortcutsController.h"
#include "tests/support/AssertExpectation.h"

#include <QAction>

#include <gtest/gtest.h>

TEST(ShortcutsTest, StandardKeysAndTheirToolTips)
{
    CShortcutsController shortcuts;
    ASSERT_TRUE(shortcuts.Initialize());
    struct SHORTCUT_CASE
    {
        CShortcutModel::SHORTCUT_APP_TYPE type;
        QKeySequence::StandardKey standard;
    };
    const SHORTCUT_CASE cases[] = {{CShortcutModel::SHORTCUT_APP_CLOSE, QKeySequence::Close},
                                   {CShortcutModel::SHORTCUT_APP_FULL_SCREEN, QKeySequence::FullScreen},
                                   {CShortcutModel::SHORTCUT_APP_REFRESH, QKeySequence::Refresh}};
    for (const SHORTCUT_CASE& c : cases)
    {
        QAction action(QStringLiteral("Close"));
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(c.standard);
        const QKeySequence expected = bindings.isEmpty() ? QKeySequence() : bindings.first();
        shortcuts.ApplyShortcut(&action, c.type);
        EXPECT_EQ(action.shortcut(), expected);
        EXPECT_EQ(action.toolTip(), QStringLiteral("Close (%1)").arg(expected.toString(QKeySequence::PortableText)));
        // A second application appends again.
        shortcuts.ApplyShortcut(&action, c.type);
        EXPECT_TRUE(
            action.toolTip().endsWith(QStringLiteral(") (%1)").arg(expected.toString(QKeySequence::PortableText))));
    }
    QAction none(QStringLiteral("None"));
    {
        vktest::CExpectAssert expected_report("false");
        shortcuts.ApplyShortcut(&none, CShortcutModel::MAX_SHORTCUT_APP_TYPE);
    }
    EXPECT_TRUE(none.shortcut().isEmpty());
    EXPECT_EQ(none.toolTip(), QStringLiteral("None ()"));
}
