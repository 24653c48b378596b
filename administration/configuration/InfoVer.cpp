/*
 * Reads the three version-note texts beside the program and shows them as tabs of one dialog.
 * Versions with their numbered descriptions are stacked in a scroll area. Solutions and requests
 * are lists with their first two columns centered. The reading helpers turn configuration lines
 * into rows. They match property names by position, so a property out of order leaves its value
 * empty instead of shifting the others.
 */
#include "administration/configuration/InfoVer.h"

#include "foundation/config/LiniiConfigurare.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glebar {

namespace {

// The values of the properties named, in order, of every line with the keyword;
// a property named otherwise leaves its value empty.
std::vector<QStringList> LiniiCuProprietati(const QStringList &linii, const QString &cuvantCautat,
                                            const QStringList &nume)
{
    std::vector<QStringList> rezultat;
    // rest is taken by value so each UrmatoareaProprietate call can consume it, one property per
    // name.
    CitesteLiniiConfigurare(linii, [&](const QString &cuvant, QString rest) {
        if (cuvant != cuvantCautat)
            return;
        QStringList valori;
        for (const QString &n : nume) {
            const TProprietateText p = UrmatoareaProprietate(rest, QString(), false);
            // Matching is by position. For example, a line written DESCRIERE then DATA, read
            // against DATA then DESCRIERE, gives two empty values.
            valori << (p.Nume == n ? ValoareIntreGhilimele(p.Valoare, false) : QString());
        }
        rezultat.push_back(valori);
    });
    return rezultat;
}

QTreeWidget *Lista(QWidget *parent, const QStringList &titluri, const std::vector<int> &latimi, int centrate)
{
    auto *vt = new QTreeWidget(parent);
    vt->setRootIsDecorated(false);
    vt->setAllColumnsShowFocus(true);
    vt->setWordWrap(true);
    vt->setHeaderLabels(titluri);
    for (int i = 0; i < int(latimi.size()); ++i) {
        vt->setColumnWidth(i, latimi[size_t(i)]);
        // Only the first centrate columns get centered captions; 2 centers the first two.
        if (i < centrate)
            vt->headerItem()->setTextAlignment(i, Qt::AlignCenter);
    }
    return vt;
}

void AdaugaRand(QTreeWidget *vt, const QStringList &texte, int centrate)
{
    auto *nod = new QTreeWidgetItem(vt, texte);
    for (int i = 0; i < centrate; ++i)
        nod->setTextAlignment(i, Qt::AlignCenter);
}

} // namespace

TListaLiniiVersiuni CitesteIstoric(const QStringList &linii)
{
    TListaLiniiVersiuni versiuni;
    CitesteLiniiConfigurare(linii, [&](const QString &cuvant, const QString &rest) {
        if (cuvant == QLatin1String("versiune")) {
            versiuni.push_back({ValoareIntreGhilimele(rest, false), {}});
        } else if (cuvant == QLatin1String("descriere")) {
            // A description belongs to the version above it; one that comes before any version
            // stops the reading.
            if (versiuni.empty())
                throw Exception(QStringLiteral("Am \"descriere\" fara sa am versiune."));
            versiuni.back().Descrieri << ValoareIntreGhilimele(rest, false);
        }
    });
    return versiuni;
}

TListaLiniiSolutii CitesteSolutii(const QStringList &linii)
{
    TListaLiniiSolutii solutii;
    for (const QStringList &v : LiniiCuProprietati(linii, QStringLiteral("solutie"),
                                                   {QStringLiteral("DATA"), QStringLiteral("DESCRIERE")}))
        solutii.push_back({QString::number(solutii.size() + 1), v[0], v[1]});
    return solutii;
}

TListaLiniiCerinte CitesteCerinte(const QStringList &linii)
{
    TListaLiniiCerinte cerinte;
    for (const QStringList &v :
         LiniiCuProprietati(linii, QStringLiteral("cerinta"),
                            {QStringLiteral("DATA"), QStringLiteral("STARE"), QStringLiteral("DESCRIERE")}))
        cerinte.push_back({v[0], v[1], v[2]});
    return cerinte;
}

QString FormateazaVersiune(const QString &versiune)
{
    const QStringList parti = versiune.split(QLatin1Char('.'));
    if (parti.size() != 3)
        return versiune;
    bool ok[3] = {};
    const int an = parti[0].toInt(&ok[0]);
    const int luna = parti[1].toInt(&ok[1]);
    const int zi = parti[2].toInt(&ok[2]);
    // Only the month is checked for a range. Text that is not three integers separated by dots, or
    // has a month outside 1 to 12, is returned unchanged.
    if (!ok[0] || !ok[1] || !ok[2] || luna < 1 || luna > 12)
        return versiune;
    return QStringLiteral("%1 %2 %3").arg(zi).arg(NumeLunaScurta(luna)).arg(an);
}

// ---- The dialog ----------------------------------------------------------------

TFrmIstoric::TFrmIstoric(QWidget *parent, const TLinieVersiune &versiune) : QWidget(parent)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 4);
    asezare->setSpacing(0);
    Versiune = new QLabel(FormateazaVersiune(versiune.Versiune), this);
    QFont font = Versiune->font();
    // The version date is shown at 1.5 times the font size, bold, in a band at least 32 px high.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    Versiune->setFont(font);
    Versiune->setStyleSheet(QStringLiteral("color: maroon"));
    Versiune->setFixedHeight(std::max(32, Versiune->sizeHint().height()));
    asezare->addWidget(Versiune);

    Descriere = new QPlainTextEdit(this);
    Descriere->setReadOnly(true);
    Descriere->setLineWrapMode(QPlainTextEdit::NoWrap);
    Descriere->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList randuri;
    for (int i = 0; i < versiune.Descrieri.size(); ++i)
        randuri << QStringLiteral("< %1> %2").arg(i + 1).arg(versiune.Descrieri[i]);
    Descriere->setPlainText(randuri.join(QLatin1Char('\n')));
    // A version without descriptions shows only its date.
    Descriere->setVisible(!randuri.isEmpty());
    const int rand = Descriere->fontMetrics().lineSpacing();
    const int margini = 2 * Descriere->frameWidth() + 2 * int(Descriere->document()->documentMargin()) + 4;
    // The height fits every line with no scroll bar. For example, three lines at 16 px spacing
    // give 48 px plus frame and document margins, so the whole list shows inside the outer scroll
    // area.
    Descriere->setFixedHeight(int(randuri.size()) * rand + margini);
    asezare->addWidget(Descriere);
}

TInfoVer::TInfoVer(const QString &directorProgram, QWidget *parent) : TGlebarDialog(parent)
{
    setWindowTitle(QStringLiteral("Informatii versiune"));
    // All three files are read before any widget is built, so a missing or bad file raises out of
    // the constructor.
    versiuni_ = CitesteTextVersiune(directorProgram, QStringLiteral("istoric.bin"), CitesteIstoric);
    solutii_ = CitesteTextVersiune(directorProgram, QStringLiteral("solutii.bin"), CitesteSolutii);
    cerinte_ = CitesteTextVersiune(directorProgram, QStringLiteral("cerinte.bin"), CitesteCerinte);

    auto *asezare = new QVBoxLayout(ClientPanel);
    asezare->setContentsMargins(4, 4, 4, 4);
    PageControl = new QTabWidget(ClientPanel);
    asezare->addWidget(PageControl);

    SB = new QScrollArea;
    SB->setWidgetResizable(true);
    auto *continut = new QWidget;
    auto *versiuni = new QVBoxLayout(continut);
    for (const TLinieVersiune &v : versiuni_)
        versiuni->addWidget(new TFrmIstoric(continut, v));
    // The stretch keeps the version blocks packed at the top when they are shorter than the tab.
    versiuni->addStretch(1);
    SB->setWidget(continut);
    PageControl->addTab(SB, QStringLiteral("(1) Istoric aplicatie"));

    // Made without a parent; addTab gives the list its owner.
    VT2 = Lista(nullptr,
                {QStringLiteral("Prioritate"), QStringLiteral("Data aprobarii"), QStringLiteral("Descriere")},
                {65, 97, 513}, 2);
    for (const TLinieSolutie &s : solutii_)
        AdaugaRand(VT2, {s.NrCrt, s.Data, s.Descriere}, 2);
    PageControl->addTab(VT2, QStringLiteral("(2) Solutii in curs de dezvoltare"));

    VT3 = Lista(nullptr, {QStringLiteral("Data"), QStringLiteral("Stare"), QStringLiteral("Descriere")},
                {80, 90, 512}, 2);
    for (const TLinieCerinta &c : cerinte_)
        AdaugaRand(VT3, {c.Data, c.Stare, c.Descriere}, 2);
    PageControl->addTab(VT3, QStringLiteral("(3) Cerinte clienti"));

    // With no second button, the only way out is the first one, which accepts.
    RzBitBtn2->hide(); // only a window to read
    connect(RzBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    resize(860, 560);
}

} // namespace glebar
