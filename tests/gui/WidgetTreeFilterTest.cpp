/*
 * Checks that one filter installed on a root widget sees key presses for its whole tree, including
 * children added later and the text field a combo box creates inside itself. The swallower records
 * each target and consumes the press, so the test can compare both the order of targets and the
 * untouched texts.
 */
#include "framework/WidgetTreeFilter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "support/GuiAppTest.h"

namespace {

// Swallows every key press and remembers who it was meant for.
class KeySwallower : public QObject {
public:
    QList<QObject*> targets;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            targets.append(watched);
            // Returning true ends delivery, so the widget gets no text and the press does not
            // climb to its parent.
            return true;
        }
        return false;
    }
};

class WidgetTreeFilterTest : public GuiAppTest {};

TEST_F(WidgetTreeFilterTest, SeesTheKeysOfTheRootAndOfWidgetsAddedBeforeAndAfterFirst) {
    QWidget root;
    auto* before = new QLineEdit(&root);
    KeySwallower swallower;
    new WidgetTreeFilter(&root, &swallower);
    auto* after = new QLineEdit(&root);
    auto* combo = new QComboBox(&root);
    combo->setEditable(true);  // its text field is made now, inside a widget already watched

    for (QWidget* target :
         {static_cast<QWidget*>(&root), static_cast<QWidget*>(before), static_cast<QWidget*>(after),
          static_cast<QWidget*>(combo->lineEdit())}) {
        QTest::keyClick(target, Qt::Key_A);
    }
    // One click sends a press and a release, but only presses are recorded, hence four entries.
    EXPECT_EQ(swallower.targets, (QList<QObject*>{&root, before, after, combo->lineEdit()}));
    EXPECT_EQ(before->text(), "") << "the filter runs before the widget itself";
    EXPECT_EQ(after->text(), "");
    EXPECT_EQ(combo->lineEdit()->text(), "");

    QWidget outside;
    QTest::keyClick(&outside, Qt::Key_A);
    EXPECT_EQ(swallower.targets.size(), 4) << "a widget outside the tree is not watched";
}

}  // namespace
