/*
 * Implements the virtual grid, which holds no cell data itself: the row list owns its lines and
 * the column list owns its columns (both through unique_ptr), and every text, value, font, image
 * and merge id is asked of the handlers each time a cell is painted, measured or edited. Changes
 * to rows, columns and fixed counts are grouped in batches counted by batch_; the outermost
 * EndUpdate, or a queued PosteazaReconstruire, runs Reconstruieste, which sizes the geometry to
 * the columns and lines. Painting goes cell by cell through DrawCell, inside a merge-cache pass,
 * and gathers handler errors to show once each after the paint. A 100 ms timer steps the hover
 * state. Typed keys can open the modal editor form, whose value goes back through OnSetCellValue
 * only if the row list's generation is unchanged.
 */
#include "foundation/grid/ZubVirtualGrid.h"

#include "foundation/grid/ActualizareGrid.h"
#include "foundation/grid/ZubVGridEditorForm.h"
#include "foundation/grid/ZubWordWrapp.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/LaIesire.h"
#include "platform/ui/ApplicationHandler.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <exception>

namespace glebar {

namespace {

// Thrown by GetStil for a style number outside 1 to 10.
const QString MesajStiluri = QStringLiteral("Sunt definite stiluri de la 1 la 10");

// Start x of a text of width latime between stanga and dreapta: with stanga 0, dreapta 100 and
// latime 40, right alignment gives 58, centre gives 30, and any other alignment gives 2.
int XAliniat(TZubAliniere a, int stanga, int dreapta, int latime)
{
    switch (a) {
    case taRightJustify:
        return dreapta - latime - 2;
    case taCenter:
        return stanga + (dreapta - stanga - latime) / 2;
    default:
        return stanga + 2;
    }
}

// The pen is left set to this colour after the call.
void Linie(QPainter &p, TColor culoare, int x1, int y1, int x2, int y2)
{
    p.setPen(ToQColor(culoare));
    p.drawLine(x1, y1, x2, y2);
}

} // namespace

// ---- Rows -------------------------------------------------------------------------------

void TZubVirtualGridLine::SetStil(int stil)
{
    // An invalid number throws and leaves the previous style in place.
    if (stil < 1 || stil > 10)
        throw Exception(QStringLiteral("Stil trebuie sa fie de la 1 la 10"));
    stil_ = stil;
}

// Out of range throws EListError; the pointer returned stays owned by the list.
TZubVirtualGridLine *TZubVirtualGridList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return linii_[std::size_t(index)].get();
}

// Linear search by pointer identity, -1 for a line the list does not hold.
int TZubVirtualGridList::IndexOf(const TZubVirtualGridLine *linie) const
{
    for (std::size_t i = 0; i < linii_.size(); ++i)
        if (linii_[i].get() == linie)
            return int(i);
    return -1;
}

// The list takes ownership and sets the line's back-pointer; the batch lets the grid rebuild with
// one more row at its end. The returned pointer stays owned by the list.
TZubVirtualGridLine *TZubVirtualGridList::Add(std::unique_ptr<TZubVirtualGridLine> linie)
{
    const TActualizareGrid lot(grid_);
    linie->Lista = this;
    linii_.push_back(std::move(linie));
    return linii_.back().get();
}

void TZubVirtualGridList::Clear()
{
    const TActualizareGrid lot(grid_);
    // The generation tells an editor left open over a row that its line may have been freed.
    ++generatie_;
    linii_.clear();
}

void TZubVirtualGridList::Delete(int index)
{
    // Called only for its bounds check, so a bad index throws before anything changes.
    GetItem(index);
    // Same generation rule as Clear: EditeazaCelula compares it before writing back.
    ++generatie_;
    linii_.erase(linii_.begin() + index);
}

void TZubVirtualGridList::Remove(TZubVirtualGridLine *linie)
{
    const int index = IndexOf(linie);
    // A line the list does not hold is ignored.
    if (index >= 0)
        Delete(index);
}

// ---- Columns ------------------------------------------------------------------------------

TZubVirtualGridColumn::TZubVirtualGridColumn(TZubVirtualGridColumns *coloane) : coloane_(coloane)
{
    // Style 1 starts active; the other nine start as the style type makes them.
    stiluri_[0].SetActiv(true);
    // Each change to any style repaints the grid through this column's owner.
    for (TZubCuloriColoana &s : stiluri_)
        s.LaSchimbare = [this] { InvalidateGrid(); };
}

TZubVirtualGrid *TZubVirtualGridColumn::Grid() const
{
    // A column outside any collection has no grid, and its repaint requests do nothing.
    return coloane_ ? coloane_->Grid() : nullptr;
}

int TZubVirtualGridColumn::Index() const
{
    return coloane_ ? coloane_->IndexOf(this) : -1;
}

QString TZubVirtualGridColumn::DisplayName() const
{
    // For instance index 2 with no name gives "[2] <fara nume>".
    return QStringLiteral("[%1] ").arg(Index()) + (nume_.isEmpty() ? QStringLiteral("<fara nume>") : nume_);
}

// Copies settings and handlers only: the owner and the layout bookkeeping (Asezata and the
// recorded widths) stay this column's own, and the width is stored without a batch, unlike
// SetWidth.
void TZubVirtualGridColumn::Assign(const TZubVirtualGridColumn &a)
{
    tip_ = a.tip_;
    nume_ = a.nume_;
    umbrela1_ = a.umbrela1_;
    umbrela2_ = a.umbrela2_;
    culoareHeader_ = a.culoareHeader_;
    aliniereHeader_ = a.aliniereHeader_;
    fontUmbrela1_ = a.fontUmbrela1_;
    fontUmbrela2_ = a.fontUmbrela2_;
    culoareUmbrela1_ = a.culoareUmbrela1_;
    culoareUmbrela2_ = a.culoareUmbrela2_;
    for (std::size_t i = 0; i < stiluri_.size(); ++i)
        stiluri_[i].Assign(a.stiluri_[i]);
    width_ = a.width_;
    onGetText_ = a.onGetText_;
    OnGetImageIndex = a.OnGetImageIndex;
    OnApeleazaEditor = a.OnApeleazaEditor;
    AllowMultiLineGridPrint = a.AllowMultiLineGridPrint;
    LungimeMaxima = a.LungimeMaxima;
    InvalidateGrid();
}

void TZubVirtualGridColumn::InvalidateGrid() const
{
    if (TZubVirtualGrid *g = Grid())
        g->InvalidateGrid(QStringLiteral("TZubVirtualGridColumn.InvalidateGrid"));
}

// Setters that store and repaint only, with no rebuild of the geometry.
#define ZUB_SETTER(Nume, Tip, camp)                                                                          \
    void TZubVirtualGridColumn::Nume(Tip v)                                                                  \
    {                                                                                                        \
        camp = v;                                                                                            \
        InvalidateGrid();                                                                                    \
    }
ZUB_SETTER(SetTipDeDate, TZubTipDeDateColoana, tip_)
ZUB_SETTER(SetNumeColoana, const QString &, nume_)
ZUB_SETTER(SetUmbrela1, const QString &, umbrela1_)
ZUB_SETTER(SetUmbrela2, const QString &, umbrela2_)
ZUB_SETTER(SetCuloareUmbrela2, TColor, culoareUmbrela2_)
#undef ZUB_SETTER

void TZubVirtualGridColumn::SetOnGetText(TZubCitesteText ev)
{
    onGetText_ = std::move(ev);
    InvalidateGrid();
}

void TZubVirtualGridColumn::SetWidth(int w)
{
    // The batch records the width shown until now before the new one is
    // stored, so the rebuild sees the change and applies it.
    const TActualizareGrid lot(Grid());
    width_ = w;
}

TZubCuloriColoana &TZubVirtualGridColumn::GetStil(int numar)
{
    // Style numbers are 1-based: 3 reads stiluri_[2].
    if (numar < 1 || numar > 10)
        throw Exception(MesajStiluri);
    return stiluri_[std::size_t(numar - 1)];
}

QString TZubVirtualGridColumn::TextCelula(TZubVirtualGridLine *obj) const
{
    // A column's own OnGetText takes the whole text: no value is asked and OnCustomText is not
    // called.
    if (onGetText_) {
        QString text;
        onGetText_(obj, text);
        return text;
    }
    TZubVirtualGrid *g = Grid();
    TZubValoareDate v;
    // Index() is a linear search of the collection on each call.
    if (g && g->OnGetCellValue)
        g->OnGetCellValue(obj, Index(), v);
    // A cell whose handler leaves no value shows the marker text instead of a formatted empty
    // value.
    if (!TZubVirtualGrid::AreValoare(v))
        return QStringLiteral("!NoData!");
    // Formatted by the column's type and name, then the grid's OnCustomText may rewrite it with
    // the value at hand.
    QString text = TextValoareCelula(tip_, nume_, v);
    if (g && g->OnCustomText)
        g->OnCustomText(obj, v, Index(), text);
    return text;
}

TZubVirtualGridColumn *TZubVirtualGridColumns::GetItem(int index) const
{
    // Same bounds rule as the row list: EListError, ownership unchanged.
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return coloane_[std::size_t(index)].get();
}

int TZubVirtualGridColumns::IndexOf(const TZubVirtualGridColumn *c) const
{
    for (std::size_t i = 0; i < coloane_.size(); ++i)
        if (coloane_[i].get() == c)
            return int(i);
    return -1;
}

// A batch opened and closed at once, so what a batch does at its close happens now, and a rebuild
// is also queued for later; with no grid, neither.
void TZubVirtualGridColumns::Schimbat()
{
    if (!grid_)
        return;
    {
        const TActualizareGrid lot(grid_);
    }
    grid_->PosteazaReconstruire();
}

TZubVirtualGridColumn *TZubVirtualGridColumns::Add()
{
    // The new column gets this collection as owner, so it can reach the grid for repaints.
    coloane_.push_back(std::make_unique<TZubVirtualGridColumn>(this));
    TZubVirtualGridColumn *c = coloane_.back().get();
    Schimbat();
    return c;
}

void TZubVirtualGridColumns::Delete(int index)
{
    // The extracted column is destroyed as the returned pointer goes out of scope here.
    Extract(index);
}

std::unique_ptr<TZubVirtualGridColumn> TZubVirtualGridColumns::Extract(int index)
{
    // Bounds check only; then ownership passes to the caller.
    GetItem(index);
    std::unique_ptr<TZubVirtualGridColumn> c = std::move(coloane_[std::size_t(index)]);
    coloane_.erase(coloane_.begin() + index);
    Schimbat();
    return c;
}

void TZubVirtualGridColumns::Clear()
{
    // Clearing an empty collection posts no rebuild.
    if (coloane_.empty())
        return;
    coloane_.clear();
    Schimbat();
}

void TZubVirtualGridColumns::Assign(const TZubVirtualGridColumns &alte)
{
    // Existing columns are destroyed and replaced by fresh ones owned by this collection, each
    // taking the other's settings.
    const TActualizareGrid lot(grid_);
    coloane_.clear();
    for (const auto &c : alte.coloane_) {
        coloane_.push_back(std::make_unique<TZubVirtualGridColumn>(this));
        coloane_.back()->Assign(*c);
    }
    Schimbat();
}

// ---- Grid ------------------------------------------------------------------------------------

TZubVirtualGrid::TZubVirtualGrid(QWidget *parent) : TZubCustomDrawGrid(parent), coloane_(this), linii_(this)
{
    // A cell's merge id comes from OnGetMergeID with the row's line, which is null for the header
    // row and for rows past the last line; without a handler every id is empty.
    merge_.Sursa = [this](int col, int row) {
        QString id;
        if (OnGetMergeID)
            OnGetMergeID(LiniePentruRand(row), col, id);
        return id;
    };
    // Merges are looked up only over columns present both in the geometry and in the collection.
    merge_.NrColoane = [this] { return std::min(ColCount(), coloane_.Count()); };
    // Rows counted with the header row, at most one more than the lines.
    merge_.NrRanduri = [this] { return std::min(RowCount(), linii_.Count() + 1); };
    Geometrie().IdMerge = [this](int c, int r) { return merge_.Id(c, r); };
    Geometrie().BlocMerge = [this](int c, int r) { return merge_.Bloc(c, r); };
    // Hover steps every 100 ms while the timer runs; FaFierbinte starts it and PasHover stops it.
    tick_.setInterval(100);
    connect(&tick_, &QTimer::timeout, this, [this] { PasHover(); });
    // The first rebuild gives the empty grid one column and one (header) row.
    Reconstruieste();
}

TZubVirtualGrid::~TZubVirtualGrid()
{
    // From here on a queued rebuild does nothing and Reconstruieste only clears the fixed counts.
    distrugere_ = true;
    tick_.stop();
    hover_.Goleste();
}

TZubVirtualGridLine *TZubVirtualGrid::LiniePentruRand(int row) const
{
    // Row 0 is the header and row r shows line r - 1: with 3 lines, rows 1 to 3 have lines and row
    // 4 gives null.
    if (row < 1 || row > linii_.Count())
        return nullptr;
    return linii_.GetItem(row - 1);
}

TZubVirtualGridLine *TZubVirtualGrid::LiniaCurenta() const
{
    return LiniePentruRand(Row());
}

void TZubVirtualGrid::SetHeaderHeight(int h)
{
    // Kept so each rebuild reapplies it; the geometry is also set now, so no rebuild is needed.
    headerHeight_ = h;
    Geometrie().SetRowHeight(0, h);
    ActualizeazaScrollBare();
    InvalidateGrid(QStringLiteral("ResizeRow"));
}

void TZubVirtualGrid::SetNrColoaneFixe(int n)
{
    // Stored inside a batch so the rebuild at its end uses the new count.
    const TActualizareGrid lot(this);
    nrColoaneFixe_ = n;
}

void TZubVirtualGrid::SetOptiuni(int o)
{
    optiuni_ = o;
    InvalidateGrid(QStringLiteral("SetOptions"));
}

void TZubVirtualGrid::SetListaDeImagini(TZubListaImagini *lista)
{
    imagini_ = lista;
    InvalidateGrid(QStringLiteral("SetOptions"));
}

void TZubVirtualGrid::BeginUpdate()
{
    // The outermost batch records what it found, so that changes made inside
    // the batch are seen by the rebuild at its end.
    if (batch_++ > 0)
        return;
    for (int i = 0; i < coloane_.Count(); ++i) {
        TZubVirtualGridColumn *c = coloane_.GetItem(i);
        // A column never laid out yet has nothing shown to record.
        if (!c->Asezata)
            continue;
        c->WidthInregistrat = c->Width();
        // The width shown by the geometry, 0 for a column beyond its column count.
        c->LatimeAfisataInregistrata = i < ColCount() ? Geometrie().ColWidth(i) : 0;
    }
}

void TZubVirtualGrid::EndUpdate()
{
    // An unmatched EndUpdate throws rather than letting the counter go below zero.
    if (batch_ == 0)
        throw Exception(QStringLiteral("EndUpdate fara BeginUpdate"));
    if (--batch_ == 0)
        Reconstruieste();
}

void TZubVirtualGrid::PosteazaReconstruire()
{
    // Only one rebuild waits in the queue at a time, and none is queued while the grid is being
    // destroyed.
    if (reconstruirePostata_ || distrugere_)
        return;
    reconstruirePostata_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so a rebuild posted by the rebuild itself is queued again; inside an
            // open batch nothing runs, as the batch's end rebuilds.
            reconstruirePostata_ = false;
            if (batch_ == 0)
                RuleazaCuHandler([this] { Reconstruieste(); });
        },
        Qt::QueuedConnection);
}

void TZubVirtualGrid::Reconstruieste()
{
    TZubGridGeometrie &g = Geometrie();
    if (distrugere_) {
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        return;
    }
    // The current cell is kept so the rebuild can move back to it.
    const TZubCoordGrid curent = g.Curent();
    const int nrColoane = coloane_.Count();
    // At least one column, even with no columns defined.
    g.SetColCount(std::max(1, nrColoane));
    // One row per line plus the header row.
    g.SetRowCount(linii_.Count() + 1);
    for (int i = 0; i < nrColoane; ++i) {
        TZubVirtualGridColumn *c = coloane_.GetItem(i);
        // A laid-out column keeps its shown width as long as its requested width has not changed
        // since recording: Width 80 shown at 120 stays at 120, while SetWidth(90) makes it 90.
        if (c->Asezata && c->WidthInregistrat != 0 && c->LatimeAfisataInregistrata != 0 &&
            c->WidthInregistrat == c->Width()) {
            g.SetColWidth(i, c->LatimeAfisataInregistrata);
        } else {
            g.SetColWidth(i, c->Width());
            // From now on the column counts as laid out and its shown width is recorded.
            c->Asezata = true;
        }
        // What the next rebuild compares against, also without a new batch.
        c->WidthInregistrat = c->Width();
        c->LatimeAfisataInregistrata = g.ColWidth(i);
    }
    g.SetRowHeight(0, headerHeight_);
    for (int r = 1; r < g.RowCount(); ++r) {
        const int h = linii_.GetItem(r - 1)->Inaltime;
        // A line height of 0 means the default row height.
        g.SetRowHeight(r, h == 0 ? InaltimeRandImplicita : h);
    }
    // The header row is fixed only when at least one data row exists.
    g.SetFixedRows(g.RowCount() < 2 ? 0 : 1);
    int fixe;
    // A count below the column count is used as it is; otherwise one fixed column when there are
    // at least two columns and a positive count asked, else none. With 3 asked and 2 columns, 1;
    // with 3 asked and 1 column, 0.
    if (nrColoaneFixe_ < g.ColCount())
        fixe = nrColoaneFixe_;
    else
        fixe = (g.ColCount() < 2 || nrColoaneFixe_ <= 0) ? 0 : 1;
    g.SetFixedCols(fixe);
    // The geometry needs the viewport size to work out how far it can scroll.
    g.SetClientSize(viewport()->width(), viewport()->height());
    int stanga = g.LeftCol();
    int sus = g.TopRow();
    // With data rows the view scrolls back to the first one.
    if (g.RowCount() > 1)
        sus = 1;
    if (nrColoaneFixe_ < g.ColCount())
        stanga = std::max(nrColoaneFixe_, g.FixedCols());
    const TZubCoordGrid max = g.MaxTopLeft();
    // Both clamped between the fixed count and the furthest top-left the geometry allows.
    g.MoveTopLeft(std::clamp(stanga, g.FixedCols(), std::max(g.FixedCols(), max.X)),
                  std::clamp(sus, g.FixedRows(), std::max(g.FixedRows(), max.Y)));
    // Hover entries in cells that no longer exist are dropped.
    hover_.PastreazaDoarIn(std::min(g.ColCount(), nrColoane), g.RowCount());
    merge_.Goleste();
    // Merge ids may differ after a rebuild, and errors already shown may be shown again.
    eroriAratate_.clear();
    ActualizeazaScrollBare();
    InvalidateGrid(QStringLiteral("ActualizeazaImagineGrid"));
    // The current row is restored only past row 1 and while it still exists.
    if (curent.Y > 1 && curent.Y < g.RowCount())
        MoveCurrent(g.Col(), curent.Y, true, true);
    // The current column is restored only past the fixed count and while it still exists.
    if (curent.X < g.ColCount() && curent.X > nrColoaneFixe_)
        MoveCurrent(curent.X, g.Row(), true, true);
}

TZubValoareDate TZubVirtualGrid::ValoareCelula(int col, int row)
{
    // An empty value when the row has no line, the column does not exist or there is no handler.
    TZubValoareDate v;
    TZubVirtualGridLine *obj = LiniePentruRand(row);
    if (obj && col >= 0 && col < coloane_.Count() && OnGetCellValue)
        OnGetCellValue(obj, col, v);
    return v;
}

QString TZubVirtualGrid::TextCelula(int col, int row)
{
    TZubVirtualGridLine *obj = LiniePentruRand(row);
    // Empty for the header row, rows without lines and columns outside the collection.
    if (!obj || col < 0 || col >= coloane_.Count())
        return QString();
    return coloane_.GetItem(col)->TextCelula(obj);
}

std::vector<QFont> TZubVirtualGrid::FonturiCelula(int col, TZubVirtualGridLine *obj)
{
    TZubVirtualGridColumn *coloana = coloane_.GetItem(col);
    std::vector<QFont> fonturi;
    // The font for an unselected and for a selected cell, from the column styles, the line's
    // style, colours and format, and OnFormatCell.
    for (int selectata = 0; selectata < 2; ++selectata) {
        TZubStareCelula s;
        s.Selectata = selectata == 1;
        s.ColoanaFixa = col < nrColoaneFixe_;
        const TZubAspectCelula a = AspectCelulaDate(
            coloana->Stiluri(), {obj->Stil(), obj->CuloareFundal, obj->CuloareText, obj->Format}, s,
            [&](TColor &bk, TZubFont &f) {
                if (OnFormatCell)
                    OnFormatCell(obj, col, bk, f);
            });
        QFont font = a.Font.ToQFont();
        // a text is measured once for each font it may really be drawn with
        if (fonturi.empty() || !(fonturi.front() == font))
            fonturi.push_back(std::move(font));
    }
    return fonturi;
}

int TZubVirtualGrid::LatimeContinut(int col)
{
    // 0 for a column outside the collection.
    if (col < 0 || col >= coloane_.Count())
        return 0;
    TZubVirtualGridColumn *coloana = coloane_.GetItem(col);
    int latime = 0;
    for (int r = 0; r < linii_.Count(); ++r) {
        TZubVirtualGridLine *obj = linii_.GetItem(r);
        const QString text = coloana->TextCelula(obj);
        // Empty texts take no width, so a column with no text at all gives 0.
        if (text.isEmpty())
            continue;
        // The widest text in any font it may be drawn with: a widest text of 94 pixels gives 100.
        for (const QFont &f : FonturiCelula(col, obj))
            latime = std::max(latime, QFontMetrics(f).horizontalAdvance(text));
    }
    // the text stays 2 pixels inside the cell on either side, beside the grid line
    return latime == 0 ? 0 : latime + 6;
}

void TZubVirtualGrid::PotrivesteInaltimileRandurilor()
{
    // Only columns that print on several lines can make a row taller than the default.
    for (int r = 0; r < linii_.Count(); ++r) {
        TZubVirtualGridLine *obj = linii_.GetItem(r);
        int inaltime = InaltimeRandImplicita;
        for (int c = 0; c < coloane_.Count(); ++c) {
            TZubVirtualGridColumn *coloana = coloane_.GetItem(c);
            if (!coloana->AllowMultiLineGridPrint)
                continue;
            const QString text = coloana->TextCelula(obj);
            if (text.isEmpty())
                continue;
            // The shown width when the geometry has the column, the requested width otherwise.
            const int latime = c < Geometrie().ColCount() ? Geometrie().ColWidth(c) : coloana->Width();
            for (const QFont &f : FonturiCelula(c, obj)) {
                const QFontMetrics fm(f);
                const qsizetype randuri =
                    ImparteInRanduri(
                        text, [&fm](const QString &t) { return fm.horizontalAdvance(t); }, latime - 4)
                        .size();
                // Rows of text times the font height plus 6: 3 rows at 15 pixels give 51.
                inaltime = std::max(inaltime, int(randuri) * fm.height() + 6);
            }
        }
        // The stored height is a byte, so it is capped at 255.
        obj->Inaltime = std::uint8_t(std::min(inaltime, 255));
    }
    // The rebuild carries the new heights into the geometry.
    Reconstruieste();
    viewport()->update();
}

QString TZubVirtualGrid::IdMerge(int col, int row)
{
    return merge_.Id(col, row);
}

TZubSelectieGrid TZubVirtualGrid::BlocMerge(int col, int row)
{
    return merge_.Bloc(col, row);
}

void TZubVirtualGrid::InvalideazaCelulaMerge(int col, int row, const QString &motiv)
{
    Q_UNUSED(motiv);
    // Each cell of the block the cell belongs to is repainted, since any of them paints the whole
    // block.
    const TZubSelectieGrid b = merge_.Bloc(col, row);
    for (int r = b.Top; r <= b.Bottom; ++r)
        for (int c = b.Left; c <= b.Right; ++c)
            InvalidateCell(c, r);
}

void TZubVirtualGrid::InvalidateGrid(const QString &motiv)
{
    // No repaints inside a batch; the rebuild at its end repaints the grid.
    if (batch_ > 0)
        return;
    TZubCustomDrawGrid::InvalidateGrid(motiv);
}

void TZubVirtualGrid::InvalidateCol(int col)
{
    // Rows down to one past the last visible row, within the row count.
    for (int r = 0; r <= std::min(RowCount() - 1, Geometrie().LastVisibleRow() + 1); ++r)
        InvalideazaCelulaMerge(col, r, QStringLiteral("InvalidateCol"));
}

void TZubVirtualGrid::InvalidateRow(int row)
{
    for (int c = 0; c <= std::min(ColCount() - 1, Geometrie().LastVisibleCol() + 1); ++c)
        InvalideazaCelulaMerge(c, row, QStringLiteral("InvalidateRow"));
}

void TZubVirtualGrid::MoveCurrent(int col, int row, bool mutaAncora, bool arata)
{
    const int randVechi = Row();
    TZubCustomDrawGrid::MoveCurrent(col, row, mutaAncora, arata);
    // With whole-row selection both the row left and the row reached are repainted when the row
    // changes.
    if ((optiuni_ & goSelectezLinia) && Row() != randVechi) {
        InvalidateRow(randVechi);
        InvalidateRow(Row());
    }
}

// ---- Painting ----------------------------------------------------------------------------------

void TZubVirtualGrid::InceputPictare()
{
    // The merge cache works in passes around each paint.
    merge_.IncepeTrecere();
}

void TZubVirtualGrid::SfarsitPictare()
{
    merge_.TerminaTrecere();
    if (eroriDeAratat_.empty())
        return;
    // Shown after the paint, once per distinct message until the next rebuild.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Moved out before showing, so errors raised while a message is up go into the next
            // showing; a later queued call finding the list empty shows nothing.
            std::vector<QString> erori = std::move(eroriDeAratat_);
            eroriDeAratat_.clear();
            for (const QString &m : erori)
                ArataMesajEroare(m);
        },
        Qt::QueuedConnection);
}

void TZubVirtualGrid::EroareLaPictare(const std::exception &e)
{
    const QString mesaj = MesajExceptie(e);
    // Each distinct message is shown once until the next rebuild clears the set.
    if (eroriAratate_.contains(mesaj))
        return;
    eroriAratate_.insert(mesaj);
    eroriDeAratat_.push_back(mesaj);
}

void TZubVirtualGrid::DrawCell(QPainter &p, int col, int row, const QRect &rect, int stare)
{
    try {
        // Row 0 is the header row; every other row is data.
        if (row == 0)
            DeseneazaHeader(p, col, rect);
        else
            DeseneazaCelulaDate(p, col, row, rect, stare);
    } catch (const std::exception &e) {
        // An exception from a handler ends only this cell's painting; the rest of the grid still
        // paints.
        EroareLaPictare(e);
    }
}

QRect TZubVirtualGrid::DreptunghiBloc(int col, int row, const QRect &rect, TZubSelectieGrid &bloc)
{
    // The rectangle of one cell grows to the block's extent: a block over columns 2 to 4 painted
    // at column 3 (x 100 to 149), with widths 60 and 40 beside it, spans x 40 to 189.
    bloc = merge_.Bloc(col, row);
    QRect r = rect;
    const TZubGridGeometrie &g = Geometrie();
    for (int c = bloc.Left; c < col; ++c)
        r.setLeft(r.left() - g.ColWidth(c));
    for (int c = col + 1; c <= bloc.Right; ++c)
        r.setRight(r.right() + g.ColWidth(c));
    for (int rr = bloc.Top; rr < row; ++rr)
        r.setTop(r.top() - g.RowHeight(rr));
    for (int rr = row + 1; rr <= bloc.Bottom; ++rr)
        r.setBottom(r.bottom() + g.RowHeight(rr));
    return r;
}

void TZubVirtualGrid::DeseneazaCelulaDate(QPainter &p, int col, int row, QRect rect, int stare)
{
    const TZubGridGeometrie &g = Geometrie();
    TZubVirtualGridLine *obj = LiniePentruRand(row);
    const bool existaColoana = col < coloane_.Count();
    // Without a line or column the block is the cell itself.
    TZubSelectieGrid bloc{col, row, col, row};
    if (obj && existaColoana) {
        // The rectangle widened to the whole block, in the painter's coordinates.
        rect = DreptunghiBloc(col, row, rect, bloc);
        // A merged block shows its top-left cell, whichever of its cells is repainted.
        col = bloc.Left;
        row = bloc.Top;
        obj = LiniePentruRand(row);
    }
    // A block scrolled partly away stays under the header and the fixed columns.
    QRect zona = viewport()->rect();
    if (row >= g.FixedRows())
        zona.setTop(g.FixedHeight());
    if (col >= g.FixedCols())
        zona.setLeft(g.FixedWidth());
    // Clipped to the scrolling area, intersected with the clip in force.
    p.setClipRect(zona, Qt::IntersectClip);

    TZubAspectCelula a;
    QString text;
    TZubVirtualGridColumn *coloana = nullptr;
    if (obj && existaColoana) {
        coloana = coloane_.GetItem(col);
        TZubStareCelula s;
        s.Selectata = stare & gdSelected;
        s.ColoanaFixa = col < g.FixedCols();
        s.InRandulCurent = (optiuni_ & goSelectezLinia) && row == Row();
        // The hover level is the highest over the block.
        s.NivelHover = hover_.NivelMaxim(bloc);
        a = AspectCelulaDate(coloana->Stiluri(),
                             {obj->Stil(), obj->CuloareFundal, obj->CuloareText, obj->Format}, s,
                             [&](TColor &bk, TZubFont &f) {
                                 if (OnFormatCell)
                                     OnFormatCell(obj, col, bk, f);
                             });
        text = coloana->TextCelula(obj);
    } else {
        // Cells without a line or column show only the window background and the grid lines.
        a.Fundal = ColorToRGB(clWindow);
        a.CuloareLinii = clWindowText;
    }

    p.fillRect(rect, ToQColor(a.Fundal));
    const int dreapta = rect.right();
    // The last fixed column gets a two-colour shade on its right edge.
    if (col == g.FixedCols() - 1) {
        const std::vector<TColor> umbra = GradientCulori(a.Fundal, a.CuloareLinii, 1);
        Linie(p, umbra[0], dreapta - 2, rect.top(), dreapta - 2, rect.bottom());
        Linie(p, umbra[1], dreapta - 1, rect.top(), dreapta - 1, rect.bottom());
    }
    if (!(optiuni_ & goNuAfisezLiniiOrizontale)) {
        Linie(p, a.CuloareLinii, rect.left(), rect.top(), dreapta, rect.top());
        // The bottom line is drawn only by blocks that reach the last row; other cells rely on the
        // top line of the row below.
        if (bloc.Bottom == RowCount() - 1)
            Linie(p, a.CuloareLinii, rect.left(), rect.bottom(), dreapta, rect.bottom());
    }
    if (!(optiuni_ & goNuAfisezLiniiVerticale))
        Linie(p, a.CuloareLinii, dreapta, rect.top(), dreapta, rect.bottom());
    // Without a column there is no text or image to draw.
    if (!coloana)
        return;

    // Text stays 2 pixels in from the sides and 1 from top and bottom.
    QRect zonaText = rect.adjusted(2, 1, -2, -1);
    if (imagini_) {
        int index = -1;
        // The column's image handler takes precedence over the grid's.
        if (coloana->OnGetImageIndex)
            coloana->OnGetImageIndex(obj, col, index);
        else if (OnGetImageIndex)
            OnGetImageIndex(obj, col, index);
        // An index outside the image list draws no image.
        if (index >= 0 && index < imagini_->Count()) {
            const QPixmap &img = imagini_->Imagini[index];
            p.drawPixmap(zonaText.left(), zonaText.top() + (zonaText.height() - img.height()) / 2, img);
            // Text moves right by one and a half image widths: a 16-pixel image shifts it 24
            // pixels.
            const int deplasare = img.width() * 3 / 2;
            zonaText.setLeft(zonaText.left() + deplasare);
            rect.setLeft(rect.left() + deplasare);
        }
    }
    if (text.isEmpty())
        return;
    const QFont font = a.Font.ToQFont();
    p.setFont(font);
    p.setPen(ToQColor(a.Font.Color));
    p.setClipRect(zonaText, Qt::IntersectClip);
    const QFontMetrics fm = p.fontMetrics();
    // Lines wrapped to the cell are centred as a block vertically, the block placed by the
    // alignment, and each line aligned within the block.
    if (coloana->AllowMultiLineGridPrint) {
        const QStringList randuri = ImparteInRanduri(
            text, [&](const QString &t) { return fm.horizontalAdvance(t); }, rect.width() - 4);
        if (randuri.isEmpty())
            return;
        const int inaltimeRand = fm.height();
        int latimeMaxima = 0;
        for (const QString &r : randuri)
            latimeMaxima = std::max(latimeMaxima, fm.horizontalAdvance(r));
        int y = zonaText.top() + (zonaText.height() - inaltimeRand * int(randuri.size())) / 2;
        const int xBloc = XAliniat(a.Aliniere, rect.left(), rect.right() + 1, latimeMaxima);
        for (const QString &r : randuri) {
            const int x =
                XAliniat(a.Aliniere, xBloc - 2, xBloc - 2 + latimeMaxima + 4, fm.horizontalAdvance(r));
            p.drawText(x, y + fm.ascent(), r);
            y += inaltimeRand;
        }
        return;
    }
    // on one line, the lines of a text of several are shown apart, not joined
    QString rand = text;
    // "\r\n" is replaced first so it becomes one separator, not two: "a\r\nb" shows as "a / b".
    if (rand.contains(u'\n') || rand.contains(u'\r'))
        rand = rand.replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
                   .replace(u'\n', QStringLiteral(" / "))
                   .replace(u'\r', QStringLiteral(" / "));
    const int latime = fm.horizontalAdvance(rand);
    const int y = zonaText.top() + (zonaText.height() - fm.height()) / 2;
    p.drawText(XAliniat(a.Aliniere, rect.left(), rect.right() + 1, latime), y + fm.ascent(), rand);
}

void TZubVirtualGrid::DeseneazaHeader(QPainter &p, int col, const QRect &rect)
{
    const TZubGridGeometrie &g = Geometrie();
    const bool existaColoana = col < coloane_.Count();
    TZubVirtualGridColumn *c = existaColoana ? coloane_.GetItem(col) : nullptr;
    // A cell beyond the columns gets a fixed light background.
    const TColor fundal = c ? SubstituieCuloare(c->CuloareHeader()) : RGB(207, 216, 247);
    const TColor linii = ColorToRGB(clWindowText);
    TZubFont fontCaptiune;
    if (c) {
        // The caption font is style 1's normal font, 2 points smaller but at least 8.
        fontCaptiune = c->Stiluri()[0].FontNormal();
        fontCaptiune.Size = std::max(8, fontCaptiune.Size - 2);
    } else {
        fontCaptiune.Size = 8;
    }
    p.fillRect(rect, ToQColor(fundal));
    int sus = rect.top();
    const int stanga = rect.left();
    const int dreapta = rect.right();
    TColor culoareBanda = fundal;

    // Draws one umbrella band and moves the top down by its font height; false when its visible
    // text is empty, so the second band shows only under a shown first band.
    auto banda = [&](const QString &(TZubVirtualGridColumn::*umbrela)() const,
                     const TZubFont &(TZubVirtualGridColumn::*font)() const,
                     TColor (TZubVirtualGridColumn::*culoare)() const) -> bool {
        const QString intreg = (c->*umbrela)();
        const QString vizibil = TextUmbrelaVizibil(intreg);
        if (vizibil.isEmpty())
            return false;
        int prima = col, ultima = col;
        // Neighbouring columns with the same full umbrella text, not the same visible text, form
        // one group.
        while (prima > 0 && (coloane_.GetItem(prima - 1)->*umbrela)() == intreg)
            --prima;
        while (ultima + 1 < coloane_.Count() && (coloane_.GetItem(ultima + 1)->*umbrela)() == intreg)
            ++ultima;
        TZubVirtualGridColumn *primaColoana = coloane_.GetItem(prima);
        // Font and colour of a group always come from its first column.
        const QFont qf = (primaColoana->*font)().ToQFont();
        const QFontMetrics fm(qf);
        const int inaltime = fm.height();
        // Centred over the part of the group that shows.
        int xStanga = g.ColLeft(prima);
        int xDreapta = g.ColLeft(ultima) + g.ColWidth(ultima);
        // A scrolling column centres its part of the group after the fixed area, so the text is
        // not hidden under it.
        if (col >= g.FixedCols())
            xStanga = std::max(xStanga, g.FixedWidth());
        xDreapta = std::min(xDreapta, viewport()->width());
        const TColor culoareGrupa = (primaColoana->*culoare)();
        // clNone leaves the background beneath the band as it is.
        if (culoareGrupa != clNone) {
            culoareBanda = SubstituieCuloare(culoareGrupa);
            p.fillRect(QRect(stanga, sus, rect.width(), rect.bottom() - sus + 1), ToQColor(culoareBanda));
        }
        Linie(p, linii, stanga, sus, dreapta, sus);
        // Vertical borders only at the group's right end and left of the grid's first column.
        if (col == ultima)
            Linie(p, linii, dreapta, sus, dreapta, sus + inaltime);
        if (col == prima && prima == 0)
            Linie(p, linii, stanga, sus, stanga, sus + inaltime);
        p.save();
        p.setClipRect(rect, Qt::IntersectClip);
        p.setFont(qf);
        p.setPen(ToQColor((primaColoana->*font)().Color));
        const int latime = fm.horizontalAdvance(vizibil);
        p.drawText(xStanga + (xDreapta - xStanga - latime) / 2, sus + fm.ascent(), vizibil);
        p.restore();
        sus += inaltime;
        return true;
    };
    if (c && banda(&TZubVirtualGridColumn::Umbrela1, &TZubVirtualGridColumn::FontUmbrela1,
                   &TZubVirtualGridColumn::CuloareUmbrela1))
        banda(&TZubVirtualGridColumn::Umbrela2, &TZubVirtualGridColumn::FontUmbrela2,
              &TZubVirtualGridColumn::CuloareUmbrela2);

    const int jos = rect.bottom();
    TColor culoarePen = linii;
    const bool ultimaFixa = col == g.FixedCols() - 1;
    // Non-fixed columns and the last fixed one get a two-colour shade above the bottom, and their
    // lines take the shade's second colour.
    if (col >= g.FixedCols() || ultimaFixa) {
        const std::vector<TColor> umbra = GradientCulori(culoareBanda, linii, 1);
        Linie(p, umbra[0], stanga, jos - 2, dreapta, jos - 2);
        Linie(p, umbra[1], stanga, jos - 1, dreapta, jos - 1);
        if (ultimaFixa) {
            Linie(p, umbra[0], dreapta - 2, sus, dreapta - 2, jos - 2);
            Linie(p, umbra[1], dreapta - 1, sus, dreapta - 1, jos - 1);
        }
        culoarePen = umbra[1];
    }
    // Column 0 always draws its horizontal header lines.
    const bool orizontale = !(optiuni_ & goNuAfisezLiniiOrizontale) || col == 0;
    if (orizontale) {
        Linie(p, culoarePen, stanga, sus, dreapta, sus);
        Linie(p, culoarePen, stanga, jos, dreapta, jos);
    }
    Linie(p, culoarePen, dreapta, sus, dreapta, jos);

    if (!c)
        return;
    const QFont qf = fontCaptiune.ToQFont();
    p.setFont(qf);
    const QFontMetrics fm(qf);
    const QStringList randuri = RanduriCaptiune(
        c->NumeColoana(), [&](const QString &t) { return fm.horizontalAdvance(t); }, rect.width() - 7);
    if (randuri.isEmpty())
        return;
    const int inaltimeRand = fm.height();
    // Centred between the bottom of the bands and 2 pixels above the cell's bottom.
    int y = sus + (jos - 2 - sus - inaltimeRand * int(randuri.size())) / 2;
    p.save();
    p.setClipRect(QRect(stanga + 3, rect.top() + 1, rect.width() - 6, rect.height() - 2), Qt::IntersectClip);
    p.setPen(ToQColor(fontCaptiune.Color));
    for (const QString &r : randuri) {
        p.drawText(XAliniat(c->AliniereTextInHeader(), stanga, dreapta + 1, fm.horizontalAdvance(r)),
                   y + fm.ascent(), r);
        y += inaltimeRand;
    }
    p.restore();
}

// ---- Hover ---------------------------------------------------------------------------------------

void TZubVirtualGrid::FaFierbinte(int col, int row)
{
    // Only non-fixed data cells get hot.
    if (col < FixedCols() || row < FixedRows() || row < 1)
        return;
    const TZubSelectieGrid b = merge_.Bloc(col, row);
    // A cell with a merge id repaints its whole block.
    const bool bloc = !merge_.Id(col, row).isEmpty();
    // Hover is kept per block, under its top-left cell; a cell already hot repaints nothing.
    if (hover_.FaFierbinte(b.Left, b.Top)) {
        if (bloc)
            InvalideazaCelulaMerge(col, row, QStringLiteral("ExtendedHotTest(1)"));
        else
            InvalidateCell(col, row);
        // The timer runs while anything is hot and stops in PasHover once nothing is.
        if (!tick_.isActive())
            tick_.start();
    }
}

std::optional<TZubCoordGrid> TZubVirtualGrid::CelulaFierbinte()
{
    // No hot cell once the mouse has left the grid or is over no cell.
    if (!mouse_)
        return std::nullopt;
    int c = -1, r = -1;
    if (!MouseToCell(mouse_->x(), mouse_->y(), c, r))
        return std::nullopt;
    const TZubSelectieGrid b = merge_.Bloc(c, r);
    return TZubCoordGrid{b.Left, b.Top};
}

void TZubVirtualGrid::PasHover()
{
    RuleazaCuHandler([this] {
        // One merge-cache pass for all the repaint requests of this tick.
        const TZubCacheMerge::Trecere trecere(merge_);
        const std::vector<TZubCoordGrid> repictate =
            hover_.Tick(CelulaFierbinte(), optiuni_ & goSelectezLinia);
        for (const TZubCoordGrid &c : repictate)
            InvalideazaCelulaMerge(c.X, c.Y, QStringLiteral("OnTickTack"));
    });
    if (hover_.Gol())
        tick_.stop();
}

void TZubVirtualGrid::mouseMoveEvent(QMouseEvent *e)
{
    TZubCustomDrawGrid::mouseMoveEvent(e);
    // Kept for the hover tick, which has no mouse event of its own.
    mouse_ = e->position().toPoint();
    int c = -1, r = -1;
    if (!MouseToCell(mouse_->x(), mouse_->y(), c, r))
        return;
    RuleazaCuHandler([&] {
        const TZubCacheMerge::Trecere trecere(merge_);
        if (optiuni_ & goSelectezLinia) {
            // With whole-row selection every data column of the row under the mouse gets hot.
            for (int i = FixedCols(); i < std::min(ColCount(), coloane_.Count()); ++i)
                FaFierbinte(i, r);
        } else if (c < coloane_.Count()) {
            FaFierbinte(c, r);
        }
    });
}

void TZubVirtualGrid::leaveEvent(QEvent *e)
{
    TZubCustomDrawGrid::leaveEvent(e);
    // The next tick then sees no hot cell.
    mouse_.reset();
}

// ---- Keys and editing --------------------------------------------------------------------------------

namespace {

// A typed character that is neither a letter A to Z nor a digit: the one
// character (or surrogate pair) of the key's text, printable and not a blank.
bool AltCaracterTastat(const QKeyEvent *e)
{
    const QString t = e->text();
    // "ă" counts, a space or an empty text does not, and a text of two code units counts only as a
    // surrogate pair.
    if (t.isEmpty() || t.size() > 2 || (t.size() == 2 && !t[0].isHighSurrogate()))
        return false;
    const QChar c = t[0];
    return !c.isSpace() && (c.isPrint() || c.isHighSurrogate());
}

bool EsteNumeric(TZubTipDeDateColoana tip)
{
    // The four numeric types, whose cells a typed minus may open.
    return tip == atCurrency || tip == atInteger || tip == atIntegerDouaZecimale ||
           tip == atCurrency4Zecimale;
}

} // namespace

// True when the key is taken here, opening the editor or just swallowed; false hands it on to the
// shortcuts and the navigation.
bool TZubVirtualGrid::TastaDeschideEditor(QKeyEvent *e)
{
    const int tasta = e->key();
    const bool enter = tasta == Qt::Key_Return || tasta == Qt::Key_Enter;
    const bool literaSauCifra =
        (tasta >= Qt::Key_A && tasta <= Qt::Key_Z) || (tasta >= Qt::Key_0 && tasta <= Qt::Key_9);
    // Any other character starts a text cell, and a minus starts a number, so
    // that no typed character is dropped on the way into the editor.
    const bool altCaracter = !enter && !literaSauCifra && AltCaracterTastat(e);
    if (!enter && !literaSauCifra && !altCaracter)
        return false;
    // Ctrl or Alt with a key belongs to the shortcuts.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    // Outside a data row (or on a fixed column for Enter) the key goes on to the navigation.
    if (enter) {
        // Enter needs a non-fixed column and a row with a line.
        if (Col() < FixedCols() || Row() < 1 || !LiniaCurenta())
            return false;
    } else if (Row() < 1 || linii_.IsEmpty()) {
        return false;
    }
    TZubVirtualGridLine *obj = LiniaCurenta();
    // On a row without line or past the columns, Enter, letters and digits are swallowed while
    // other characters go on.
    if (!obj || Col() >= coloane_.Count())
        return !altCaracter;
    const int col = Col();
    const int row = Row();
    const TZubValoareDate v = ValoareCelula(col, row);
    // Other characters open only text cells, and a minus a numeric one; otherwise the key goes on.
    if (altCaracter && !(v.Tip == atString || (EsteNumeric(v.Tip) && e->text() == QStringLiteral("-"))))
        return false;
    // A cell without value swallows the key but opens nothing.
    if (!AreValoare(v))
        return true;
    TextTastat.clear();
    if (!enter)
        TextTastat = (keypad && tasta >= Qt::Key_0 && tasta <= Qt::Key_9)
                         ? QString(QChar(u'0' + (tasta - Qt::Key_0)))
                         : e->text().left(2);
    // Only for this edit: gone once it ends, however it ends.
    const TLaIesire uita([this] { TextTastat.clear(); });
    bool poate = true;
    if (OnPotEdita)
        OnPotEdita(obj, col, poate);
    if (!poate)
        return true;
    EditeazaCelula(col, row, TextTastat, obj, v);
    return true;
}

void TZubVirtualGrid::keyPressEvent(QKeyEvent *e)
{
    bool luata = false;
    // Opening the editor comes first; only a key it does not take reaches OnKeyDown.
    RuleazaCuHandler([&] { luata = TastaDeschideEditor(e); });
    if (luata) {
        e->accept();
        return;
    }
    if (OnKeyDown)
        RuleazaCuHandler([&] { OnKeyDown(this, e); });
    RuleazaCuHandler([&] {
        const TZubCacheMerge::Trecere trecere(merge_);
        TZubCustomDrawGrid::keyPressEvent(e);
    });
}

void TZubVirtualGrid::EditeazaCelula(int col, int row, const QString &textInitial, TZubVirtualGridLine *obj,
                                     TZubValoareDate valoare)
{
    TZubVirtualGridColumn *coloana = coloane_.GetItem(col);
    if (coloana->OnApeleazaEditor) {
        bool standard = false;
        // A column's own editor handler takes the edit unless it sets standard to true.
        coloana->OnApeleazaEditor(obj, standard);
        if (!standard)
            return;
    }
    // Compared after the form closes, so a value is not written to a line freed meanwhile.
    const quint64 generatie = linii_.Generatie();
    TZubVGridEditorForm forma(this);
    // Over the cell, or over the whole merged block.
    TZubSelectieGrid bloc;
    // The cell's rectangle, or its block's, then moved to screen coordinates.
    const QRect celula = DreptunghiBloc(col, row, CellRect(col, row), bloc);
    const QRect ecran(viewport()->mapToGlobal(celula.topLeft()), celula.size());
    // A value of a compatible type is converted to the column's type before it reaches the editor.
    if (valoare.Tip != coloana->TipDeDate() && TipuriCompatibile(valoare.Tip, coloana->TipDeDate()))
        valoare.ConvertesteLa(coloana->TipDeDate());
    forma.IncarcaValoare(valoare, textInitial);
    forma.NumeCamp = coloana->NumeColoana();
    forma.LungimeMaxima = coloana->LungimeMaxima;
    if (OnVerificaValoare)
        forma.Verificare = [this, obj, col](const TZubValoareDate &v) { OnVerificaValoare(obj, col, v); };
    // The choice list is asked only for text values, and shown when it has lines or a message.
    if (valoare.Tip == atString && OnGetVarianteText) {
        forma.Lista().Goleste();
        forma.Mesaj.clear();
        {
            // The handle lives for this one call.
            TListaLiniiDeDateFiltrareCautareLink link(forma.Lista());
            OnGetVarianteText(obj, col, link, forma.Mesaj);
        }
        if (!forma.Lista().Linii.empty() || !forma.Mesaj.isEmpty())
            forma.AfiseazaLista();
    }
    const QScreen *s = screen();
    // Without a screen the form may reach 1000 pixels below the cell.
    const int josDesktop = s ? s->availableGeometry().bottom() + 1 : ecran.bottom() + 1000;
    forma.Aseaza(ecran, josDesktop);

    // Reset before the run so an earlier choice is not seen after a cancelled edit.
    IdVariantaAleasa = -1;
    const int rezultat = RulareEditor ? RulareEditor(forma) : forma.Ruleaza();
    // An edit ended by a press elsewhere: the press goes on where it was aimed
    // once the value is in the cell (not after an error of the screen).
    bool trimiteClicul = true;
    // Declared before final, so at exit final runs first (repaint, focus) and then the pending
    // click is forwarded.
    const TLaIesire clic([&forma, &trimiteClicul] {
        if (trimiteClicul)
            forma.TrimiteClicul();
    });
    // The grid is repainted and takes the focus back whatever happens below;
    // its window takes the keyboard again unless the press went elsewhere.
    const TLaIesire final([this, &forma] {
        InvalidateGrid(QStringLiteral("EditeazaCelula"));
        if (!forma.AreClicAmanat() && isVisible())
            window()->activateWindow();
        setFocus();
    });
    // Nothing is stored on Cancel, but the exit steps above still run.
    if (rezultat != QDialog::Accepted)
        return;
    // Rows freed while the form was open: the edit has no row to go to.
    if (linii_.Generatie() != generatie || linii_.IndexOf(obj) < 0)
        return;
    // The chosen id is kept only for an accepted edit whose line still exists.
    IdVariantaAleasa = forma.IdAles;
    TZubValoareDate nou = forma.Valoare();
    if (OnSetCellValue) {
        // If OnSetCellValue throws, the flag stays false and the pending click is not forwarded.
        trimiteClicul = false;
        OnSetCellValue(obj, col, nou);
        trimiteClicul = true;
    }
}

} // namespace glebar
