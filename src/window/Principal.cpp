// The window's construction, lifecycle and close rule.

#include "Principal.h"

#include "EnterTab.h"
#include "WindowConstants.h"
#include "controls/GlowButton.h"
#include "controls/PageView.h"
#include "seams/Dialogs.h"
#include "seams/Guard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

const QString kAbandonQuestion = QStringLiteral(
    "Tem certeza que deseja abandonar o processo de configuração da instalação do sistema?");

// A caption and no minimise or maximise button: the window has a fixed size. Without the close
// hint X11 window managers would refuse a close from the taskbar or the keyboard, which must
// reach the close rule; so the frame offers closing, and closing asks the question.
constexpr Qt::WindowFlags kFrame =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

Tfrmprincipal::Tfrmprincipal(QWidget *parent)
    : QWidget(parent, kFrame)
{
    setObjectName(QStringLiteral("frmprincipal"));
    buildLayout();
    attachHandlers();
    enterAsTab = new EnterTab(this, [this](QAbstractButton *button) { runClickHandler(button); });
    FormCreate(this);
}

Tfrmprincipal::~Tfrmprincipal() = default;

void Tfrmprincipal::attachHandlers()
{
    connectButton(testConnectionButton, &Tfrmprincipal::AdvGlowButton1Click);
    connectButton(confirmButton, &Tfrmprincipal::AdvGlowButton2Click);
    connectButton(cancelButton, &Tfrmprincipal::AdvGlowButton3Click);
    for (int page = 0; page < int(pageButtons.size()); ++page) {
        connect(pageButtons[page], &QAbstractButton::clicked, this,
                [this, page] { guarded([=] { pageView->selectPage(page); }); });
    }
    // Boxes without a rule still change state only through the window.
    const QList<QCheckBox *> boxes = findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes) {
        if (!m_clickHandlers.contains(box))
            attachClickRule(box, nullptr);
    }
    // Sees mouse presses on every control, for isStalePress().
    QCoreApplication::instance()->installEventFilter(this);
}

void Tfrmprincipal::connectButton(QAbstractButton *button,
                                  void (Tfrmprincipal::*handler)(QObject *))
{
    connect(button, &QAbstractButton::clicked, this,
            [this, button, handler] { guarded([=] { (this->*handler)(button); }); });
}

void Tfrmprincipal::endSession()
{
    m_sessionEnding = true;
    QCoreApplication::exit(0);
}

void Tfrmprincipal::FormCreate(QObject *)
{
    pageView->selectPage(0);
}

void Tfrmprincipal::AdvGlowButton3Click(QObject *)
{
    close();
}

void Tfrmprincipal::FormClose(QObject *, TCloseAction &Action)
{
    if (confirmado) {
        Action = TCloseAction::caFree;
        return;
    }
    const int answer = Dialogs::current().messageBox(
        this, kAbandonQuestion, WindowText::Attention,
        Dialogs::YesNo | Dialogs::IconExclamation | Dialogs::DefaultButton2);
    if (answer == Dialogs::IdNo)
        throw EAbort();
}

void Tfrmprincipal::showEvent(QShowEvent *event)
{
    if (!m_shownOnce && !event->spontaneous()) {
        m_shownOnce = true;
        guarded([this] { FormShow(this); });
        centreOnDesktop();
    }
    QWidget::showEvent(event);
}

void Tfrmprincipal::centreOnDesktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    const QSize size = frameGeometry().size();
    const int left = desktop.left() + (desktop.width() - size.width()) / 2;
    const int top = desktop.top() + (desktop.height() - size.height()) / 2;
    move(qMax(left, desktop.left()), qMax(top, desktop.top()));
}

void Tfrmprincipal::closeEvent(QCloseEvent *event)
{
    if (m_sessionEnding) {
        event->accept();
        return;
    }
    // The window itself never closes: an accepted request ends the program instead,
    // after the handler that asked for the close has returned.
    event->ignore();
    if (m_connectionCheckRunning)
        return;
    guarded([this] {
        TCloseAction action = TCloseAction::caHide;
        FormClose(this, action);
        if (action != TCloseAction::caNone)
            QCoreApplication::exit(0);
    });
}

// A press whose focus change brought up a message box reaches its control only after the box
// has closed; by then the user let go of the button inside the box, so its release never comes
// and the control would stay drawn pressed. Such a press, for a button no longer held, is dropped.
bool Tfrmprincipal::isStalePress(QObject *watched, QEvent *event) const
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    const auto *control = static_cast<QWidget *>(watched);
    const auto *press = static_cast<QMouseEvent *>(event);
    return control->window() == this && !(QGuiApplication::mouseButtons() & press->button());
}

bool Tfrmprincipal::eventFilter(QObject *watched, QEvent *event)
{
    if (isStalePress(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}
