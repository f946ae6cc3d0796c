/*
 * A time field: m_text holds the value, with blanks, and the line edit only shows it, with blanks
 * as "_". Every change goes through changeText, which stores the text, redraws it with display and
 * signals only a real change. Own redraws are flagged by m_showing. Text that QLineEdit changes by
 * itself is redrawn away or fitted. Focus-in records the text that Escape restores, and focus-out
 * checks that the field is complete.
 */
#include "MaskEdit.h"

#include "seams/Dialogs.h"
#include "seams/Guard.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>

namespace {

const QString kEmptyText = QStringLiteral("  :  :  ");
constexpr int kLength = 8;
const QChar kBlank = QLatin1Char(' ');
const QChar kBlankShown = QLatin1Char('_');

bool isDigitPosition(int position)
{
    // Positions 2 and 5 hold the colons, so the digits sit at 0, 1, 3, 4, 6 and 7.
    return position >= 0 && position < kLength && position != 2 && position != 5;
}

// Only the first hour digit may stay blank.
bool isRequiredPosition(int position)
{
    return isDigitPosition(position) && position != 0;
}

// Returns kLength when no digit position lies ahead; digitPositionBefore returns -1 when none lies
// behind.
int digitPositionAtOrAfter(int position)
{
    while (position < kLength && !isDigitPosition(position))
        ++position;
    return position;
}

int digitPositionBefore(int position)
{
    --position;
    while (position >= 0 && !isDigitPosition(position))
        --position;
    return position;
}

QString fittedPart(const QString &part)
{
    // "123" gives "23", "5" gives " 5", and an empty part gives two blanks.
    return part.size() >= 2 ? part.right(2) : part.rightJustified(2, kBlank);
}

// The window losing and regaining activation (a message box opening and closing, another
// program) is not the focus leaving and entering the field.
bool isFocusOfWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

MaskEdit::MaskEdit(QWidget *parent) : QLineEdit(parent), m_text(kEmptyText), m_textOnEntry(kEmptyText)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    display(0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Redraws by display() are ignored here. Any other change is either undone by redrawing
        // m_text or fitted as text from code.
        if (m_showing)
            return;
        // A key of QLineEdit's own that edits (a word or line deletion) would break the mask.
        if (m_inKeyPress)
            display(cursorPosition());
        else
            adoptForeignText();
    });
}

QString MaskEdit::maskText() const
{
    return m_text;
}

void MaskEdit::setMaskText(const QString &text)
{
    m_typedChanges = false;
    changeText(fitted(text), 0);
}

bool MaskEdit::hasTypedChanges() const
{
    return m_typedChanges;
}

bool MaskEdit::isIncomplete() const
{
    for (int position = 0; position < kLength; ++position) {
        // " 5:30:00" is complete, while "12: 0:00" is not, because position 3 is blank.
        if (isRequiredPosition(position) && m_text.at(position) == kBlank)
            return true;
    }
    return false;
}

QString MaskEdit::fitted(const QString &text)
{
    const int firstColon = text.indexOf(QLatin1Char(':'));
    const int secondColon = firstColon < 0 ? -1 : text.indexOf(QLatin1Char(':'), firstColon + 1);
    const QString hours = firstColon < 0 ? text : text.left(firstColon);
    const QString minutes = firstColon < 0 ? QString()
                            : secondColon < 0 ? text.mid(firstColon + 1)
                                              : text.mid(firstColon + 1, secondColon - firstColon - 1);
    const QString seconds = secondColon < 0 ? QString() : text.mid(secondColon + 1);
    // "7:5" fits as " 7: 5:  ", and "12345" without colons as "45:  :  ".
    return fittedPart(hours) + QLatin1Char(':') + fittedPart(minutes) + QLatin1Char(':')
           + fittedPart(seconds);
}

void MaskEdit::focusInEvent(QFocusEvent *event)
{
    const bool returning = m_awayWithWindow && isFocusOfWindowSwitch(event->reason());
    m_awayWithWindow = false;
    // Returning from a window switch, or the field's own refocus after a failed check, keeps the
    // entry text and the typed-change flag.
    if (!m_takingFocusBack && !returning) {
        m_textOnEntry = m_text;
        m_typedChanges = false;
    }
    QLineEdit::focusInEvent(event);
}

void MaskEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A window switch is not leaving the field, so nothing is checked and focusInEvent knows the
    // field is returning.
    if (isFocusOfWindowSwitch(event->reason())) {
        m_awayWithWindow = true;
        return;
    }
    if (!m_takingFocusBack)
        checkCompleteness();
}

void MaskEdit::checkCompleteness()
{
    if (!m_typedChanges || !isIncomplete())
        return;
    guarded([this] {
        Dialogs::current().beep();
        // The flag makes focusInEvent keep the half-typed text's entry state. The focus comes back
        // before the error is thrown.
        m_takingFocusBack = true;
        setFocus(Qt::OtherFocusReason);
        m_takingFocusBack = false;
        throw EWindowError(QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    });
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    // Without typed changes, Escape goes on to QLineEdit.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_typedChanges) {
        m_typedChanges = false;
        changeText(m_textOnEntry, 0);
        return;
    }
    if (handleEditKey(event))
        return;
    m_inKeyPress = true;
    QLineEdit::keyPressEvent(event);
    m_inKeyPress = false;
}

// The keys that change the text are ours, so that the mask holds; moving the cursor and
// selecting stay Qt's. Returns false for a key left to QLineEdit.
bool MaskEdit::handleEditKey(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        // A pasted time brings its own colons; its digits go in as if typed.
        QString digits = QApplication::clipboard()->text();
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        typeDigits(digits);
        return true;
    }
    if (event == QKeySequence::Cut) {
        copy();
        if (blankSelection())
            m_typedChanges = true;
        return true;
    }
    // Undo and Redo are consumed and do nothing.
    if (event == QKeySequence::Undo || event == QKeySequence::Redo)
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (blankSelection() || blankBackward())
            m_typedChanges = true;
        return true;
    case Qt::Key_Delete:
        if (blankSelection() || blankForward())
            m_typedChanges = true;
        return true;
    default:
        break;
    }
    const bool commandKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString typed = event->text();
    // Command keys and non-printing keys, such as cursor moves, go to QLineEdit. A printable
    // non-digit reaches typeDigits and changes nothing.
    if (commandKey || typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    typeDigits(typed);
    return true;
}

void MaskEdit::typeDigits(const QString &digits)
{
    int position = cursorPosition();
    // With a selection, typing starts at its start on a text whose selected digits are already
    // blank. If no digit is typed, that blanking is dropped.
    QString text = hasSelectedText() ? blankedSelection(&position) : m_text;
    bool typed = false;
    for (const QChar digit : digits) {
        position = digitPositionAtOrAfter(position);
        // Only ASCII digits count, and typing stops at the first other character or past the last
        // position.
        if (!digit.isDigit() || digit.unicode() > 0x7F || position >= kLength)
            break;
        text[position] = digit;
        // From a blank field with the cursor at 0, "930" gives "93:0 :  " with the cursor at 4.
        position = digitPositionAtOrAfter(position + 1);
        typed = true;
    }
    if (!typed)
        return;
    m_typedChanges = true;
    changeText(text, position);
}

// Both return false when no digit position lies in that direction.
bool MaskEdit::blankBackward()
{
    // Backspace with the cursor at 3 skips the colon and blanks position 1.
    return blankDigit(digitPositionBefore(cursorPosition()));
}

bool MaskEdit::blankForward()
{
    return blankDigit(digitPositionAtOrAfter(cursorPosition()));
}

bool MaskEdit::blankDigit(int position)
{
    if (position < 0 || position >= kLength)
        return false;
    QString text = m_text;
    text[position] = kBlank;
    changeText(text, position);
    return true;
}

bool MaskEdit::blankSelection()
{
    if (!hasSelectedText())
        return false;
    int start = 0;
    const QString text = blankedSelection(&start);
    changeText(text, start);
    return true;
}

QString MaskEdit::blankedSelection(int *start) const
{
    *start = selectionStart();
    const int end = *start + selectedText().size();
    QString text = m_text;
    for (int position = *start; position < end; ++position) {
        // The colons inside a selection stay in place.
        if (isDigitPosition(position))
            text[position] = kBlank;
    }
    return text;
}

void MaskEdit::changeText(const QString &text, int cursor)
{
    // The field is always redrawn, so the cursor moves, but the signal comes only when the text
    // differs.
    const bool changed = text != m_text;
    m_text = text;
    display(cursor);
    if (changed)
        emit maskTextChanged();
}

void MaskEdit::display(int cursor)
{
    QString shown = m_text;
    for (int position = 0; position < kLength; ++position) {
        if (isDigitPosition(position) && shown.at(position) == kBlank)
            shown[position] = kBlankShown;
    }
    m_showing = true;
    QLineEdit::setText(shown);
    setCursorPosition(cursor);
    m_showing = false;
}

// QLineEdit::setText(), clear() and the like from code: fitted as text from code.
void MaskEdit::adoptForeignText()
{
    QString text = QLineEdit::text();
    // Shown "_" is read back as blanks, and clear() gives "", which fits as "  :  :  ".
    text.replace(kBlankShown, kBlank);
    setMaskText(text);
}

void MaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button would paste the selection past the mask.
    if (event->button() == Qt::MiddleButton)
        return;
    QLineEdit::mouseReleaseEvent(event);
}
