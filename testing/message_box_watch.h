#pragma once

#include <functional>
#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

// While it lives, hands each message box that opens modally to `onBox`, once,
// looking every 10 ms as the box's own event loop runs; `onBox` closes the
// box, or has it closed, so that the code that opened it goes on.
class TMessageBoxWatch {
public:
    explicit TMessageBoxWatch(std::function<void(QMessageBox&)> onBox)
    {
        QObject::connect(&Timer, &QTimer::timeout, &Timer, [this, onBox = std::move(onBox)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == Seen)
                return;
            Seen = box;
            onBox(*box);
        });
        Timer.start(10);
    }

private:
    // A box closed and deleted is no longer seen, whatever opens at its address.
    QPointer<QMessageBox> Seen;
    QTimer Timer;
};
