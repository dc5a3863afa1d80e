#pragma once

// The form names Windows font families. Maps each to a free font that the
// set-up installs, so the form looks as designed without them.
void InstallFontSubstitutions();
