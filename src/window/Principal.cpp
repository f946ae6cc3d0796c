#include "Principal.h"

#include "seams/Dialogs.h"
#include "EnterTab.h"
#include "seams/Guard.h"
#include "WindowConstants.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kAbandonQuestion = QStringLiteral(
    "Tem certeza que deseja abandonar o processo de configuração da instalação do sistema?");

// A caption and no minimise or maximise button: the window has a fixed size. Without the close
// hint X11 window managers would refuse a close from the taskbar or the keyboard, which must
// reach the close rule; so the frame offers closing, and closing asks the question.
constexpr Qt::WindowFlags kFrame =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A memo's document would make a line or a frame of these characters and give them back as
// line breaks; each is held by a stand-in character marked with the character it stands for.
constexpr int kStandsForProperty = QTextFormat::UserProperty + 1;

QChar standInFor(QChar character)
{
    if (character == QChar::ParagraphSeparator)
        return QChar::LineSeparator; // drawn as the line break it is
    if (character == u'\r' || character == u'\n' || character == QChar(0xFDD0) || character == QChar(0xFDD1))
        return QChar::ReplacementCharacter;
    return character;
}

void insertKeepingCharacters(QTextCursor &cursor, const QString &text)
{
    const QTextCharFormat plain = cursor.charFormat();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar standIn = standInFor(text[i]);
        if (standIn == text[i])
            continue;
        cursor.insertText(text.mid(runStart, i - runStart), plain);
        QTextCharFormat marked = plain;
        marked.setProperty(kStandsForProperty, int(text[i].unicode()));
        cursor.insertText(QString(standIn), marked);
        runStart = i + 1;
    }
    cursor.insertText(text.mid(runStart), plain);
}

// The block's characters as they came, stand-ins replaced by what they stand for; text typed
// after a stand-in takes its format too, so only the stand-in character itself is replaced.
QString keptCharactersOf(const QTextBlock &block)
{
    QString text;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment part = fragment.fragment();
        QString characters = part.text();
        const QVariant standsFor = part.charFormat().property(kStandsForProperty);
        if (standsFor.isValid()) {
            const QChar original(char16_t(standsFor.toInt()));
            characters.replace(standInFor(original), original);
        }
        text += characters;
    }
    return text;
}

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

void Tfrmprincipal::attachClickRule(QAbstractButton *button, std::function<void()> handler)
{
    if (handler)
        m_clickHandlers.insert(button, std::move(handler));
    connect(button, &QAbstractButton::clicked, this,
            [this, button] { guarded([=] { userClicked(button); }); });
}

void Tfrmprincipal::attachChangeRule(MaskEdit *field, std::function<void()> handler)
{
    m_changeHandlers.insert(field, handler);
    // Typed changes arrive here; changes from code run the handler in applyText().
    connect(field, &MaskEdit::maskTextChanged, this, [handler] { guarded(handler); });
}

void Tfrmprincipal::userClicked(QAbstractButton *button)
{
    if (qobject_cast<QRadioButton *>(button))
        applyChecked(button, true);
    else
        applyChecked(button, !button->isChecked());
}

void Tfrmprincipal::applyChecked(QAbstractButton *button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    if (auto *radio = qobject_cast<QRadioButton *>(button)) {
        if (!checked) {
            const QSignalBlocker blocker(radio);
            radio->setChecked(false);
            radio->setFocusPolicy(Qt::ClickFocus);
            return;
        }
        selectRadioButton(radio);
    } else {
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
    runClickHandler(button);
}

void Tfrmprincipal::selectRadioButton(QRadioButton *selected)
{
    {
        const QSignalBlocker blocker(selected);
        selected->setChecked(true);
    }
    selected->setFocusPolicy(Qt::StrongFocus);
    const QList<QRadioButton *> group =
        selected->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (QRadioButton *other : group) {
        if (other == selected)
            continue;
        const QSignalBlocker blocker(other);
        other->setChecked(false);
        other->setFocusPolicy(Qt::ClickFocus);
    }
}

void Tfrmprincipal::runClickHandler(QAbstractButton *button)
{
    const std::function<void()> handler = m_clickHandlers.value(button);
    if (handler)
        handler();
}

void Tfrmprincipal::applyText(QLineEdit *field, const QString &text)
{
    if (auto *masked = qobject_cast<MaskEdit *>(field)) {
        const QString before = masked->maskText();
        {
            const QSignalBlocker blocker(masked);
            masked->setMaskText(text);
        }
        const std::function<void()> handler = m_changeHandlers.value(field);
        if (handler && masked->maskText() != before)
            handler();
        return;
    }
    if (auto *folder = qobject_cast<DirectoryEdit *>(field)) {
        folder->setFolderText(text);
        return;
    }
    if (field->text() != text)
        field->setText(text);
}

QString Tfrmprincipal::fieldText(const QLineEdit *field) const
{
    if (const auto *masked = qobject_cast<const MaskEdit *>(field))
        return masked->maskText();
    return field->text();
}

void Tfrmprincipal::appendLine(QPlainTextEdit *memo, const QString &line)
{
    QTextDocument *document = memo->document();
    // Like a fresh text from code: nothing of the load to undo.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    insertKeepingCharacters(cursor, line);
    cursor.insertBlock();
    document->setUndoRedoEnabled(true);
}

QString Tfrmprincipal::memoText(const QPlainTextEdit *memo) const
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines.append(keptCharactersOf(block));
    return lines.join(QStringLiteral("\r\n"));
}

bool Tfrmprincipal::canFocus(const QWidget *control) const
{
    return control && control->window() == this && control->isVisibleTo(this)
           && control->isEnabled();
}

void Tfrmprincipal::focusControl(QWidget *control)
{
    if (canFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}

void Tfrmprincipal::setControlEnabled(QWidget *control, bool enabled)
{
    if (!enabled)
        releaseFocusFrom(control);
    control->setEnabled(enabled);
}

void Tfrmprincipal::setControlVisible(QWidget *control, bool visible)
{
    if (!visible)
        releaseFocusFrom(control);
    control->setVisible(visible);
}

void Tfrmprincipal::releaseFocusFrom(QWidget *control)
{
    QWidget *focused = focusWidget();
    if (focused && (focused == control || control->isAncestorOf(focused)))
        focused->clearFocus();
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
