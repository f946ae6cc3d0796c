#pragma once

#include <QString>
#include <stdexcept>

// A failure of the connection component: library not loadable, server unreachable,
// login refused, database not found, or an error while closing.
class EConnectionError : public std::runtime_error
{
public:
    explicit EConnectionError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
