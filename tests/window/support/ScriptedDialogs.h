#pragma once

#include "seams/Dialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>

// Answers the program's dialogs from a script and records what was asked.
// Installs itself for its lifetime.
class ScriptedDialogs : public Dialogs
{
public:
    struct Message {
        QString text;
        QString caption;
        int flags;
    };
    struct FileRequest {
        QString title;
        QString initialFolder;
        QString pattern;
    };

    ScriptedDialogs() { Dialogs::install(this); }
    ~ScriptedDialogs() override { Dialogs::install(nullptr); }

    // Answers for the next message boxes, in order; without one a box answers IdOk for an
    // OK box and IdNo for a Yes/No box.
    std::deque<int> messageAnswers;
    // Answers for the next file and folder choosers; std::nullopt cancels.
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    // Runs while a message box is "open", to look at the window in that moment.
    std::function<void(const Message &)> onMessage;

    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QList<QString> folderRequests;
    int beeps = 0;

    int messageBox(QWidget *, const QString &text, const QString &caption, int flags) override
    {
        const Message message{text, caption, flags};
        messages.append(message);
        if (onMessage)
            onMessage(message);
        if (!messageAnswers.empty()) {
            const int answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        return (flags & 0x0F) == YesNo ? IdNo : IdOk;
    }

    std::optional<QString> openFile(QWidget *, const QString &title, const QString &initialFolder,
                                    const QString &pattern) override
    {
        fileRequests.append({title, initialFolder, pattern});
        return next(fileAnswers);
    }

    std::optional<QString> chooseFolder(QWidget *, const QString &startFolder) override
    {
        folderRequests.append(startFolder);
        return next(folderAnswers);
    }

    void beep() override { ++beeps; }

private:
    static std::optional<QString> next(std::deque<std::optional<QString>> &answers)
    {
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }
};
