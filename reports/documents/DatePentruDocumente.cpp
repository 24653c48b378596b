/*
 * Builds and drives the form for issuing one document. The constructor lays out the number, the
 * date, a warning label and a scrolling column for field editors. PregatesteDocument must run
 * before the form is used: it sets Definitie and IdR, proposes the number and creates one editor
 * per field that yields one. RzBitBtn1Click checks the entries, stores the document once through
 * StocheazaDocument and prints it by its stored id through TFR_DocumenteGenerice. Between clicks,
 * idStocat_ decides whether to store again, and propus_ decides whether the typed number counts as
 * the proposed one.
 */
#include "reports/documents/DatePentruDocumente.h"

#include "foundation/controls/ZubEditors.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/documents/CimpuriDocument.h"
#include "reports/documents/EmitereDocument.h"
#include "reports/documents/FR_DocumenteGenerice.h"
#include "reports/documents/InfoDocument.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace glebar {

TDatePentruDocumente::TDatePentruDocumente(QWidget *owner) : TGlebarDialog(owner)
{
    resize(800, 600);
    auto *l = new QVBoxLayout(ClientPanel);
    l->setContentsMargins(0, 0, 0, 0);

    auto *sus = new QHBoxLayout;
    sus->addWidget(new QLabel(QStringLiteral("Nr. document:"), ClientPanel));
    ZubNumEdit1 = new TZubNumEdit(ClientPanel);
    ZubNumEdit1->SetNrCifreDupaVirgula(0);
    ZubNumEdit1->setFixedWidth(100);
    sus->addWidget(ZubNumEdit1);
    sus->addSpacing(24);
    sus->addWidget(new QLabel(QStringLiteral("Data emiterii:"), ClientPanel));
    RzDateTimeEdit1 = new QDateEdit(QDate::currentDate(), ClientPanel);
    RzDateTimeEdit1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    RzDateTimeEdit1->setCalendarPopup(true);
    sus->addWidget(RzDateTimeEdit1);
    sus->addStretch(1);
    l->addLayout(sus);
    LblFaraNumar = new QLabel(ClientPanel);
    LblFaraNumar->setWordWrap(true);
    LblFaraNumar->setStyleSheet(QStringLiteral("color: #a00000"));
    LblFaraNumar->hide();
    l->addWidget(LblFaraNumar);

    SB = new QScrollArea(ClientPanel);
    SB->setWidgetResizable(true);
    auto *continut = new QWidget(SB);
    campuri_ = new QVBoxLayout(continut);
    campuri_->setContentsMargins(8, 8, 8, 8);
    campuri_->setSpacing(0);
    // The stretch stays last and keeps the editors packed at the top; editors are inserted at
    // count() - 1, just before it, so they keep the definition's order.
    campuri_->addStretch(1);
    SB->setWidget(continut);
    l->addWidget(SB, 1);

    // RzBitBtn1Click lets its errors pass to its caller, which here is RuleazaCuHandler.
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
}

void TDatePentruDocumente::PregatesteDocument(const TInfoDocument *definitie, int idR)
{
    Definitie = definitie;
    IdR = idR;
    // the document's own name, without the menu it stands in
    setWindowTitle(definitie->Nume.section(QLatin1Char('\\'), -1));
    // This guard opens the shared transaction for every read below; PropuneNumar runs inside it.
    TransactionGuard garda(*gTr);
    PropuneNumar();
    // In a first pass each field type fills cimp->Valoare for the household, so the editors in the
    // second loop are built from those values.
    for (const auto &cimp : definitie->Cimpuri)
        cimp->TipCimp->Valoare(idR, cimp->Valoare);
    for (const auto &cimp : definitie->Cimpuri) {
        TFrmCimpDatePentruDocument *editor = cimp->TipCimp->CreeazaEditor(
            idR, cimp->Valoare, SB->widget(), cimp->Nume, cimp->Titlu, cimp->Indiciu, definitie->Nume);
        // A type that gives no editor leaves its field out of editori_, so Ok neither checks it
        // nor stores a value for it.
        if (!editor)
            continue;
        editor->Camp = cimp.get();
        editor->Obligatoriu = cimp->TipCimp->Obligatoriu();
        campuri_->insertWidget(campuri_->count() - 1, editor);
        editori_.push_back(editor);
    }
    LeagaCnpDeMembri();
}

void TDatePentruDocumente::PropuneNumar()
{
    // JoinActive is needed because this runs inside PregatesteDocument's transaction and also from
    // RzBitBtn1Click after a print fails.
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    {
        Query numar(*gTr);
        propus_ = UrmatorulNumarDocument(numar, Definitie->Nume, DM->AnulDeLucru);
    }
    // If the highest number given is 41, propus_ is 42; it is 0 only when NumarDocumentMaxim
    // itself was given.
    if (propus_ > 0) {
        ZubNumEdit1->SetFaraZecimale(propus_);
        LblFaraNumar->hide();
    } else {
        // nothing follows the highest number given: the clerk types one never given
        ZubNumEdit1->SetText(QString());
        LblFaraNumar->setText(MesajFaraNumar(Definitie->Nume, DM->AnulDeLucru));
        LblFaraNumar->show();
    }
}

// A CNP field follows the member chosen in the nearest member field before it.
void TDatePentruDocumente::LeagaCnpDeMembri()
{
    for (std::size_t i = 0; i < editori_.size(); ++i) {
        auto *cnp = qobject_cast<TFrmCimpDatePentruDocument_TextCombo *>(editori_[i]);
        // Only text-combo editors whose type key equals CNP, ignoring case, are linked.
        if (!cnp || cnp->Camp->TipCimp->Cheie().compare(QLatin1String("CNP"), Qt::CaseInsensitive) != 0)
            continue;
        // Walks back from i - 1 to 0; for i = 3 it checks 2, 1 and 0. For i = 0 the body never
        // runs, so the unsigned j never wraps.
        for (std::size_t j = i; j-- > 0;) {
            auto *membru = qobject_cast<TFrmCimpDatePentruDocument_TextCombo *>(editori_[j]);
            if (!membru || !membru->Camp->TipCimp->NumesteMembru())
                continue;
            // The CNP editor follows later edits of the member's name; the call after this connect
            // matches it to the name already shown.
            connect(membru->Edit1, &QLineEdit::textChanged, cnp,
                    [cnp](const QString &nume) { cnp->UrmeazaTitularul(nume); });
            cnp->UrmeazaTitularul(membru->Edit1->text());
            break;
        }
    }
}

void TDatePentruDocumente::ArataCampul(TFrmCimpDatePentruDocument &editor)
{
    // the field's own box (its line or its list), where the cursor goes
    QWidget *casuta = &editor;
    // Picks the first descendant that takes Tab focus; when there is none, the editor itself gets
    // the focus.
    for (QWidget *w : editor.findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus) {
            casuta = w;
            break;
        }
    // The 8-pixel vertical margin keeps a little space above and below the field when it is
    // scrolled into view.
    SB->ensureWidgetVisible(&editor, 0, 8);
    casuta->setFocus(Qt::OtherFocusReason);
}

void TDatePentruDocumente::RzBitBtn1Click()
{
    // A nonzero idStocat_ means an earlier click stored the document but its print failed, so only
    // the print is repeated and no second copy is stored.
    if (idStocat_ == 0) {
        if (ZubNumEdit1->Text().trimmed().isEmpty()) {
            Intrebari().Mesaj(propus_ > 0 ? QStringLiteral("Va rog completati campul \"Nr. document\"")
                                          : MesajFaraNumar(Definitie->Nume, DM->AnulDeLucru));
            ZubNumEdit1->setFocus();
            return;
        }
        for (TFrmCimpDatePentruDocument *editor : editori_)
            if (!editor->EsteValid()) {
                Intrebari().Mesaj(QStringLiteral("Va rog completati campul \"%1\"").arg(editor->Camp->Titlu));
                ArataCampul(*editor);
                return;
            }
        TDocumentDeStocat d;
        d.An = DM->AnulDeLucru;
        d.IdR = IdR;
        d.Tip = Definitie->Nume;
        d.Raport = Definitie->Raport;
        d.Nr = ZubNumEdit1->FaraZecimale();
        // Only an untouched proposed number lets StocheazaDocument move past a number that was
        // given meanwhile; a typed number is refused instead. For example, if 42 was proposed,
        // keeping 42 makes this true, while typing 40 makes it false.
        d.NrPropus = propus_ > 0 && d.Nr == propus_;
        d.Data = RzDateTimeEdit1->date();
        for (const TFrmCimpDatePentruDocument *editor : editori_)
            d.Valori.emplace_back(editor->Camp->Nume, editor->TextValoare());
        try {
            // StocheazaDocument may rewrite d.Nr, so the comparison below uses the stored value.
            idStocat_ = StocheazaDocument(*gTr, d);
        } catch (const ENumarDocumentRefuzat &e) {
            // nothing stored: the clerk takes the number offered or types another
            if (e.Propus > 0) {
                // Making the offered number propus_ means that leaving it untouched on the next
                // click sets NrPropus.
                propus_ = e.Propus;
                ZubNumEdit1->SetFaraZecimale(e.Propus);
                LblFaraNumar->hide();
            }
            Intrebari().Mesaj(e.message());
            ZubNumEdit1->setFocus();
            return;
        }
        // Stored: what is printed from now on is the stored document.
        if (d.Nr != ZubNumEdit1->FaraZecimale()) {
            Intrebari().Mesaj(MesajNumarInlocuit(d, ZubNumEdit1->FaraZecimale()));
            ZubNumEdit1->SetFaraZecimale(d.Nr);
        }
        // The entries are now stored, so they are frozen; a later click only prints again.
        ZubNumEdit1->setEnabled(false);
        RzDateTimeEdit1->setEnabled(false);
        SB->setEnabled(false);
    }
    TFR_DocumenteGenerice modul(this);
    try {
        modul.TiparesteDocument(idStocat_);
    } catch (const EDocumentDisparut &) {
        // gone before its print: "Ok" issues it again, from the entries as
        // they stand, under the number now offered (the vanished one's number
        // stays given)
        idStocat_ = 0;
        ZubNumEdit1->setEnabled(true);
        RzDateTimeEdit1->setEnabled(true);
        SB->setEnabled(true);
        PropuneNumar();
        // The form is reset first, and then the caller reports the missing document.
        throw;
    }
    // The form closes only after the print returned without an error.
    accept();
}

} // namespace glebar
