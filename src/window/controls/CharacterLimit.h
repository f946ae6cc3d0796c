#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Holds back what the user types or pastes into a field beyond a number of characters,
// the way a system edit's text limit does: an insertion is cut to the room left, and a
// longer text that came from code stays whole. QLineEdit::setMaxLength would cut that too.
class CharacterLimit : public QObject
{
    Q_OBJECT
public:
    CharacterLimit(QLineEdit *field, int limit);

private:
    void edited(const QString &text);

    QLineEdit *m_field;
    int m_limit;
    QString m_accepted;
};
