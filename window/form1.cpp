/*
 * Builds the main window from its form description and turns its two button clicks into a
 * simulation run or the program's end. Both public constructors settle the decimal separator first
 * and delegate to the private one, which does the set-up. A start click hands the typed text and
 * that separator to RunStartCommand and shows the string it returns.
 */
#include "window/form1.h"

#include <utility>

#include <QCoreApplication>

#include "ui_form1.h"
#include "window/accessible_edits.h"
#include "window/button_keys.h"
#include "window/commands.h"
#include "window/decimal_separator.h"
#include "window/fit_to_screen.h"
#include "window/focus_in_view.h"
#include "window/handler_errors.h"
#include "window/text_bytes.h"

namespace {

// Where the window's frame opens; the form description's size is its outer
// size.
constexpr QPoint DesignedFramePosition{289, 141};

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(UserDecimalSeparator(), parent)
{
    // Replaces only the stored separator: a result already shown keeps the old one until the next
    // run.
    OnRegionalSettingsChange(*this, [this] { DecimalSeparator = UserDecimalSeparator(); });
}

TForm1::TForm1(const QLocale& locale, QWidget* parent) : TForm1(DecimalSeparatorOf(locale), parent)
{
}

TForm1::TForm1(std::string decimalSeparator, QWidget* parent)
    : QMainWindow(parent), Form(std::make_unique<Ui::TForm1>()), DecimalSeparator(std::move(decimalSeparator))
{
    // Before the edits exist, so that assistive technology meets them only
    // through the program's own interfaces.
    InstallAccessibleEdits();
    Form->setupUi(this);
    Form->Client->setBackgroundRole(QPalette::Button);

    TFitToScreen::AttachTo(*this, *Form->Client, QRect(DesignedFramePosition, size()));
    TFocusInView::AttachTo(*Form->ClientArea);
    TButtonKeys::AttachTo(*Form->Start_Button);
    TButtonKeys::AttachTo(*Form->Button_Beenden);

    Form->Edit_AnzahlVersuche->setFocus();
    Form->Edit_AnzahlVersuche->selectAll();
}

// Defined here, where ui_form1.h completes Ui::TForm1; the unique_ptr cannot delete a type that is
// only forward-declared.
TForm1::~TForm1() = default;

void TForm1::Start_ButtonClick()
{
    // When RunStartCommand throws, the assignment below is skipped and Edit_relH0 keeps its
    // earlier text.
    RunHandler([this] {
        const std::string result = RunStartCommand(TextBytes(Form->Edit_AnzahlVersuche->text()), DecimalSeparator);
        Form->Edit_relH0->setText(QString::fromStdString(result));
    });
}

void TForm1::Button_BeendenClick()
{
    QCoreApplication::exit(0);
}
