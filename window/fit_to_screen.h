#pragma once

#include <QMainWindow>
#include <QMetaObject>
#include <QRect>

#include "window/widget_event_filter.h"

class QScreen;

// A main window designed at one density and one outer frame, fitted to the
// screen it shows on. Its controls follow the density of its screen, from
// the design, again on each screen it moves to and at each change of the
// density. Its frame, once the window manager has framed the window in its
// normal state, gets the designed outer size where the screen's free area
// has room, and moves and shrinks into that area where not; the window has
// no minimum size, so a smaller one scrolls its client.
class TFitToScreen : public TWidgetEventFilter<TFitToScreen, QMainWindow> {
    Q_OBJECT
    friend TWidgetEventFilter;
    // `client` holds the controls; `designedFrame` is where the frame opens
    // and its outer size.
    TFitToScreen(QMainWindow* form, QWidget& client, const QRect& designedFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowScreen(QScreen* screen);
    void FitToDensity();
    void PlaceFrame();

    QMainWindow& Form;
    QWidget& Client;
    const QRect DesignedFrame;
    bool FramePlaced = false;
    int FittedDpi = 0;
    bool ScreenFollowed = false;
    QMetaObject::Connection DensityChange;
};

// Where a window's frame goes that was designed at `designed`, on a screen
// whose free area is `available`: where it lies inside, as designed; otherwise
// moved the least distance that brings it inside, and narrower or lower only
// where it is wider or higher than the area.
QRect FrameInside(const QRect& designed, const QRect& available);
