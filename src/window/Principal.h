#pragma once

#include "dbtest/DatabaseConnection.h"

#include "FieldRules.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <functional>

class DatabasePage;
class EnterTab;
class FeaturesPage;
class GlowButton;
class MailPage;
class PageView;
class WindowPage;
class QPlainTextEdit;
class QRadioButton;

// What a close request does once the close handler has run.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The configuration window: the frame, the page buttons, the action buttons and the three
// pages, each of which owns its controls and their interlocks. The window holds what spans the
// pages: the rules every field change goes through (FieldRules), the close rule, the load and
// save orders, the connection check and the guard. Controls carry their design names as
// objectName. Handlers run as plain C++ calls: a failure in a nested handler ends the handlers
// that led to it, and only the entry from Qt shows it (guarded()).
class Tfrmprincipal : public QWidget, public FieldRules
{
    Q_OBJECT
public:
    explicit Tfrmprincipal(QWidget *parent = nullptr);
    ~Tfrmprincipal() override;

    // Set by a completed save; a close request then goes through without the question.
    bool confirmado = false;

    // The database connection component, reused by every connection check. A connection
    // left open by a successful check is closed by the next check or with the window.
    DatabaseConnection base;

    // The checked-state rule: the handler of the button runs inside the assignment, exactly
    // when the state changes to checked for a radio button, on every change for a check box.
    // Selecting a radio button clears the other radio buttons of its parent without their
    // handlers and makes it the group's only tab stop.
    void applyChecked(QAbstractButton *button, bool checked) override;
    // Runs the click handler of a radio button or check box without touching its state
    // (what Enter does on such a control). Buttons without a handler run nothing.
    void runClickHandler(QAbstractButton *button);

    // The text rule: a text that differs from the field's runs its change handler once;
    // the same text does nothing. Text from code is never cut or tested.
    void applyText(QLineEdit *field, const QString &text) override;
    // The text as the rules read it: the masked edit gives its eight positions.
    QString fieldText(const QLineEdit *field) const;
    // Appends a line to a memo; the memo's text then ends with a line break.
    void appendLine(QPlainTextEdit *memo, const QString &line);
    // The memo's whole text, lines joined by carriage return and line feed; every other
    // character as it was put in (no-break spaces, line and paragraph separators too).
    QString memoText(const QPlainTextEdit *memo) const;

    // The focus rule: only a control that is visible and enabled up to the window (so on an
    // active page) can take the focus. A request for any other control changes nothing.
    bool canFocus(const QWidget *control) const;
    void focusControl(QWidget *control) override;
    // Enabling and showing. Disabling or hiding the focused control, or a container holding
    // it, leaves the window without a focused control (Qt would move the focus on).
    void setControlEnabled(QWidget *control, bool enabled) override;
    void setControlVisible(QWidget *control, bool visible);

    // Logging off or a system shutdown: the program ends at once, without the question.
    void endSession();

    // A button's click handler, run by the checked-state rule (see applyChecked()).
    void attachClickRule(QAbstractButton *button, std::function<void()> handler) override;
    // Typed changes and changes from applyText() alike run the handler.
    void attachChangeRule(MaskEdit *field, std::function<void()> handler) override;

    // Handlers of the window's own events and buttons, named after their control and event.
    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void AdvGlowButton1Click(QObject *Sender);
    void AdvGlowButton2Click(QObject *Sender);
    void AdvGlowButton3Click(QObject *Sender);

    GlowButton *testConnectionButton = nullptr; // "&Testar Conexão"
    GlowButton *confirmButton = nullptr;        // "&Confirmar"
    GlowButton *cancelButton = nullptr;         // "Cancela&r"
    PageView *pageView = nullptr;
    DatabasePage *databasePage = nullptr;
    FeaturesPage *featuresPage = nullptr;
    MailPage *mailPage = nullptr;
    // In page order.
    std::array<GlowButton *, 3> pageButtons{};

    // Makes Enter move the focus as Tab does; Tab itself is Qt's, along the focus chain
    // that setTabOrder() lays out.
    EnterTab *enterAsTab = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isStalePress(QObject *watched, QEvent *event) const;

    // The pages in their order.
    std::array<WindowPage *, 3> pages() const;
    void buildLayout();
    void buildDecoration();
    void buildActionButtons();
    void buildBands();
    void arrangeTabOrder();
    void attachHandlers();
    void connectButton(QAbstractButton *button, void (Tfrmprincipal::*handler)(QObject *));
    void userClicked(QAbstractButton *button);
    void selectRadioButton(QRadioButton *selected);
    void centreOnDesktop();
    void releaseFocusFrom(QWidget *control);
    // Passes the time until the attempt finishes, the deadline passes or the session ends.
    void waitForConnection(ConnectionAttempt &attempt, AttemptClock::time_point deadline);

    QHash<QAbstractButton *, std::function<void()>> m_clickHandlers;
    QHash<QLineEdit *, std::function<void()>> m_changeHandlers;
    bool m_shownOnce = false;
    bool m_sessionEnding = false;
    // While a connection is being opened the window takes no request from the user.
    bool m_connectionCheckRunning = false;
};
