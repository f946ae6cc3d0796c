#pragma once

#include "settings_schema.h"

#include <QList>

class QObject;
class QWidget;
class Tfrmprincipal;

// The schema entry of a window control, found by the control's name, so that sections, keys,
// defaults and encodings stay written once (settings_schema.cpp). Throws std::logic_error for
// a control the schema does not know.

// The key a load reads into `control` (every stored control has exactly one).
const SettingKey &loadedKeyOf(const QObject *control);
// The key that only a save writes from `control`: the second copy of the database path.
const SettingKey &saveOnlyKeyOf(const QObject *control);

// The fields of the four mail accounts, account after account, each in the same order of
// eight; a load and a save both take them in this order.
QList<QWidget *> mailAccountFields(const Tfrmprincipal &window);
