#pragma once

#include "WindowPage.h"

class DirectoryEdit;
class FieldRules;
class MaskEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Funcionalidades": the features switched on for this computer, the picture folders and
// the automatic lock, whose idle time is captioned in seconds, minutes or hours.
class FeaturesPage : public WindowPage
{
    Q_OBJECT
public:
    FeaturesPage(FieldRules &rules, QWidget *parent);

    QList<QWidget *> tabOrder() const override;

    QCheckBox *overdueInstalmentsBox = nullptr;
    QCheckBox *changeCostBox = nullptr;
    QCheckBox *unblockCustomerBox = nullptr;
    QCheckBox *lookUpPriceBox = nullptr;
    QCheckBox *informationFooterBox = nullptr;
    QLineEdit *deletionLevelField = nullptr;
    QCheckBox *saleByTotalBox = nullptr;
    QCheckBox *electronicInvoiceBox = nullptr;
    DirectoryEdit *productPicturesFolder = nullptr;
    DirectoryEdit *customerPicturesFolder = nullptr;
    QGroupBox *autoLockGroup = nullptr;
    QCheckBox *autoLockBox = nullptr;
    MaskEdit *idleTimeField = nullptr;
    QLabel *idleTimeUnit = nullptr;
    QCheckBox *cardMovementsBox = nullptr;
    QCheckBox *cashWithdrawalTargetBox = nullptr;

private:
    void buildLayout();
    void buildAutoLock();

    void autoLockToggled();
    void idleTimeChanged();

    FieldRules &m_rules;
};
