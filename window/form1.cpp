#include "window/form1.h"

#include "ui_form1.h"
#include "window/button_keys.h"
#include "window/commands.h"
#include "window/decimal_separator.h"
#include "window/density.h"
#include "window/frame_placement.h"
#include "window/handler_errors.h"
#include "window/select_all_on_entry.h"
#include "window/single_line_input.h"

#include <QCoreApplication>
#include <QLayout>
#include <QScreen>

namespace {

// Where the window's frame opens; the form description's size is the outer
// size, but uic sets no position for a top-level widget.
constexpr QPoint DesignedFramePosition{289, 141};

}  // namespace

TForm1::TForm1(const QLocale& locale, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()), decimalSeparator(DecimalSeparatorOf(locale))
{
    ui->setupUi(this);
    designedOuterSize = size();
    // The window has no minimum size: a smaller one scrolls its client.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    ui->Client->setBackgroundRole(QPalette::Button);
    ApplyDensityRule(*this, *ui->Client, logicalDpiY());

    TButtonKeys::AttachTo(*ui->Start_Button);
    TButtonKeys::AttachTo(*ui->Button_Beenden);
    TSelectAllOnEntry::AttachTo(*ui->Edit_AnzahlVersuche);
    TSelectAllOnEntry::AttachTo(*ui->Edit_relH0);
    TSingleLineInput::AttachTo(*ui->Edit_AnzahlVersuche);
    TSingleLineInput::AttachTo(*ui->Edit_relH0);

    move(DesignedFramePosition);
    ui->Edit_AnzahlVersuche->setFocus();
    ui->Edit_AnzahlVersuche->selectAll();
}

TForm1::~TForm1() = default;

void TForm1::Start_ButtonClick()
{
    RunHandler([this] {
        const std::string result = RunStartCommand(ui->Edit_AnzahlVersuche->text().toStdString(), decimalSeparator);
        ui->Edit_relH0->setText(QString::fromStdString(result));
    });
}

void TForm1::Button_BeendenClick()
{
    QCoreApplication::exit(0);
}

bool TForm1::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (!framePlaced && isWindow())
            PlaceFrame();
        break;
    default: break;
    }
    return handled;
}

// The frame is known only once the window manager has framed the window;
// then the client area shrinks by it, once, so the outer size is as designed.
// On a screen too small for the designed frame, the frame moves into the
// screen's free area and shrinks to it where it must; the client scrolls.
void TForm1::PlaceFrame()
{
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    framePlaced = true;
    const QRect designed(DesignedFramePosition, designedOuterSize);
    const QRect placed = FrameInside(designed, screen()->availableGeometry());
    resize(placed.size() - frame);
    if (placed.topLeft() != designed.topLeft())
        move(placed.topLeft());
}
