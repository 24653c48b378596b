/*
 * The "Date primarie" page and its emblem widgets: the constructor builds the identity edits, a
 * hidden grouping choice, the signatures grid and the two emblems, then Incarca reads all of them.
 * The page keeps what it read (citite_, each emblem's Citite, each row's version) because the save
 * writes only over those values. RzButtonSalveazaClick writes identity, signatures and emblems
 * from copies in one transaction, retried on lock conflicts. The page's read state changes only
 * after a commit, so a refused save leaves the clerk's entries and the old comparison values in
 * place.
 */
#include "administration/configuration/FrameConfigDateIdentificare.h"

#include "administration/configuration/ButonPagina.h"
#include "foundation/controls/InputBox.h"
#include "foundation/grid/ColoaneFixe.h"
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/HelperCapitole.h"
#include "register/HelperEmbleme.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {

// Document, Nr, then five pairs of function title and signer; column c from 2 on maps to position
// c/2-1, e.g. column 7 is the signer of position 2 ("Centru").
constexpr int ColoaneSemnaturi = 12;

// A save waits this long for the rows another workstation holds, this many
// times: some three seconds at most.
constexpr int SecundeAsteptareDatePrimarie = 1;
constexpr int IncercariDatePrimarie = 3;

} // namespace

// ---- Emblem ------------------------------------------------------------------------------

TFrmEmblema::TFrmEmblema(QWidget *owner, const QString &cod) : QWidget(owner), cod_(cod)
{
    setMinimumHeight(256);
    auto *asezare = new QHBoxLayout(this);
    auto *stanga = new QVBoxLayout;
    auto *titlu = new QLabel(QStringLiteral("Emblema"), this);
    stanga->addWidget(titlu);
    CodEmblema = new QLabel(cod, this);
    QFont font = CodEmblema->font();
    font.setPointSize(16);
    font.setBold(true);
    CodEmblema->setFont(font);
    CodEmblema->setAlignment(Qt::AlignCenter);
    CodEmblema->setAutoFillBackground(true);
    QPalette paleta = CodEmblema->palette();
    paleta.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0)); // money green
    CodEmblema->setPalette(paleta);
    CodEmblema->setFixedSize(200, 48);
    stanga->addWidget(CodEmblema);
    RzBitBtn1 = ButonPagina(this, QStringLiteral("Incarca"), 0, [this] { RzBitBtn1Click(); });
    RzBitBtn2 = ButonPagina(this, QStringLiteral("Anuleaza"), 4, [this] { RzBitBtn2Click(); });
    stanga->addWidget(RzBitBtn1);
    stanga->addWidget(RzBitBtn2);
    stanga->addStretch(1);
    asezare->addLayout(stanga);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    asezare->addWidget(Image1, 1);
    // Empty bytes are not a readable picture, so the widget starts on the white square with no
    // bytes of its own.
    SetOcteti({});
}

QByteArray TFrmEmblema::Octeti() const
{
    // No bytes of its own means the save writes the white square's bytes, never an empty value.
    return octeti_.isEmpty() ? OctetiPatratAlb() : octeti_;
}

void TFrmEmblema::SetOcteti(const QByteArray &octeti)
{
    QImage imagine;
    // Bytes that fail the check are shown as the white square and dropped, so Octeti never returns
    // refused bytes.
    try {
        imagine = VerificaEmblema(octeti);
        octeti_ = octeti;
    } catch (const Exception &) {
        imagine = PatratAlb();
        octeti_.clear();
    }
    // a large picture is shown at most 256 high, its proportions kept
    QPixmap p = QPixmap::fromImage(imagine);
    // Only the height is bounded; e.g. a 600x480 picture is shown at 300x240.
    if (p.height() > 240)
        p = p.scaledToHeight(240, Qt::SmoothTransformation);
    Image1->setPixmap(p);
}

void TFrmEmblema::Citeste(const QByteArray &stocati)
{
    SetOcteti(stocati);
    // The raw stored bytes are kept, empty for none, not Octeti(): ScrieEmblemaCitita compares
    // against what is stored and treats empty as nothing stored.
    citite_ = stocati;
    modificata_ = false;
}

void TFrmEmblema::Salvata()
{
    // After a save the stored bytes are what Octeti wrote, the white square when none, so the next
    // save compares against that.
    citite_ = Octeti();
    modificata_ = false;
}

void TFrmEmblema::RzBitBtn1Click()
{
    QFileDialog dialog(this, QStringLiteral("Emblema ") + cod_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Imagini JPG sau PNG (*.jpg *.jpeg *.png)"), QStringLiteral("Toate fisierele (*)")});
    // A cancelled dialog or no file chosen leaves the emblem and its changed flag untouched.
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    IncarcaFisier(dialog.selectedFiles().first());
}

void TFrmEmblema::IncarcaFisier(const QString &cale)
{
    QFile fisier(cale);
    if (!fisier.open(QIODevice::ReadOnly)) {
        Intrebari().Mesaj(QStringLiteral("Nu pot citi fisierul ") + cale);
        return;
    }
    // The size alone refuses the file; e.g. 1,500,000 bytes give (1,500,000 + 1023) / 1024 = 1465
    // KB against the 1024 KB limit.
    if (fisier.size() > MarimeMaximaEmblema) {
        // not read whole: the size alone refuses it
        Intrebari().Mesaj(QStringLiteral("Imaginea are %1 KB; o emblema poate avea cel mult %2 KB.")
                              .arg((fisier.size() + 1023) / 1024)
                              .arg(MarimeMaximaEmblema / 1024));
        return;
    }
    const QByteArray octeti = fisier.readAll();
    try {
        // Checked before SetOcteti, which on bad bytes would replace the shown picture with the
        // white square; here a bad file leaves the emblem as it was.
        VerificaEmblema(octeti);
    } catch (const Exception &e) {
        Intrebari().Mesaj(e.message());
        return;
    }
    SetOcteti(octeti);
    // Marks the emblem so the save writes it, but only over the bytes it was read with.
    modificata_ = true;
}

void TFrmEmblema::RzBitBtn2Click()
{
    if (!Intrebari().Intrebare(QStringLiteral("Doriti sa anulati emblema ") + cod_ + QStringLiteral("?")))
        return;
    // No bytes means Octeti yields the white square, and the changed flag makes the save write it
    // over what was read.
    SetOcteti({});
    modificata_ = true;
}

QString MesajAnDeLucruFaraFormulare(int an)
{
    // The working year is read at call time, so the message is built before any year change; the
    // caller uses it only when the year is refused.
    return AnFaraFormulare(an, QStringLiteral("nu poate fi anul de lucru")) +
           QStringLiteral(" Anul de lucru a ramas %1; nu s-a scris nimic.").arg(DM->AnulDeLucru);
}

QString MesajAnInitialNescris(int an)
{
    return QStringLiteral(
               "Anul %1 este anul de lucru al acestui calculator, dar nu a putut fi memorat ca an de "
               "lucru initial pentru celelalte calculatoare: datele primariei sunt folosite chiar "
               "acum de pe alt calculator (sau baza de date este numai pentru citire). Apasati din "
               "nou \"Stabileste\" peste cateva momente.")
        .arg(an);
}

// ---- The page ------------------------------------------------------------------------------

TFrameConfigDateIdentificare::TFrameConfigDateIdentificare(QWidget *owner, const QVariant &parametru)
    : TGenericFrmConfigurareAgricol(owner, parametru)
{
    auto *asezare = new QVBoxLayout(this);

    auto *identificare = new QGroupBox(QStringLiteral("Date identificare unitate"), this);
    auto *grila = new QGridLayout(identificare);
    // Each label sits in row rand*2 with its edit just below, both spanning latime columns; e.g.
    // "Strada:" has its label in row 2 and its edit in row 3, columns 0 and 1. The length caps
    // what the clerk can type.
    const auto edit = [&](const QString &eticheta, int rand, int coloana, int latime, int lungime) {
        auto *e = new QLineEdit(identificare);
        e->setMaxLength(lungime);
        grila->addWidget(new QLabel(eticheta, identificare), rand * 2, coloana, 1, latime);
        grila->addWidget(e, rand * 2 + 1, coloana, 1, latime);
        return e;
    };
    RzEdit1 = edit(QStringLiteral("Denumire Primarie:"), 0, 0, 3, 128);
    RzEdit2 = edit(QStringLiteral("Localitate:"), 0, 3, 2, 64);
    RzEdit3 = edit(QStringLiteral("Judet:"), 0, 5, 2, 64);
    RzEdit4 = edit(QStringLiteral("Strada:"), 1, 0, 2, 128);
    RzEdit5 = edit(QStringLiteral("Nr:"), 1, 2, 1, 16);
    RzEdit6 = edit(QStringLiteral("Telefon:"), 1, 3, 1, 32);
    RzEdit7 = edit(QStringLiteral("Fax:"), 1, 4, 1, 32);
    RzEdit15 = edit(QStringLiteral("Cod SIRUTA:"), 1, 5, 1, 10);
    RzEdit8 = edit(QStringLiteral("Anul curent:"), 1, 6, 1, 10);
    // The year is shown from DM->AnulDeLucru and changes only through "Stabileste".
    RzEdit8->setEnabled(false);
    RzBitBtn2 = ButonPagina(identificare, QStringLiteral("Stabileste"), 1, [this] { RzBitBtn2Click(); });
    // The button goes in the row of the second edit line, after the year edit in column 6.
    grila->addWidget(RzBitBtn2, 3, 7);
    for (int c = 0; c < 7; ++c)
        grila->setColumnStretch(c, 1);
    asezare->addWidget(identificare);

    // never shown: it carries the stored flag through a save unchanged
    ConfigurariGenerale = new QGroupBox(QStringLiteral("Configurari generale"), this);
    auto *generale = new QVBoxLayout(ConfigurariGenerale);
    generale->addWidget(new QLabel(QStringLiteral("CAP 02:"), ConfigurariGenerale));
    RzRadioButton1 = new QRadioButton(QStringLiteral("Localitatea resedinta + Localitati subordonate"),
                                      ConfigurariGenerale);
    RzRadioButton2 =
        new QRadioButton(QStringLiteral("Localitati subordonate + Alte localitati"), ConfigurariGenerale);
    generale->addWidget(RzRadioButton1);
    generale->addWidget(RzRadioButton2);
    // Though hidden, the radio buttons are set from GRUPEZ_LOC_SUB on reading and mapped back on
    // saving: "D", "N", or empty when neither is checked.
    ConfigurariGenerale->setEnabled(false);
    ConfigurariGenerale->hide();
    asezare->addWidget(ConfigurariGenerale);

    Taburi = new QTabWidget(this);
    auto *semnaturi = new QWidget(Taburi);
    auto *asezareSemnaturi = new QVBoxLayout(semnaturi);
    CreeazaGrid();
    // CreeazaGrid parents the grid to the page; it is moved into the signatures tab here.
    G->setParent(semnaturi);
    asezareSemnaturi->addWidget(G, 1);
    RzBitBtnAdaugaSemnatura =
        ButonPagina(semnaturi, QStringLiteral("Adauga semnatura"), 0, [this] { AdaugaSemnatura(); });
    auto *randButoane = new QHBoxLayout;
    randButoane->addWidget(RzBitBtnAdaugaSemnatura);
    randButoane->addStretch(1);
    asezareSemnaturi->addLayout(randButoane);
    Taburi->addTab(semnaturi, QStringLiteral("Semnaturi documente"));

    SB = new QScrollArea(Taburi);
    SB->setWidgetResizable(true);
    auto *continut = new QWidget(SB);
    auto *asezareEmbleme = new QVBoxLayout(continut);
    // Each emblem is read and saved under its code.
    for (const QString &cod : {QStringLiteral("NATIONALA"), QStringLiteral("RESEDINTA")}) {
        auto *emblema = new TFrmEmblema(continut, cod);
        asezareEmbleme->addWidget(emblema);
        Embleme.push_back(emblema);
    }
    asezareEmbleme->addStretch(1);
    SB->setWidget(continut);
    Taburi->addTab(SB, QStringLiteral("Embleme"));
    asezare->addWidget(Taburi, 1);

    auto *jos = new QHBoxLayout;
    jos->addStretch(1);
    // "Restaureaza" reads everything again, dropping what was typed and not saved.
    RzButton1 = ButonPagina(this, QStringLiteral("Restaureaza"), 4, [this] { Incarca(); });
    RzButtonSalveaza = ButonPagina(this, QStringLiteral("Salveaza"), 3, [this] { RzButtonSalveazaClick(); });
    jos->addWidget(RzButton1);
    jos->addWidget(RzButtonSalveaza);
    asezare->addLayout(jos);

    // Called last, because it fills widgets that must already exist.
    Incarca();
}

void TFrameConfigDateIdentificare::CreeazaGrid()
{
    static const TColoanaFixa coloane[ColoaneSemnaturi] = {
        {"Document", atString, 256, taLeftJustify, "", "", LungimeTextSemnatura},
        {"Nr", atInteger, 32, taRightJustify, "", "", 0},
        {"Titlu functie", atString, 128, taLeftJustify, "Stanga", "", LungimeTextSemnatura},
        {"Semnatar", atString, 128, taLeftJustify, "Stanga", "", LungimeTextSemnatura},
        {"Titlu functie", atString, 128, taLeftJustify, "Stanga - Centru", "", LungimeTextSemnatura},
        {"Semnatar", atString, 128, taLeftJustify, "Stanga - Centru", "", LungimeTextSemnatura},
        {"Titlu functie", atString, 128, taLeftJustify, "Centru", "", LungimeTextSemnatura},
        {"Semnatar", atString, 128, taLeftJustify, "Centru", "", LungimeTextSemnatura},
        {"Titlu functie", atString, 128, taLeftJustify, "Centru - Dreapta", "", LungimeTextSemnatura},
        {"Semnatar", atString, 128, taLeftJustify, "Centru - Dreapta", "", LungimeTextSemnatura},
        {"Titlu functie", atString, 128, taLeftJustify, "Dreapta", "", LungimeTextSemnatura},
        {"Semnatar", atString, 128, taLeftJustify, "Dreapta", "", LungimeTextSemnatura},
    };
    G = new TZubVirtualGrid(this);
    ConstruiesteColoaneFixe(*G, coloane, ColoaneSemnaturi, 48);
    G->SetNrColoaneFixe(1);
    // Column 0 is the document, 1 the number, and from 2 on even columns give the function title
    // and odd ones the signer: 2 and 3 give position 0, 11 gives Semnatar[4]. Columns past the
    // twelfth leave v unset.
    G->OnGetCellValue = [](TZubVirtualGridLine *obj, int coloana, TZubValoareDate &v) {
        const TSemnatura &s = static_cast<TOpSemnatura *>(obj)->Semnatura;
        if (coloana == 0)
            v.SetAsString(s.Document);
        else if (coloana == 1)
            v.SetAsInteger(s.Nr);
        else if (coloana < ColoaneSemnaturi)
            v.SetAsString(coloana % 2 == 0 ? s.Functie[size_t(coloana / 2 - 1)]
                                           : s.Semnatar[size_t(coloana / 2 - 1)]);
    };
    // Uses the same mapping as the getter. Any edit marks the row changed, so ScrieSemnaturi
    // updates it over its read version.
    G->OnSetCellValue = [](TZubVirtualGridLine *obj, int coloana, TZubValoareDate &v) {
        TSemnatura &s = static_cast<TOpSemnatura *>(obj)->Semnatura;
        if (coloana == 0)
            s.Document = v.GetAsString();
        else if (coloana == 1)
            s.Nr = v.GetAsInteger();
        else if (coloana < ColoaneSemnaturi)
            (coloana % 2 == 0 ? s.Functie : s.Semnatar)[size_t(coloana / 2 - 1)] = v.GetAsString();
        s.Modificata = true;
    };
}

// The pointers reach into the grid's own rows, so writing through them changes what the grid
// shows.
std::vector<TSemnatura *> TFrameConfigDateIdentificare::Semnaturi()
{
    std::vector<TSemnatura *> semnaturi;
    for (int i = 0; i < G->Linii().Count(); ++i)
        semnaturi.push_back(&static_cast<TOpSemnatura *>(G->Linii()[i])->Semnatura);
    return semnaturi;
}

void TFrameConfigDateIdentificare::Incarca()
{
    TransactionGuard garda(*gTr);
    TDatePrimarie date;
    // With no row, the edits and citite_ keep their earlier values; signatures and emblems are
    // still read.
    if (!CitesteDatePrimarie(*gTr, date)) {
        Intrebari().Mesaj(QStringLiteral(
            "Eroare in baza de date - tabelul CONFIGURARE ar trebui sa contina exact o linie"));
    } else {
        RzEdit1->setText(date.DenumirePrimarie);
        RzEdit2->setText(date.Localitate);
        RzEdit3->setText(date.Judet);
        RzEdit4->setText(date.Strada);
        RzEdit5->setText(date.Nr);
        RzEdit6->setText(date.Telefon);
        RzEdit7->setText(date.Fax);
        RzEdit8->setText(QString::number(DM->AnulDeLucru));
        if (!date.Siruta.isNull())
            RzEdit15->setText(date.Siruta.toString());
        RzRadioButton1->setChecked(date.GrupezLocSub == QLatin1String("D"));
        RzRadioButton2->setChecked(date.GrupezLocSub == QLatin1String("N"));
        // Kept for ScrieDatePrimarie, which writes only while the row still holds these values.
        citite_ = date;
    }
    std::vector<TSemnatura> semnaturi = CitesteSemnaturi(*gTr);
    // The rows are rebuilt between BeginUpdate and EndUpdate, each read row moved into a grid
    // line.
    G->BeginUpdate();
    G->Linii().Clear();
    for (TSemnatura &s : semnaturi)
        G->Linii().Add(std::make_unique<TOpSemnatura>(G->Linii(), std::move(s)));
    G->EndUpdate();
    for (TFrmEmblema *emblema : Embleme) {
        QByteArray octeti;
        try {
            // Any read error shows the white square. Citeste then records "nothing stored", so an
            // untouched emblem is not written over a stored one.
            octeti = OctetiEmblema(*gTr, emblema->Cod());
        } catch (const std::exception &) {
            octeti.clear(); // a damaged emblem shows the white square
        }
        emblema->Citeste(octeti);
    }
    // Taken from the edits after they are filled, so AreModificariNesalvate compares text with
    // text.
    identitateCitita_ = IdentitateAfisata();
}

QStringList TFrameConfigDateIdentificare::IdentitateAfisata() const
{
    QStringList texte;
    for (const QLineEdit *e : {RzEdit1, RzEdit2, RzEdit3, RzEdit4, RzEdit5, RzEdit6, RzEdit7, RzEdit15})
        texte << e->text();
    // The two radio buttons as one value: 0 for neither, 1 for the first, 2 for the second.
    texte << QString::number(int(RzRadioButton1->isChecked()) + 2 * int(RzRadioButton2->isChecked()));
    return texte;
}

bool TFrameConfigDateIdentificare::AreModificariNesalvate() const
{
    // Checks the identity first, then every grid row's changed flag, then the emblems.
    if (IdentitateAfisata() != identitateCitita_)
        return true;
    for (int i = 0; i < G->Linii().Count(); ++i)
        if (static_cast<const TOpSemnatura *>(G->Linii()[i])->Semnatura.Modificata)
            return true;
    return std::any_of(Embleme.begin(), Embleme.end(), [](const TFrmEmblema *e) { return e->Modificata(); });
}

void TFrameConfigDateIdentificare::RzButtonSalveazaClick()
{
    bool sirutaValid = false;
    try {
        // A code that throws counts as invalid. An invalid code only warns: the save goes on and
        // writes the text as typed.
        sirutaValid = CodSirutaValid(RzEdit15->text());
    } catch (const std::exception &) {
        sirutaValid = false;
    }
    if (!sirutaValid)
        Intrebari().Mesaj(QStringLiteral("Va rog completati codul SIRUTA valid!"));

    TDatePrimarie date;
    date.DenumirePrimarie = RzEdit1->text();
    date.Localitate = RzEdit2->text();
    date.Judet = RzEdit3->text();
    date.Strada = RzEdit4->text();
    date.Nr = RzEdit5->text();
    date.Telefon = RzEdit6->text();
    date.Fax = RzEdit7->text();
    date.Siruta = RzEdit15->text();
    date.GrupezLocSub = RzRadioButton1->isChecked()   ? QStringLiteral("D")
                        : RzRadioButton2->isChecked() ? QStringLiteral("N")
                                                      : QString();
    // Pointers to the grid rows, taken before the transaction; only the copies below are written.
    const std::vector<TSemnatura *> randuri = Semnaturi();
    std::vector<TSemnatura> semnaturi;
    std::vector<TFrmEmblema *> scrise;
    // A document issued or a year set elsewhere holds the row for a moment:
    // the save waits for it and, finding the values as read, is made again.
    // Held longer (another workstation's long work on the row), the save is
    // refused within a few seconds rather than freezing the window.
    const LockTimeoutScope asteptare(*gTr, SecundeAsteptareDatePrimarie);
    try {
        // Each attempt starts from fresh copies and an empty list of written emblems, so a failed
        // try leaves nothing of itself behind. At most IncercariDatePrimarie attempts are made.
        RepetaLaConflict(
            [&] {
                // written from a copy: the rows take their new ids only once committed
                semnaturi.clear();
                for (const TSemnatura *s : randuri)
                    semnaturi.push_back(*s);
                scrise.clear();
                // An exception before Commit leaves the guard uncommitted.
                // MesajInregistrareDisparuta from any of the three writes then ends the save with
                // nothing of it committed.
                TransactionGuard garda(*gTr);
                // The identity is written first, only while the row still holds citite_.
                ScrieDatePrimarie(*gTr, date, citite_);
                // New rows get their ids and versions in the copies, not yet in the grid.
                ScrieSemnaturi(*gTr, semnaturi);
                // over what was read: another workstation's emblem stays
                for (TFrmEmblema *emblema : Embleme)
                    if (ScrieEmblemaCitita(*gTr, emblema->Cod(), emblema->Octeti(), emblema->Citite(),
                                           emblema->Modificata()))
                        scrise.push_back(emblema);
                garda.Commit();
            },
            IncercariDatePrimarie);
    } catch (const EDatabaseError &e) {
        // A lock conflict that outlasts every attempt becomes MesajDatePrimarieOcupate. Any other
        // database error passes on unchanged.
        if (e.Kind() != DbErrorKind::LockConflict)
            throw;
        throw Exception(MesajDatePrimarieOcupate);
    }
    // Reached only after a commit, so the page's read state now matches the database.
    for (TFrmEmblema *emblema : scrise)
        emblema->Salvata();
    citite_ = date;
    // Index i matches because the copies were filled from randuri in order. The rows take their
    // new ids and versions, so the next save updates them instead of inserting them again.
    for (size_t i = 0; i < randuri.size(); ++i)
        *randuri[i] = semnaturi[i];
    identitateCitita_ = IdentitateAfisata();
}

void TFrameConfigDateIdentificare::RzBitBtn2Click()
{
    TInputBox intrebare(QStringLiteral("Anul"), QStringLiteral("Stabiliti anul de lucru initial!"),
                        QString::number(AnDeLucruPropus(DM->AnulDeLucru, QDate::currentDate().year())), this);
    if (Intrebari().ArataModal(intrebare) != QDialog::Accepted)
        return; // cancelled: nothing changes
    bool ok = false;
    // Spaces are trimmed first: " 2024 " gives 2024, while "20a4" fails and only the message is
    // shown.
    const int an = intrebare.Valoare().trimmed().toInt(&ok);
    if (!ok)
        Intrebari().Mesaj(QStringLiteral("Valoarea introdusa nu este valida!"));
    else if (!StructuraAnuluiCunoscuta(an))
        // every workstation would start in it, where no household can be entered
        Intrebari().Mesaj(MesajAnDeLucruFaraFormulare(an));
    else if (DM->SetCurrentYear(an) == TSchimbareAn::Nememorata)
        Intrebari().Mesaj(MesajAnInitialNescris(an));
    // only the year is shown anew: what was typed and not yet saved stays
    RzEdit8->setText(QString::number(DM->AnulDeLucru));
}

void TFrameConfigDateIdentificare::AdaugaSemnatura()
{
    TInputBox intrebare(QStringLiteral("Adauga semnatura"), QStringLiteral("Denumirea documentului:"),
                        QString(), this);
    intrebare.Edit->setMaxLength(LungimeTextSemnatura);
    // The clerk may pick one of DM->NumeDocumente or type a name, capped at the column's length.
    intrebare.OferaVariante(DM->NumeDocumente);
    if (Intrebari().ArataModal(intrebare) != QDialog::Accepted)
        return;
    const QString document = intrebare.Valoare();
    if (document.trimmed().isEmpty()) {
        Intrebari().Mesaj(QStringLiteral("Completati denumirea documentului!"));
        return;
    }
    // Checked against the stored column before any row is added.
    VerificaTextDeStocat(document, QStringLiteral("Document"), LungimeTextSemnatura);
    TSemnatura s;
    s.Document = document;
    // The new row is numbered after the existing ones, e.g. 3 rows give Nr 4. Its id stays -1, so
    // ScrieSemnaturi inserts it.
    s.Nr = G->Linii().Count() + 1;
    s.Modificata = true;
    G->Linii().Add(std::make_unique<TOpSemnatura>(G->Linii(), std::move(s)));
    G->MoveCurrent(2, G->Linii().Count(), true, true);
}

} // namespace glebar
