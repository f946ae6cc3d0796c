#include "CharacterLimit.h"

#include <QLineEdit>

CharacterLimit::CharacterLimit(QLineEdit *field, int limit)
    : QObject(field), m_field(field), m_limit(limit), m_accepted(field->text())
{
    // textEdited comes before textChanged, so m_accepted still holds the text before the edit.
    // The field is read again because a limited edit arrives here with its text already stale.
    connect(field, &QLineEdit::textChanged, this, [this] { m_accepted = m_field->text(); });
    connect(field, &QLineEdit::textEdited, this, &CharacterLimit::edited);
}

void CharacterLimit::edited(const QString &text)
{
    const QString &before = m_accepted;
    if (text.size() <= m_limit || text.size() <= before.size())
        return;
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < text.size() && before.at(prefix) == text.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < text.size() - prefix
           && before.at(before.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    const qsizetype kept = before.size() - (before.size() - prefix - suffix);
    const qsizetype room = qMax<qsizetype>(0, m_limit - kept);
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix).left(room);
    const QString limited = text.left(prefix) + inserted + text.right(suffix);
    m_field->setText(limited);
    m_field->setCursorPosition(int(prefix + inserted.size()));
}
