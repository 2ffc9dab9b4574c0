/*
 * Checks which font the dialogs really get and whether their labels fit with it. FamilyShown()
 * gives the family in use, while ExpectLabelsFit() measures the labels of a finished dialog and
 * looks for overlaps with its other controls. The fixture starts a new document first, as both
 * dialogs are built on one.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include "dialogs/CModelInfoDlg.h"
#include "dialogs/COptionsDlg.h"
#include "document/CLumaretDoc.h"
#include "framework/DialogUnits.h"
#include "support/GuiAppTest.h"

namespace {

class DialogFontTest : public GuiAppTest {
protected:
    void SetUp() override { document.OnNewDocument(); }

    CLumaretDoc document;
};

std::string FamilyShown(const QFont& font) {
    // QFont would return the family asked for; QFontInfo returns the one found, so a fallback
    // shows.
    return QFontInfo(font).family().toStdString();
}

TEST_F(DialogFontTest, TahomaComesFromItsFileAndMissingFamiliesFallBackToASans) {
    EXPECT_EQ(FamilyShown(DialogUnits::TemplateFont(QStringLiteral("Tahoma"), 9)), "Tahoma");
    EXPECT_EQ(FamilyShown(COptionsDlg(&document).font()), "Tahoma");
    EXPECT_EQ(FamilyShown(CModelInfoDlg(&document).font()), "Tahoma");
    EXPECT_EQ(FamilyShown(DialogUnits::TemplateFont(QStringLiteral("No Such Family"), 9)),
              "Liberation Sans");
}

// Every label shows its whole text in its template rectangle without reaching another control:
// one line, except the time-out timer's two.
void ExpectLabelsFit(const QDialog& dialog) {
    const DialogUnits units(dialog.font());
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // Without labels the loop would pass unseen. The ASSERT leaves this helper only, not the
    // calling test.
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        const bool twoLines = label->text() == QStringLiteral("Time out timer(TOT)");
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : metrics.height();
        if (twoLines) {
            EXPECT_LE(needed, units.Y(16));
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
            EXPECT_EQ(needed, metrics.height()) << "wraps";
        }
        // The area the text takes up, which can be higher or lower than the label itself.
        const QRect shown(label->pos(), QSize(label->width(), needed));
        for (const QWidget* other : dialog.findChildren<QWidget*>()) {
            // geometry() counts from the parent, so only direct children of the dialog can be
            // compared with the label's position.
            if (other != label && other->parentWidget() == &dialog) {
                EXPECT_FALSE(shown.intersects(other->geometry()))
                    << "reaches " << other->objectName().toStdString() << " "
                    << other->metaObject()->className();
            }
        }
    }
}

TEST_F(DialogFontTest, OptionalFeaturesLabelsFitTheirRows) {
    COptionsDlg dialog(&document);
    // Pins the number of labels, so that one that went missing does not slip past the fit check.
    EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 16);
    ExpectLabelsFit(dialog);
}

TEST_F(DialogFontTest, ModelInformationLabelsFitTheirRows) {
    CModelInfoDlg dialog(&document);
    EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 2);
    ExpectLabelsFit(dialog);
}

}  // namespace
