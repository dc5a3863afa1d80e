// The error box on the smallest screen it must fit, 320×240 logical pixels,
// as a 1280×1024 screen gives at scale 4 or a 640×480 one at scale 2.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "app/application.h"
#include "testing/gui_test.h"
#include "testing/message_box_watch.h"
#include "window/form1.h"

namespace {

constexpr QChar ZeroWidthSpace = u'\u200b';

const QString Sentence = QStringLiteral("' ist kein gültiger Integerwert.");

// What is measured while the box is open, as the box is closed before the checks run. Both
// rectangles are in global coordinates, so they compare directly with the screen's.
struct TBoxOnScreen {
    QString Text;  // without the zero-width spaces where it may wrap
    QRect Frame;
    QRect OkButton;
    bool TextFits = false;
    bool CodesWhole = false;  // no code such as "<U+2066>" broken where it may wrap
};

}  // namespace

class SmallScreenTest : public QObject, private TFormFixture {
    Q_OBJECT

private slots:
    // A title that needs more than the small screen's width beside a
    // decoration's buttons in any face a platform gives titles.
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("geschenk-simulation-im-kleinen-fenster"));
    }

    void init() { QVERIFY(ShowForm()); }

    void cleanup() { Form.reset(); }

    void theBoxFitsTheScreenWithItsSentenceAndItsButton_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("start");  // how the message starts on the screen
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("shortened");
        // A left-to-right mark, the opening quotation mark and a first-strong isolate: the isolate
        // keeps the direction of the quoted text from spreading to the German sentence around it.
        const QString quote = QStringLiteral("\u200e'\u2068");
        QTest::newRow("short") << QStringLiteral("abc") << quote + QStringLiteral("abc") << Sentence << false;
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("Ungültige") << QStringLiteral("operation.")
                              << false;
        QTest::newRow("32767 W") << QString(32767, QLatin1Char('W')) << quote + QStringLiteral("WWW") << Sentence
                                 << true;
        // Sentence has 32 characters with its closing quotation mark, so 224 letters and the
        // sentence come to 256.
        QTest::newRow("256 W, whole on a large screen")
            << QString(256 - 32, QLatin1Char('W')) << quote + QStringLiteral("WWW") << Sentence << true;
        QString paragraph;
        // The phrase has 55 characters, so the loop ends after 110 rounds at 6050.
        while (paragraph.size() < 6000)
            paragraph += QStringLiteral("Zwanzig Personen machen sich gegenseitig ein Geschenk. ");
        QTest::newRow("paragraph") << paragraph << quote + QStringLiteral("Zwanzig") << Sentence << true;
        QTest::newRow("5000 line feeds") << QString(5000, QLatin1Char('\n')) << quote + QStringLiteral("\u240a\u240a")
                                         << Sentence << true;
        // Each pair of characters is shown as nine, the "1" and the eight of "<U+FEFF>", so these
        // 6000 characters would need 27000 in full.
        QTest::newRow("invisible characters")
            << QStringLiteral("1\ufeff").repeated(3000) << quote + QStringLiteral("1<U+FEFF>1") << Sentence << true;
        QTest::newRow("direction controls") << QStringLiteral("\u2066").repeated(3000)
                                            << quote + QStringLiteral("<U+2066><U+2066>") << Sentence << true;
        QTest::newRow("presents") << QStringLiteral("\U0001F381").repeated(10000)
                                  << quote + QStringLiteral("\U0001F381") << Sentence << true;
        QTest::newRow("no-break spaces") << QStringLiteral("\u00a0").repeated(3000)
                                         << quote + QStringLiteral("<U+00A0><U+00A0>") << Sentence << true;
        // A letter with 480 combining accents is a single grapheme cluster. The row wants both its
        // beginning and an ellipsis, so shortening has to cut inside the cluster rather than drop
        // it or keep it whole.
        QTest::newRow("one enormous cluster") << QStringLiteral("a") + QString(480, QChar(0x0301))
                                              << quote + QStringLiteral("a\u0301") << Sentence << true;
    }

    void theBoxFitsTheScreenWithItsSentenceAndItsButton()
    {
        QFETCH(QString, count);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, shortened);
        Find<QLineEdit>("Edit_AnzahlVersuche")->setText(count);

        QList<TBoxOnScreen> shown;
        {
            // Made before the click that raises the box, and gone with the block. The callback
            // only measures and then closes the box: a failing QCOMPARE in it would return from
            // the lambda before the click on OK and leave the box open.
            const TMessageBoxWatch watch([&shown](QMessageBox& box) {
                auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                QAbstractButton* ok = box.button(QMessageBox::Ok);
                // Matches a code with a zero-width space between its angle brackets, such as
                // "<U+20", the space and "66>". A space between two codes does not match, because
                // the classes admit no bracket.
                static const QRegularExpression brokenCode(
                    QStringLiteral("<[U+0-9A-F\u200b]*\u200b[U+0-9A-F\u200b]*>"));
                // The label's text fits if the height it needs at the present width is there and
                // its widest unbreakable piece is no wider than the label.
                shown.append({box.text().remove(ZeroWidthSpace), box.frameGeometry(),
                              QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()),
                              label->heightForWidth(label->width()) <= label->height() &&
                                  label->minimumSizeHint().width() <= label->width(),
                              !box.text().contains(brokenCode)});
                ok->click();
            });
            QTest::mouseClick(Find<QPushButton>("Start_Button"), Qt::LeftButton);
        }

        QCOMPARE(shown.size(), 1);
        const QRect screen = Form->screen()->availableGeometry();
        // A precondition of the run rather than of the box: on a larger screen the checks below
        // would prove nothing about the small one.
        QCOMPARE(screen, QRect(0, 0, 320, 240));
        QVERIFY2(screen.contains(shown[0].Frame), qPrintable(QDebug::toString(shown[0].Frame)));
        QVERIFY2(screen.contains(shown[0].OkButton), qPrintable(QDebug::toString(shown[0].OkButton)));
        QVERIFY(shown[0].TextFits);
        QVERIFY(shown[0].CodesWhole);
        // The title beside a decoration's buttons needs more than the screen's width: fitting the screen wins.
        QCOMPARE(shown[0].Frame.width(), screen.width());
        // The sentence ends the message whole; a long quote keeps its start.
        QVERIFY2(shown[0].Text.startsWith(start), qPrintable(shown[0].Text));
        QVERIFY2(shown[0].Text.endsWith(end), qPrintable(shown[0].Text));
        QCOMPARE(shown[0].Text.contains(QStringLiteral("…")), shortened);
    }
};

GUI_TEST_MAIN(SmallScreenTest, TApplication)

#include "small_screen_test.moc"
