#include "window/system_fonts.h"

// DejaVu Sans at 11 px is 13 px high, the designed text height, so the
// layout is used as stored at 96 dpi.
QStringList SansSerifStandIns()
{
    return {QStringLiteral("DejaVu Sans")};
}

// The set-up installs every font the form needs.
void AddCarriedFonts()
{
}
