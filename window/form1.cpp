#include "window/form1.h"

#include <QCoreApplication>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include "ui_form1.h"
#include "window/accessible_edits.h"
#include "window/button_keys.h"
#include "window/commands.h"
#include "window/decimal_separator.h"
#include "window/density.h"
#include "window/focus_in_view.h"
#include "window/frame_placement.h"
#include "window/handler_errors.h"
#include "window/text_bytes.h"

namespace {

// Where the window's frame opens; the form description's size is the outer
// size, but uic sets no position for a top-level widget.
constexpr QPoint DesignedFramePosition{289, 141};

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(UserDecimalSeparator(), parent)
{
    OnRegionalSettingsChange(*this, [this] { DecimalSeparator = UserDecimalSeparator(); });
}

TForm1::TForm1(const QLocale& locale, QWidget* parent) : TForm1(DecimalSeparatorOf(locale), parent)
{
}

TForm1::TForm1(char decimalSeparator, QWidget* parent)
    : QMainWindow(parent), Form(std::make_unique<Ui::TForm1>()), DecimalSeparator(decimalSeparator)
{
    // Before the edits exist, so that assistive technology meets them only
    // through the program's own interfaces.
    InstallAccessibleEdits();
    Form->setupUi(this);
    DesignedOuterSize = size();
    // The window has no minimum size: a smaller one scrolls its client.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    Form->Client->setBackgroundRole(QPalette::Button);
    FitToDensity();

    TFocusInView::AttachTo(*Form->ClientArea);
    TButtonKeys::AttachTo(*Form->Start_Button);
    TButtonKeys::AttachTo(*Form->Button_Beenden);

    move(DesignedFramePosition);
    Form->Edit_AnzahlVersuche->setFocus();
    Form->Edit_AnzahlVersuche->selectAll();
}

TForm1::~TForm1() = default;

void TForm1::Start_ButtonClick()
{
    RunHandler([this] {
        const std::string result = RunStartCommand(TextBytes(Form->Edit_AnzahlVersuche->text()), DecimalSeparator);
        Form->Edit_relH0->setText(QString::fromStdString(result));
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
    case QEvent::Show:
        // The window exists from now on; each screen it moves to, and each
        // change of its screen's density, fits the controls again.
        if (!ScreenFollowed && windowHandle()) {
            ScreenFollowed = true;
            connect(windowHandle(), &QWindow::screenChanged, this, &TForm1::FollowScreen);
            FollowScreen(windowHandle()->screen());
        }
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
        // A maximised or minimised window keeps the size the system gave it;
        // the frame is placed once the window is shown in its normal state.
        // Not before it is shown: Windows knows the frame already, but places
        // the window where it was asked to be before, when it shows it.
        if (!FramePlaced && isWindow() && isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            PlaceFrame();
        break;
    default: break;
    }
    return handled;
}

void TForm1::FollowScreen(QScreen* screen)
{
    disconnect(DensityChange);
    if (screen)
        DensityChange = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TForm1::FitToDensity);
    FitToDensity();
}

void TForm1::FitToDensity()
{
    const int dpi = logicalDpiY();
    if (dpi == FittedDpi)
        return;
    FittedDpi = dpi;
    ApplyDensityRule(*this, *Form->Client, dpi);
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
    FramePlaced = true;
    const QRect designed(DesignedFramePosition, DesignedOuterSize);
    const QRect placed = FrameInside(designed, screen()->availableGeometry());
    resize(placed.size() - frame);
    if (placed.topLeft() != designed.topLeft())
        move(placed.topLeft());
}
