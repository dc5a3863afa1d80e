#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>

#include <utility>

namespace {

// The width the message's lines may take. The box grows by its icon and
// margins and word-wraps of its own beyond half the screen, up to 500 pixels;
// staying below that leaves its layout alone. The box never wraps inside a
// word, so a long one would run off the screen.
int MessageWidth(const QScreen& screen)
{
    return qMin(500, screen.availableGeometry().width() / 2) - 100;
}

// `text` with a line break wherever a line would be wider than `width`.
QString BrokenIntoLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

bool answering = false;
QStringList answered;

}  // namespace

void TErrorBox::Show(const QString& caption, const QString& message)
{
    if (answering) {
        answered.append(caption + QLatin1Char('|') + message);
        // As a shown box would, it takes the focus away from the window.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(BrokenIntoLines(message, box.font(), MessageWidth(*box.screen())));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TErrorBox::AnswerWithOk()
{
    answering = true;
}

QStringList TErrorBox::TakeAnswered()
{
    answering = false;
    return std::exchange(answered, {});
}
