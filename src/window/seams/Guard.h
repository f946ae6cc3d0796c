#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

// The silent abort: ends the running handlers and shows nothing.
class EAbort : public std::runtime_error
{
public:
    EAbort() : std::runtime_error(std::string()) {}
};

// A failure raised by the window itself, with a text for the default error display.
class EWindowError : public std::runtime_error
{
public:
    explicit EWindowError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The text that the default error display shows for the exception in flight,
// or nothing for the silent abort: the innermost non-empty text of a chain of
// nested exceptions, with a full stop appended when its last character sorts after one.
std::optional<QString> defaultErrorText(std::exception_ptr failure);

// Shows a failure as the application's default error display does.
void showDefaultError(std::exception_ptr failure);

// Every entry from Qt (slot, event handler) runs its work through this, so that no
// exception crosses Qt's event loop. Returns false when the work failed.
bool guarded(const std::function<void()> &work);
