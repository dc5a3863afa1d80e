#pragma once

#include <memory>
#include <string>

#include <QLocale>
#include <QMainWindow>

namespace Ui {
class TForm1;
}

// The main window, built from its form description (form1.ui), which also
// binds the buttons' clicks to the two command slots. A main window, so that
// screen readers announce it as a frame; its scrolling client is the central
// widget and fills it.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Results use the decimal separator of the user's regional settings,
    // read again whenever the system announces a change of them.
    explicit TForm1(QWidget* parent = nullptr);
    // Results use the decimal separator of `locale`, read once here.
    explicit TForm1(const QLocale& locale, QWidget* parent = nullptr);
    ~TForm1() override;

private slots:
    // Runs a simulation with the typed trial count and shows the result.
    // Errors go on to the code that dispatched the click, which reports them.
    void Start_ButtonClick();
    // Ends the program with exit status 0, without a close request.
    void Button_BeendenClick();

private:
    TForm1(std::string decimalSeparator, QWidget* parent);

    std::unique_ptr<Ui::TForm1> Form;
    std::string DecimalSeparator;
};
