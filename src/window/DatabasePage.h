#pragma once

#include "WindowPage.h"

class ButtonEdit;
class FieldRules;
class QLineEdit;
class QRadioButton;
class QToolButton;

// "Banco de Dados": where the database is (this computer or a server) and which kind it
// is, with the rules that keep those fields consistent. The MySQL fields (user, password,
// port) stay hidden, as designed; loading a MySQL setting still fills them.
class DatabasePage : public WindowPage
{
    Q_OBJECT
public:
    DatabasePage(FieldRules &rules, QWidget *parent);

    QList<QWidget *> tabOrder() const override;

    QRadioButton *serverChoice = nullptr;      // this computer is the server ("Servidor")
    QRadioButton *workstationChoice = nullptr; // another computer is ("Estação")
    QLineEdit *serverField = nullptr;
    ButtonEdit *databaseField = nullptr;
    QToolButton *serverPicture = nullptr;
    QRadioButton *firebirdChoice = nullptr;
    QRadioButton *mySqlChoice = nullptr;
    QLineEdit *userField = nullptr;
    QLineEdit *passwordField = nullptr;
    QLineEdit *portField = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void attachRules();

    void serverChosen();
    void workstationChosen();
    void firebirdChosen();
    void mySqlChosen();
    void portLeft();
    void chooseDatabaseFile();

    FieldRules &m_rules;
};
