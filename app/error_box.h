#pragma once

class QString;

// Shows an error to the user and waits until it is acknowledged: a box with
// the stop icon, `caption` as its title, `message` and one OK button, modal
// for the whole application. The message is plain text, never markup: it may
// quote whatever the user typed. Lines too wide for the box are broken, at a
// blank where there is one, so that the box stays within the screen.
void ShowErrorBox(const QString& caption, const QString& message);
