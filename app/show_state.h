#pragma once

class QWidget;

// Shows the main window in the state the program was started with. On
// Windows a start maximised (`start /max`, a shortcut set to "maximised")
// opens it maximised, and a start minimised without activation (`start /min`)
// minimises it to its taskbar button, from where it is restored to its normal
// state; every other show state, and every start elsewhere, shows it normally.
void ShowAsStarted(QWidget& window);
