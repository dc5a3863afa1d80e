#include "window/density.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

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

}  // namespace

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
