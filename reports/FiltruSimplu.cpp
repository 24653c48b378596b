/*
 * Shows the census filter: a combo of the global localities, a date edit that may be emptied, and
 * four person-type radio buttons. An empty date is carried by a sentinel minimum date shown as a
 * blank, which DataAleasa turns into an invalid QDate. On OK, RzBitBtn1Click checks the choice
 * with VerificaFiltruSimplu, and only then stores IdLocalitate, TipPersoana and DataCompletarii
 * and accepts.
 */
#include "reports/FiltruSimplu.h"

#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {

// The empty date of the edit: its minimum, shown as an empty text.
const QDate DataGoala(1899, 12, 30);

// A date edit the clerk may empty: a text left without a digit (blank, or
// the separators alone) is the empty date instead of going back to the date
// before it.
class TEditDataGolabila : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    // Accepting a text with no digit keeps the edit from rejecting a cleared field.
    // dateTimeFromText then maps that text to the minimum, which the special value text shows as a
    // blank.
    QValidator::State validate(QString &text, int &pos) const override
    {
        if (goala(text))
            return QValidator::Acceptable;
        return QDateEdit::validate(text, pos);
    }
    QDateTime dateTimeFromText(const QString &text) const override
    {
        if (goala(text))
            return minimumDateTime();
        return QDateEdit::dateTimeFromText(text);
    }

private:
    static bool goala(const QString &text)
    {
        // "", "  " or ".." count as empty; any text with a digit goes to the normal date parsing.
        return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    }
};

} // namespace

QString VerificaFiltruSimplu(int indexLocalitate, const QDate &data)
{
    if (indexLocalitate < 0)
        return QStringLiteral("Va rog selectati o localitate!");
    if (!data.isValid())
        return QStringLiteral("Va rog completati data completarii");
    return QString();
}

TFiltruSimplu::TFiltruSimplu(QWidget *parent) : TGlebarDialog(parent)
{
    setWindowTitle(QStringLiteral("Filtru recensamant"));
    auto *forma = new QFormLayout(ClientPanel);
    CbLocalitate = new QComboBox(ClientPanel);
    CbLocalitate->setMaxVisibleItems(20);
    // With no global list the combo stays empty, and its index of -1 makes the check ask for a
    // locality.
    if (ListaLocalitati)
        for (int i = 0; i < ListaLocalitati->Count(); ++i) {
            const TLocalitate *l = ListaLocalitati->Localitate(i);
            // Each item keeps the locality id as its data, which RzBitBtn1Click reads back on OK.
            CbLocalitate->addItem(l->Denumire, l->IdLocalitate);
        }
    CbLocalitate->setCurrentIndex(CbLocalitate->count() > 0 ? 0 : -1);
    forma->addRow(QStringLiteral("Localitate:"), CbLocalitate);

    DeData = new TEditDataGolabila(ClientPanel);
    DeData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DeData->setCalendarPopup(true);
    DeData->setMinimumDate(DataGoala);
    // A single space as the special value text makes the minimum (the empty date) display as a
    // blank.
    DeData->setSpecialValueText(QStringLiteral(" "));
    DeData->setDate(QDate::currentDate());
    forma->addRow(QStringLiteral("Data:"), DeData);

    auto *tip = new QGroupBox(QStringLiteral("Tip persoana"), ClientPanel);
    auto *asezareTip = new QVBoxLayout(tip);
    const QString etichete[4] = {
        QStringLiteral("Persoane fizice"), QStringLiteral("Persoane fizice (strainasi)"),
        QStringLiteral("Persoane juridice"), QStringLiteral("Persoane juridice (strainasi)")};
    for (int i = 0; i < 4; ++i) {
        RbTip[i] = new QRadioButton(etichete[i], tip);
        asezareTip->addWidget(RbTip[i]);
    }
    RbTip[0]->setChecked(true);
    forma->addRow(tip);

    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    resize(420, 300);
}

QDate TFiltruSimplu::DataAleasa() const
{
    const QDate d = DeData->date();
    // Maps the sentinel to an invalid QDate, which VerificaFiltruSimplu refuses.
    return d == DataGoala ? QDate() : d;
}

void TFiltruSimplu::RzBitBtn1Click()
{
    const QString mesaj = VerificaFiltruSimplu(CbLocalitate->currentIndex(), DataAleasa());
    if (!mesaj.isEmpty()) {
        Intrebari().Mesaj(mesaj);
        return;
    }
    IdLocalitate = CbLocalitate->currentData().toInt();
    TipPersoana = 0;
    // The buttons share the group box as parent, so they exclude each other. The checked one gives
    // 1 to 4; TipPersoana stays 0 only if none is checked.
    for (int i = 0; i < 4; ++i)
        if (RbTip[i]->isChecked())
            TipPersoana = i + 1;
    DataCompletarii = DataAleasa();
    accept();
}

} // namespace glebar
