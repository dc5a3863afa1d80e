#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>

#include "app/application.h"
#include "app/toolkit_translations.h"
#include "testing/gui_test.h"
#include "window/form1.h"

namespace {

// The texts of an edit's context menu, as the user sees them, with their shortcuts.
QStringList ContextMenuTexts(QLineEdit& edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { InstallToolkitTranslations(QLocale::system()); }

    void toolkitTextsFollowTheLocaleAndTheProgramsStayGerman_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringList{"&Rückgängig\tStrg+Z",    "Wieder&herstellen\tStrg+Y",
                                               "&Ausschneiden\tStrg+X",  "&Kopieren\tStrg+C",
                                               "Einf&ügen\tStrg+V",      "Löschen",
                                               "Alles auswählen\tStrg+A"};
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringList{"&Undo\tCtrl+Z",  "&Redo\tCtrl+Y", "Cu&t\tCtrl+X",      "&Copy\tCtrl+C",
                                                "&Paste\tCtrl+V", "Delete",        "Select All\tCtrl+A"};
    }

    void toolkitTextsFollowTheLocaleAndTheProgramsStayGerman()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, menu);
        InstallToolkitTranslations(locale);
        TForm1 form(locale);
        auto* edit = FindControl<QLineEdit>(form, "Edit_AnzahlVersuche");
        edit->selectAll();

        QCOMPARE(ContextMenuTexts(*edit), menu);
        QCOMPARE(form.windowTitle(), QStringLiteral("Simulation"));
        QCOMPARE(FindControl<QPushButton>(form, "Start_Button")->text(), QStringLiteral("Start der Simulation"));
        QCOMPARE(FindControl<QPushButton>(form, "Button_Beenden")->text(), QStringLiteral("Beenden"));
        QCOMPARE(FindControl<QLabel>(form, "Label_Ausgabe")->text(), QStringLiteral("Rel.Häufigkeit h = "));
    }

    void errorBoxDrawsControlPicturesWithFreeSans()
    {
        // The pictures of a line feed and a tab between letters, as the box
        // quotes them; whatever font the box has, they come from FreeSans
        // (installed on Linux, carried inside the program on Windows).
        const QString text = QStringLiteral("1\u240A0\u24090");
        QMessageBox box(QMessageBox::Critical, QStringLiteral("geschenk-simulation"), text);
        QTextLayout layout(text, box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const int picture : {1, 3}) {
            const QList<QGlyphRun> runs = layout.glyphRuns(picture, 1);
            QCOMPARE(runs.size(), 1);
            // Font databases differ in the case of the name they report (Qt 6.8 on Windows: "freesans").
            QCOMPARE(runs.first().rawFont().familyName().toLower(), QStringLiteral("freesans"));
            QVERIFY(runs.first().glyphIndexes().first() != 0);  // not the font's missing-glyph box
        }
    }
};

GUI_TEST_MAIN(StartUpTest, TApplication)

#include "start_up_test.moc"
