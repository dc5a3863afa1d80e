#include "window/fit_to_screen.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QVariant>
#include <QWindow>

namespace {

constexpr int PointsPerInch = 72;
constexpr int DefaultFontPoints = 8;
// An edit is as high as its font's line plus its frame and margins.
constexpr int EditFrameHeight = 8;

// value * numerator / denominator, rounded half up, as for all scaled sizes.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>((2 * product + denominator) / (2 * denominator));
}

int IntProperty(const QWidget& widget, const char* name)
{
    return widget.property(name).toInt();
}

void SetFontPixelHeight(QWidget& widget, int pixels)
{
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}

// A font is scaled as its designer would: in whole points at this density.
int ScaledFontPixelHeight(int pixels, int dpi, int numerator, int denominator)
{
    const int points = MulDiv(MulDiv(pixels, PointsPerInch, dpi), numerator, denominator);
    return MulDiv(points, dpi, PointsPerInch);
}

// The geometry a control was designed with. The first fitting keeps it on the
// control, so that fitting again, to another density, starts from the design.
void RestoreDesignedGeometry(QWidget& control)
{
    const QVariant designed = control.property("designGeometry");
    if (designed.isValid())
        control.setGeometry(designed.toRect());
    else
        control.setProperty("designGeometry", control.geometry());
}

void ScaleGeometry(QWidget& control, int numerator, int denominator)
{
    const QRect designed = control.geometry();
    const int left = MulDiv(designed.left(), numerator, denominator);
    const int top = MulDiv(designed.top(), numerator, denominator);
    const int right = MulDiv(designed.left() + designed.width(), numerator, denominator);
    const int bottom = MulDiv(designed.top() + designed.height(), numerator, denominator);
    control.setGeometry(left, top, right - left, bottom - top);
}

void FitToFont(QWidget& control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->resize(edit->width(), edit->fontMetrics().height() + EditFrameHeight);
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->adjustSize();
}

// Fits a form designed at one density to the screen's `dpi`. The form and each
// control with a font of its own carry their designed font height in pixels
// (property "fontPixelHeight"); the form also carries its design density and
// the height of "0" in its font there ("designDpi", "designTextHeight").
// The form font follows the density unless it is the platform's default 8 pt
// size there. When "0" then measures other than designed, the controls on
// `client` are rescaled by the ratio. Edits take their height from their font
// and labels fit their captions in every case. `client` gets the controls'
// extent as its minimum size, so a smaller window scrolls. Applied again,
// for a screen of another density, the rule starts from the design, so the
// controls are as they would have been had the form been made there.
void ApplyDensityRule(QWidget& form, QWidget& client, int dpi)
{
    const int designDpi = IntProperty(form, "designDpi");
    int formFontHeight = IntProperty(form, "fontPixelHeight");
    if (MulDiv(DefaultFontPoints, dpi, PointsPerInch) != formFontHeight)
        formFontHeight = MulDiv(formFontHeight, dpi, designDpi);
    SetFontPixelHeight(form, formFontHeight);

    const int textHeight = QFontMetrics(form.font()).height();
    const int designTextHeight = IntProperty(form, "designTextHeight");
    const bool rescale = textHeight != designTextHeight;

    QRect extent;
    for (QWidget* control : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        RestoreDesignedGeometry(*control);
        if (const int pixels = IntProperty(*control, "fontPixelHeight")) {
            SetFontPixelHeight(*control,
                               rescale ? ScaledFontPixelHeight(pixels, dpi, textHeight, designTextHeight) : pixels);
        }
        if (rescale)
            ScaleGeometry(*control, textHeight, designTextHeight);
        FitToFont(*control);
        extent |= control->geometry();
    }
    client.setMinimumSize(extent.left() + extent.width(), extent.top() + extent.height());
}

// The start of a span of `length` at `designed`, moved the least distance
// into the span of `availableLength` at `availableStart` (length fits).
int MovedInside(int designed, int length, int availableStart, int availableLength)
{
    return std::clamp(designed, availableStart, availableStart + availableLength - length);
}

}  // namespace

QRect FrameInside(const QRect& designed, const QRect& available)
{
    const QSize size = designed.size().boundedTo(available.size());
    return {MovedInside(designed.x(), size.width(), available.x(), available.width()),
            MovedInside(designed.y(), size.height(), available.y(), available.height()), size.width(), size.height()};
}

TFitToScreen::TFitToScreen(QMainWindow* form, QWidget& client, const QRect& designedFrame)
    : TWidgetEventFilter(form), Form(*form), Client(client), DesignedFrame(designedFrame)
{
    form->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    FitToDensity();
    // uic sets no position for a top-level widget.
    form->move(designedFrame.topLeft());
}

bool TFitToScreen::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The window exists from now on; each screen it moves to, and each
        // change of its screen's density, fits the controls again.
        if (!ScreenFollowed && Form.windowHandle()) {
            ScreenFollowed = true;
            connect(Form.windowHandle(), &QWindow::screenChanged, this, &TFitToScreen::FollowScreen);
            FollowScreen(Form.windowHandle()->screen());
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
        if (!FramePlaced && Form.isWindow() && Form.isVisible() &&
            !(Form.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            PlaceFrame();
        break;
    default: break;
    }
    return false;
}

void TFitToScreen::FollowScreen(QScreen* screen)
{
    disconnect(DensityChange);
    if (screen)
        DensityChange = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TFitToScreen::FitToDensity);
    FitToDensity();
}

void TFitToScreen::FitToDensity()
{
    const int dpi = Form.logicalDpiY();
    if (dpi == FittedDpi)
        return;
    FittedDpi = dpi;
    ApplyDensityRule(Form, Client, dpi);
}

// The frame is known only once the window manager has framed the window;
// then the client area shrinks by it, once, so the outer size is as designed.
void TFitToScreen::PlaceFrame()
{
    const QSize frame = Form.frameGeometry().size() - Form.size();
    if (frame.isNull())
        return;
    FramePlaced = true;
    const QRect placed = FrameInside(DesignedFrame, Form.screen()->availableGeometry());
    Form.resize(placed.size() - frame);
    if (placed.topLeft() != DesignedFrame.topLeft())
        Form.move(placed.topLeft());
}
