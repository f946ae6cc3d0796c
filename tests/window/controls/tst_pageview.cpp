/*
 * Tests PageView by building a window with one field outside the view and three PageSheet pages,
 * each holding one QLineEdit, and showing it as the active window before each check. The checks
 * cover which page is visible, page geometry, page colour, the result of selectPage sequences,
 * typed text surviving a switch, and what happens to the keyboard focus when its page is hidden.
 * The last test puts a MaskEdit on the first page and uses ScriptedDialogs to record the message
 * and beep it causes when it keeps the focus.
 */
#include "ScriptedDialogs.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// Counts the focus-out events that reach a widget.
class FocusOutWatch : public QObject
{
public:
    // The watch is parented to nothing, so the caller keeps it alive for as long as the watched
    // widget sends events.
    explicit FocusOutWatch(QWidget *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            ++count;
        // Returning false passes every event on to the widget, so the watch only counts and
        // changes no behaviour.
        return false;
    }
};

// A window with a field outside the container and a container of three pages, each
// holding one field.
struct PagedWindow {
    QWidget window;
    // Default member initialisers run in declaration order, so the window exists before these are
    // parented to it, and its destructor later deletes the field, the view, the pages and their
    // fields.
    QLineEdit *outside = new QLineEdit(&window);
    PageView *view = new PageView(&window);
    QList<QLineEdit *> fields;

    PagedWindow()
    {
        outside->setGeometry(0, 0, 100, 20);
        view->setGeometry(0, 30, 300, 200);
        // Each page is added before its field is created as the page's child, so fields[i] always
        // lies on page(i).
        for (const char *caption : {"Um", "Dois", "Tres"}) {
            auto *page = new PageSheet(QString::fromLatin1(caption));
            view->addPage(page);
            auto *field = new QLineEdit(page);
            field->setGeometry(10, 10, 100, 20);
            fields.append(field);
        }
        // The window is 320 by 240, which holds the view at y 30 with height 200 (30 + 200 = 230)
        // and width 300.
        window.resize(320, 240);
    }

    bool showActive()
    {
        window.show();
        window.activateWindow();
        // Focus checks need a real focus widget, which exists only once the window is active;
        // false after the timeout fails the calling test.
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class PageViewTest : public QObject
{
    Q_OBJECT

private slots:
    void firstPageIsActiveAndOthersHidden()
    {
        PagedWindow w;
        QVERIFY(w.showActive());
        QCOMPARE(w.view->count(), 3);
        // Only the first page added starts active and visible.
        QCOMPARE(w.view->activeIndex(), 0);
        QCOMPARE(w.view->activePage(), w.view->page(0));
        QVERIFY(w.view->page(0)->isVisible());
        QVERIFY(!w.view->page(1)->isVisible());
        QVERIFY(!w.view->page(2)->isVisible());
        QCOMPARE(w.view->page(1)->caption(), QStringLiteral("Dois"));
    }

    void pagesFillTheContainer()
    {
        PagedWindow w;
        QVERIFY(w.showActive());
        for (int index = 0; index < w.view->count(); ++index)
            QCOMPARE(w.view->page(index)->geometry(), w.view->rect());
        // With pages filling the view, each page must follow a resize, from (0, 0, 300, 200) to
        // (0, 0, 584, 318).
        w.view->resize(584, 318);
        for (int index = 0; index < w.view->count(); ++index)
            QCOMPARE(w.view->page(index)->geometry(), QRect(0, 0, 584, 318));
    }

    void aPageShowsItsPaletteColour()
    {
        PagedWindow w;
        // The palette is set before showing so the page is painted with it the first time it
        // appears.
        QPalette orange = w.view->page(1)->palette();
        orange.setColor(QPalette::Window, QColor(0xFD, 0xC8, 0x80));
        w.view->page(1)->setPalette(orange);
        QVERIFY(w.showActive());
        w.view->selectPage(1);
        // grab() is in view coordinates, and (150, 150) lies outside the page's field at (10, 10,
        // 100 x 20), so the pixel shows the page's own background.
        QCOMPARE(w.view->grab().toImage().pixel(150, 150), QColor(0xFD, 0xC8, 0x80).rgb());
    }

    void selectingShowsOnlyTheChosenPage_data()
    {
        // Each row lists successive selectPage calls and the index that must end up active.
        QTest::addColumn<QList<int>>("selections");
        QTest::addColumn<int>("expected");
        QTest::newRow("second") << QList<int>{1} << 1;
        QTest::newRow("last") << QList<int>{2} << 2;
        QTest::newRow("there and back") << QList<int>{2, 0} << 0;
        // Selecting the page that is already active changes nothing.
        QTest::newRow("the same twice") << QList<int>{1, 1} << 1;
        QTest::newRow("each in turn") << QList<int>{1, 2, 0, 2} << 2;
    }

    void selectingShowsOnlyTheChosenPage()
    {
        QFETCH(QList<int>, selections);
        QFETCH(int, expected);
        PagedWindow w;
        QVERIFY(w.showActive());
        for (int index : selections)
            w.view->selectPage(index);
        QCOMPARE(w.view->activeIndex(), expected);
        for (int index = 0; index < w.view->count(); ++index)
            QCOMPARE(w.view->page(index)->isVisible(), index == expected);
        // Brought to the front: the last child is drawn above the others.
        QCOMPARE(w.view->children().constLast(), w.view->page(expected));
    }

    void selectingKeepsEveryFieldsText()
    {
        PagedWindow w;
        QVERIFY(w.showActive());
        w.fields[0]->setFocus();
        QTest::keyClicks(w.fields[0], QStringLiteral("abc"));
        w.view->selectPage(1);
        w.view->selectPage(0);
        QCOMPARE(w.fields[0]->text(), QStringLiteral("abc"));
    }

    void selectingTheActivePageKeepsTheFocus()
    {
        PagedWindow w;
        QVERIFY(w.showActive());
        w.fields[0]->setFocus();
        // The watch is installed after setFocus, so only focus-outs caused by selectPage are
        // counted.
        FocusOutWatch left(w.fields[0]);
        w.view->selectPage(0);
        QCOMPARE(QApplication::focusWidget(), w.fields[0]);
        QCOMPARE(left.count, 0);
    }

    void hidingThePageOfTheFocusLeavesNoFocus()
    {
        PagedWindow w;
        QVERIFY(w.showActive());
        w.fields[0]->setFocus();
        QCOMPARE(QApplication::focusWidget(), w.fields[0]);
        FocusOutWatch left(w.fields[0]);

        // Hiding page 0 takes the focus from its field exactly once, and the focus must not move
        // to page 1's field or to the outside field.
        w.view->selectPage(1);

        QCOMPARE(left.count, 1);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QCOMPARE(w.window.focusWidget(), nullptr);
        QVERIFY(!w.fields[1]->hasFocus());
        QVERIFY(!w.outside->hasFocus());
    }

    void aFocusOutsideThePagesStays()
    {
        PagedWindow w;
        QVERIFY(w.showActive());
        w.outside->setFocus();
        // The outside field is not inside any page, so hiding pages must leave it focused.
        w.view->selectPage(2);
        QCOMPARE(QApplication::focusWidget(), w.outside);
    }

    void tabAfterTheFocusWasLostStartsAtTheTop()
    {
        PagedWindow w;
        QVERIFY(w.showActive());
        w.fields[0]->setFocus();
        w.view->selectPage(1);
        // With no focus widget, Tab must still focus something, but not the field on the hidden
        // page.
        QTest::keyClick(&w.window, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY(!w.fields[0]->hasFocus());
    }

    void aFieldThatTakesTheFocusBackKeepsItsPage()
    {
        // ScriptedDialogs installs itself for its lifetime, so the MaskEdit's message box and beep
        // are recorded instead of shown.
        ScriptedDialogs dialogs;
        PageView view;
        auto *first = new PageSheet(QStringLiteral("Um"));
        auto *second = new PageSheet(QStringLiteral("Dois"));
        view.addPage(first);
        view.addPage(second);
        auto *time = new MaskEdit(first);
        view.resize(200, 100);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        time->setFocus();
        // After one key the MaskEdit is expected to refuse to give up the focus: selectPage(1)
        // leaves page 0 active, the focus stays on it, and one message and one beep are recorded.
        QTest::keyClick(time, Qt::Key_1);

        view.selectPage(1);

        QCOMPARE(view.activeIndex(), 0);
        QVERIFY(first->isVisible());
        QVERIFY(!second->isVisible());
        QCOMPARE(QApplication::focusWidget(), time);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.beeps, 1);
    }
};

// Q_OBJECT sits in this .cpp, so the moc output is included at the end for the slots to be found.
QTEST_MAIN(PageViewTest)
#include "tst_pageview.moc"
