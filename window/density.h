#pragma once

class QWidget;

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
void ApplyDensityRule(QWidget& form, QWidget& client, int dpi);
