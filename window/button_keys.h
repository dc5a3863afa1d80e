#pragma once

#include <QObject>

class QAbstractButton;

// The keys of a focused button: Enter without Shift, Ctrl or Alt clicks it
// (there is no default button), and the arrow keys move the focus through the
// tab order. Qt's own arrow handling moves by geometry in button groups and
// mirrors Left and Right in right-to-left layouts.
class ButtonKeys : public QObject {
    Q_OBJECT
public:
    static void AttachTo(QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
