#include "app/application.h"
#include "app/error_box.h"
#include "window/form1.h"
#include "window/tests/gui_test.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

TApplication& Application()
{
    return static_cast<TApplication&>(*QCoreApplication::instance());
}

struct ShownErrorBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    Qt::WindowModality modality = Qt::NonModal;
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    template <typename Control>
    Control* Find(const char* name)
    {
        return FindControl<Control>(*form, name);
    }

    void RunWithCount(const QString& count)
    {
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, count);
        QTest::mouseClick(Find<QPushButton>("Start_Button"), Qt::LeftButton);
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("geschenk-simulation")); }

    void init()
    {
        form = std::make_unique<TForm1>(QLocale(QLocale::German, QLocale::Germany));
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        Application().SetErrorBox(ShowErrorBox);
        form.reset();
    }

    void errorsAreShownInAStopBoxAndTheWindowStaysUsable_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("rejected text") << "12a" << "'12a' ist kein gültiger Integerwert.";
        QTest::newRow("zero") << "0" << "Ungültige Gleitkommaoperation.";
    }

    void errorsAreShownInAStopBoxAndTheWindowStaysUsable()
    {
        QFETCH(QString, count);
        QFETCH(QString, message);
        RunWithCount(QStringLiteral("1000"));
        auto* result = Find<QLineEdit>("Edit_relH0");
        const QString previousResult = result->text();

        QList<ShownErrorBox> shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown.append({box->windowTitle(), box->text(), box->icon(), box->buttons(), box->windowModality()});
            box->button(QMessageBox::Ok)->click();
        });
        closer.start(10);
        RunWithCount(count);
        closer.stop();

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("geschenk-simulation"));
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].buttons.size(), 1);
        QCOMPARE(shown[0].modality, Qt::ApplicationModal);

        QCOMPARE(result->text(), previousResult);
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Start_Button"));

        result->clear();
        RunWithCount(QStringLiteral("1000"));
        QVERIFY2(result->text().startsWith(QStringLiteral("0,")), qPrintable(result->text()));
    }

    void anErrorFromAKeyPressIsReportedOnceAndTheFocusReturns()
    {
        QStringList reports;
        Application().SetErrorBox([&reports](const QString& caption, const QString& message) {
            reports.append(caption + QLatin1Char('|') + message);
            // The box takes the focus away as a real one would.
            QApplication::activeWindow()->clearFocus();
        });
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        QTest::keyClicks(edit, QStringLiteral("  x"));
        auto* start = Find<QWidget>("Start_Button");
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key_Return);

        QCOMPARE(reports, QStringList{QStringLiteral("geschenk-simulation|'  x' ist kein gültiger Integerwert.")});
        QCOMPARE(QApplication::focusWidget(), start);
    }
};

GUI_TEST_MAIN(ApplicationTest, TApplication)

#include "application_test.moc"
