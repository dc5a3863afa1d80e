#pragma once

#include <QApplication>

// The application object. An error escaping an event handler stops at the
// dispatch of that event: it is reported in an error box and the program goes
// on with the next event. Errors never unwind through Qt's event loop.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ReportError(const char* message);
};
