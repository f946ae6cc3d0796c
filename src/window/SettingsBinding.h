#pragma once

#include "settings/SettingsSchema.h"

#include <QHash>
#include <QString>
#include <QObject>
#include <QVector>

#include <stdexcept>

class QWidget;

// Which control of the window shows each key of the schema, by the control's objectName
// (its design name). The one place where keys meet controls: the loader, the saver and the
// tests find a key's control here.
struct ControlBinding
{
    SettingId key;
    const char *control;
};

// Every key the window loads or saves (all but senha-sysdba); 999-001 and 999-003 both
// belong to the database path field, tipo to rFirebird (rMySQL is its pair).
const QVector<ControlBinding> &controlBindings();

// The 32 mail keys, account after account, each account's eight in MailField order: the
// order of a load and of a save alike.
QVector<SettingId> mailAccountKeys();

// The bound controls of one window, by name as it was when this was made; a key is
// resolved when it is asked for.
class BoundControls
{
public:
    explicit BoundControls(const QWidget &window);

    // Throws std::logic_error for a key without a control.
    QWidget *control(SettingId key) const;

    // The control as the kind its key needs; std::logic_error for another kind.
    template <typename Control>
    Control *as(SettingId key) const
    {
        QWidget *found = control(key);
        auto *typed = qobject_cast<Control *>(found);
        if (!typed)
            throw std::logic_error("unexpected control kind for " + settingKey(key).key.toStdString());
        return typed;
    }

private:
    QHash<QString, QWidget *> m_byName;
};
