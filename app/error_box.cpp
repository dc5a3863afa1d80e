#include "app/error_box.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStaticText>
#include <QTextOption>

#include "app/shown_message.h"
#include "window/font_substitutions.h"

namespace {

// The width the message's lines may take. The box grows by its icon and
// margins and word-wraps of its own beyond half the screen, up to 500 pixels;
// staying below that leaves its layout alone. On a small screen, where half
// of it would leave a column of a few characters, the message takes the
// screen's width but for the icon and margins (up to 200 pixels).
int MessageWidth(const QScreen& screen)
{
    const int screenWidth = screen.availableGeometry().width();
    return qMax(qMin(500, screenWidth / 2) - 100, qMin(200, screenWidth - 160));
}

// The message's text with a zero-width space at a break chance wherever a
// run without a blank would otherwise be wider than `width`, the widest run
// that is left, and about how wide the text is on one line. The box wraps
// lines at blanks but never inside a word, so a long one would run off the
// screen; at a zero-width space it wraps without a line break, which a copy
// of the text would carry and which would end the quoted text's bidi
// isolate. A run's width is the sum of its pieces', each distinct piece
// measured once: measuring the run anew at every chance laid each of its
// characters out as often as the run had chances before it, and a colour
// emoji costs a decoded picture each time (Qt's FreeType engine keeps no
// metrics of colour bitmap fonts).
struct TBrokenRuns {
    QString Text;
    qreal WidestRun = 0;
    qreal Width = 0;  // the pieces' widths added up
};

TBrokenRuns WithBreaksInLongRuns(const TShownMessage& shown, const QFontMetricsF& metrics, int width)
{
    const QString& text = shown.Text;
    // The pieces between chances, each blank a piece of its own.
    QList<qsizetype> ends = shown.BreakChances;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u' ')
            ends << i << i + 1;
    }
    ends << text.size();
    std::sort(ends.begin(), ends.end());
    QHash<QString, qreal> pieceWidths;
    TBrokenRuns broken;
    qreal runWidth = 0;  // since the last blank or break
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        if (end <= start)
            continue;
        const QString piece = text.sliced(start, end - start);
        start = end;
        auto pieceWidth = pieceWidths.constFind(piece);
        if (pieceWidth == pieceWidths.constEnd())
            pieceWidth = pieceWidths.insert(piece, metrics.horizontalAdvance(piece));
        broken.Width += *pieceWidth;
        if (piece == u' ') {
            broken.Text += piece;
            runWidth = 0;
            continue;
        }
        if (runWidth > 0 && runWidth + *pieceWidth > width) {
            broken.Text += ZeroWidthSpace;
            runWidth = 0;
        }
        broken.Text += piece;
        runWidth += *pieceWidth;
        broken.WidestRun = qMax(broken.WidestRun, runWidth);
    }
    return broken;
}

// The box's message, in place of QMessageBox's own label, laid out once for
// each width it is asked about and drawn from that layout. QLabel lays its
// text out anew, several times, for every size it is asked and at every
// paint, and QMessageBox asks often while it sizes itself, which with colour
// emoji took seconds. It stays a QLabel, which assistive technology reads as
// the box's text; the text cannot be selected, as in the system's own boxes,
// so that Ctrl+C, which copies it as it reads, is the one copy.
class TMessageLabel : public QLabel {
public:
    // In place of `original` in its box's layout.
    explicit TMessageLabel(QLabel& original) : QLabel(original.parentWidget())
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(original.alignment());
        setFont(WithControlPictures(original.font()));
        setObjectName(original.objectName());
        original.setObjectName(QString());
        // QLayout hands the replaced item over.
        delete original.parentWidget()->layout()->replaceWidget(&original, this);
        original.hide();
    }

    // Shows `shown` on lines at most `wrapWidth` wide, or as wide as its
    // widest piece that cannot wrap, as QMessageBox wraps its label beyond
    // `wrapWidth`.
    void SetMessage(const TBrokenRuns& shown, int wrapWidth)
    {
        setText(shown.Text);
        Laid.clear();
        // A text twice as wide as the lines wraps, whatever its kerning and
        // joining: it need not be laid out on one line to tell.
        const int oneLine =
            shown.Width > 2 * wrapWidth ? std::numeric_limits<int>::max() : qCeil(At(-1).size().width());
        if (oneLine <= wrapWidth)
            LineWidth = oneLine;
        else
            LineWidth = shown.WidestRun > wrapWidth ? qMax(wrapWidth, qCeil(At(0).size().width())) : wrapWidth;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override { return {LineWidth, heightForWidth(LineWidth)}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    int heightForWidth(int width) const override { return qCeil(At(width).size().height()); }

protected:
    // As QLabel draws plain text: in the text colour of its state, centred
    // in its height.
    void paintEvent(QPaintEvent*) override
    {
        const QRect area = contentsRect();
        const QStaticText& laid = At(area.width());
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawStaticText(area.left(), area.top() + qMax(0, (area.height() - heightForWidth(area.width())) / 2),
                               laid);
    }

private:
    // The text laid out in `width`, on one line for -1.
    const QStaticText& At(int width) const
    {
        auto laid = Laid.find(width);
        if (laid == Laid.end()) {
            QStaticText text(this->text());
            text.setTextFormat(Qt::PlainText);
            QTextOption option(alignment());
            option.setWrapMode(QTextOption::WordWrap);
            // The box's sentences read left to right, whatever the quote
            // inside them.
            option.setTextDirection(Qt::LeftToRight);
            text.setTextOption(option);
            text.setTextWidth(width);
            text.prepare(QTransform(), font());
            laid = Laid.emplace(width, std::move(text)).first;
        }
        return laid->second;
    }

    mutable std::map<int, QStaticText> Laid;
    int LineWidth = 0;
};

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

// Room a window's decoration takes beside its title: the buttons to close,
// maximize and minimize and the margins, as client-side decorations draw
// them on Wayland.
constexpr int TitleButtonsWidth = 180;

// The box for one message. QMessageBox sizes it for its text; then it is
// fitted to the screen it opens on.
class TBox : public QMessageBox {
public:
    TBox(const QString& caption, const QString& message)
        : QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok), Message(message)
    {
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        auto& original = *findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // What the icon and the margins take of the box's width, laid out
        // while the label is still empty.
        layout()->activate();
        BesideMessage = width() - original.width();
        Label = new TMessageLabel(original);
        if (auto* icon = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            icon->setAccessibleName(QStringLiteral("Fehlersymbol"));
        ShowMessage(ErrorBoxTextBudget);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        Shorten();
        Widen();
    }

    // Ctrl+C copies the box in the form QMessageBox copies it on Windows, the
    // title, the text and the buttons between dashed lines, but with the text
    // as the user reads it: the marks that isolate the quote and the
    // zero-width spaces that wrap it would otherwise be pasted along, and
    // would, unseen, change the pasted text. Qt 6.4 copies only on Windows;
    // the box copies alike everywhere.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString separator = QStringLiteral("---------------------------\n");
        QString copied = separator + windowTitle() + u'\n' + separator + SpokenText + u'\n' + separator;
        for (const QAbstractButton* button : buttons())
            copied += button->text() + QStringLiteral("   ");
        QGuiApplication::clipboard()->setText(copied + u'\n' + separator);
    }

    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        // QMessageBox sizes itself again on a layout request.
        if (event->type() == QEvent::LayoutRequest && isVisible())
            Widen();
        return handled;
    }

private:
    void ShowMessage(std::size_t budget)
    {
        // Measured in the label's own font, whose control pictures are wider
        // than the box's font draws them.
        const TBrokenRuns shown =
            WithBreaksInLongRuns(ShownMessage(Message, budget), QFontMetricsF(Label->font()), MessageWidth(*screen()));
        // QMessageBox lets its label take half the screen, up to 500 pixels,
        // before it wraps it.
        Label->SetMessage(shown, qMin(screen()->availableGeometry().width() / 2, 500) - BesideMessage);
        setText(shown.Text);  // for QMessageBox::text(); QMessageBox sizes the box on the label shown
        SpokenText = SpokenMessage(shown.Text);
        Label->setAccessibleName(SpokenText);
    }

    // Shortens the message until the box is no higher than the screen.
    void Shorten()
    {
        const int screenHeight = screen()->availableGeometry().height() - FrameSize().height();
        for (std::size_t budget = ShorterErrorBoxTextBudget(ErrorBoxTextBudget); height() > screenHeight && budget != 0;
             budget = ShorterErrorBoxTextBudget(budget))
            ShowMessage(budget);  // QMessageBox sizes the box again
    }

    // Widens the box to its title as far as the screen allows, and centres it
    // again.
    void Widen()
    {
        const int width =
            qMin(qMax(this->width(), TitleWidth()), screen()->availableGeometry().width() - FrameSize().width());
        if (width <= this->width())
            return;
        layout()->activate();
        setFixedSize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : height());
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        adjustPosition(parentWidget());  // centred for the new size
    }

    // The width the title needs beside the decoration's buttons, in the bold
    // face of at least 14 pixels that decorations draw titles in.
    int TitleWidth() const
    {
        QFont titleFont = font();
        titleFont.setBold(true);
        if (QFontInfo(titleFont).pixelSize() < 14)
            titleFont.setPixelSize(14);
        return QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + TitleButtonsWidth;
    }

    // The frame's size, taken from a framed window of the program, as the
    // box's own is known only once it shows.
    static QSize FrameSize()
    {
        QSize frame;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                frame = frame.expandedTo(window->frameGeometry().size() - window->size());
        }
        return frame;
    }

    QString Message;
    QString SpokenText;
    TMessageLabel* Label;
    int BesideMessage;
};

bool Answering = false;
QStringList Answered;

}  // namespace

void TErrorBox::Show(const QString& caption, const QString& message)
{
    if (Answering) {
        Answered.append(caption + QLatin1Char('|') + ShownMessage(message).Text);
        // As a shown box would, it takes the focus away from the window.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        return;
    }
    TBox box(caption, message);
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
