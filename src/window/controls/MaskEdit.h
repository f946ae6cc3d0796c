#pragma once

#include <QLineEdit>

// The idle-time field: mask "!90:00:00;1;_", that is one optional digit, one required digit,
// ":", two required digits, ":", two required digits. Empty positions show "_" and read as
// blanks; maskText() is always eight characters with the colons in place.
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

private:
    QString m_textOnEntry;
    bool m_typedChanges = false;
};
