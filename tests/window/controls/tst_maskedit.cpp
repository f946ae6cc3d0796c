/*
 * Checks MaskEdit as a time field of three two-digit parts joined by colons. It covers how text
 * from code is fitted to the eight-character mask, how typing, deleting, pasting and cutting
 * change it, when maskTextChanged is emitted, and what happens when the focus leaves with typed
 * but incomplete input. maskText() holds blanks where text() shows underscores. Leaving with
 * incomplete typed input is expected to beep once, show kInvalidInput through ScriptedDialogs and
 * keep the focus; Escape then restores the text from when the focus entered. The interactive tests
 * use a TimeWindow, where next follows the time field in the tab order.
 */
#include "ScriptedDialogs.h"
#include "controls/MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The message text must match exactly, including the two spaces before Use.
const QString kInvalidInput = QStringLiteral("Invalid input value.  Use escape key to abandon changes.");

// The time field with a second field to move the focus to, on an active window. The
// window's first focus goes to the other field, so the tests decide when the focus enters.
struct TimeWindow {
    QWidget window;
    QLineEdit *next = new QLineEdit(&window);
    MaskEdit *time = new MaskEdit(&window);

    TimeWindow()
    {
        // Tab from the time field must reach next; the tests that allow leaving check that the
        // focus lands there.
        QWidget::setTabOrder(time, next);
        time->setGeometry(8, 8, 53, 21);
        next->setGeometry(8, 40, 100, 21);
        window.resize(200, 80);
    }

    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Enters the field as the mouse does, with the cursor at the first position.
    void enterAtStart()
    {
        // Entering here is the moment whose text Escape later restores. The cursor is then put at
        // 0 so typing starts at the first hour digit.
        time->setFocus(Qt::MouseFocusReason);
        time->setCursorPosition(0);
    }
};

} // namespace

class MaskEditTest : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty()
    {
        MaskEdit time;
        // Empty: maskText() shows blanks, and text() shows underscores at the six digit places.
        QCOMPARE(time.maskText(), QStringLiteral("  :  :  "));
        QCOMPARE(time.text(), QStringLiteral("__:__:__"));
        QVERIFY(time.isIncomplete());
        QVERIFY(!time.hasTypedChanges());
    }

    void textFromCodeIsFitted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a full time") << "00:00:59" << "00:00:59";
        QTest::newRow("empty") << "" << "  :  :  ";
        // A lone part goes into the hours, right-aligned: 7 becomes a blank followed by 7.
        QTest::newRow("a lone digit") << "7" << " 7:  :  ";
        // Each part keeps its last two characters: 123 gives 23 and 678 gives 78.
        QTest::newRow("long parts keep their last two") << "123:45:678" << "23:45:78";
        QTest::newRow("short parts right-aligned") << "1:2:3" << " 1: 2: 3";
        QTest::newRow("no seconds") << "12:34" << "12:34:  ";
        QTest::newRow("empty minutes") << "12::56" << "12:  :56";
        QTest::newRow("only colons") << "::" << "  :  :  ";
        // The text splits into at most three parts, and the third keeps everything after the
        // second colon: 3:4 keeps its last two characters, :4.
        QTest::newRow("third part takes the rest") << "1:2:3:4" << " 1: 2::4";
        // Fitting text from code does not check for digits, unlike typing.
        QTest::newRow("letters are not checked") << "ab:cd:ef" << "ab:cd:ef";
        QTest::newRow("blanks kept") << " 5: 6: 7" << " 5: 6: 7";
        QTest::newRow("one colon at the end") << "10:" << "10:  :  ";
    }

    void textFromCodeIsFitted()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        MaskEdit time;
        time.setMaskText(text);
        QCOMPARE(time.maskText(), expected);
        QCOMPARE(time.maskText().size(), 8);
        QString shown = expected;
        // Positions 0, 1, 3, 4, 6 and 7 are the digit places, and 2 and 5 hold the colons. A blank
        // at a digit place shows as an underscore in text().
        for (int position : {0, 1, 3, 4, 6, 7}) {
            if (shown.at(position) == QLatin1Char(' '))
                shown[position] = QLatin1Char('_');
        }
        QCOMPARE(time.text(), shown);
    }

    void plainSetTextIsFittedToo()
    {
        MaskEdit time;
        // setText and clear go through the same fitting as setMaskText.
        time.setText(QStringLiteral("123:45:678"));
        QCOMPARE(time.maskText(), QStringLiteral("23:45:78"));
        time.clear();
        QCOMPARE(time.maskText(), QStringLiteral("  :  :  "));
    }

    void changeSignalOnlyWhenTheTextChanges_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("emitted");
        QTest::newRow("new text") << "00:05:00" << "00:10:00" << 1;
        QTest::newRow("same text") << "00:05:00" << "00:05:00" << 0;
        // 100:05:00 fits to 00:05:00, which is already the text, so no signal is emitted.
        QTest::newRow("fits to the same") << "00:05:00" << "100:05:00" << 0;
        // Both "" and "::" fit to the blank mask, so nothing changes.
        QTest::newRow("empty to empty") << "" << "::" << 0;
        QTest::newRow("to empty") << "00:05:00" << "" << 1;
    }

    void changeSignalOnlyWhenTheTextChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, emitted);
        MaskEdit time;
        time.setMaskText(before);
        QSignalSpy changed(&time, &MaskEdit::maskTextChanged);
        time.setMaskText(after);
        QCOMPARE(changed.count(), emitted);
    }

    void typingFillsPositionsLeftToRight_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all six") << "" << 0 << "123456" << "12:34:56";
        QTest::newRow("skips the colons") << "" << 0 << "1234" << "12:34:  ";
        QTest::newRow("overwrites") << "00:00:00" << 0 << "15" << "15:00:00";
        // The cursor at 2 sits on a colon, so the 9 lands at position 3.
        QTest::newRow("from a colon") << "00:00:00" << 2 << "9" << "00:90:00";
        QTest::newRow("letters refused") << "" << 0 << "1a2" << "12:  :  ";
        // The blank is ignored, and the 1 goes into position 0.
        QTest::newRow("blank refused") << "" << 0 << " 1" << "1 :  :  ";
        // From position 6, the digits 1 and 2 fill the seconds and 3 and 4 are dropped.
        QTest::newRow("past the end ignored") << "" << 6 << "1234" << "  :  :12";
    }

    void typingFillsPositionsLeftToRight()
    {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(start);
        w.time->setFocus(Qt::MouseFocusReason);
        w.time->setCursorPosition(cursor);
        QTest::keyClicks(w.time, keys);
        QCOMPARE(w.time->maskText(), expected);
    }

    void backspaceAndDeleteBlankAPosition_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursorAfter");
        // Backspace from 2 blanks position 1 and leaves the cursor there.
        QTest::newRow("backspace") << 2 << int(Qt::Key_Backspace) << "1 :34:56" << 1;
        // From 3 it steps over the colon at 2 and blanks position 1 as well.
        QTest::newRow("backspace over a colon") << 3 << int(Qt::Key_Backspace) << "1 :34:56" << 1;
        QTest::newRow("backspace at the start") << 0 << int(Qt::Key_Backspace) << "12:34:56" << 0;
        QTest::newRow("delete") << 0 << int(Qt::Key_Delete) << " 2:34:56" << 0;
        // Delete from 5 steps over the colon, blanks position 6 and leaves the cursor at 6.
        QTest::newRow("delete on a colon") << 5 << int(Qt::Key_Delete) << "12:34: 6" << 6;
    }

    void backspaceAndDeleteBlankAPosition()
    {
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(QString, expected);
        QFETCH(int, cursorAfter);
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("12:34:56"));
        w.time->setFocus(Qt::MouseFocusReason);
        w.time->setCursorPosition(cursor);
        QTest::keyClick(w.time, Qt::Key(key));
        QCOMPARE(w.time->maskText(), expected);
        QCOMPARE(w.time->cursorPosition(), cursorAfter);
        // text() must show an underscore exactly when maskText() has a blank.
        QVERIFY(w.time->text().contains(QLatin1Char('_')) == expected.contains(QLatin1Char(' ')));
    }

    void typingOverASelectionBlanksIt()
    {
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("12:34:56"));
        w.time->setFocus(Qt::MouseFocusReason);
        w.time->selectAll();
        QSignalSpy changed(w.time, &MaskEdit::maskTextChanged);
        QTest::keyClick(w.time, Qt::Key_7);
        // The whole selection is blanked, then the 7 goes into the first position, with one change
        // signal for both.
        QCOMPARE(w.time->maskText(), QStringLiteral("7 :  :  "));
        QCOMPARE(changed.count(), 1);
    }

    void editingKeysOfQLineEditCannotBreakTheMask()
    {
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("12:34:56"));
        w.time->setFocus(Qt::MouseFocusReason);
        w.time->setCursorPosition(3);
        // Ctrl+K, Ctrl+Backspace and Ctrl+Z are QLineEdit's own editing shortcuts. Whatever they
        // do, both texts must stay eight characters long with colons at 2 and 5.
        QTest::keyClick(w.time, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(w.time, Qt::Key_Backspace, Qt::ControlModifier);
        QTest::keyClick(w.time, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.time->maskText().size(), 8);
        QCOMPARE(w.time->text().size(), 8);
        QCOMPARE(w.time->maskText().at(2), QLatin1Char(':'));
        QCOMPARE(w.time->maskText().at(5), QLatin1Char(':'));
    }

    void pasteAndCut_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("typed");
        QTest::newRow("paste a time") << "01:30:00" << false << "01:30:00" << true;
        // Digits without colons fill the places from the cursor at 0: 0145 replaces 12 and 34, and
        // the seconds keep 56.
        QTest::newRow("paste digits") << "0145" << false << "01:45:56" << true;
        // Letters paste nothing and do not count as a typed change.
        QTest::newRow("paste letters") << "abc" << false << "12:34:56" << false;
        QTest::newRow("cut the minutes") << "" << true << "12:  :56" << true;
    }

    void pasteAndCut()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, cut);
        QFETCH(QString, expected);
        QFETCH(bool, typed);
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("12:34:56"));
        w.enterAtStart();
        if (cut) {
            // Selects positions 3 and 4, the minutes, so the cut puts 34 on the clipboard and
            // blanks them.
            w.time->setSelection(3, 2);
            QTest::keyClick(w.time, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("34"));
        } else {
            QApplication::clipboard()->setText(clipboard);
            QTest::keyClick(w.time, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(w.time->maskText(), expected);
        QCOMPARE(w.time->hasTypedChanges(), typed);
    }

    void typingEmitsTheChangeSignal()
    {
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("00:00:00"));
        w.enterAtStart();
        QSignalSpy changed(w.time, &MaskEdit::maskTextChanged);
        QTest::keyClick(w.time, Qt::Key_0);
        // Typing 0 over the 0 at position 0 leaves the text as it was, so no signal is emitted;
        // the 5 at position 1 then changes it once.
        QCOMPARE(changed.count(), 0);
        QTest::keyClick(w.time, Qt::Key_5);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(w.time->maskText(), QStringLiteral("05:00:00"));
    }

    void leavingIncompleteTypedInputFails_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::newRow("one digit into the empty field") << "" << "1";
        QTest::newRow("seconds left blank") << "" << "1234";
        // \b stands for Backspace with the cursor at 4, which blanks the minute digit at position
        // 3.
        QTest::newRow("a required digit deleted") << "00:10:00" << "\b";
    }

    void leavingIncompleteTypedInputFails()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        ScriptedDialogs dialogs;
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(start);
        w.enterAtStart();
        if (keys == QLatin1String("\b")) {
            w.time->setCursorPosition(4);
            QTest::keyClick(w.time, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(w.time, keys);
        }
        QWidget *focusDuringMessage = nullptr;
        // Records which widget holds the focus while the message is up; it must be the time field,
        // not next.
        dialogs.onMessage = [&](const ScriptedDialogs::Message &) {
            focusDuringMessage = QApplication::focusWidget();
        };

        QTest::keyClick(w.time, Qt::Key_Tab);

        QCOMPARE(dialogs.beeps, 1);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, kInvalidInput);
        QCOMPARE(dialogs.messages[0].flags, Dialogs::OkOnly | Dialogs::IconStop);
        QCOMPARE(focusDuringMessage, w.time);
        QCOMPARE(QApplication::focusWidget(), w.time);
        QVERIFY(w.time->hasTypedChanges());
    }

    void leavingIsAllowed_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::newRow("complete time typed") << "" << "123456";
        // The test also types 0 at position 4 for this row, so the field has typed input while
        // position 0 stays blank.
        QTest::newRow("first hour position may stay blank") << " 1:00:00" << "";
        QTest::newRow("nothing typed into an empty field") << "" << "";
        // Incomplete text that came from code is not checked when nothing was typed.
        QTest::newRow("nothing typed into an incomplete text from code") << "7" << "";
        // Backspace at the start and Delete at the end of the 8-character text change nothing, so
        // leaving stays allowed.
        QTest::newRow("backspace at the start of an incomplete text") << "7" << "\b";
        QTest::newRow("delete at the end of an incomplete text") << "7" << "\x7f";
    }

    void leavingIsAllowed()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        ScriptedDialogs dialogs;
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(start);
        w.enterAtStart();
        if (keys == QLatin1String("\b")) {
            QTest::keyClick(w.time, Qt::Key_Backspace);
        } else if (keys == QLatin1String("\x7f")) {
            w.time->setCursorPosition(8);
            QTest::keyClick(w.time, Qt::Key_Delete);
        } else {
            QTest::keyClicks(w.time, keys);
        }
        if (start == QLatin1String(" 1:00:00")) {
            w.time->setCursorPosition(4);
            QTest::keyClick(w.time, Qt::Key_0);
        }
        QTest::keyClick(w.time, Qt::Key_Tab);
        QCOMPARE(dialogs.beeps, 0);
        QCOMPARE(dialogs.messages.size(), 0);
        QCOMPARE(QApplication::focusWidget(), w.next);
    }

    void textFromCodeAfterTypingIsNotTested()
    {
        ScriptedDialogs dialogs;
        TimeWindow w;
        QVERIFY(w.showActive());
        w.enterAtStart();
        QTest::keyClick(w.time, Qt::Key_1);
        // Setting text from code after typing clears hasTypedChanges, so leaving is not checked.
        w.time->setMaskText(QStringLiteral("5"));
        QVERIFY(!w.time->hasTypedChanges());
        QTest::keyClick(w.time, Qt::Key_Tab);
        QCOMPARE(dialogs.messages.size(), 0);
        QCOMPARE(QApplication::focusWidget(), w.next);
    }

    void afterTheFailureEscapeRestoresAndLetsGo()
    {
        ScriptedDialogs dialogs;
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("00:05:00"));
        w.enterAtStart();
        // Delete at 0 blanks the first hour digit, and Right then Delete blanks position 1 too,
        // leaving the hours empty and the input incomplete.
        QTest::keyClick(w.time, Qt::Key_Delete);
        QTest::keyClick(w.time, Qt::Key_Right);
        QTest::keyClick(w.time, Qt::Key_Delete);
        QTest::keyClick(w.time, Qt::Key_Tab);
        QCOMPARE(dialogs.messages.size(), 1);

        QSignalSpy changed(w.time, &MaskEdit::maskTextChanged);
        QTest::keyClick(w.time, Qt::Key_Escape);
        QCOMPARE(w.time->maskText(), QStringLiteral("00:05:00"));
        // Restoring emits maskTextChanged once and clears the typed state, so the next Tab leaves
        // without a second message.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!w.time->hasTypedChanges());

        QTest::keyClick(w.time, Qt::Key_Tab);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(QApplication::focusWidget(), w.next);
    }

    void escapeRestoresTheTextFromWhenTheFocusEntered()
    {
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("01:02:03"));
        w.enterAtStart();
        QTest::keyClicks(w.time, QStringLiteral("9999"));
        QCOMPARE(w.time->maskText(), QStringLiteral("99:99:03"));
        QTest::keyClick(w.time, Qt::Key_Escape);
        QCOMPARE(w.time->maskText(), QStringLiteral("01:02:03"));
    }

    void escapeWithoutTypedChangesGoesToTheWindow()
    {
        TimeWindow w;
        QVERIFY(w.showActive());
        w.enterAtStart();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.time, &escape);
        // With no typed changes, Escape is left unaccepted, so it can go on to the window.
        QVERIFY(!escape.isAccepted());
    }

    void aMessageBoxTakingTheActivationDoesNotLoop()
    {
        ScriptedDialogs dialogs;
        TimeWindow w;
        QVERIFY(w.showActive());
        // While the message is up another window is active, as with a real message box.
        dialogs.onMessage = [&](const ScriptedDialogs::Message &) {
            QWidget box;
            QLineEdit button(&box);
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            box.hide();
            w.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.window));
        };
        w.time->setMaskText(QStringLiteral("00:05:00"));
        w.enterAtStart();
        w.time->setCursorPosition(1);
        // Delete at 1 blanks the second hour digit, which makes the input incomplete.
        QTest::keyClick(w.time, Qt::Key_Delete);

        QTest::keyClick(w.time, Qt::Key_Tab);

        // Even with the activation going away and back, there must be exactly one message and one
        // beep.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.beeps, 1);
        QCOMPARE(QApplication::focusWidget(), w.time);
        QVERIFY(w.time->hasTypedChanges());
        QTest::keyClick(w.time, Qt::Key_Escape);
        QCOMPARE(w.time->maskText(), QStringLiteral("00:05:00"));
    }

    void windowSwitchesDoNotRestartOrTest()
    {
        ScriptedDialogs dialogs;
        TimeWindow w;
        QVERIFY(w.showActive());
        w.time->setMaskText(QStringLiteral("00:05:00"));
        w.enterAtStart();
        QTest::keyClick(w.time, Qt::Key_Delete);
        // A message box or another program takes the activation and gives it back.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w.time, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w.time, &in);
        // Focus out and in with ActiveWindowFocusReason neither checks the input nor takes a new
        // starting text: Escape still restores 00:05:00 from before the Delete.
        QCOMPARE(dialogs.messages.size(), 0);
        QVERIFY(w.time->hasTypedChanges());
        QTest::keyClick(w.time, Qt::Key_Escape);
        QCOMPARE(w.time->maskText(), QStringLiteral("00:05:00"));
    }
};

QTEST_MAIN(MaskEditTest)
#include "tst_maskedit.moc"
