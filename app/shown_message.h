#pragma once

#include <cstddef>

#include <QList>
#include <QString>

#include "app/error_message.h"

// The box's text rules (error_message.h) on Qt's strings, with the grapheme
// boundaries Qt finds.

struct TShownMessage {
    QString Text;
    QList<qsizetype> BreakChances;
};

// ErrorBoxText() of `message`.
TShownMessage ShownMessage(const QString& message, std::size_t budget = ErrorBoxTextBudget);

// ErrorBoxSpokenText() of `shownText`.
QString SpokenMessage(const QString& shownText);
