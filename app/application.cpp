/*
 * Catches exceptions around each event's dispatch and shows their text in a box, then hands
 * activation and focus back.
 */
#include "app/application.h"

#include <exception>

#include <QPointer>
#include <QWidget>

#include "app/error_box.h"
#include "window/handler_errors.h"
#include "window/text_bytes.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        const bool handled = QApplication::notify(receiver, event);
        // Within the try, so whatever this throws is reported too.
        RethrowHandlerError();
        return handled;
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("Unbekannter Fehler");
    }
    return true;
}

void TApplication::ReportError(const char* message)
{
    // A widget still grabbing the mouse would keep clicks from the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Either widget may be deleted while the box waits; its pointer is then null.
    const QPointer<QWidget> window = activeWindow();
    const QPointer<QWidget> focus = focusWidget();

    TErrorBox::Show(applicationName(), TextFromBytes(message));

    if (window)
        window->activateWindow();
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}
