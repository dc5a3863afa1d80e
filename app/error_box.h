#pragma once

class QString;

// Shows an error to the user and waits until it is acknowledged: a box with
// the stop icon, `caption` as its title, `message` and one OK button, modal
// for the whole application.
void ShowErrorBox(const QString& caption, const QString& message);
