#include "app/error_box.h"

#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTextBoundaryFinder>

namespace {

// The width the message's lines may take. The box grows by its icon and
// margins and word-wraps of its own beyond half the screen, up to 500 pixels;
// staying below that leaves its layout alone.
int MessageWidth(const QScreen& screen)
{
    return qMin(500, screen.availableGeometry().width() / 2) - 100;
}

// `text` with a zero-width space between characters wherever a run without a
// blank would otherwise be wider than `width`. The box wraps lines at blanks
// but never inside a word, so a long one would run off the screen; at a
// zero-width space it wraps without a line break, which a copy of the text
// would carry and which would end the quoted text's bidi isolate.
QString WithBreaksInLongRuns(const QString& text, const QFontMetrics& metrics, int width)
{
    constexpr QChar ZeroWidthSpace = u'\u200b';
    QStringList runs = text.split(u' ');
    for (QString& run : runs) {
        if (metrics.horizontalAdvance(run) <= width)
            continue;
        QString broken;
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, run);
        qsizetype pieceStart = 0;
        qsizetype start = 0;
        for (qsizetype end = boundaries.toNextBoundary(); end > start; start = end, end = boundaries.toNextBoundary()) {
            if (start > pieceStart && metrics.horizontalAdvance(run.sliced(pieceStart, end - pieceStart)) > width) {
                broken += run.sliced(pieceStart, start - pieceStart) + ZeroWidthSpace;
                pieceStart = start;
            }
        }
        run = broken + run.sliced(pieceStart);
    }
    return runs.join(u' ');
}

// While a box shows, the program's other windows are disabled, so that no
// click, key or accessibility action reaches their controls. They keep their
// look: their disabled colours are those they show behind an active box.
class TWindowsBehindBox {
public:
    TWindowsBehindBox()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->isEnabled())
                continue;
            Windows.append({window, window->testAttribute(Qt::WA_SetPalette), window->palette()});
            QPalette look = window->palette();
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto colorRole = static_cast<QPalette::ColorRole>(role);
                look.setColor(QPalette::Disabled, colorRole, look.color(QPalette::Inactive, colorRole));
            }
            window->setPalette(look);
            window->setEnabled(false);
        }
    }

    ~TWindowsBehindBox()
    {
        for (const TWindow& window : Windows) {
            if (!window.Widget)
                continue;
            window.Widget->setEnabled(true);
            window.Widget->setPalette(window.OwnPalette ? window.Palette : QPalette());
        }
    }

    TWindowsBehindBox(const TWindowsBehindBox&) = delete;
    TWindowsBehindBox& operator=(const TWindowsBehindBox&) = delete;

private:
    struct TWindow {
        QPointer<QWidget> Widget;
        bool OwnPalette;
        QPalette Palette;
    };
    QList<TWindow> Windows;
};

bool Answering = false;
QStringList Answered;

}  // namespace

void TErrorBox::Show(const QString& caption, const QString& message)
{
    if (Answering) {
        Answered.append(caption + QLatin1Char('|') + message);
        // As a shown box would, it takes the focus away from the window.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(WithBreaksInLongRuns(message, box.fontMetrics(), MessageWidth(*box.screen())));
    box.setWindowModality(Qt::ApplicationModal);
    const TWindowsBehindBox behind;
    box.exec();
}

void TErrorBox::AnswerWithOk()
{
    Answering = true;
}

QStringList TErrorBox::TakeAnswered()
{
    Answering = false;
    return std::exchange(Answered, {});
}
