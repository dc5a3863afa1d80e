#pragma once

#include <QApplication>

#include <functional>

// The application object. An error escaping an event handler stops at the
// dispatch of that event: it is reported in an error box and the program goes
// on with the next event. Errors never unwind through Qt's event loop.
class TApplication : public QApplication {
    Q_OBJECT
public:
    using ErrorBox = std::function<void(const QString& caption, const QString& message)>;

    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces the error box; tests use it to see what the user would be shown.
    void SetErrorBox(ErrorBox box);

private:
    void ReportError(const char* message);

    ErrorBox errorBox;
};
