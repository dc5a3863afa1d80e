#include "app/show_state.h"

#include <QWidget>

// A start here names no show state.
void ShowAsStarted(QWidget& window)
{
    window.show();
}
