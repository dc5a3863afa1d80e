#include "app/application.h"
#include "app/error_box.h"
#include "window/form1.h"
#include "window/tests/gui_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

QString Rejection(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

// How the box shows a rejected text too long to show whole.
QString ShortenedRejection(const QString& text)
{
    return QStringLiteral("'%1…%2' ist kein gültiger Integerwert.").arg(text.left(127), text.right(96));
}

// What a box shows on the screen, read while it is open.
struct BoxOnScreen {
    QString caption;
    QString text;  // without the breaks between its lines
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    Qt::WindowModality modality = Qt::NonModal;
    QRect frame;
    QRect okButton;
    bool linesFit = false;
};

BoxOnScreen Read(const QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label->font());
    bool linesFit = true;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        linesFit = linesFit && metrics.horizontalAdvance(line) <= label->contentsRect().width();
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    return {box.windowTitle(),
            QString(box.text()).remove(QLatin1Char('\n')),
            label->textFormat(),
            box.icon(),
            box.buttons().size(),
            box.windowModality(),
            box.frameGeometry(),
            QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()),
            linesFit};
}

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
        TErrorBox::TakeAnswered();
        form.reset();
    }

    void errorsAreReportedOnceAndTheWindowStaysUsable_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("rejected text") << "12a"
                                       << "'12a' ist kein gültiger Integerwert.";
        QTest::newRow("zero") << "0"
                              << "Ungültige Gleitkommaoperation.";
    }

    void errorsAreReportedOnceAndTheWindowStaysUsable()
    {
        QFETCH(QString, count);
        QFETCH(QString, message);
        RunWithCount(QStringLiteral("1000"));
        auto* result = Find<QLineEdit>("Edit_relH0");
        const QString previousResult = result->text();

        TErrorBox::AnswerWithOk();
        RunWithCount(count);

        QCOMPARE(TErrorBox::TakeAnswered(), QStringList{QStringLiteral("geschenk-simulation|") + message});
        QCOMPARE(result->text(), previousResult);
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Start_Button"));

        result->clear();
        RunWithCount(QStringLiteral("1000"));
        QVERIFY2(result->text().startsWith(QStringLiteral("0,")), qPrintable(result->text()));
    }

    void hostileTextsShowAsPlainTextInABoxThatFitsTheScreen_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const QString& count) {
            QTest::newRow(name) << count << Rejection(count) + QLatin1Char('.');
        };
        row("markup", QStringLiteral("<b>fett</b>"));
        row("entities", QStringLiteral("&lt;&amp;&#x41;&nbsp;"));
        row("image", QStringLiteral("<img src=\"/nonexistent/picture.png\">"));
        row("link", QStringLiteral("<a href=\"https://example.org/\">hier</a>"));
        row("longest unshortened", QString(256 - 32, QLatin1Char('W')));

        QString paragraph;
        while (paragraph.size() < 6000)
            paragraph += QStringLiteral("Zwanzig Personen machen sich gegenseitig ein Geschenk. ");
        paragraph.truncate(6000);
        QTest::newRow("6000-character paragraph") << paragraph << ShortenedRejection(paragraph);
        const QString line(32767, QLatin1Char('9'));
        QTest::newRow("32767-character line") << line << ShortenedRejection(line);
        const QString chinese(20000, QChar(0x6F22));
        QTest::newRow("multi-byte characters") << chinese << ShortenedRejection(chinese);
    }

    // The real box: what it shows, and where the focus goes after it.
    void hostileTextsShowAsPlainTextInABoxThatFitsTheScreen()
    {
        QFETCH(QString, count);
        QFETCH(QString, message);
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        edit->setText(count);
        QCOMPARE(edit->text(), count);

        QList<BoxOnScreen> shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown.append(Read(*box));
            box->button(QMessageBox::Ok)->click();
        });
        closer.start(10);
        QTest::mouseClick(Find<QPushButton>("Start_Button"), Qt::LeftButton);
        closer.stop();

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("geschenk-simulation"));
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].format, Qt::PlainText);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].buttons, 1);
        QCOMPARE(shown[0].modality, Qt::ApplicationModal);
        QVERIFY(shown[0].linesFit);
        const QRect screen = form->screen()->availableGeometry();
        QCOMPARE(screen, QRect(0, 0, 640, 480));
        QVERIFY2(screen.contains(shown[0].frame), qPrintable(QDebug::toString(shown[0].frame)));
        QVERIFY2(screen.contains(shown[0].okButton), qPrintable(QDebug::toString(shown[0].okButton)));
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Start_Button"));
    }

    void theWindowFitsASmallScreenAndScrolls()
    {
        QTRY_COMPARE(form->frameGeometry(), QRect(0, 0, 640, 480));
        auto* area = Find<QScrollArea>("ClientArea");
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
    }

    void anErrorFromAKeyPressIsReportedOnceAndTheFocusReturns()
    {
        TErrorBox::AnswerWithOk();
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        QTest::keyClicks(edit, QStringLiteral("  x"));
        auto* start = Find<QWidget>("Start_Button");
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key_Return);

        QCOMPARE(TErrorBox::TakeAnswered(),
                 QStringList{QStringLiteral("geschenk-simulation|'  x' ist kein gültiger Integerwert.")});
        QCOMPARE(QApplication::focusWidget(), start);
    }
};

GUI_TEST_MAIN(ApplicationTest, TApplication)

#include "application_test.moc"
