#pragma once

#include <QObject>

class QLineEdit;

// An edit selects its whole text when the focus moves into it from another
// control other than by a mouse click, so typing replaces the text. Getting
// the focus back with its window (after an error box, say) keeps the
// selection as it was.
class SelectAllOnEntry : public QObject {
    Q_OBJECT
public:
    static void AttachTo(QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
