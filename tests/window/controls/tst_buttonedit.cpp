/*
 * Checks ButtonEdit, a line edit with a picture button at its right end. Each test builds a fresh
 * EditWindow, shows it and gives the edit the focus. It then checks the button's size, place and
 * focus policy, that only a bare F4 or a mouse click emits buttonClicked, and that neither moves
 * the focus nor changes the text.
 */
#include "controls/ButtonEdit.h"
#include "pictures/Pictures.h"

#include <QApplication>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// The window is 500 by 120, so the 361-pixel-wide edit placed at x 122 fits inside it. The edit is
// a child of the window, which deletes it.
struct EditWindow {
    QWidget window;
    ButtonEdit *edit = new ButtonEdit(&window);

    EditWindow()
    {
        edit->setGeometry(122, 79, 361, 19);
        edit->setButtonPicture(Pictures::magnifier());
        window.resize(500, 120);
    }

    // Returns false when the window never becomes active, so each test's QVERIFY fails here rather
    // than sending keys to a window without focus.
    bool showWithFocus()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus();
        return edit->hasFocus();
    }
};

} // namespace

class ButtonEditTest : public QObject
{
    Q_OBJECT

private slots:
    void theButtonSitsAtTheRightEnd()
    {
        EditWindow w;
        QVERIFY(w.showWithFocus());
        const QRect button = w.edit->button()->geometry();
        QCOMPARE(button.width(), 24);
        // Together with the next check, this keeps the button's right edge in the last three
        // pixels of the edit: for a 361-wide edit, right() must be 358, 359 or 360.
        QVERIFY(button.right() < w.edit->width());
        QVERIFY(button.right() >= w.edit->width() - 3);
        QVERIFY(button.top() >= 0 && button.bottom() < w.edit->height());
        QCOMPARE(w.edit->button()->iconSize(), QSize(16, 16));
        QVERIFY(!w.edit->button()->icon().isNull());
        QCOMPARE(w.edit->button()->focusPolicy(), Qt::NoFocus);
        // Typed text stops before the button.
        QVERIFY(w.edit->textMargins().right() >= 24);
    }

    void theButtonAndF4PressIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << 1;
        // The rows with a modifier expect no press, so only a bare F4 counts as pressing the
        // button.
        QTest::newRow("Alt+F4 is not F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << 0;
        QTest::newRow("Ctrl+F4 is not F4") << int(Qt::Key_F4) << int(Qt::ControlModifier) << 0;
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << 0;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
    }

    void theButtonAndF4PressIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        EditWindow w;
        QVERIFY(w.showWithFocus());
        QSignalSpy pressed(w.edit, &ButtonEdit::buttonClicked);
        QTest::keyClick(w.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed.count(), presses);
    }

    void clickingTheButtonPressesItAndKeepsTheFocus()
    {
        EditWindow w;
        QVERIFY(w.showWithFocus());
        w.edit->setText(QStringLiteral("C:\\base.fdb"));
        QSignalSpy pressed(w.edit, &ButtonEdit::buttonClicked);
        // The click goes to the button itself, yet the focus must stay on the edit and the text
        // must be left alone.
        QTest::mouseClick(w.edit->button(), Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(QApplication::focusWidget(), w.edit);
        QCOMPARE(w.edit->text(), QStringLiteral("C:\\base.fdb"));
    }

    void f4LeavesTheTextAsItIs()
    {
        EditWindow w;
        QVERIFY(w.showWithFocus());
        QTest::keyClicks(w.edit, QStringLiteral("base"));
        QTest::keyClick(w.edit, Qt::Key_F4);
        QCOMPARE(w.edit->text(), QStringLiteral("base"));
    }
};

QTEST_MAIN(ButtonEditTest)
#include "tst_buttonedit.moc"
