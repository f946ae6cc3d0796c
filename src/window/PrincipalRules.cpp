// The window's rules: every change of a field, a button's checked state, the focus or a
// control's enabled or shown state goes through these, from the pages' interlocks, the loader,
// the saver and the user's clicks alike.

#include "Principal.h"

#include "controls/DirectoryEdit.h"
#include "controls/MaskEdit.h"
#include "seams/Guard.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A memo's document would make a line or a frame of these characters and give them back as
// line breaks; each is held by a stand-in character marked with the character it stands for.
constexpr int kStandsForProperty = QTextFormat::UserProperty + 1;

QChar standInFor(QChar character)
{
    if (character == QChar::ParagraphSeparator)
        return QChar::LineSeparator; // drawn as the line break it is
    if (character == u'\r' || character == u'\n' || character == QChar(0xFDD0) || character == QChar(0xFDD1))
        return QChar::ReplacementCharacter;
    return character;
}

void insertKeepingCharacters(QTextCursor &cursor, const QString &text)
{
    const QTextCharFormat plain = cursor.charFormat();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar standIn = standInFor(text[i]);
        if (standIn == text[i])
            continue;
        cursor.insertText(text.mid(runStart, i - runStart), plain);
        QTextCharFormat marked = plain;
        marked.setProperty(kStandsForProperty, int(text[i].unicode()));
        cursor.insertText(QString(standIn), marked);
        runStart = i + 1;
    }
    cursor.insertText(text.mid(runStart), plain);
}

// The block's characters as they came, stand-ins replaced by what they stand for; text typed
// after a stand-in takes its format too, so only the stand-in character itself is replaced.
QString keptCharactersOf(const QTextBlock &block)
{
    QString text;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment part = fragment.fragment();
        QString characters = part.text();
        const QVariant standsFor = part.charFormat().property(kStandsForProperty);
        if (standsFor.isValid()) {
            const QChar original(char16_t(standsFor.toInt()));
            characters.replace(standInFor(original), original);
        }
        text += characters;
    }
    return text;
}

} // namespace

void Tfrmprincipal::attachClickRule(QAbstractButton *button, std::function<void()> handler)
{
    if (handler)
        m_clickHandlers.insert(button, std::move(handler));
    connect(button, &QAbstractButton::clicked, this,
            [this, button] { guarded([=] { userClicked(button); }); });
}

void Tfrmprincipal::attachChangeRule(MaskEdit *field, std::function<void()> handler)
{
    m_changeHandlers.insert(field, handler);
    // Typed changes arrive here; changes from code run the handler in applyText().
    connect(field, &MaskEdit::maskTextChanged, this, [handler] { guarded(handler); });
}

void Tfrmprincipal::userClicked(QAbstractButton *button)
{
    if (qobject_cast<QRadioButton *>(button))
        applyChecked(button, true);
    else
        applyChecked(button, !button->isChecked());
}

void Tfrmprincipal::applyChecked(QAbstractButton *button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    if (auto *radio = qobject_cast<QRadioButton *>(button)) {
        if (!checked) {
            const QSignalBlocker blocker(radio);
            radio->setChecked(false);
            radio->setFocusPolicy(Qt::ClickFocus);
            return;
        }
        selectRadioButton(radio);
    } else {
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
    runClickHandler(button);
}

void Tfrmprincipal::selectRadioButton(QRadioButton *selected)
{
    {
        const QSignalBlocker blocker(selected);
        selected->setChecked(true);
    }
    selected->setFocusPolicy(Qt::StrongFocus);
    const QList<QRadioButton *> group =
        selected->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (QRadioButton *other : group) {
        if (other == selected)
            continue;
        const QSignalBlocker blocker(other);
        other->setChecked(false);
        other->setFocusPolicy(Qt::ClickFocus);
    }
}

void Tfrmprincipal::runClickHandler(QAbstractButton *button)
{
    const std::function<void()> handler = m_clickHandlers.value(button);
    if (handler)
        handler();
}

void Tfrmprincipal::applyText(QLineEdit *field, const QString &text)
{
    if (auto *masked = qobject_cast<MaskEdit *>(field)) {
        const QString before = masked->maskText();
        {
            const QSignalBlocker blocker(masked);
            masked->setMaskText(text);
        }
        const std::function<void()> handler = m_changeHandlers.value(field);
        if (handler && masked->maskText() != before)
            handler();
        return;
    }
    if (auto *folder = qobject_cast<DirectoryEdit *>(field)) {
        folder->setFolderText(text);
        return;
    }
    if (field->text() != text)
        field->setText(text);
}

QString Tfrmprincipal::fieldText(const QLineEdit *field) const
{
    if (const auto *masked = qobject_cast<const MaskEdit *>(field))
        return masked->maskText();
    return field->text();
}

void Tfrmprincipal::appendLine(QPlainTextEdit *memo, const QString &line)
{
    QTextDocument *document = memo->document();
    // Like a fresh text from code: nothing of the load to undo.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    insertKeepingCharacters(cursor, line);
    cursor.insertBlock();
    document->setUndoRedoEnabled(true);
}

QString Tfrmprincipal::memoText(const QPlainTextEdit *memo) const
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines.append(keptCharactersOf(block));
    return lines.join(QStringLiteral("\r\n"));
}

bool Tfrmprincipal::canFocus(const QWidget *control) const
{
    return control && control->window() == this && control->isVisibleTo(this)
           && control->isEnabled();
}

void Tfrmprincipal::focusControl(QWidget *control)
{
    if (canFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}

void Tfrmprincipal::setControlEnabled(QWidget *control, bool enabled)
{
    if (!enabled)
        releaseFocusFrom(control);
    control->setEnabled(enabled);
}

void Tfrmprincipal::setControlVisible(QWidget *control, bool visible)
{
    if (!visible)
        releaseFocusFrom(control);
    control->setVisible(visible);
}

void Tfrmprincipal::releaseFocusFrom(QWidget *control)
{
    QWidget *focused = focusWidget();
    if (focused && (focused == control || control->isAncestorOf(focused)))
        focused->clearFocus();
}
