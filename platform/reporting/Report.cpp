#include "platform/reporting/Report.h"

#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/reporting/Expression.h"
#include "platform/reporting/FormatRo.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Render.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTime>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <type_traits>
#include <unordered_map>

namespace glebar::reporting {

namespace {

// Stands for the total of pages until the pages are read.
const QChar MarcajTotalPagini = PageTotalMark;
// Stands for the pages of a run until the run ends.
const QChar MarcajPaginiRulare(0xE001);

QString Cheie(const QString &name)
{
    return name.toUpper();
}

bool ResetDupaTiparire(BandKind k)
{
    return k == BandKind::Footer || k == BandKind::PageFooter || k == BandKind::ReportSummary ||
           k == BandKind::Header || k == BandKind::PageHeader || k == BandKind::ReportTitle;
}

QString Descrie(const LayoutObject &o, const LayoutBand &b)
{
    return QStringLiteral("Obiectul \"%1\" din banda \"%2\"").arg(o.name, b.name);
}

} // namespace

struct PaginaCuTotal
{
    int page;
    std::size_t item;
    QString text; // with the mark of the total
};

struct MachetaCompilata;

// What a report holds between runs; a run works on it.
struct StareRaport
{
    Layout layout;
    // the bands and objects of the layout compiled by the first run, used by
    // the runs after it (one per household in a long print) until the layout
    // or a band's callback changes
    std::shared_ptr<MachetaCompilata> compilata;
    QString loadError;
    QString fileName;
    std::vector<Dataset *> datasets;
    std::map<QString, std::function<void(BandContext &)>> callbacks;
    PreparedPages pages;
    std::vector<PaginaCuTotal> totals;
    bool totalsPending = false; // totals to write before the pages are read
    int spillAfter = 0;         // pages held in memory after a run; 0: all of them
    bool spillInRun = false;    // a run that began without pages spills as it goes
    std::function<void(int)> pageProgress;
    void CompleteazaTotalPagini();
    void MutaPaginileInFisier();
    // Within a run that holds every page: its pages so far to the file, the
    // run's pages written as the total of pages (the same number).
    void MutaPaginileRulariiInFisier();

    Dataset *FindDataset(const QString &name) const
    {
        for (Dataset *d : datasets)
            if (d->UserName().compare(name, Qt::CaseInsensitive) == 0)
                return d;
        return nullptr;
    }
};

struct Report::Impl : StareRaport
{
};

// ---------------------------------------------------------------- one run

namespace {

// Whether an expression is the total of pages alone, the only way it may be used.
bool DoarTotalPagini(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')))
        text = text.mid(1, text.size() - 2).trimmed();
    for (const char *nume : {"TOTALPAGES#", "TOTALPAGES", "RUNPAGES#", "RUNPAGES"})
        if (text.compare(QLatin1String(nume), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The bytes of a picture file of the layout's folder. Raises with the reason:
// a file that is missing, lies outside the folder (through a link too), is not
// a plain file, is larger than MaxPictureFileBytes or is not a picture.
QByteArray ImagineDinDosarulMachetei(const QString &layoutFile, const QString &file)
{
    const QDir folder = QFileInfo(layoutFile).absoluteDir();
    const QString path = folder.filePath(file);
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString folderReal = folder.canonicalPath();
    if (real.isEmpty())
        throw Exception(QStringLiteral("nu gasesc imaginea %1").arg(path));
    if (folderReal.isEmpty() || !real.startsWith(folderReal + QLatin1Char('/')))
        throw Exception(QStringLiteral("imaginea %1 nu este in dosarul machetei").arg(path));
    QFile f(real);
    if (!QFileInfo(real).isFile() || !f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("nu pot citi imaginea %1").arg(path));
    QByteArray data = f.read(MaxPictureFileBytes + 1);
    if (data.size() > MaxPictureFileBytes)
        throw Exception(
            QStringLiteral("imaginea %1 trece de %2 MB").arg(path).arg(MaxPictureFileBytes >> 20));
    QBuffer buffer(&data);
    if (!QImageReader(&buffer).canRead())
        throw Exception(QStringLiteral("fisierul %1 nu este o imagine").arg(path));
    return data;
}

struct ObiectCompilat
{
    TextTemplate text;
    std::vector<char> totalOnly; // per part of the text
    double lineHeightMm = 0;
    Expression picture;
    QByteArray pictureFile;
};

} // namespace

struct MachetaCompilata
{
    std::unordered_map<const LayoutBand *, Expression> visible;
    std::unordered_map<const LayoutObject *, ObiectCompilat> objects;
    std::unordered_map<const LayoutBand *, std::vector<Aggregate *>> accumulate;
    std::unordered_map<const LayoutBand *, std::vector<Aggregate *>> accumulatePage;
    std::unordered_map<const LayoutBand *, std::vector<Aggregate *>> resetAfter;
    std::unordered_map<const LayoutBand *, const std::function<void(BandContext &)> *> callbackOf;
    std::vector<Aggregate *> all;
    std::vector<std::pair<const LayoutObject *, const LayoutBand *>> pictureFiles;
    bool keepsWithPrevious = false; // a band of the layout keeps with the row before it
};

namespace {

class Rulare final : public ExpressionContext
{
public:
    explicit Rulare(StareRaport &r) : r_(r), primaPagina_(r.pages.Count()) {}

    void Run()
    {
        today_ = QDate::currentDate();
        now_ = QTime::currentTime();
        compile();
        for (const LayoutPage &p : r_.layout.pages)
            runPage(p);
        for (Dataset *d : opened_)
            d->Close();
        opened_.clear();
    }

    void CloseOpened()
    {
        for (Dataset *d : opened_) {
            try {
                d->Close();
            } catch (...) {
            }
        }
        opened_.clear();
    }

    // ExpressionContext
    Value Variable(const QString &name) override
    {
        Nume &cached = names_[name];
        if (cached.kind == Nume::Nerezolvat)
            cached = rezolva(name);
        const Nume n = cached; // a variable's expression may read names the map does not hold yet
        switch (n.kind) {
        case Nume::Variabila: {
            if (depth_ > 32)
                throw Exception(QStringLiteral("Variabila %1 se refera la ea insasi").arg(name));
            ++depth_;
            const TLaIesire iesire([this] { --depth_; });
            return n.expression->Evaluate(*this);
        }
        case Nume::Pagina:
            notePageNumberRead();
            return Value::Integer(r_.pages.Count());
        case Nume::PaginaRulare:
            notePageNumberRead();
            return Value::Integer(r_.pages.Count() - primaPagina_);
        case Nume::TotalPagini:
        case Nume::PaginiRulare:
            // known only when the run ends: it can be printed, not computed with
            if (!totalAllowed_)
                throw Exception(QStringLiteral("%1 se poate doar tipari singur intre paranteze drepte, "
                                               "nu si folosi intr-un calcul")
                                    .arg(name));
            return Value::Text(QString(n.kind == Nume::TotalPagini ? MarcajTotalPagini : MarcajPaginiRulare));
        case Nume::Linie:
            return Value::Integer(lines_.empty() ? 0 : lines_.back());
        case Nume::Data:
            return Value::Date(today_);
        case Nume::Ora:
            return Value::Text(now_.toString(QStringLiteral("HH:mm")));
        default:
            throw Exception(QStringLiteral("Variabila %1 nu exista in macheta").arg(name));
        }
    }

    Value Field(const QString &dataset, const QString &field) override
    {
        Dataset *&d = datasetOf_[dataset];
        if (!d)
            d = r_.FindDataset(dataset);
        if (!d)
            throw Exception(
                QStringLiteral("Setul de date \"%1\" nu este inregistrat in raport").arg(dataset));
        if (!d->IsOpen())
            open(d);
        if (d->Eof())
            return {};
        return d->FieldValue(field);
    }

private:
    // ------------------------------------------------------ compilation

    // A name an expression reads: a variable of the layout or a system value.
    struct Nume
    {
        enum Tip {
            Nerezolvat,
            Variabila,
            Pagina,
            TotalPagini,
            PaginaRulare,
            PaginiRulare,
            Linie,
            Data,
            Ora,
            Necunoscut
        } kind = Nerezolvat;
        const Expression *expression = nullptr;
    };

    Nume rezolva(const QString &name) const
    {
        const QString k = Cheie(name);
        if (auto it = variables_.find(k); it != variables_.end())
            return {Nume::Variabila, &it->second};
        if (k == QLatin1String("PAGE#") || k == QLatin1String("PAGE"))
            return {Nume::Pagina};
        if (k == QLatin1String("TOTALPAGES#") || k == QLatin1String("TOTALPAGES"))
            return {Nume::TotalPagini};
        if (k == QLatin1String("RUNPAGE#") || k == QLatin1String("RUNPAGE"))
            return {Nume::PaginaRulare};
        if (k == QLatin1String("RUNPAGES#") || k == QLatin1String("RUNPAGES"))
            return {Nume::PaginiRulare};
        if (k == QLatin1String("LINE#") || k == QLatin1String("LINE"))
            return {Nume::Linie};
        if (k == QLatin1String("DATE"))
            return {Nume::Data};
        if (k == QLatin1String("TIME"))
            return {Nume::Ora};
        return {Nume::Necunoscut};
    }

    void compile()
    {
        for (const LayoutVariable &v : r_.layout.variables) {
            try {
                variables_[Cheie(v.name)] =
                    v.expression.trimmed().isEmpty() ? Expression() : Expression::Parse(v.expression);
            } catch (const Exception &e) {
                throw Exception(QStringLiteral("Variabila %1: %2").arg(v.name, e.message()));
            }
        }
        if (r_.compilata) {
            m_ = r_.compilata;
            // a picture of the layout's folder is read at every run
            for (const auto &[o, b] : m_->pictureFiles) {
                try {
                    m_->objects[o].pictureFile = ImagineDinDosarulMachetei(r_.fileName, o->pictureFile);
                } catch (const Exception &e) {
                    throw Exception(QStringLiteral("%1: %2").arg(Descrie(*o, *b), e.message()));
                }
            }
            return;
        }
        m_ = std::make_shared<MachetaCompilata>();
        for (const LayoutPage &p : r_.layout.pages) {
            const LayoutBand *firstMaster = nullptr;
            for (const LayoutBand &b : p.bands)
                if (b.kind == BandKind::MasterData && !firstMaster)
                    firstMaster = &b;
            for (const LayoutBand &b : p.bands)
                compileBand(p, b, nullptr, firstMaster);
        }
        r_.compilata = m_;
    }

    const LayoutBand *findDataBand(const std::vector<LayoutBand> &bands, const QString &name)
    {
        for (const LayoutBand &b : bands) {
            if ((b.kind == BandKind::MasterData || b.kind == BandKind::DetailData) &&
                b.name.compare(name, Qt::CaseInsensitive) == 0)
                return &b;
            if (const LayoutBand *f = findDataBand(b.bands, name))
                return f;
        }
        return nullptr;
    }

    void compileBand(const LayoutPage &p, const LayoutBand &b, const LayoutBand *dataOwner,
                     const LayoutBand *firstMaster)
    {
        const bool data = b.kind == BandKind::MasterData || b.kind == BandKind::DetailData;
        const LayoutBand *owner = data ? &b : dataOwner;
        m_->keepsWithPrevious = m_->keepsWithPrevious || b.keepWithPrevious;
        if (auto cb = r_.callbacks.find(Cheie(b.name)); !b.name.isEmpty() && cb != r_.callbacks.end())
            m_->callbackOf[&b] = &cb->second;
        if (!b.visibleExpression.isEmpty()) {
            try {
                m_->visible[&b] = Expression::Parse(b.visibleExpression);
            } catch (const Exception &e) {
                throw Exception(QStringLiteral("Banda \"%1\": %2").arg(b.name, e.message()));
            }
        }
        for (const LayoutObject &o : b.objects) {
            ObiectCompilat c;
            try {
                if (o.kind == ObjectKind::Text) {
                    c.text = TextTemplate::Parse(o.text);
                    c.lineHeightMm = TextLineHeightMm(o.font);
                    for (const TextTemplate::Part &part : c.text.parts)
                        c.totalOnly.push_back(DoarTotalPagini(part.expression.Text()));
                }
                if (o.kind == ObjectKind::Picture && !o.pictureExpression.isEmpty())
                    c.picture = Expression::Parse(o.pictureExpression);
                if (o.kind == ObjectKind::Picture && !o.pictureFile.isEmpty()) {
                    c.pictureFile = ImagineDinDosarulMachetei(r_.fileName, o.pictureFile);
                    m_->pictureFiles.emplace_back(&o, &b);
                }
            } catch (const Exception &e) {
                throw Exception(QStringLiteral("%1: %2").arg(Descrie(o, b), e.message()));
            }
            for (const TextTemplate::Part &part : c.text.parts) {
                for (const auto &agg : part.expression.Aggregates()) {
                    const LayoutBand *target = owner;
                    if (!agg->BandName().isEmpty())
                        target = findDataBand(p.bands, agg->BandName());
                    else if (!target)
                        target = firstMaster;
                    if (!target)
                        throw Exception(QStringLiteral("%1: nu gasesc banda de date \"%2\" pentru total")
                                            .arg(Descrie(o, b), agg->BandName()));
                    // a page band's totals count the rows placed on its sheet
                    const bool page = b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter;
                    (page ? m_->accumulatePage : m_->accumulate)[target].push_back(agg.get());
                    m_->all.push_back(agg.get());
                    if (ResetDupaTiparire(b.kind))
                        m_->resetAfter[&b].push_back(agg.get());
                }
            }
            m_->objects[&o] = std::move(c);
        }
        for (const LayoutBand &c : b.bands)
            compileBand(p, c, owner, firstMaster);
    }

    // ------------------------------------------------------ pages

    void open(Dataset *d)
    {
        d->Open();
        opened_.insert(d);
    }

    const LayoutBand *band(const LayoutPage &p, BandKind k) const
    {
        for (const LayoutBand &b : p.bands)
            if (b.kind == k)
                return &b;
        return nullptr;
    }

    void runPage(const LayoutPage &p)
    {
        page_ = &p;
        firstPageOfSection_ = true;
        lastPlaced_ = lastRow_ = Inceput();
        for (Aggregate *a : m_->all)
            a->Reset();
        newPage();
        for (const LayoutBand &b : p.bands)
            if (b.kind == BandKind::MasterData)
                runData(b, nullptr);
        if (const LayoutBand *s = band(p, BandKind::ReportSummary))
            printBand(*s);
        finishPage();
        havePage_ = false;
        page_ = nullptr;
    }

    double footerHeight() const
    {
        const LayoutBand *f = band(*page_, BandKind::PageFooter);
        if (!f || (firstPageOfSection_ && !f->printOnFirstPage))
            return 0;
        return f->heightMm;
    }

    void finishPage()
    {
        if (const LayoutBand *f = band(*page_, BandKind::PageFooter)) {
            if (!firstPageOfSection_ || f->printOnFirstPage) {
                const double h = f->heightMm;
                y_ = page_->SizeMm().height() - page_->bottomMm - h;
                inPageBand_ = true;
                printBand(*f);
                inPageBand_ = false;
            }
        }
        firstPageOfSection_ = false;
    }

    void newPage()
    {
        if (r_.pageProgress)
            r_.pageProgress(r_.pages.Count());
        if (havePage_) {
            finishPage();
            expectedItems_ = std::max(expectedItems_, r_.pages.pages.back().items.size() + 16);
            // a long run keeps only its last pages in memory: the finished
            // ones move to the pages' file (nothing writes on them again)
            if (r_.spillInRun && r_.pages.pages.size() >= std::size_t(r_.spillAfter))
                r_.MutaPaginileRulariiInFisier();
        }
        havePage_ = true;
        PreparedPage pg;
        pg.sizeMm = page_->SizeMm();
        pg.landscape = page_->landscape;
        pg.items.reserve(expectedItems_);
        r_.pages.pages.push_back(std::move(pg));
        y_ = page_->topMm;
        limit_ = page_->SizeMm().height() - page_->bottomMm - footerHeight();
        lastTexts_.clear();
        inPageBand_ = true;
        if (firstPageOfSection_)
            if (const LayoutBand *t = band(*page_, BandKind::ReportTitle))
                printBand(*t);
        if (const LayoutBand *h = band(*page_, BandKind::PageHeader))
            if (!firstPageOfSection_ || h->printOnFirstPage)
                printBand(*h);
        inPageBand_ = false;
        fresh_ = true;
        for (const LayoutBand *h : repeated_)
            printBand(*h);
        fresh_ = true;
    }

    void forget(const LayoutBand &b)
    {
        for (const LayoutObject &o : b.objects)
            lastTexts_.erase(&o);
    }

    void runData(const LayoutBand &b, Dataset *master)
    {
        Dataset *d = nullptr;
        if (!b.dataset.isEmpty()) {
            d = r_.FindDataset(b.dataset);
            if (!d)
                throw Exception(
                    QStringLiteral("Banda \"%1\" cere setul de date \"%2\", care nu este inregistrat")
                        .arg(b.name, b.dataset));
            if (b.kind == BandKind::DetailData && master)
                d->OpenForMaster(*master);
            else
                d->Open();
            opened_.insert(d);
        }
        int remaining = b.rowCount;
        auto eof = [&] { return d ? d->Eof() : remaining <= 0; };
        if (eof())
            return;
        forget(b);
        const LayoutBand *header = nullptr, *footer = nullptr;
        for (const LayoutBand &c : b.bands) {
            if (c.kind == BandKind::Header && !header)
                header = &c;
            if (c.kind == BandKind::Footer && !footer)
                footer = &c;
        }
        lines_.push_back(0);
        if (header) {
            // a header does not stay alone at the bottom of a sheet: it goes with the first row
            if (!fresh_ && y_ + header->heightMm + b.heightMm > limit_ + 1e-6)
                newPage();
            printBand(*header);
            if (header->repeatOnNewPage)
                repeated_.push_back(header);
        }
        auto &toAccumulate = m_->accumulate[&b];
        auto &toAccumulateOnPage = m_->accumulatePage[&b];
        while (!eof()) {
            ++lines_.back();
            for (Aggregate *a : toAccumulate)
                a->Accumulate(*this);
            printBand(b, &toAccumulateOnPage);
            for (const LayoutBand &c : b.bands)
                if (c.kind == BandKind::DetailData)
                    runData(c, d);
            if (d)
                d->Next();
            else
                --remaining;
        }
        if (header && header->repeatOnNewPage)
            repeated_.pop_back();
        if (footer)
            printBand(*footer);
        lines_.pop_back();
    }

    // ------------------------------------------------------ bands

    struct TextPregatit
    {
        const LayoutObject *o;
        QString text;
        QStringList lines;
        double height;
    };

    // measuring: the text only weighed (a kept child before its band is
    // placed), so the texts printed before it on the sheet are left as they are
    QString evalText(const LayoutObject &o, const ObiectCompilat &c, bool measuring = false)
    {
        QString out;
        for (std::size_t i = 0; i < c.text.parts.size(); ++i) {
            const TextTemplate::Part &part = c.text.parts[i];
            if (part.expression.IsEmpty()) {
                out += part.literal;
                continue;
            }
            totalAllowed_ = c.totalOnly[i];
            const Value v = part.expression.Evaluate(*this);
            totalAllowed_ = false;
            if (o.hideZeros && v.IsNumber() && Compara(v, Value::Integer(0)) == 0)
                continue;
            out += FormateazaAfisare(v, o.format);
        }
        if (o.suppressRepeated && !measuring) {
            auto it = lastTexts_.find(&o);
            if (it != lastTexts_.end() && it->second == out)
                return QString();
            lastTexts_[&o] = out;
        }
        return out;
    }

    bool visibleNow(const LayoutBand &b)
    {
        auto it = m_->visible.find(&b);
        if (it == m_->visible.end())
            return true;
        Value v;
        try {
            v = it->second.Evaluate(*this);
        } catch (const Exception &e) {
            throw Exception(QStringLiteral("Banda \"%1\": %2").arg(b.name, e.message()));
        }
        return !v.IsNull() && v.Kind() == ValueKind::Boolean && v.AsBoolean();
    }

    // The band's texts and the height they need (without its callback).
    double prepareTexts(const LayoutBand &b, std::vector<TextPregatit> &texts, bool measuring)
    {
        double height = b.heightMm;
        for (const LayoutObject &o : b.objects) {
            if (o.kind != ObjectKind::Text)
                continue;
            try {
                const ObiectCompilat &c = m_->objects[&o];
                TextPregatit t{&o, evalText(o, c, measuring), {}, o.rectMm.height()};
                // the lines are broken here, as the renderer measures them, and drawn as they stand
                const double width = std::max(0.0, o.rectMm.width() - 2 * TextPaddingMm);
                t.lines = t.text.isEmpty() ? QStringList() : TextLines(o.font, t.text, width, o.wordWrap);
                if (b.stretch || o.stretch == StretchMode::Content) {
                    const double need = t.lines.size() * c.lineHeightMm;
                    t.height = std::max(t.height, need);
                    height = std::max(height, o.rectMm.top() + t.height);
                }
                texts.push_back(std::move(t));
            } catch (const Exception &e) {
                throw Exception(QStringLiteral("%1: %2").arg(Descrie(o, b), e.message()));
            }
        }
        return height;
    }

    // The height the band's child bands take after it, for a band that keeps
    // them on its sheet: each weighed as it stands now (their callbacks are
    // asked when they print).
    double keptChildrenHeight(const LayoutBand &b)
    {
        double kept = 0;
        if (!b.keepChild || inPageBand_)
            return kept;
        for (const LayoutBand &c : b.bands) {
            if (c.kind != BandKind::Child || !visibleNow(c))
                continue;
            std::vector<TextPregatit> texts;
            kept += prepareTexts(c, texts, true);
        }
        return kept;
    }

    // onPage: the page bands' totals to feed once the band's sheet is known
    void printBand(const LayoutBand &b, std::vector<Aggregate *> *onPage = nullptr)
    {
        if (!visibleNow(b))
            return;
        // texts and the height they need
        std::vector<TextPregatit> texts;
        double height = prepareTexts(b, texts, false);
        bool visible = true;
        if (auto cb = m_->callbackOf.find(&b); cb != m_->callbackOf.end()) {
            BandContext ctx;
            ctx.bandName = b.name;
            ctx.heightMm = height;
            ctx.visible = true;
            ctx.spaceLeftMm = limit_ - y_;
            ctx.pageNumber = r_.pages.Count();
            (*cb->second)(ctx);
            visible = ctx.visible;
            height = std::max(0.0, ctx.heightMm);
        }
        if (!visible)
            return;
        const double kept = keptChildrenHeight(b);
        if (b.split && b.stretch && !inPageBand_ && !b.startNewPage && y_ + height + kept > limit_ + 1e-6) {
            if (onPage)
                for (Aggregate *a : *onPage)
                    a->Accumulate(*this);
            placeSplit(b, std::move(texts), height, kept);
            lastPlaced_ = lastRow_ = Inceput(); // a band over several sheets moves no more
            for (const LayoutBand &c : b.bands)
                if (c.kind == BandKind::Child)
                    printBand(c);
            return;
        }
        if (!inPageBand_) {
            if (b.startNewPage && !fresh_)
                newPage();
            else if (y_ + height + kept > limit_ + 1e-6 && !fresh_) {
                // one that keeps with the row before it takes that row along when it can
                if (!b.keepWithPrevious || !moveLastRow(height + kept) || y_ + height + kept > limit_ + 1e-6)
                    newPage();
            }
            if (m_->keepsWithPrevious)
                note(b);
            fresh_ = false;
        }
        if (onPage)
            for (Aggregate *a : *onPage)
                a->Accumulate(*this);
        place(b, texts, height);
        y_ += height;
        if (auto it = m_->resetAfter.find(&b); it != m_->resetAfter.end())
            for (Aggregate *a : it->second)
                a->Reset();
        for (const LayoutBand &c : b.bands)
            if (c.kind == BandKind::Child)
                printBand(c);
    }

    // Where a band began on its sheet: what goes on to the next sheet from
    // there with a band that keeps with the row before it.
    struct Inceput
    {
        const LayoutBand *band = nullptr;
        int page = -1;
        std::size_t item = 0;
        double y = 0;
        bool firstOnSheet = true;
        std::vector<const LayoutBand *> repeated; // the headers a new sheet repeated then
    };

    void notePageNumberRead()
    {
        if (!inPageBand_ && !r_.pages.pages.empty())
            pageNumberRead_ = {r_.pages.Count() - 1, r_.pages.pages.back().items.size()};
    }

    // The band about to be placed at y_: a data row begins with its band's
    // header when that was placed just before it on the same sheet.
    void note(const LayoutBand &b)
    {
        Inceput acum{&b, r_.pages.Count() - 1, r_.pages.pages.back().items.size(), y_, fresh_, repeated_};
        if (b.kind == BandKind::MasterData || b.kind == BandKind::DetailData) {
            const bool dupaAntet = lastPlaced_.band && lastPlaced_.band->kind == BandKind::Header &&
                                   lastPlaced_.page == acum.page &&
                                   std::any_of(b.bands.begin(), b.bands.end(),
                                               [&](const LayoutBand &c) { return &c == lastPlaced_.band; });
            lastRow_ = dupaAntet ? lastPlaced_ : acum;
        }
        lastPlaced_ = std::move(acum);
    }

    // The height a new sheet leaves for the bands after its page header and
    // the given repeated headers (as they stand in the layout).
    double spaceOnNewSheet(const std::vector<const LayoutBand *> &repeated) const
    {
        double top = page_->topMm;
        if (const LayoutBand *h = band(*page_, BandKind::PageHeader))
            top += h->heightMm;
        for (const LayoutBand *h : repeated)
            top += h->heightMm;
        double footer = 0;
        if (const LayoutBand *f = band(*page_, BandKind::PageFooter))
            footer = f->heightMm;
        return page_->SizeMm().height() - page_->bottomMm - footer - top;
    }

    // A band that keeps with the row before it and does not fit in the space
    // left (need): the last row on the sheet, with all placed after it, goes
    // on to a new sheet, where the band follows. Not when the row began its
    // sheet (nothing gained), when row and band would not fit together on a
    // new sheet, or when what moves prints the number or the total of pages
    // or feeds a page footer's total; false then, and nothing moved.
    bool moveLastRow(double need)
    {
        const Inceput rand = lastRow_;
        if (!rand.band || rand.firstOnSheet || rand.page != r_.pages.Count() - 1)
            return false;
        const double height = y_ - rand.y;
        if (height + need > spaceOnNewSheet(rand.repeated) + 1e-6)
            return false;
        if (std::any_of(m_->accumulatePage.begin(), m_->accumulatePage.end(),
                        [](const auto &a) { return !a.second.empty(); }))
            return false;
        // a page number printed since the row began would name the sheet it left
        if (pageNumberRead_.page == rand.page && pageNumberRead_.item >= rand.item)
            return false;
        std::vector<PageItem> &items = r_.pages.pages.back().items;
        const auto start = items.begin() + std::ptrdiff_t(rand.item);
        if (std::any_of(start, items.end(), [](const PageItem &item) {
                const auto *t = std::get_if<TextItem>(&item);
                return t && t->text.contains(MarcajTotalPagini);
            }))
            return false;
        std::vector<PageItem> moved(std::make_move_iterator(start), std::make_move_iterator(items.end()));
        items.erase(start, items.end());
        lastPlaced_ = lastRow_ = Inceput();
        // the new sheet repeats the headers it would have repeated for the row
        std::vector<const LayoutBand *> repeated = rand.repeated;
        std::swap(repeated_, repeated);
        newPage();
        std::swap(repeated_, repeated);
        const QPointF dy(0, y_ - rand.y);
        std::vector<PageItem> &onNew = r_.pages.pages.back().items;
        for (PageItem &item : moved) {
            std::visit(
                [&](auto &i) {
                    using T = std::decay_t<decltype(i)>;
                    if constexpr (std::is_same_v<T, LineItem>) {
                        i.fromMm += dy;
                        i.toMm += dy;
                    } else {
                        i.rectMm.translate(dy);
                    }
                },
                item);
            onNew.push_back(std::move(item));
        }
        y_ += height;
        fresh_ = false;
        return true;
    }

    // The lines of rest that fit in space below the band's top: part takes
    // them, after the others. Gives the part's height; left: lines wait for
    // the next sheet; placed: at least one line fits.
    double cutLines(const std::vector<TextPregatit> &rest, double space, std::vector<TextPregatit> &part,
                    std::vector<TextPregatit> &after, bool &left, bool &placed)
    {
        part = rest;
        after = rest;
        double partHeight = 0;
        left = false;
        placed = false;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const LayoutObject &o = *part[i].o;
            const double line = m_->objects[&o].lineHeightMm;
            const qsizetype fit =
                line <= 0 ? part[i].lines.size()
                          : std::max<qsizetype>(0, qsizetype((space - o.rectMm.top() + 1e-6) / line));
            if (fit < part[i].lines.size()) {
                left = true;
                part[i].lines = part[i].lines.mid(0, fit);
                part[i].height = fit * line;
                after[i].lines = after[i].lines.mid(fit);
                after[i].height = std::max(0.0, after[i].height - fit * line);
            } else {
                after[i].lines.clear();
                after[i].height = 0;
            }
            placed = placed || fit > 0;
            partHeight = std::max(partHeight, o.rectMm.top() + part[i].height);
        }
        return partHeight;
    }

    // A band of texts that does not fit on the sheet: each sheet takes the
    // lines that fit below it, the rest goes on to the next sheets. kept: the
    // height of the children that go on the sheet of its last lines, which
    // leaves lines for that sheet when the children would stand there alone.
    void placeSplit(const LayoutBand &b, std::vector<TextPregatit> rest, double height, double kept)
    {
        for (;;) {
            const double space = limit_ - y_;
            std::vector<TextPregatit> part, after;
            bool left = false, placed = false;
            double partHeight = cutLines(rest, space, part, after, left, placed);
            if (!left && kept > 0 && partHeight + kept > space + 1e-6) {
                // the last lines would end the sheet without the children: some go on with them
                std::vector<TextPregatit> partKept, afterKept;
                bool leftKept = false, placedKept = false;
                const double h = cutLines(rest, space - kept, partKept, afterKept, leftKept, placedKept);
                if (placedKept || !fresh_) {
                    part = std::move(partKept);
                    after = std::move(afterKept);
                    left = leftKept;
                    placed = placedKept;
                    partHeight = h;
                }
            }
            if (!placed && left) {
                if (!fresh_) {
                    newPage();
                    continue;
                }
                // not one line fits on an empty sheet: placed whole, as any band
                part = std::move(rest);
                partHeight = height;
                left = false;
            }
            rest = std::move(after);
            fresh_ = false;
            place(b, part, partHeight);
            y_ += partHeight;
            if (!left)
                break;
            newPage();
        }
        if (auto it = m_->resetAfter.find(&b); it != m_->resetAfter.end())
            for (Aggregate *a : it->second)
                a->Reset();
    }

    void place(const LayoutBand &b, const std::vector<TextPregatit> &texts, double bandHeight)
    {
        PreparedPage &pg = r_.pages.pages.back();
        const double x0 = page_->leftMm;
        const double y0 = y_;
        std::size_t ti = 0;
        for (const LayoutObject &o : b.objects) {
            QRectF r = o.rectMm.translated(x0, y0);
            switch (o.kind) {
            case ObjectKind::Text: {
                const TextPregatit &t = texts[ti++];
                r.setHeight(o.stretch == StretchMode::BandHeight ? std::max(0.0, bandHeight - o.rectMm.top())
                                                                 : t.height);
                if (!t.lines.isEmpty() || o.fill.isValid() || o.frame.sides != FrameNone) {
                    TextItem item;
                    item.rectMm = r;
                    item.text = t.lines.join(QLatin1Char('\n'));
                    item.font = o.font;
                    item.alignment = o.alignment;
                    item.wordWrap = false;
                    item.color = o.color;
                    item.fill = o.fill;
                    item.frame = o.frame;
                    if (item.text.contains(MarcajTotalPagini))
                        r_.totals.push_back({r_.pages.Count() - 1, pg.items.size(), item.text});
                    pg.items.push_back(std::move(item));
                }
                break;
            }
            case ObjectKind::Line:
                pg.items.push_back(LineItem{r.topLeft(), r.bottomRight(), o.lineWidthMm, o.color});
                break;
            case ObjectKind::Rect:
                pg.items.push_back(RectItem{r, o.lineWidthMm, o.color, o.fill});
                break;
            case ObjectKind::Picture: {
                const ObiectCompilat &c = m_->objects[&o];
                QByteArray data = c.pictureFile;
                if (!c.picture.IsEmpty()) {
                    Value v;
                    try {
                        v = c.picture.Evaluate(*this);
                    } catch (const Exception &e) {
                        throw Exception(QStringLiteral("%1: %2").arg(Descrie(o, b), e.message()));
                    }
                    if (v.Kind() == ValueKind::Blob)
                        data = v.AsBlob();
                    else if (!v.IsNull())
                        throw Exception(QStringLiteral("%1: valoarea nu este o imagine").arg(Descrie(o, b)));
                }
                if (!data.isEmpty())
                    pg.items.push_back(ImageItem{r, data, o.keepAspect, o.center});
                break;
            }
            }
        }
    }

    StareRaport &r_;
    QDate today_;
    QTime now_;
    std::unordered_map<QString, Expression> variables_;
    std::shared_ptr<MachetaCompilata> m_;
    std::unordered_map<const LayoutObject *, QString> lastTexts_;
    std::unordered_map<QString, Dataset *> datasetOf_; // by the name as the layout writes it
    std::unordered_map<QString, Nume> names_;          // likewise
    std::set<Dataset *> opened_;
    std::vector<int> lines_;
    std::vector<const LayoutBand *> repeated_;
    Inceput lastPlaced_; // the last band placed outside the page bands (kept only for a layout that asks)
    Inceput lastRow_;    // where the last data row placed began
    const LayoutPage *page_ = nullptr;
    bool havePage_ = false;
    bool firstPageOfSection_ = true;
    bool inPageBand_ = false;
    // Where the sheet's number was last read outside the page bands: the
    // sheet and its item about to be placed then.
    struct
    {
        int page = -1;
        std::size_t item = 0;
    } pageNumberRead_;
    bool fresh_ = true;
    double y_ = 0;
    double limit_ = 0;
    int depth_ = 0;
    bool totalAllowed_ = false;
    int primaPagina_ = 0;            // the pages prepared before this run
    std::size_t expectedItems_ = 64; // items a page is likely to hold (the fullest page so far)
};

} // namespace

// ---------------------------------------------------------------- Report

Report::Report() : d_(std::make_unique<Impl>()) {}
Report::~Report() = default;

namespace {

// Every refusal of a layout file names it (source), in Romanian.
bool IncarcaMacheta(StareRaport &d, const QString &xml, const QString &source)
{
    try {
        d.compilata.reset();
        d.layout = Layout::Parse(xml, source);
        d.loadError.clear();
        return true;
    } catch (const Exception &e) {
        d.layout = Layout();
        d.loadError = e.message();
    } catch (const std::exception &e) {
        d.layout = Layout();
        d.loadError = QString::fromLocal8Bit(e.what());
    }
    return false;
}

} // namespace

bool Report::LoadFromFile(const QString &path)
{
    d_->compilata.reset();
    d_->fileName = path;
    const auto refuza = [&](const QString &why) {
        d_->layout = Layout();
        d_->loadError = QStringLiteral("Macheta de raport %1 %2").arg(path, why);
        return false;
    };
    QFile f(path);
    if (!QFileInfo::exists(path))
        return refuza(QStringLiteral("lipseste"));
    if (!f.open(QIODevice::ReadOnly))
        return refuza(QStringLiteral("nu poate fi citita"));
    const QByteArray bytes = f.read(MaxLayoutFileBytes + 1);
    if (bytes.size() > MaxLayoutFileBytes)
        return refuza(QStringLiteral("trece de %1 MB: nu este o macheta").arg(MaxLayoutFileBytes >> 20));
    return IncarcaMacheta(*d_, QString::fromUtf8(bytes), path);
}

bool Report::LoadFromText(const QString &xml)
{
    d_->compilata.reset();
    return IncarcaMacheta(*d_, xml, QString());
}

const QString &Report::LoadError() const
{
    return d_->loadError;
}

const QString &Report::FileName() const
{
    return d_->fileName;
}

QStringList Report::Categories() const
{
    return d_->layout.Categories();
}

QStringList Report::VariablesOf(const QString &category) const
{
    QStringList out;
    if (category.isEmpty())
        return out;
    for (const LayoutVariable &v : d_->layout.variables)
        if (v.category.compare(category, Qt::CaseInsensitive) == 0)
            out << v.name;
    return out;
}

bool Report::HasVariable(const QString &name) const
{
    return d_->layout.FindVariable(name) != nullptr;
}

void Report::SetVariable(const QString &name, const QString &expression)
{
    if (LayoutVariable *v = d_->layout.FindVariable(name))
        v->expression = expression;
    else
        d_->layout.variables.push_back({name, expression, QString()});
}

QString Report::Variable(const QString &name) const
{
    const LayoutVariable *v = d_->layout.FindVariable(name);
    return v ? v->expression : QString();
}

void Report::RegisterDataset(Dataset *dataset)
{
    if (!dataset)
        return;
    auto &list = d_->datasets;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](Dataset *d) {
                                  return d == dataset ||
                                         d->UserName().compare(dataset->UserName(), Qt::CaseInsensitive) == 0;
                              }),
               list.end());
    list.push_back(dataset);
}

void Report::UnregisterDatasets()
{
    d_->datasets.clear();
}

int Report::RemoveComponentsByPrefix(const QString &prefix)
{
    d_->compilata.reset();
    return d_->layout.RemoveByPrefix(prefix);
}

bool Report::HasComponent(const QString &name) const
{
    return d_->layout.HasComponent(name);
}

void Report::SetBeforePrint(const QString &bandName, std::function<void(BandContext &)> callback)
{
    d_->compilata.reset();
    if (callback)
        d_->callbacks[Cheie(bandName)] = std::move(callback);
    else
        d_->callbacks.erase(Cheie(bandName));
}

void Report::Prepare(bool append)
{
    if (!append) {
        d_->pages.Clear();
        d_->totals.clear();
    } else if (d_->pages.pages.empty()) {
        d_->totals.clear(); // the reader cleared the pages
    }
    const std::size_t pagesBefore = d_->pages.pages.size();
    const std::size_t totalsBefore = d_->totals.size();
    const int countBefore = d_->pages.Count();
    // only a run that holds every page may move its own to the file as it
    // goes: a failed one that follows others leaves theirs as they were
    d_->spillInRun = d_->spillAfter > 0 && d_->pages.Count() == 0;
    Rulare run(*d_);
    try {
        run.Run();
    } catch (...) {
        run.CloseOpened();
        if (d_->spillInRun) {
            d_->pages.Clear();
            d_->totals.clear();
        } else {
            d_->pages.pages.resize(pagesBefore);
            d_->totals.resize(totalsBefore);
        }
        d_->spillInRun = false;
        throw;
    }
    d_->spillInRun = false;
    // the pages of the run, known now, on its own pages (those a long run
    // moved to the file as it went carry the total's mark instead: that run
    // holds every page)
    const QString paginiRulare = QString::number(d_->pages.Count() - countBefore);
    for (std::size_t p = pagesBefore; p < d_->pages.pages.size(); ++p)
        for (PageItem &item : d_->pages.pages[p].items)
            if (auto *t = std::get_if<TextItem>(&item); t && t->text.contains(MarcajPaginiRulare))
                t->text.replace(MarcajPaginiRulare, paginiRulare);
    for (std::size_t i = totalsBefore; i < d_->totals.size(); ++i)
        d_->totals[i].text.replace(MarcajPaginiRulare, paginiRulare);
    // The total of pages is written when the pages are read: a print that
    // appends run after run (one per household) then writes it once, not
    // again on every page after every run.
    d_->totalsPending = true;
    if (d_->spillAfter > 0 && d_->pages.pages.size() >= std::size_t(d_->spillAfter))
        d_->MutaPaginileInFisier();
}

void StareRaport::MutaPaginileInFisier()
{
    // the pages go with the mark of the total, which their reader replaces
    for (const PaginaCuTotal &t : totals) {
        const std::size_t page = std::size_t(t.page - pages.SpilledCount());
        if (page >= pages.pages.size() || t.item >= pages.pages[page].items.size())
            continue;
        if (auto *item = std::get_if<TextItem>(&pages.pages[page].items[t.item]))
            item->text = t.text;
    }
    pages.Spill();
    totals.clear();
}

void StareRaport::MutaPaginileRulariiInFisier()
{
    for (PreparedPage &page : pages.pages)
        for (PageItem &item : page.items)
            if (auto *t = std::get_if<TextItem>(&item); t && t->text.contains(MarcajPaginiRulare))
                t->text.replace(MarcajPaginiRulare, MarcajTotalPagini);
    for (PaginaCuTotal &t : totals)
        t.text.replace(MarcajPaginiRulare, MarcajTotalPagini);
    MutaPaginileInFisier();
}

void Report::SetPageProgress(std::function<void(int pages)> callback)
{
    d_->pageProgress = std::move(callback);
}

void Report::SetSpillAfter(int pages)
{
    d_->spillAfter = std::max(0, pages);
}

int Report::PageCount() const
{
    return d_->pages.Count();
}

void StareRaport::CompleteazaTotalPagini()
{
    if (!totalsPending)
        return;
    totalsPending = false;
    const QString total = QString::number(pages.Count());
    for (const PaginaCuTotal &t : totals) {
        // pages cleared by their reader since take their totals with them
        const std::size_t page = std::size_t(t.page - pages.SpilledCount());
        if (page >= pages.pages.size() || t.item >= pages.pages[page].items.size())
            continue;
        auto *item = std::get_if<TextItem>(&pages.pages[page].items[t.item]);
        if (!item)
            continue;
        item->text = t.text;
        item->text.replace(MarcajTotalPagini, total);
    }
}

const PreparedPages &Report::Pages() const
{
    d_->CompleteazaTotalPagini();
    return d_->pages;
}

PreparedPages &Report::Pages()
{
    d_->CompleteazaTotalPagini();
    return d_->pages;
}

const Layout &Report::GetLayout() const
{
    return d_->layout;
}

} // namespace glebar::reporting
