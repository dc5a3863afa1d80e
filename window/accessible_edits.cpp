/*
 * Answers assistive technology's reads and requests for the window's two kinds of edit. The
 * factory at the end picks an interface by the widget's class name. A request to change something
 * first passes the shared base, which refuses it on a disabled edit, moves its offsets to
 * character boundaries or has Arrival() settle the change, and then calls a hook that each kind
 * carries out on its own widget. Reads go straight to the widget, and no text or position is kept
 * here between calls.
 */
#include "window/accessible_edits.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "window/edit.h"
#include "window/memo.h"
#include "window/qt_edit_input.h"

namespace {

// What the two kinds of edit share: the rules for requests that change the
// edit. Each kind reads and changes its widget its own way.
class TAccessibleEdit : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    // Both kinds report the same role; only the multiLine state tells the memo apart.
    explicit TAccessibleEdit(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    // The caller gets a bare void*, so each cast must first pick the right base: with several
    // bases, their parts of the object lie at different addresses, and plain `this` could point to
    // the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Behind an error box the edit takes nothing, and says so.
        state.editable = !ReadOnly() && widget()->isEnabled();
        // Reports the edit's own setting only, so a disabled edit that is not read-only is neither
        // editable nor readOnly.
        state.readOnly = ReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An empty value falls through to the widget's own answer, as every other kind of text
        // does.
        const QString value = kind == QAccessible::Value ? Value() : QString();
        return value.isEmpty() ? QAccessibleWidget::text(kind) : value;
    }

    // Setting the value is how some systems write an edit: the same rules
    // as for replacing its whole text.
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // Declared again because the override of text(kind) above hides the text interface's overload
    // in this class.
    QString text(int startOffset, int endOffset) const override = 0;

    // Deleting is replacing with nothing and inserting is replacing an empty range, so both pass
    // the checks in replaceText(): insertText(3, "ab") becomes replaceText(3, 3, "ab").
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    // Every write, insert and set-text included, keeps the edits' rules:
    // whole characters, the limit, and a single-line edit's first line.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (!widget()->isEnabled() || ReadOnly())
            return;
        // The range and text that come back may differ from those asked for, so only the arrival's
        // own values go on to Replace().
        const TArrival arrival = Arrival(Kind(), TEntry::Written, Contents(), startOffset, endOffset, text);
        Replace(arrival.Start, arrival.End, arrival.Text);
    }

    // With one selection at most, adding one replaces the one that is there.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        // Selecting from the caret to itself drops the selection and leaves the caret where it is.
        if (selectionIndex == 0 && widget()->isEnabled())
            Select(cursorPosition(), cursorPosition());
    }

    // The one selection there is; the caret goes to its end.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0 || !widget()->isEnabled())
            return;
        // The range grows outwards to whole characters, whichever end comes first, and the order
        // given decides where the caret goes. With a surrogate pair in units 4 and 5, a request
        // from 5 to 8 selects from 4, and one from 8 to 5 leaves the caret at 4.
        const QString contents = Contents();
        if (startOffset <= endOffset)
            Select(CharacterStart(contents, startOffset), CharacterEnd(contents, endOffset));
        else
            Select(CharacterEnd(contents, startOffset), CharacterStart(contents, endOffset));
    }

    void setCursorPosition(int position) override
    {
        if (!widget()->isEnabled())
            return;
        // A position inside a character goes back to its start, and with anchor and caret the
        // same, a selection is given up.
        const qsizetype caret = CharacterStart(Contents(), position);
        Select(caret, caret);
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (!widget()->isEnabled())
            return;
        const QString contents = Contents();
        ShowRange(CharacterStart(contents, startIndex), CharacterEnd(contents, endIndex));
    }

protected:
    // What a reader may be told: a masked edit gives stars or nothing here. Contents() is the real
    // text, which the base uses to place offsets and work out changes but does not return.
    virtual QString Value() const = 0;
    // The text as the offsets count it.
    virtual QString Contents() const = 0;
    virtual TEditKind Kind() const = 0;
    // Stops writes only. Selecting, moving the caret and scrolling ask just for an enabled widget,
    // so read-only text can still be selected.
    virtual bool ReadOnly() const = 0;
    // The three hooks that change the widget trust their offsets: the base has already settled
    // them, and nothing is checked again here.
    virtual void Replace(qsizetype start, qsizetype end, const QString& text) = 0;
    // Selects from `anchor` to `caret`; the same twice puts the caret there.
    virtual void Select(qsizetype anchor, qsizetype caret) = 0;
    virtual void ShowRange(qsizetype start, qsizetype end) = 0;
};

// The single-line kind. In any echo mode but Normal its text is withheld from the reading methods,
// while the character count, caret and selection offsets remain the real ones.
class TAccessibleLineEdit : public TAccessibleEdit {
public:
    explicit TAccessibleLineEdit(TEdit* edit) : TAccessibleEdit(edit) {}

    QString text(QAccessible::Text kind) const override
    {
        const QString text = TAccessibleEdit::text(kind);
        // The placeholder serves as the description only where the widget has none of its own.
        return text.isEmpty() && kind == QAccessible::Description ? Edit().placeholderText() : text;
    }

    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range must stop here: text(5, 4) would ask mid() for a length of -1, which
        // means everything to the end.
        if (Edit().echoMode() != QLineEdit::Normal || startOffset > endOffset)
            return {};
        return Edit().text().mid(startOffset, endOffset - startOffset);
    }

    // Offsets count UTF-16 units, so a surrogate pair counts as two.
    int characterCount() const override { return int(Edit().text().size()); }

    int cursorPosition() const override { return Edit().cursorPosition(); }

    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }

    // Both offsets are set to 0 even when there is nothing to report, so the caller never reads
    // unset values. The lower offset comes first whichever way the selection was made.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit().hasSelectedText())
            return;
        *startOffset = Edit().selectionStart();
        *endOffset = Edit().selectionEnd();
    }

    // The layout's position of `offset` against the caret's, whose place in
    // the edit its input method query tells, scrolled as the edit is.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        const QFontMetrics metrics(Edit().font());
        const int width = metrics.horizontalAdvance(character);
        // Empty at the end of the text and for masked text, so a password's characters have no
        // places either.
        if (character.isEmpty() || width == 0)
            return {};
        // The edit does not tell where a character is, so its text is laid out again on one line
        // to measure distances.
        QTextLayout layout(Edit().displayText(), Edit().font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QRect caret = Edit().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Only the difference of two layout positions is used, which cancels the scrolling. With
        // the caret at 20 in the layout and 33 in the edit, a character at 50 in the layout is at
        // 33 + (50 - 20) = 63.
        const int x = caret.center().x() + qRound(line.cursorToX(offset) - line.cursorToX(Edit().cursorPosition()));
        return {Edit().mapToGlobal(QPoint(x, caret.y())), QSize(width, metrics.height())};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        // Gives a caret position without testing whether the point lies in the edit, unlike the
        // memo, which answers -1 outside.
        return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
    }

    // A single-line edit tells no attributes: the range stays empty at `offset`.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        // Masked text has no boundaries to tell, so the toolkit's search is not run, here or in
        // the two methods below.
        if (Edit().echoMode() != QLineEdit::Normal)
            return Hidden(startOffset, endOffset);
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        if (Edit().echoMode() != QLineEdit::Normal)
            return Hidden(startOffset, endOffset);
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        if (Edit().echoMode() != QLineEdit::Normal)
            return Hidden(startOffset, endOffset);
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }

protected:
    QString Value() const override
    {
        if (Edit().echoMode() == QLineEdit::Normal)
            return Edit().text();
        // One star for each unit, so "abc" reads as "***"; NoEcho, which shows nothing, does not
        // give away the length either.
        return Edit().echoMode() == QLineEdit::NoEcho ? QString() : QString(Edit().text().size(), QLatin1Char('*'));
    }

    QString Contents() const override { return Edit().text(); }

    TEditKind Kind() const override { return TEditKind::SingleLine; }

    bool ReadOnly() const override { return Edit().isReadOnly(); }

    // As an edit by the user, so that the edit can undo it.
    void Replace(qsizetype start, qsizetype end, const QString& text) override
    {
        // insert() replaces what is selected, so selecting the range first makes one call serve
        // for all cases: an empty range only inserts, and an empty text only deletes.
        Edit().setSelection(int(start), int(end - start));
        Edit().insert(text);
    }

    void Select(qsizetype anchor, qsizetype caret) override
    {
        // A negative length selects leftwards: anchor 6 and caret 2 give setSelection(6, -4),
        // which selects 2 to 6 with the caret at 2.
        if (anchor == caret)
            Edit().setCursorPosition(int(caret));
        else
            Edit().setSelection(int(anchor), int(caret - anchor));
    }

    void ShowRange(qsizetype start, qsizetype end) override
    {
        // The edit scrolls to follow its caret. The start comes last so that it is the end left in
        // view when the range is wider than the edit; the caret stays there and a selection is
        // lost.
        Edit().setCursorPosition(int(end));
        Edit().setCursorPosition(int(start));
    }

private:
    // The cast holds because the constructor takes nothing but a TEdit.
    QLineEdit& Edit() const { return static_cast<QLineEdit&>(*widget()); }

    // A password's text is not read out, not even its words' lengths.
    static QString Hidden(int* startOffset, int* endOffset)
    {
        *startOffset = *endOffset = -1;
        return {};
    }
};

// The memo kind works on document positions, which match the offsets of the plain text because a
// block separator counts as one unit, like the line feed it reads as.
class TAccessibleMemo : public TAccessibleEdit {
public:
    explicit TAccessibleMemo(TMemo* memo) : TAccessibleEdit(memo) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = TAccessibleEdit::state();
        state.multiLine = true;
        return state;
    }

    // Block separators read as line feeds, as in the memo's plain text.
    QString text(int startOffset, int endOffset) const override
    {
        // A cursor of its own, so reading does not move the user's caret. setPosition() needs
        // positions within the document, hence the clamping; a reversed range reads the same text
        // as the ordered one.
        QTextCursor cursor(Memo().document());
        cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
        cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }

    // The document also counts the separator of its last block, which is not part of the text:
    // "ab\nc" counts 5 there and 4 here, and an empty memo 0.
    int characterCount() const override { return Memo().document()->characterCount() - 1; }

    int cursorPosition() const override { return Memo().textCursor().position(); }

    int selectionCount() const override { return Memo().textCursor().hasSelection() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = Memo().textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }

    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        const QFontMetrics metrics(Memo().font());
        const int width = metrics.horizontalAdvance(character);
        // Also the range check for setPosition() below: text() clamps its offsets, so a negative
        // offset or one at or past the end gives an empty string.
        if (character.isEmpty() || width == 0)
            return {};
        QTextCursor cursor(Memo().document());
        cursor.setPosition(offset);
        // The rectangle is in the viewport's coordinates, not the memo's, so the viewport has to
        // map it to the screen.
        const QRect caret = Memo().cursorRect(cursor);
        const QPoint topLeft = Memo().viewport()->mapToGlobal(caret.topLeft());
        return {topLeft, QSize(width, caret.height())};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inViewport = Memo().viewport()->mapFromGlobal(point);
        // cursorForPosition() finds the nearest position for any point, so one outside must be
        // turned away first.
        if (!Memo().viewport()->rect().contains(inViewport))
            return -1;
        return Memo().cursorForPosition(inViewport).position();
    }

    // The memo's text has one format, its font and colours: a screen reader
    // may tell them, as it may for any text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        if (offset < 0 || offset >= characterCount())
            return {};
        const QTextBlock block = Memo().document()->findBlock(offset);
        // Starts from the block's format and a range of one unit, which stand where no fragment
        // holds the offset, as at the line feed between paragraphs. Otherwise the loop takes the
        // fragment's format and whole range: one at 10 with 5 units gives 10 to 15.
        QTextCharFormat format = block.charFormat();
        *startOffset = offset;
        *endOffset = offset + 1;
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            if (fragment.contains(offset)) {
                format = fragment.charFormat();
                *startOffset = fragment.position();
                *endOffset = fragment.position() + fragment.length();
            }
        }
        // What the format leaves unset in its font comes from the memo's font.
        const QFont font = format.font().resolve(Memo().font());
        const QPalette& palette = Memo().palette();
        const auto rgb = [](const QColor& color) {
            return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
        };
        // A font sized in pixels has a point size of -1, so its size is told in px.
        QString size = font.pointSizeF() > 0 ? QString::number(font.pointSizeF()) + QStringLiteral("pt")
                                             : QString::number(font.pixelSize()) + QStringLiteral("px");
        QString style = font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                        : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                              : QStringLiteral("normal");
        // A format without a brush of its own is drawn in the palette's colours, so those are
        // told. The strings go in with a single arg() call, so a "%1" inside a font's name is not
        // filled in.
        return QStringLiteral(
                   "background-color:%1;color:%2;font-family:\"%3\";font-size:%4;font-style:%5;"
                   "font-weight:%6;")
            .arg(rgb(format.background().style() == Qt::NoBrush ? palette.color(QPalette::Base)
                                                                : format.background().color()),
                 rgb(format.foreground().style() == Qt::NoBrush ? palette.color(QPalette::Text)
                                                                : format.foreground().color()),
                 font.family(), size, style, QString::number(font.weight()));
    }

    // Lines are the memo's lines on the screen, as wrapped; the others are
    // the text's own boundaries.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        // The end of the text holds no character and so has no line at it; the offsets stay -1, as
        // for any offset out of range.
        if (offset < 0 || offset >= characterCount())
            return {};
        return LineAround(offset, startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        // Here the end of the text is allowed, since a caret there still has a line before its
        // own.
        if (offset <= 0 || offset > characterCount())
            return {};
        int start = 0;
        int end = 0;
        // At the end, the last character stands for the line. Offset 4 in "ab\ncd" is on the line
        // from 3 to 5; one unit before its start, offset 2 gives the line before, 0 to 3, "ab\n".
        LineAround(std::min(offset, characterCount() - 1), &start, &end);
        if (start == 0)
            return {};
        return LineAround(start - 1, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        if (offset < 0 || offset >= characterCount())
            return {};
        int start = 0;
        int end = 0;
        LineAround(offset, &start, &end);
        // A line's end is the start of the next one, so an end that reaches the text's end means
        // no line follows.
        if (end >= characterCount())
            return {};
        return LineAround(end, startOffset, endOffset);
    }

protected:
    QString Value() const override { return Memo().toPlainText(); }

    QString Contents() const override { return Memo().toPlainText(); }

    TEditKind Kind() const override { return TEditKind::Memo; }

    bool ReadOnly() const override { return Memo().isReadOnly(); }

    // As an edit by the user, so that the memo can undo it.
    void Replace(qsizetype start, qsizetype end, const QString& text) override
    {
        // The memo's own selection is not what gets replaced: this separate cursor selects the
        // range, and insertText() puts the text in its place, or just removes it if the text is
        // empty.
        QTextCursor cursor(Memo().document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

    void Select(qsizetype anchor, qsizetype caret) override
    {
        QTextCursor cursor(Memo().document());
        cursor.setPosition(int(anchor));
        cursor.setPosition(int(caret), QTextCursor::KeepAnchor);
        // The memo hands out copies of its cursor, so moving one has no effect until it is set
        // back.
        Memo().setTextCursor(cursor);
    }

    // Shows the range from its end back to its start, with the caret where
    // it was.
    void ShowRange(qsizetype start, qsizetype end) override
    {
        // Only the memo's own caret can be scrolled to, so it is lent to each end in turn and then
        // put back with its selection. The start comes last, so that it is in view if both ends do
        // not fit.
        const QTextCursor kept = Memo().textCursor();
        QTextCursor cursor(Memo().document());
        for (const qsizetype position : {end, start}) {
            cursor.setPosition(int(position));
            Memo().setTextCursor(cursor);
            Memo().ensureCursorVisible();
        }
        Memo().setTextCursor(kept);
    }

private:
    TMemo& Memo() const { return static_cast<TMemo&>(*widget()); }

    // The line on the screen that holds `offset`, with the line feed that
    // ends its paragraph.
    QString LineAround(int offset, int* startOffset, int* endOffset) const
    {
        const QTextBlock block = Memo().document()->findBlock(offset);
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
        // A paragraph without a usable layout counts as one line; its length includes its
        // separator.
        if (!line.isValid()) {
            *startOffset = block.position();
            *endOffset = block.position() + block.length();
        } else {
            *startOffset = block.position() + line.textStart();
            // Only a paragraph's last line has the line feed. A paragraph at 10 with 8 units,
            // wrapped after 5, gives 10 to 15 and then 15 to 19. The text's last paragraph has no
            // line feed, so the end is cut to the character count below.
            const bool lastLine = line.lineNumber() == layout->lineCount() - 1;
            *endOffset = block.position() + line.textStart() + line.textLength() + (lastLine ? 1 : 0);
        }
        *endOffset = std::min(*endOffset, characterCount());
        return text(*startOffset, *endOffset);
    }
};

// The toolkit asks with the widget's class name and then those of its base classes. Null lets it
// go on to its other factories. The names must match the classes' own, since the casts rest on
// them alone; the caller takes over the new object.
QAccessibleInterface* EditInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("TMemo"))
        return new TAccessibleMemo(static_cast<TMemo*>(object));
    if (className == QLatin1String("TEdit"))
        return new TAccessibleLineEdit(static_cast<TEdit*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibleEdits()
{
    // The factory installed last is asked first.
    QAccessible::installFactory(EditInterface);
}
