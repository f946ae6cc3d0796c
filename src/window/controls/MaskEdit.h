#pragma once

#include <QLineEdit>

// The idle-time field: mask "!90:00:00;1;_", that is one optional digit, one required digit,
// ":", two required digits, ":", two required digits. Empty positions show "_" and read as
// blanks; maskText() is always eight characters with the colons in place.
//
// Typing overwrites one position at a time, skipping the colons; only digits go into the
// digit positions, Backspace and Delete blank them. QLineEdit::text() gives what is on
// screen (with "_"); read the field with maskText(). Text put in with QLineEdit::setText()
// is fitted like setMaskText(), but only while the field's signals are not blocked:
// put text in with setMaskText().
class MaskEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr);

    // Always eight characters, blanks in empty positions: the empty field gives "  :  :  ".
    QString maskText() const;

    // Text from code, fitted without any check: cut at the first two colons, each part
    // right-aligned in its two positions (longer parts keep their last two characters, a
    // missing part leaves its field blank). Emits maskTextChanged() once when, and only
    // when, the field's text changes. Text from code is never tested and is not a typed change.
    void setMaskText(const QString &text);

    // True when the user has typed into the field since the focus entered it.
    bool hasTypedChanges() const;
    // A required digit position is still blank.
    bool isIncomplete() const;

    // How a text from code is fitted into the mask.
    static QString fitted(const QString &text);

signals:
    // The field's text changed, by typing or from code.
    void maskTextChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    // With typed changes and a required position blank: beep, take the focus back and raise
    // "Invalid input value.  Use escape key to abandon changes" through the default error display.
    void focusOutEvent(QFocusEvent *event) override;
    // Escape with typed changes restores the text the field had when the focus entered it.
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool handleEditKey(QKeyEvent *event);
    void typeDigits(const QString &digits);
    bool blankBackward();
    bool blankForward();
    bool blankSelection();
    // Blanks the digit at the position and puts the cursor there; false outside the field.
    bool blankDigit(int position);
    void changeText(const QString &text, int cursor);
    void display(int cursor);
    void checkCompleteness();
    void adoptForeignText();
    QString blankedSelection(int *start) const;

    QString m_text;
    QString m_textOnEntry;
    bool m_typedChanges = false;
    bool m_showing = false;
    bool m_inKeyPress = false;
    bool m_takingFocusBack = false;
    bool m_awayWithWindow = false;
};
