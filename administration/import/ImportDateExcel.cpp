/*
 * Shows, edits and writes the rows that TImportatorExcel reads from a workbook, in one of three
 * kinds: household members, identification data, or agricultural area use. The kind fixes the
 * grid's columns and their grouped captions, drawn by TAntetGrupat. "Import date EXCEL" runs the
 * workbook wizard and replaces the rows. Each cell edit is parsed back into Importator.Randuri,
 * the rows are checked again, and a queued AfiseazaRanduri redraws them. Red cells mark values
 * that will not be taken, and warning colours mark values written as they stand. Writing goes
 * through Importator.Scrie with a progress window. The dialog closes with accept only when the
 * write succeeds.
 */
#include "administration/import/ImportDateExcel.h"

#include "administration/import/ContextImportExcel.h"
#include "foundation/grid/ZubVGridEditorLogica.h"
#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/core/ValoriText.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/CapacitatiColoane.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace glebar {

namespace {

QString CuZerouri(int valoare, int cifre)
{
    // Pads with leading zeros to the given width; for example, 7 with 3 digits gives "007".
    return QStringLiteral("%1").arg(valoare, cifre, 10, QLatin1Char('0'));
}

// A typed area value: "" is 0; anything but a number, a negative number or
// decimals where only whole hectares fit is refused, so that a typing slip is
// never written as 0.
std::optional<NumarZecimal> NumarTastat(const QString &text)
{
    if (text.isEmpty())
        return NumarZecimal{};
    // A comma is the decimal separator, so "12,5" parses and "abc" raises the "not a number"
    // message.
    const auto numar = NumarZecimal::DinText(text, QLatin1Char(','));
    if (!numar)
        throw Exception(QStringLiteral("\"%1\" nu este un numar!").arg(text));
    if (numar->negativ)
        throw Exception(QStringLiteral("nu se pot introduce valori negative!"));
    return numar;
}

std::int64_t HaTastate(const QString &text)
{
    // Only whole numbers are allowed here. The integer check runs before parsing, so "12,5" is
    // refused here rather than cut down to 12.
    VerificaNumarIntreg(text);
    const auto ha = NumarTastat(text)->CaIntreg();
    // An empty result means the value does not fit a whole number, and it is reported as out of
    // range.
    if (!ha)
        throw Exception(MesajValoareInAfaraLimitelor);
    return *ha;
}

// "12" or "12,5" ares as an exact fixed-point value.
Currency AriTastate(const QString &text)
{
    const auto ari = NumarTastat(text)->CaSuma();
    // An empty result means the value does not fit the fixed-point sum, and it is reported as out
    // of range.
    if (!ari)
        throw Exception(MesajValoareInAfaraLimitelor);
    return *ari;
}

// The grid of the rows: Enter stays in it (it takes the value typed and never
// presses the window's "Ok"); Delete, outside a cell being edited, asks to
// leave the current row out (LaStergere).
class TGridRanduri : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    std::function<void()> LaStergere;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Delete with any modifier, or while a cell is being edited, keeps its normal meaning,
        // such as deleting text in the editor.
        if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && state() != EditingState &&
            LaStergere) {
            e->accept();
            LaStergere();
            return;
        }
        QTableWidget::keyPressEvent(e);
        // The grid handles the key first, which commits an edit or moves the cursor. The event is
        // then marked accepted so it does not reach the dialog, where Enter would press the
        // default button.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            e->accept();
    }
};

// A column of the grid: caption, width, and the two levels of group captions above it.
struct TColoanaGrid
{
    const char *Titlu;
    int Latime;
    const char *Grup1;
    const char *Grup2;
};

std::vector<TColoanaGrid> ColoaneGrid(TImportatorExcel::TFel fel)
{
    // The first five columns are common to every kind. TexteRand, IndexText and CelulaModificata
    // all count the kind's own columns from index 5.
    std::vector<TColoanaGrid> c = {{"Nr. crt.", 32, "", ""},
                                   {"Localitate", 128, "Identificare pozitie", ""},
                                   {"Tip pers", 64, "Identificare pozitie", ""},
                                   {"Vol", 48, "Identificare pozitie", ""},
                                   {"Poz. nr.", 48, "Identificare pozitie", ""}};
    switch (fel) {
    case TImportatorExcel::Membri:
        c.insert(c.end(), {{"Nume si prenume", 256, "Componenta gospodariei", ""},
                           {"CNP", 110, "Componenta gospodariei", ""},
                           {"Denumire", 128, "Legaturi de rudenie", ""},
                           {"Cod", 48, "Legaturi de rudenie", ""},
                           {"Mentiuni", 128, "", ""},
                           {"Tip", 48, "Alte informatii", "Act de identitate"},
                           {"Seria", 48, "Alte informatii", "Act de identitate"},
                           {"Nr", 64, "Alte informatii", "Act de identitate"}});
        break;
    case TImportatorExcel::Identificare:
        for (const char *t : {"Strada", "Nr.", "Bl", "Sc", "Et", "Ap"})
            c.push_back({t, t == std::string_view("Strada") ? 128 : 48, "Adresa pozitie", ""});
        for (const char *t : {"Judet", "Localitate", "Strada", "Nr", "Bl", "Sc", "Et", "Ap", "Siruta"}) {
            const std::string_view v(t);
            // Siruta gets 64, names longer than two letters get 128, and the rest get 48. For
            // example, "Judet" gets 128 and "Bl" gets 48.
            c.push_back({t, v == "Siruta" ? 64 : v.size() > 2 ? 128 : 48, "Domiciliu stabil", ""});
        }
        break;
    case TImportatorExcel::UtilizareSuprafete:
        c.insert(c.end(), {{"Ha", 72, "Supr.agr. in prop.", ""},
                           {"Ar", 64, "Supr.agr. in prop.", ""},
                           {"Ha", 72, "Supr.agr. utilizata", ""},
                           {"Ar", 64, "Supr.agr. utilizata", ""},
                           {"Mentiuni", 128, "", ""}});
        break;
    }
    return c;
}

// The grid's header with its group captions, as the register's grids show
// them: a group caption spans the neighbouring columns that share it, and a
// column without one has its caption over the whole height.
class TAntetGrupat : public QHeaderView
{
public:
    TAntetGrupat(std::vector<TColoanaGrid> coloane, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent), coloane_(std::move(coloane))
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignCenter);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // One band per caption level, each sized to one line of text plus 8 pixels, with at least
        // 48 pixels in all.
        s.setHeight(std::max(48, Niveluri() * (fontMetrics().height() + 8)));
        return s;
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int col) const override
    {
        if (col < 0 || col >= int(coloane_.size()))
            return QHeaderView::paintSection(p, rect, col);
        const TColoanaGrid &c = coloane_[size_t(col)];
        // Every level band has the same height. For example, a header of 60 pixels with 3 levels
        // has bands of 20 pixels.
        const int inaltime = rect.height() / Niveluri();
        int sus = rect.top();
        const auto grup = [&](int nivel, const char *text) {
            // the columns beside it under the same caption (and the same caption above it)
            const auto acelasi = [&](int alta) {
                const TColoanaGrid &a = coloane_[size_t(alta)];
                // At level 1 a neighbour must match both captions, so a second-level caption never
                // spans across a change of first-level caption.
                return qstrcmp(a.Grup1, c.Grup1) == 0 && (nivel == 0 || qstrcmp(a.Grup2, c.Grup2) == 0);
            };
            int prima = col, ultima = col;
            // The span grows to the left and then to the right while neighbours share the caption,
            // giving the first and last columns of the group.
            while (prima > 0 && acelasi(prima - 1))
                --prima;
            while (ultima + 1 < int(coloane_.size()) && acelasi(ultima + 1))
                ++ultima;
            // The group rectangle starts at the first column's position, expressed in this
            // section's coordinates. Each section then draws only its own slice of the whole
            // caption.
            const int x = rect.left() + sectionViewportPosition(prima) - sectionViewportPosition(col);
            const int latime =
                sectionViewportPosition(ultima) + sectionSize(ultima) - sectionViewportPosition(prima);
            Deseneaza(p, QRect(rect.left(), sus, rect.width(), inaltime), QRect(x, sus, latime, inaltime),
                      QString::fromLatin1(text));
            sus += inaltime;
        };
        if (*c.Grup1)
            grup(0, c.Grup1);
        if (*c.Grup2)
            grup(1, c.Grup2);
        // The column's own caption takes all the height left under its groups. A column with no
        // groups therefore has its caption over the full height.
        const QRect jos(rect.left(), sus, rect.width(), rect.bottom() + 1 - sus);
        Deseneaza(p, jos, jos, QString::fromLatin1(c.Titlu));
    }

private:
    int Niveluri() const
    {
        int niveluri = 1;
        for (const TColoanaGrid &c : coloane_)
            niveluri = std::max(niveluri, 1 + (*c.Grup1 ? 1 : 0) + (*c.Grup2 ? 1 : 0));
        return niveluri;
    }

    // One caption over intreg, drawn only within vizibil (the section's part of it).
    void Deseneaza(QPainter *p, const QRect &vizibil, const QRect &intreg, const QString &titlu) const
    {
        p->save();
        // The background and text cover the whole group, but the clip keeps drawing inside this
        // section. Neighbouring sections draw the rest of the group.
        p->setClipRect(vizibil);
        QStyleOptionHeader o;
        initStyleOption(&o);
        o.rect = intreg;
        // Section 0 with the Middle position gives every caption slice the same plain look,
        // whatever its real index.
        o.section = 0;
        o.position = QStyleOptionHeader::Middle;
        o.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_HeaderSection, &o, p, this);
        p->setPen(palette().color(QPalette::ButtonText));
        // centred on the part of a wide group that shows, so that it is read
        // whichever way the grid is scrolled
        const QRect text = intreg.intersected(QRect(0, intreg.top(), viewport()->width(), intreg.height()));
        p->drawText(text.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, titlu);
        p->restore();
    }

    std::vector<TColoanaGrid> coloane_;
};

} // namespace

TImportDateExcel_GENERIC::TImportDateExcel_GENERIC(TImportatorExcel::TFel fel, QWidget *parent)
    : TGlebarDialog(parent), Importator(fel)
{
    setWindowTitle(QStringLiteral("Import Date Excel"));
    resize(1024, 700);
    auto *l = new QVBoxLayout(ClientPanel);
    auto *sus = new QHBoxLayout;
    RzBitBtn3 = new QPushButton(QStringLiteral("Import date EXCEL"), ClientPanel);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    BtnStergeLinia = new QPushButton(QStringLiteral("Sterge linia"), ClientPanel);
    BtnStergeLinia->setObjectName(QStringLiteral("BtnStergeLinia"));
    BtnStergeLinia->setToolTip(QStringLiteral("Linia selectata nu se va prelua (tasta Delete)"));
    auto *stanga = new QVBoxLayout;
    stanga->addWidget(RzBitBtn3);
    stanga->addWidget(BtnStergeLinia);
    stanga->addStretch(1);
    sus->addLayout(stanga);
    auto *grup = new QGroupBox(QStringLiteral("Localitate"), ClientPanel);
    auto *gl = new QHBoxLayout(grup);
    RzComboBox1 = new QComboBox(grup);
    RzComboBox2 = new QComboBox(grup);
    RzComboBox1->setMinimumWidth(160);
    RzComboBox2->setMinimumWidth(160);
    RzShapeButton1 = new QPushButton(QStringLiteral("Inlocuieste"), grup);
    gl->addWidget(new QLabel(QStringLiteral("Vechi:"), grup));
    gl->addWidget(RzComboBox1);
    gl->addWidget(new QLabel(QStringLiteral("Nou:"), grup));
    gl->addWidget(RzComboBox2);
    gl->addWidget(RzShapeButton1);
    sus->addWidget(grup);
    for (const char *titlu : {"Tip pers.", "Volum", "Poz. nr.", "Legaturi rudenie"}) {
        auto *g = new QGroupBox(QString::fromLatin1(titlu), ClientPanel);
        g->setEnabled(false);
        // These boxes are disabled and empty; their width only fits their title.
        g->setMinimumWidth(g->fontMetrics().horizontalAdvance(g->title()) + 16);
        sus->addWidget(g);
    }
    sus->addStretch(1);
    l->addLayout(sus);
    auto *grid = new TGridRanduri(ClientPanel);
    // Delete in the grid runs the same confirmed removal as the "Sterge linia" button.
    grid->LaStergere = [this] { RuleazaCuHandler([this] { StergeLiniaCurenta(); }); };
    G = grid;
    G->setObjectName(QStringLiteral("G"));
    G->verticalHeader()->hide();
    G->verticalHeader()->setDefaultSectionSize(G->fontMetrics().height() + 6);
    const std::vector<TColoanaGrid> coloane = ColoaneGrid(fel);
    G->setHorizontalHeader(new TAntetGrupat(coloane, G));
    l->addWidget(G, 1);
    for (int i = 0; i < ListaLocalitati->Count(); ++i)
        RzComboBox2->addItem(ListaLocalitati->Localitate(i)->Denumire,
                             ListaLocalitati->Localitate(i)->IdLocalitate);

    G->setColumnCount(int(coloane.size()));
    for (int c = 0; c < int(coloane.size()); ++c) {
        const QString titlu = QString::fromLatin1(coloane[size_t(c)].Titlu);
        G->setHorizontalHeaderItem(c, new QTableWidgetItem(titlu));
        // A column is never narrower than its caption plus 12 pixels, even when its fixed width is
        // smaller.
        G->setColumnWidth(
            c, std::max(coloane[size_t(c)].Latime, G->fontMetrics().horizontalAdvance(titlu) + 12));
    }

    // the window starts on reading a workbook: Enter on "Ok" would write at once
    RzBitBtn3->setFocus();
    connect(RzBitBtn3, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn3Click(); }); });
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    connect(BtnStergeLinia, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { StergeLiniaCurenta(); }); });
    connect(RzShapeButton1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzShapeButton1Click(); }); });
    connect(G, &QTableWidget::cellChanged, this, [this](int r, int c) {
        // umple_ is true while AfiseazaRanduri fills the grid, so the grid's own writes are not
        // taken as edits.
        if (!umple_)
            RuleazaCuHandler([&] { CelulaModificata(r, c); });
    });
}

QStringList TImportDateExcel_GENERIC::TexteRand(const TOpGeneric &r) const
{
    // a number cell refused shows its text as read
    const auto numar = [&r](int cerere, const QString &text) {
        const auto refuzata = r.Refuzate.find(cerere);
        // A refused value shows the text as it was read or typed, so the clerk sees what was
        // refused instead of a zero.
        return refuzata == r.Refuzate.end() ? text : refuzata->second.Text;
    };
    QStringList t{QString::number(r.Nr), r.Localitate, numar(CerereTip, r.TextTip()),
                  numar(CerereVol, CuZerouri(r.Vol, 2)), numar(CererePoz, CuZerouri(r.PozNr, 3))};
    switch (Importator.Fel()) {
    case TImportatorExcel::Membri: {
        // Texte[2] holds the kinship code, and the name shown beside it comes from the importer's
        // code list. An unknown code shows an empty name.
        const auto it = Importator.Rudenii().find(r.Texte.value(2));
        const bool gasita = it != Importator.Rudenii().end();
        t << r.Texte.value(0) << r.Texte.value(1) << (gasita ? it->second : QString()) << r.Texte.value(2)
          << r.Texte.value(3) << r.Texte.value(4) << r.Texte.value(5) << r.Texte.value(6);
        break;
    }
    case TImportatorExcel::Identificare:
        // The six address fields and the nine domicile fields, in the grid's column order.
        for (int i = 0; i < 15; ++i)
            t << r.Texte.value(i);
        break;
    case TImportatorExcel::UtilizareSuprafete:
        for (int s = 0; s < 2; ++s) {
            // no area (a blank cell) shows blank, and nothing is written for it;
            // the ares with their four decimals, as the household editor shows them
            const Currency suprafata = r.Suprafete[size_t(s)];
            const bool arata = suprafata != 0 && r.Refuzate.count(CerereSuprafata + s) == 0;
            t << numar(CerereSuprafata + s, arata ? QString::number(HaDinSuprafata(suprafata)) : QString())
              << (arata ? FormateazaValoareCompact(4, AriDinSuprafata(suprafata)) : QString());
        }
        t << r.Texte.value(0);
        break;
    }
    return t;
}

int TImportDateExcel_GENERIC::IndexText(int coloana) const
{
    // The first five columns are not kept in Texte, so they have no text index.
    if (coloana < 5)
        return -1;
    switch (Importator.Fel()) {
    case TImportatorExcel::Membri: {
        // name, CNP, kinship name (chosen from the list), code, remarks, document type, series, number
        static const int index[] = {0, 1, -1, 2, 3, 4, 5, 6};
        // The kinship name column maps to -1 because it is not stored as text. For example, column
        // 8 maps to index[3] = 2, the code.
        return coloana - 5 < 8 ? index[coloana - 5] : -1;
    }
    case TImportatorExcel::Identificare:
        return coloana - 5 < 15 ? coloana - 5 : -1;
    case TImportatorExcel::UtilizareSuprafete:
        // Only the remarks column, column 9, is text; the area columns are numbers.
        return coloana == 9 ? 0 : -1;
    }
    return -1;
}

void TImportDateExcel_GENERIC::AfiseazaRanduri()
{
    umple_ = true;
    const std::vector<TColoanaText> coloaneTexte = Importator.ColoaneTexte();
    const std::vector<QString> denumiri = Importator.Denumiri();
    // Every cell is rebuilt from Randuri. The grid therefore always shows the stored rows, never
    // leftover typed text.
    G->setRowCount(int(Importator.Randuri.size()));
    for (int r = 0; r < int(Importator.Randuri.size()); ++r) {
        const TOpGeneric &op = Importator.Randuri[size_t(r)];
        const QStringList texte = TexteRand(op);
        // why the row is red, on each of its red cells
        const QString motive = op.Motive(denumiri).join(QLatin1Char('\n'));
        for (int c = 0; c < texte.size(); ++c) {
            auto *item = new QTableWidgetItem(texte[c]);
            const bool suprafata =
                Importator.Fel() == TImportatorExcel::UtilizareSuprafete && c >= 5 && c <= 8;
            // Area columns 5 and 6 map to the first area request and 7 and 8 to the second. Any
            // other column c maps to request c - 1; for example, column 3 maps to 2.
            const int cerere = suprafata ? CerereSuprafata + (c - 5) / 2 : c - 1;
            bool rosu = (c == 1 && !op.LocalitateValida()) || (c == 2 && !op.TipValid()) ||
                        (c == 3 && op.Vol == 0) || (c == 4 && op.PozNr == 0) ||
                        ((c >= 2 && c <= 4) || suprafata ? op.Refuzate.count(cerere) > 0 : false);
            if (Importator.Fel() == TImportatorExcel::Membri)
                rosu = rosu || ((c == 7 || c == 8) && op.Refuzate.count(CerereRudenie));
            // a text the register cannot hold (a character, or longer than its
            // column), checked as the write checks it
            const int t = IndexText(c);
            const TColoanaText *coloana =
                t >= 0 && t < int(coloaneTexte.size()) ? &coloaneTexte[size_t(t)] : nullptr;
            const QString motivText = coloana ? MotivTextRefuzat(op.Texte.value(t), coloana->Denumire,
                                                                 coloana->Lungime, coloana->CuRanduri)
                                              : QString();
            if (!motivText.isEmpty())
                rosu = true;
            const auto avertisment = op.Avertismente.find(t);
            if (rosu) {
                item->setForeground(Qt::red);
                item->setToolTip(!motivText.isEmpty() ? motivText : motive);
            } else if (t >= 0 && avertisment != op.Avertismente.end()) {
                // written as it stands: not red, which says "not taken"
                item->setForeground(QColor(CuloareAvertisment));
                item->setBackground(QColor(FundalAvertisment));
                item->setToolTip(avertisment->second);
            }
            // The row number cannot be edited. In the members grid the kinship code can only
            // change through its name in column 7.
            if (c == 0 || (Importator.Fel() == TImportatorExcel::Membri && c == 8))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            G->setItem(r, c, item);
        }
    }
    RzComboBox1->clear();
    RzComboBox1->addItems(Importator.LocalitatiNecunoscute());
    umple_ = false;
}

void TImportDateExcel_GENERIC::CelulaModificata(int rand, int coloana)
{
    // the grid shows the rows as stored afterwards, also when a typed value is refused
    QMetaObject::invokeMethod(
        this, [this] { AfiseazaRanduri(); }, Qt::QueuedConnection);
    TOpGeneric &r = Importator.Randuri[size_t(rand)];
    const QString text = G->item(rand, coloana)->text().trimmed();
    switch (coloana) {
    case 1:
        r.Localitate = text;
        // The id is looked up from the typed name. An unknown name leaves the row marked red in
        // column 1.
        r.IdLocalitate = IdLocalitateDupaNume(text);
        break;
    case 2: {
        // the type as the grid shows it ("PF(S)") or as its number
        TOpGeneric tip;
        // Each type number 1..4 is tried against its text form. When none matches the loop ends at
        // 5, which TipValid rejects, so the typed text goes on as it is.
        for (tip.TipPers = 1; tip.TipPers <= 4; ++tip.TipPers)
            if (QString::compare(tip.TextTip(), text, Qt::CaseInsensitive) == 0)
                break;
        r.SeteazaNumar(CerereTip, tip.TipValid() ? QString::number(tip.TipPers) : text);
        break;
    }
    case 3:
    case 4:
        // Columns 3 and 4 map to the volume and position requests through the same
        // column-to-request rule that AfiseazaRanduri uses.
        r.SeteazaNumar(coloana - 1, text);
        break;
    default:
        if (Importator.Fel() == TImportatorExcel::UtilizareSuprafete) {
            const int k = coloana - 5;
            if (k == 4) {
                r.Texte = QStringList{text};
                break;
            }
            // Columns 5 and 6 form the first area and 7 and 8 the second; an even k is the
            // hectares part and an odd k is the ares part.
            Currency &s = r.Suprafete[size_t(k / 2)];
            try {
                // Only the typed part is parsed; the other part is taken from the stored area. For
                // example, typing "3" under hectares when the area holds 2 ha 50 ar gives 3 ha 50
                // ar.
                const std::int64_t ha = k % 2 == 0 ? HaTastate(text) : HaDinSuprafata(s);
                const Currency ari = k % 2 == 1 ? AriTastate(text) : AriDinSuprafata(s);
                const Currency noua = SuprafataDinHaAri(ha, ari);
                if (noua > MaximColoanaSuprafata)
                    throw Exception(MesajValoareInAfaraLimitelor);
                s = noua;
                // An accepted value clears an earlier refusal, so the cell is no longer red.
                r.Refuzate.erase(CerereSuprafata + k / 2);
            } catch (const Exception &e) {
                // The message gains the 1-based row number and the column's caption. The area is
                // left unchanged.
                throw Exception(QStringLiteral("La randul %1, coloana \"%2\": %3")
                                    .arg(rand + 1)
                                    .arg(G->horizontalHeaderItem(coloana)->text(), e.message()));
            }
        } else if (Importator.Fel() == TImportatorExcel::Membri && coloana == 7) {
            for (const auto &[cod, nume] : Importator.Rudenii())
                if (QString::compare(nume, text, Qt::CaseInsensitive) == 0)
                    Importator.SeteazaRudenia(r, cod);
        } else if (const int t = IndexText(coloana); t >= 0) {
            r.Texte[t] = text;
        }
    }
    // a changed position or kinship may give a household a second head, or no longer
    Importator.VerificaRanduri();
}

void TImportDateExcel_GENERIC::RzBitBtn3Click()
{
    TContextImportExcel context;
    Importator.AdaugaSolicitari(context);
    // A cancelled wizard leaves the rows already shown untouched.
    if (!context.Executa())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored on every way out, including a thrown exception.
    const TLaIesire cursor([] { QApplication::restoreOverrideCursor(); });
    // the workbook read now takes the place of the rows read before
    Importator.Randuri.clear();
    try {
        Importator.AdaugaRanduri(context);
    } catch (...) {
        // The rows added before the failure are shown, and the exception goes on to the handler.
        AfiseazaRanduri(); // the rows read so far stay
        throw;
    }
    AfiseazaRanduri();
}

void TImportDateExcel_GENERIC::RzShapeButton1Click()
{
    const QString vechi = RzComboBox1->currentText();
    if (vechi.isEmpty() || RzComboBox2->currentIndex() < 0)
        return;
    if (!Intrebari().Intrebare(QStringLiteral("Doriti sa inlocuti localitatea ") + vechi +
                               QStringLiteral(" cu localitatea ") + RzComboBox2->currentText() +
                               QStringLiteral(" ?")))
        return;
    // The replacement is passed as the chosen locality's id.
    Importator.InlocuiesteLocalitatea(vechi, RzComboBox2->currentData().toInt());
    AfiseazaRanduri();
}

void TImportDateExcel_GENERIC::RzBitBtn1Click()
{
    // made when the writing starts: a refusal before it is never hidden
    // behind it, and it is gone before the summary
    std::unique_ptr<QProgressDialog> progres;
    const bool scris = Importator.Scrie([this, &progres](int facute, int total) {
        if (!progres) {
            // Created on the first progress call, so refusals reported before the write starts
            // appear without a progress window over them.
            progres = std::make_unique<QProgressDialog>(QStringLiteral("Se preiau datele ..."),
                                                        QStringLiteral("Stop"), 0, total, this);
            progres->setWindowModality(Qt::WindowModal);
            progres->setMinimumDuration(500);
        }
        progres->setValue(facute);
        const bool continua = !progres->wasCanceled();
        // Dropped once every row is done, so the window is gone before Scrie shows its summary.
        if (facute >= total)
            progres.reset();
        // Returning false asks Scrie to stop after the "Stop" button is pressed.
        return continua;
    });
    if (scris)
        accept();
    else
        AfiseazaRanduri(); // the rows the check found red meanwhile
}

void TImportDateExcel_GENERIC::StergeLiniaCurenta()
{
    const int rand = G->currentRow();
    if (rand < 0 || rand >= int(Importator.Randuri.size()))
        return;
    if (!Intrebari().Intrebare(
            QStringLiteral("Doriti sa stergeti linia %1 din tabel? Datele ei nu se vor prelua.")
                .arg(rand + 1)))
        return;
    const int coloana = G->currentColumn();
    Importator.StergeRand(rand);
    AfiseazaRanduri();
    if (G->rowCount() > 0)
        G->setCurrentCell(std::min(rand, G->rowCount() - 1), std::max(coloana, 0));
}

TImportDateExcel_CG::TImportDateExcel_CG(QWidget *parent)
    : TImportDateExcel_GENERIC(TImportatorExcel::Membri, parent)
{
    setWindowTitle(QStringLiteral("Import date din excel : Componenta gospodariei"));
}

TImportDateExcel_DI::TImportDateExcel_DI(QWidget *parent)
    : TImportDateExcel_GENERIC(TImportatorExcel::Identificare, parent)
{
    setWindowTitle(QStringLiteral("Import date din excel : Date de identificare"));
}

TImportDateExcel_MUSA::TImportDateExcel_MUSA(QWidget *parent)
    : TImportDateExcel_GENERIC(TImportatorExcel::UtilizareSuprafete, parent)
{
    setWindowTitle(QStringLiteral("Import date din excel : Modul de utilizare a suprafetei agricole"));
}

} // namespace glebar
