/*
 * Builds the "Funcionalidades" page: feature check boxes, the one-character deletion level, the
 * two picture folders and the auto-lock group. Two rules tie its controls together. Clicking the
 * auto-lock box enables the idle time field, or disables and resets it. Changing the idle time
 * rewrites the unit caption beside it, choosing seconds, minutes or hours by comparing the masked
 * text with two fixed bounds. Both rules run through the shared FieldRules, attached right after
 * the layout that creates their controls.
 */
#include "FeaturesPage.h"

#include "DesignLayout.h"
#include "FieldRules.h"

using namespace DesignLayout;

namespace {

// The idle time reset value, the two upper bounds that choose the unit, and the three unit
// captions.
const QString kIdleReset = QStringLiteral("00:00:00");
const QString kLastSeconds = QStringLiteral("00:00:59");
const QString kLastMinutes = QStringLiteral("00:59:00");
const QString kSeconds = QStringLiteral("segundos ocioso");
const QString kMinutes = QStringLiteral("minuto(s) ocioso");
const QString kHours = QStringLiteral("hora(s) ocioso");

// Character codes position by position from the left, as the idle-time captions are chosen:
// negative, zero or positive as a sorts before, with or after b.
int compareByCode(const QString &a, const QString &b)
{
    // An ordinal comparison is enough because the masked times are fixed-width "hh:mm:ss" digit
    // strings, so text order follows time order.
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

// Rules are attached only after buildLayout has created autoLockBox and idleTimeField.
FeaturesPage::FeaturesPage(FieldRules &rules, QWidget *parent)
    : WindowPage(QStringLiteral("Funcionalidades"), "PageSheet2", kWhite, parent), m_rules(rules)
{
    buildLayout();
    m_rules.attachClickRule(autoLockBox, [this] { autoLockToggled(); });
    m_rules.attachChangeRule(idleTimeField, [this] { idleTimeChanged(); });
}

void FeaturesPage::buildLayout()
{
    label(this, "lbl1", QStringLiteral("Imagens dos Produtos:"), {0, 12, 118, 13}, Qt::AlignRight);
    label(this, "lbl4", QStringLiteral("Imagens dos Clientes:"), {0, 36, 118, 13}, Qt::AlignRight);
    label(this, "lbl6", QStringLiteral("Nivel de exclusão:"), {178, 59, 96, 13}, Qt::AlignRight);
    overdueInstalmentsBox = checkBox(this, "chk_ver_deb",
                                     QStringLiteral("Verifica prestações em atraso"),
                                     {8, 59, 169, 17});
    changeCostBox = checkBox(this, "chk_alt_cus", QStringLiteral("Altera custo na compra"),
                             {8, 77, 137, 17});
    unblockCustomerBox = checkBox(this, "chk_des_cli", QStringLiteral("Desbloqueia cliente"),
                                  {8, 95, 121, 17});
    lookUpPriceBox = checkBox(this, "chk_bus_pre", QStringLiteral("Busca preço"),
                              {8, 113, 97, 17});
    informationFooterBox = checkBox(this, "chk_ver_dad",
                                    QStringLiteral("Mostra rodapé de informações gerais"),
                                    {186, 77, 207, 17});
    // Starts at "1", and CharacterLimit holds the field to a single character.
    deletionLevelField = flatEdit(this, "ed_aju_usu", {280, 56, 31, 19});
    deletionLevelField->setText(QStringLiteral("1"));
    new CharacterLimit(deletionLevelField, 1);
    saleByTotalBox = checkBox(this, "chk_lan_tot", QStringLiteral("Lançar venda por valor total"),
                              {186, 113, 167, 17});
    electronicInvoiceBox = checkBox(this, "chk_usa_nfe", QStringLiteral("Usa NFe"),
                                    {186, 95, 97, 17});
    // Both picture folder fields are DirectoryEdit controls with the flat field colour.
    productPicturesFolder = flatField(new DirectoryEdit(this), "ed_produtos", {122, 8, 361, 19});
    customerPicturesFolder = flatField(new DirectoryEdit(this), "ed_clientes", {122, 32, 361, 19});
    buildAutoLock();
    cardMovementsBox = checkBox(this, "rmov_cartao",
                                QStringLiteral("Baixar automaticamente movimento de cartoes do dia"),
                                {186, 131, 287, 17});
    cashWithdrawalTargetBox = checkBox(this, "cb_inf_sangria",
                                       QStringLiteral("Informar destino da sangria do caixa"),
                                       {186, 150, 267, 17});
}

void FeaturesPage::buildAutoLock()
{
    autoLockGroup = place(new QGroupBox(this), "gbBlock", {7, 129, 152, 56});
    auto *groupStyle = new UntintedGroupBoxStyle;
    groupStyle->setParent(this); // made after the group, so it outlives it
    autoLockGroup->setStyle(groupStyle);
    autoLockBox = checkBox(autoLockGroup, "cbBlock", QStringLiteral("Auto-bloquear após"),
                           {8, 7, 117, 18});
    // Disabled until autoLockToggled enables it after the box is checked.
    idleTimeField = flatField(new MaskEdit(autoLockGroup), "MaskEdit1", {8, 29, 53, 21});
    idleTimeField->setEnabled(false);
    // Sized to its caption when first shown. This initial caption is none of the three the change
    // rule writes, and it is replaced on the first change of the time.
    idleTimeUnit = autoSizeLabel(autoLockGroup, "lblblock", QStringLiteral("minutos ocioso"),
                                 {67, 33});
}

QList<QWidget *> FeaturesPage::tabOrder() const
{
    // The idle time field comes before the box that enables it.
    return {overdueInstalmentsBox, changeCostBox, unblockCustomerBox, lookUpPriceBox,
            informationFooterBox, electronicInvoiceBox, saleByTotalBox, deletionLevelField,
            productPicturesFolder, customerPicturesFolder, idleTimeField, autoLockBox,
            cardMovementsBox, cashWithdrawalTargetBox};
}

void FeaturesPage::autoLockToggled()
{
    // Checking only enables the field; the time and its caption stay as they were.
    if (autoLockBox->isChecked()) {
        m_rules.setControlEnabled(idleTimeField, true);
        return;
    }
    m_rules.setControlEnabled(idleTimeField, false);
    // Unchecking puts the time back to zero and the caption back to seconds.
    m_rules.applyText(idleTimeField, kIdleReset);
    idleTimeUnit->setText(kSeconds);
    // CaptionLabel fits itself only once, so each later caption needs its own adjustSize.
    idleTimeUnit->adjustSize();
}

void FeaturesPage::idleTimeChanged()
{
    // Traced through the bounds: "00:00:30" gives seconds, "00:30:00" gives minutes and "01:00:00"
    // gives hours.
    const QString time = idleTimeField->maskText();
    // "00:59:00" itself is still minutes: below one hour, like every time before it.
    if (compareByCode(time, kLastSeconds) < 0)
        idleTimeUnit->setText(kSeconds);
    else if (compareByCode(time, kLastMinutes) <= 0)
        idleTimeUnit->setText(kMinutes);
    else
        idleTimeUnit->setText(kHours);
    // Resizes the label to the caption just set, as autoLockToggled does.
    idleTimeUnit->adjustSize();
}
