#pragma once

#include "dbtest/DatabaseConnection.h"

#include "settings/SettingsSchema.h"

#include <QHash>
#include <QWidget>

#include <array>

class ButtonEdit;
class DirectoryEdit;
class EnterTab;
class GlowButton;
class MailAccountPage;
class MaskEdit;
class PageSheet;
class PageView;
class QAbstractButton;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

// What a close request does once the close handler has run.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The configuration window. Every control is a member named as in the window's design and
// carries the same objectName. Handlers take the object that raised the event, as the
// design's handlers do, and run as plain C++ calls: a failure in a nested handler ends the
// handlers that led to it, and only the entry from Qt shows it (guarded()).
class Tfrmprincipal : public QWidget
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
    void applyChecked(QAbstractButton *button, bool checked);
    // Runs the click handler of a radio button or check box without touching its state
    // (what Enter does on such a control). Buttons without a handler run nothing.
    void runClickHandler(QAbstractButton *button);

    // The text rule: a text that differs from the field's runs its change handler once;
    // the same text does nothing. Text from code is never cut or tested.
    void applyText(QLineEdit *field, const QString &text);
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
    void focusControl(QWidget *control);
    // Enabling and showing. Disabling or hiding the focused control, or a container holding
    // it, leaves the window without a focused control (Qt would move the focus on).
    void setControlEnabled(QWidget *control, bool enabled);
    void setControlVisible(QWidget *control, bool visible);

    // Logging off or a system shutdown: the program ends at once, without the question.
    void endSession();

    // Handlers, named after their control and event.
    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void AdvGlowButton1Click(QObject *Sender);
    void AdvGlowButton2Click(QObject *Sender);
    void AdvGlowButton3Click(QObject *Sender);
    void rservidorClick(QObject *Sender);
    void restacaoClick(QObject *Sender);
    void rFirebirdClick(QObject *Sender);
    void rMySQLClick(QObject *Sender);
    void ed_portaExit(QObject *Sender);
    void cbBlockClick(QObject *Sender);
    void MaskEdit1Change(QObject *Sender);
    void ed_baseButtonClick(QObject *Sender);
    void bt_config0001Click(QObject *Sender);
    void bt_config0002Click(QObject *Sender);
    void bt_config0003Click(QObject *Sender);
    void AdvGlowButton4Click(QObject *Sender);
    void AdvGlowButton5Click(QObject *Sender);
    void AdvGlowButton6Click(QObject *Sender);
    void AdvGlowButton7Click(QObject *Sender);

    // Outside the pages.
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Image1 = nullptr;
    QFrame *Panel2 = nullptr;
    GlowButton *AdvGlowButton1 = nullptr;
    GlowButton *AdvGlowButton2 = nullptr;
    GlowButton *AdvGlowButton3 = nullptr;
    PageView *PageView1 = nullptr;
    PageSheet *PageSheet1 = nullptr;
    PageSheet *PageSheet2 = nullptr;
    PageSheet *PageSheet3 = nullptr;
    QLabel *Panel1 = nullptr;
    QFrame *Panel3 = nullptr;
    GlowButton *bt_config0001 = nullptr;
    GlowButton *bt_config0002 = nullptr;
    GlowButton *bt_config0003 = nullptr;
    QFrame *Panel4 = nullptr;

    // Page "Banco de Dados".
    QLabel *lbl2 = nullptr;
    QLabel *lbl3 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *dxBevel1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Image2 = nullptr;
    QFrame *pnl1 = nullptr;
    QRadioButton *rservidor = nullptr;
    QRadioButton *restacao = nullptr;
    QLineEdit *ed_servidor = nullptr;
    ButtonEdit *ed_base = nullptr;
    QToolButton *AdvShapeButton1 = nullptr;
    QRadioButton *rFirebird = nullptr;
    QRadioButton *rMySQL = nullptr;
    QLineEdit *ed_senha = nullptr;
    QLineEdit *ed_usuario = nullptr;
    QLineEdit *ed_porta = nullptr;

    // Page "Funcionalidades".
    QLabel *lbl1 = nullptr;
    QLabel *lbl4 = nullptr;
    QLabel *lbl6 = nullptr;
    QCheckBox *chk_ver_deb = nullptr;
    QCheckBox *chk_alt_cus = nullptr;
    QCheckBox *chk_des_cli = nullptr;
    QCheckBox *chk_bus_pre = nullptr;
    QCheckBox *chk_ver_dad = nullptr;
    QLineEdit *ed_aju_usu = nullptr;
    QCheckBox *chk_lan_tot = nullptr;
    QCheckBox *chk_usa_nfe = nullptr;
    DirectoryEdit *ed_produtos = nullptr;
    DirectoryEdit *ed_clientes = nullptr;
    QGroupBox *gbBlock = nullptr;
    QCheckBox *cbBlock = nullptr;
    MaskEdit *MaskEdit1 = nullptr;
    QLabel *lblblock = nullptr;
    QCheckBox *rmov_cartao = nullptr;
    QCheckBox *cb_inf_sangria = nullptr;

    // Page "Configurações" and its mail pages.
    PageView *PageView2 = nullptr;
    QFrame *Panel5 = nullptr;
    GlowButton *AdvGlowButton4 = nullptr;
    GlowButton *AdvGlowButton5 = nullptr;
    GlowButton *AdvGlowButton6 = nullptr;
    GlowButton *AdvGlowButton7 = nullptr;

    // The four mail accounts' pages, in MailAccount order.
    std::array<MailAccountPage *, kMailAccountCount> mailAccountPages{};

    // Makes Enter move the focus as Tab does; Tab itself is Qt's, along the focus chain
    // that setTabOrder() lays out.
    EnterTab *ACBrEnterTab1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isStalePress(QObject *watched, QEvent *event) const;
    using Handler = void (Tfrmprincipal::*)(QObject *);

    void buildLayout();
    void buildDecoration();
    void buildActionButtons();
    void buildBands();
    void buildDatabasePage();
    void buildFeaturesPage();
    void buildSettingsPage();
    void arrangeTabOrder();
    void attachHandlers();
    void connectButton(QAbstractButton *button, Handler handler);
    void attachClickRule(QAbstractButton *button, Handler handler);
    void userClicked(QAbstractButton *button);
    void selectRadioButton(QRadioButton *selected);
    void centreOnDesktop();
    void releaseFocusFrom(QWidget *control);
    // Passes the time until the attempt finishes, the deadline passes or the session ends.
    void waitForConnection(ConnectionAttempt &attempt, AttemptClock::time_point deadline);

    QHash<QAbstractButton *, Handler> m_clickHandlers;
    bool m_shownOnce = false;
    bool m_sessionEnding = false;
    // While a connection is being opened the window takes no request from the user.
    bool m_connectionCheckRunning = false;
};

// The one configuration window of the program, from its creation to the end of the program.
extern Tfrmprincipal *frmprincipal;
