#pragma once

#include <utility>

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "window/edit_input.h"
#include "window/qt_edit_input.h"

// What the single-line edit and the memo share, on the toolkit's edit class
// Base: typed text and an input method's text held to the edits' rules, and
// the answer to a drag that the edit would take only in part. Each edit
// tells where its text and selection are and how it inserts typed text.
template <typename Base, TEditKind Kind>
class TInputEdit : public Base {
public:
    using Base::Base;

protected:
    // Typed text is taken whole or, at the limit, as far as it fits.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!this->isReadOnly() && InsertsTypedText(Kind, *event)) {
            const QString fitting = Arriving(TEntry::Typed, event->text());
            if (fitting != event->text()) {
                if (!fitting.isEmpty())
                    InsertTyped(fitting);
                event->accept();
                return;
            }
        }
        Base::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        const QString fitting = Arriving(TEntry::Typed, event->commitString());
        if (this->isReadOnly() || fitting == event->commitString()) {
            Base::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
        Base::inputMethodEvent(&cut);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        Base::dragEnterEvent(event);
        AnswerDrop(*event, DropShare(*event));
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        Base::dragMoveEvent(event);
        AnswerDrop(*event, DropShare(*event));
    }

    // What of `text` arrives in place of the selection.
    QString Arriving(TEntry entry, const QString& text) const
    {
        const auto [start, end] = Selection();
        return Arrival(Kind, entry, Held(), start, end, text).Text;
    }

    // What of a drop's text arrives, and how much of it that is.
    QString DropArriving(const QDropEvent& event) const { return DropArrival(Kind, Held(), event); }
    virtual TDropShare DropShare(const QDropEvent& event) const { return ::DropShare(event, DropArriving(event)); }

private:
    // The edit's text as it gives it back, and its selection or caret.
    virtual QString Held() const = 0;
    virtual std::pair<qsizetype, qsizetype> Selection() const = 0;
    virtual void InsertTyped(const QString& text) = 0;
};
