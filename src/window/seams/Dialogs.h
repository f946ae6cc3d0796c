#pragma once

#include <QString>
#include <optional>

class QWidget;

// Every modal dialog and the beep go through here, so that tests can answer them.
// Production code uses the real Qt dialogs; a test installs a scripted implementation.
class Dialogs
{
public:
    // Message-box flags, with the values of the system the settings come from.
    enum Flag {
        OkOnly = 0,
        YesNo = 4,
        IconStop = 16,
        IconQuestion = 32,
        IconExclamation = 48,
        IconInformation = 64,
        DefaultButton2 = 256,
    };
    // Message-box answers.
    enum Answer { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

    virtual ~Dialogs() = default;

    virtual int messageBox(QWidget *owner, const QString &text, const QString &caption, int flags) = 0;
    // The full path of the chosen file, or nothing when the user cancels. The chooser is kept
    // by `owner` between calls, so it opens again where the user left it; `initialFolder` is
    // where it starts the first time.
    virtual std::optional<QString> openFile(QWidget *owner, const QString &title,
                                            const QString &initialFolder, const QString &pattern) = 0;
    // The chosen folder, or nothing when the user cancels.
    virtual std::optional<QString> chooseFolder(QWidget *owner, const QString &startFolder) = 0;
    virtual void beep() = 0;

    static Dialogs &current();
    // Replaces the dialogs in use; nullptr goes back to the real ones. The caller keeps ownership.
    static void install(Dialogs *dialogs);
};
