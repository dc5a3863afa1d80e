// A thousand clicks on Start with texts a user might type or paste: valid,
// zero, negative, rejected, with control characters, non-ASCII and pasted
// megabytes. Every error must come as one box, which a timer acknowledges;
// afterwards the window must compute normally with no box left open.

#include <map>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "app/application.h"
#include "app/shown_message.h"
#include "platform/xoshiro256.h"
#include "testing/gui_test.h"
#include "testing/rejection_message.h"
#include "window/form1.h"
#include "window/text_bytes.h"

namespace {

// The most an edit takes; a longer paste is cut there.
constexpr int LongestEditText = 32767;

// What a click must lead to: a frequency without a box, exactly "0" without a box, the box for the
// invalid floating-point operation, or the box that quotes the rejected text. Both boxes must
// leave the previous result standing.
enum class TOutcome { Result, ZeroResult, InvalidOperation, Rejected };

// One text with the outcome it was made for. A pasted text goes through the clipboard and is cut
// by the edit, the others are set directly and must arrive whole.
struct TClick {
    const char* Kind;
    QString Text;
    TOutcome Outcome;
    bool Pasted = false;
};

// Draws all texts from one generator, so an added or removed draw changes the texts that follow
// it.
class TTextMaker {
public:
    explicit TTextMaker(std::uint64_t seed) : Generator(platform::TXoshiro256::FromSeed(seed)) {}

    TClick Next()
    {
        switch (Below(8)) {
        // These are accepted spellings of a count, so they pass the text check and fail only in
        // the calculation.
        case 1: return {"zero", Pick({"0", "-0", "+0", "$0", "0x000", "   00", "X0"}), TOutcome::InvalidOperation};
        case 2: return {"negative", Negative(), TOutcome::ZeroResult};
        case 3: return {"rejected", Rejected(), TOutcome::Rejected};
        case 4: return {"control character", WithControlCharacter(), TOutcome::Rejected};
        case 5: return {"non-ASCII", NonAscii(), TOutcome::Rejected};
        case 6: return {"random printable", RandomPrintable(), TOutcome::Rejected};
        default: return {"valid", ValidCount(1 + Below(300)), TOutcome::Result};  // two chances in eight
        }
    }

    // A pasted megabyte of nines, sometimes with a letter in it, which the
    // edit cuts to its longest text.
    TClick PastedMegabyte()
    {
        // 1,048,576 nines. The 32,767 that the edit keeps are still far beyond a 32-bit integer,
        // so the text is rejected even when the letter lands in the part cut off.
        QString text(1 << 20, QLatin1Char('9'));
        if (Below(2) == 0)
            text[static_cast<int>(Below(1 << 20))] = QLatin1Char('z');
        return {"pasted megabyte", text, TOutcome::Rejected, true};
    }

private:
    // From 0 to bound - 1, so a size can serve as the bound for an index.
    std::uint32_t Below(std::uint32_t bound) { return platform::DrawBelow(Generator, bound); }

    QString Pick(std::initializer_list<const char*> choices)
    {
        return QString::fromUtf8(choices.begin()[Below(static_cast<std::uint32_t>(choices.size()))]);
    }

    // A small count in any accepted spelling.
    QString ValidCount(std::uint32_t count)
    {
        // Blanks may only lead: "12 " is among the rejected texts. With two blanks, a sign and one
        // zero, 250 becomes "  +0250".
        const QString blanks(static_cast<int>(Below(3)), QLatin1Char(' '));
        const QString sign = Below(4) == 0 ? QStringLiteral("+") : QString();
        if (Below(2) == 0) {
            return blanks + sign + QString(static_cast<int>(Below(3)), QLatin1Char('0')) + QString::number(count);
        }
        // The same count in hexadecimal: 250 gives "fa" or "FA" behind one of the five prefixes,
        // such as "$fa" or "0XFA".
        const QString hex = QString::number(count, 16);
        return blanks + sign + Pick({"$", "x", "X", "0x", "0X"}) + (Below(2) == 0 ? hex : hex.toUpper());
    }

    QString Negative()
    {
        // One time in four a fixed text, among them the lowest 32-bit integer in decimal and in
        // hexadecimal.
        if (Below(4) == 0)
            return Pick({"-2147483648", "-$80000000", "-0x7FFFFFFF", " -1"});
        // From -1 to -2000000000, so it always fits a 32-bit integer.
        return QStringLiteral("-") + QString::number(1 + Below(2000000000));
    }

    QString Rejected()
    {
        // Signs and prefixes without digits, foreign characters, and the first values outside the
        // 32-bit range on either side, 2147483648 and -2147483649. The quote, "%s" and the
        // backslash must come through the message unchanged.
        return Pick({"",
                     " ",
                     "+",
                     "-",
                     "+-1",
                     "$",
                     "0x",
                     "12 ",
                     "1 2",
                     "12a",
                     "1e3",
                     "1.5",
                     "1,5",
                     "2147483648",
                     "-2147483649",
                     "$100000000",
                     "0x1G",
                     "--1",
                     "99999999999999999999",
                     "'",
                     "%s",
                     "\\"});
    }

    QString WithControlCharacter()
    {
        QString text = ValidCount(1 + Below(300));
        // One more position than there are characters, so that the control character can also come
        // last.
        const auto position = static_cast<int>(Below(static_cast<std::uint32_t>(text.size()) + 1));
        // 32 would be the blank, which is allowed at the start of a count, so that draw becomes
        // DEL.
        const std::uint32_t code = Below(33);  // NUL to US, or DEL
        text.insert(position, QChar(static_cast<char16_t>(code == 32 ? 0x7f : code)));
        return text;
    }

    // Digits and signs that look like a number to a reader but are outside ASCII, so none of them
    // may be taken as a count.
    QString NonAscii()
    {
        return Pick({"１２３", "١٢٣", "12ä", "Zwölf", "\u00a012", "12\u2009", "\U0001F381", "−5", "ｘ1F", "²",
                     // Invisible characters, as numbers copied from web pages bring them.
                     "1\ufeff00", "1\u00ad0\u200b0", "1\u20602", "\u2764\ufe0f", "1\U000e0041", "1\u0080"});
    }

    QString RandomPrintable()
    {
        // Always with a letter beyond the hexadecimal ones, so never a count.
        QString text;
        // 1 to 40 characters from the blank to "~", then one letter from "g" to "w".
        const auto length = 1 + Below(40);
        for (std::uint32_t i = 0; i < length; ++i)
            text += QChar(static_cast<char16_t>(0x20 + Below(95)));
        return text + QChar(static_cast<char16_t>('g' + Below(17)));
    }

    platform::TXoshiro256 Generator;
};

// The start of a text for a failure message, control characters as codes.
QString Printable(const QString& text)
{
    QString shown;
    for (const QChar c : text.left(60)) {
        shown += c.isPrint() ? QString(c)
                             : QStringLiteral("\\u%1").arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'));
    }
    return text.size() > 60 ? shown + QStringLiteral("... (%1 characters)").arg(text.size()) : shown;
}

}  // namespace

class AbuseTest : public QObject {
    Q_OBJECT

private slots:
    // Each turn puts a text in the edit, notes the result shown, clicks Start, and compares the
    // boxes and the result with the text's outcome. A failed check ends the test at that click.
    void aThousandClicksWithRandomTextsLeaveTheWindowWorking()
    {
        QCoreApplication::setApplicationName(QStringLiteral("geschenk-simulation"));
        TForm1 form(QLocale(QLocale::German, QLocale::Germany));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* edit = FindControl<QLineEdit>(form, "Edit_AnzahlVersuche");
        auto* start = FindControl<QPushButton>(form, "Start_Button");
        auto* result = FindControl<QLineEdit>(form, "Edit_relH0");

        // Declared before the timer, whose handler refers to it, so that it outlives the timer.
        QStringList boxTexts;
        QTimer acknowledger;
        connect(&acknowledger, &QTimer::timeout, this, [&boxTexts] {
            // Removing these spaces loses nothing of the quote, where a typed zero-width space is
            // shown as a code.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Words too wide for the box get zero-width spaces to wrap at.
                boxTexts.append(box->text().remove(QChar(0x200B)));
                box->button(QMessageBox::Ok)->click();
            }
        });
        // Must run before the first click: a click that raises an error returns only once its box
        // is closed, and the timer fires from the event loop that runs meanwhile.
        acknowledger.start(0);

        // 0, 1, or a fraction with a decimal comma and at most 15 places, the last not a zero:
        // "0,25" matches, "0,250" does not.
        const QRegularExpression shownFrequency(QStringLiteral("^(0|1|0,[0-9]{0,14}[1-9])$"));
        // A fixed seed, so that a reported click number can be found again in another run.
        TTextMaker maker(20261215);
        std::map<std::string, int> clicksOfKind;
        std::map<TOutcome, int> clicksWithOutcome;
        for (int clickNumber = 1; clickNumber <= 1000; ++clickNumber) {
            // Clicks 250 and 750 paste, the other 998 take a drawn text.
            const TClick click = clickNumber % 500 == 250 ? maker.PastedMegabyte() : maker.Next();
            ++clicksOfKind[click.Kind];
            ++clicksWithOutcome[click.Outcome];
            if (click.Pasted) {
                // The paste then replaces the text of the click before instead of being inserted
                // into it.
                edit->selectAll();
                QGuiApplication::clipboard()->setText(click.Text);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                edit->setText(click.Text);
            }
            const QString typed = edit->text();
            // Kind and text go in with one call, so that a "%1" within a random text is not taken
            // for a placeholder.
            const QString where = QStringLiteral("click %1 (%2), text \"%3\"")
                                      .arg(clickNumber)
                                      .arg(QString::fromLatin1(click.Kind), Printable(click.Text));
            // Checked before the click, since an outcome means something only if the edit holds
            // the text it was drawn for.
            const QString arrived = click.Pasted ? click.Text.left(LongestEditText) : click.Text;
            QVERIFY2(typed == arrived, qPrintable(where + " arrived as " + Printable(typed)));
            const QString resultBefore = result->text();
            // Leaves only the boxes of this click to be counted.
            boxTexts.clear();

            QTest::mouseClick(start, Qt::LeftButton);

            switch (click.Outcome) {
            case TOutcome::Result:
                QVERIFY2(boxTexts.isEmpty(), qPrintable(where));
                // The frequency is random, so only its form can be checked.
                QVERIFY2(shownFrequency.match(result->text()).hasMatch(),
                         qPrintable(where + " shows " + result->text()));
                break;
            case TOutcome::ZeroResult:
                QVERIFY2(boxTexts.isEmpty(), qPrintable(where));
                QVERIFY2(result->text() == QStringLiteral("0"), qPrintable(where + " shows " + result->text()));
                break;
            case TOutcome::InvalidOperation:
                // Comparing the whole list also demands that there was just one box.
                QVERIFY2(boxTexts == QStringList{QStringLiteral("Ungültige Gleitkommaoperation.")}, qPrintable(where));
                QVERIFY2(result->text() == resultBefore, qPrintable(where));
                break;
            case TOutcome::Rejected: {
                // Built from what the edit holds, since a pasted megabyte is quoted as cut.
                // ShownMessage then gives it the form the box shows.
                const QString message = ShownMessage(TextFromBytes(ExpectedRejection(TextBytes(typed)))).Text;
                // Comes first, because the next check reads the first box.
                QVERIFY2(boxTexts.size() == 1, qPrintable(where + QStringLiteral(": %1 boxes").arg(boxTexts.size())));
                QVERIFY2(boxTexts[0] == message, qPrintable(where + " box says " + boxTexts[0].left(80)));
                QVERIFY2(result->text() == resultBefore, qPrintable(where));
                break;
            }
            }
        }
        // From here on nothing closes a box, so one left open is found below.
        acknowledger.stop();

        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Also finds a box that is not modal. Hidden ones do not count.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!qobject_cast<QMessageBox*>(window) || !window->isVisible(), "a box is still open");
        }
        // A valid count must still give a result between 0 and 1, whatever the thousandth click
        // left behind.
        edit->setText(QStringLiteral("1000"));
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY2(result->text().startsWith(QStringLiteral("0,")), qPrintable(result->text()));

        for (const auto& [kind, count] : clicksOfKind)
            qInfo("%4d clicks: %s", count, kind.c_str());
        // An outcome that never came up is printed as 0, since the map's operator adds it.
        qInfo("%4d results, %d zero results, %d invalid-operation boxes, %d rejection boxes",
              clicksWithOutcome[TOutcome::Result], clicksWithOutcome[TOutcome::ZeroResult],
              clicksWithOutcome[TOutcome::InvalidOperation], clicksWithOutcome[TOutcome::Rejected]);
    }
};

GUI_TEST_MAIN(AbuseTest, TApplication)

#include "abuse_test.moc"
