/*
 * Parses a small tag markup into paragraphs of word lists, lays the words out into positioned
 * screen words, and paints them in a widget with animated link highlighting. The parser is a
 * character state machine: block tags between paragraphs and inline tags inside them. Each inline
 * tag closes the current word list, so every list has one format and at most one link.
 * AseazaParagrafe wraps the words to the control width, groups them into sections by paragraph
 * type and format, and chains the words of each link together. TZubParagraf keeps the parsed page
 * and its screen layout, lays out again on resize, and fades a link's background in or out over a
 * timer.
 */
#include "foundation/controls/ZubParagraf.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace glebar {

// ---- Parser ------------------------------------------------------------------------

namespace {

bool EsteSpatiu(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

bool EsteCaracterTag(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('_') || EsteCifraSauLitera(c);
}

QString Pozitie(qsizetype pozitie)
{
    // Error positions are 1-based.
    return QStringLiteral("Eroare in dreptul caracterului de la pozitia ") + QString::number(pozitie);
}

class Parser
{
public:
    explicit Parser(const QString &text) : text_(text) {}

    // The states are: outside any paragraph (only whitespace and "<" allowed), inside a tag name,
    // inside a paragraph between words, and inside a word. tagInParagraf records which of the two
    // tag kinds the current tag belongs to.
    TZubPageListaParagrafe Ruleaza()
    {
        enum class Stare { IntreParagrafe, InTag, InParagraf, InCuvant };
        Stare stare = Stare::IntreParagrafe;
        bool tagInParagraf = false;
        QString tag, cuvant;
        for (qsizetype i = 0; i < text_.size(); ++i) {
            const QChar c = text_[i];
            const qsizetype pozitie = i + 1;
            switch (stare) {
            case Stare::IntreParagrafe:
                if (EsteSpatiu(c))
                    break;
                // Text outside a paragraph must start with a tag; any other character raises a
                // positioned error.
                if (c != QLatin1Char('<'))
                    throw Exception(Pozitie(pozitie));
                tag.clear();
                tagInParagraf = false;
                stare = Stare::InTag;
                break;
            case Stare::InTag:
                if (EsteCaracterTag(c)) {
                    tag += c;
                } else if (c == QLatin1Char('>')) {
                    if (!tagInParagraf) {
                        TagBloc(tag, pozitie);
                        // After a block tag, the parser is inside a paragraph only if that tag
                        // opened one; ind and /ind leave it between paragraphs.
                        stare = paragraf_ ? Stare::InParagraf : Stare::IntreParagrafe;
                    } else {
                        stare = TagInline(tag, pozitie) ? Stare::InParagraf : Stare::IntreParagrafe;
                    }
                } else {
                    throw Exception(Pozitie(pozitie));
                }
                break;
            case Stare::InCuvant:
                // A word ends at whitespace or at "<" or ">". The terminating character then falls
                // through to be handled as paragraph text, so "<" right after a word still starts
                // a tag.
                if (!EsteSpatiu(c) && c != QLatin1Char('<') && c != QLatin1Char('>')) {
                    cuvant += c;
                    break;
                }
                ListaCurenta()->Cuvinte.append(cuvant);
                cuvant.clear();
                stare = Stare::InParagraf;
                [[fallthrough]];
            case Stare::InParagraf:
                if (EsteSpatiu(c))
                    break;
                if (c == QLatin1Char('<')) {
                    // Each tag inside a paragraph closes the current word list, so a change of
                    // format or link starts a new list.
                    InchideLista();
                    tag.clear();
                    tagInParagraf = true;
                    stare = Stare::InTag;
                    break;
                }
                cuvant = c;
                stare = Stare::InCuvant;
                break;
            }
        }
        return std::move(pagina_);
    }

private:
    TZubWordList *ListaCurenta()
    {
        // A list is created on its first word and takes the bold, italic and link flags that are
        // in force at that moment, together with the current link's value and id.
        if (!lista_) {
            lista_ = std::make_unique<TZubWordList>();
            lista_->Format =
                std::uint8_t((bold_ ? zfBold : 0) | (italic_ ? zfItalic : 0) | (link_ ? zfLink : 0));
            if (link_) {
                lista_->LinkValue = valoareLink_;
                lista_->LinkId = idLink_;
            }
        }
        return lista_.get();
    }

    void InchideLista()
    {
        // Empty lists are dropped, so a tag pair with nothing between them leaves no list.
        if (lista_ && !lista_->Cuvinte.isEmpty())
            paragraf_->Liste.push_back(std::move(lista_));
        lista_.reset();
    }

    void TagBloc(const QString &tag, qsizetype pozitie)
    {
        const QString nume = tag.toLower();
        static const QStringList tipuri{QStringLiteral("p"), QStringLiteral("h1"), QStringLiteral("h2"),
                                        QStringLiteral("h3")};
        // The paragraph type is the tag's index in the list, so p, h1, h2 and h3 map to 0 to 3.
        // The current indent level is copied into the new paragraph.
        if (const qsizetype tip = tipuri.indexOf(nume); tip >= 0) {
            paragraf_ = std::make_unique<TZubPageParagraf>();
            paragraf_->Tip = std::uint8_t(tip);
            paragraf_->Indentare = indentare_;
        } else if (nume == QLatin1String("ind")) {
            // ind and /ind only change the indent level of paragraphs that start later.
            ++indentare_;
        } else if (nume == QLatin1String("/ind")) {
            --indentare_;
        } else {
            throw Exception(Pozitie(pozitie) + QStringLiteral(" (am gasit tag ") + tag + QLatin1Char(')'));
        }
    }

    // False when the tag ends the paragraph.
    bool TagInline(const QString &tag, qsizetype pozitie)
    {
        const QString nume = tag.toLower();
        if (nume == QLatin1String("b") || nume == QLatin1String("bold") || nume == QLatin1String("strong")) {
            bold_ = true;
        } else if (nume == QLatin1String("/b") || nume == QLatin1String("/bold") ||
                   nume == QLatin1String("/strong")) {
            bold_ = false;
        } else if (nume == QLatin1String("i") || nume == QLatin1String("italic")) {
            italic_ = true;
        } else if (nume == QLatin1String("/i") || nume == QLatin1String("/italic")) {
            italic_ = false;
        } else if (nume == QLatin1String("sp")) {
            // sp appends a word of three spaces to the current list.
            ListaCurenta()->Cuvinte.append(QStringLiteral("   "));
        } else if (nume == QLatin1String("link")) {
            // Each link gets a new id from the counter, which starts at PrimulIdLink, and its
            // value is reset to -1 until a numeric tag sets it.
            link_ = true;
            ++contorLink_;
            idLink_ = contorLink_;
            valoareLink_ = -1;
        } else if (nume == QLatin1String("/link")) {
            link_ = false;
        } else if (bool ok = false; nume.toLongLong(&ok), ok && QString::number(nume.toLongLong()) == nume) {
            valoareLink_ = nume.toLongLong();
        } else if (static const QStringList inchideri{QStringLiteral("/p"), QStringLiteral("/h1"),
                                                      QStringLiteral("/h2"), QStringLiteral("/h3")};
                   inchideri.contains(nume)) {
            const qsizetype tip = inchideri.indexOf(nume);
            // The closing tag must match the opening one; for example, <h2>...</p> raises
            // "Paragraful nu se poate termina cu P".
            if (tip != paragraf_->Tip)
                throw Exception(QStringLiteral("Paragraful nu se poate termina cu ") + nume.mid(1).toUpper());
            // A paragraph with no lists is dropped.
            if (!paragraf_->Liste.empty())
                pagina_.push_back(std::move(paragraf_));
            paragraf_.reset();
            return false;
        } else {
            // The error message quotes up to 20 characters on each side of the position. For
            // position 5 this is de = 1 and la = 25, which is mid(0, 25).
            const qsizetype de = std::max<qsizetype>(1, pozitie - 20);
            const qsizetype la = std::min<qsizetype>(text_.size(), pozitie + 20);
            throw Exception(QStringLiteral("Nu cunosc tag ") + tag +
                            QStringLiteral(" in dreptul caracterului cu nr. ") + QString::number(pozitie) +
                            QStringLiteral("\n\r") + text_.mid(de - 1, la - de + 1) + QStringLiteral("\n\r"));
        }
        return true;
    }

    // The parser keeps a reference to the text, so the string must outlive it; ParseazaParagrafe
    // keeps both within one expression.
    const QString &text_;
    TZubPageListaParagrafe pagina_;
    std::unique_ptr<TZubPageParagraf> paragraf_;
    std::unique_ptr<TZubWordList> lista_;
    bool bold_ = false, italic_ = false, link_ = false;
    std::int32_t indentare_ = 0;
    std::int32_t contorLink_ = PrimulIdLink;
    std::int32_t idLink_ = -1;
    std::int64_t valoareLink_ = -1;
};

} // namespace

TZubPageListaParagrafe ParseazaParagrafe(const QString &text)
{
    return Parser(text).Ruleaza();
}

// ---- Layout ------------------------------------------------------------------------------

void TZubSectiuneEcran::Adauga(std::unique_ptr<TZubCuvantEcran> cuvant)
{
    TZubCuvantEcran *c = cuvant.get();
    Cuvinte.push_back(std::move(cuvant));
    // A word joins the most recent line whose vertical band contains its top. Otherwise it opens a
    // new line whose band reaches a fixed margin below the word, so later words that start
    // slightly lower still join that line.
    for (auto linie = Linii.rbegin(); linie != Linii.rend(); ++linie)
        if (c->Sus >= linie->Sus && c->Sus <= linie->Jos) {
            linie->Cuvinte.push_back(c);
            linie->Jos = std::max(linie->Jos, c->Jos);
            return;
        }
    Linii.push_back({{c}, c->Sus, c->Jos + 50});
}

TZubCuvantEcran *TListaSectiuniEcran::LinkLa(int x, int y) const
{
    for (const auto &sectiune : Sectiuni) {
        // Only sections with link format are searched, and the first word whose box contains the
        // point is returned.
        if (!(sectiune->Format & zfLink))
            continue;
        for (const auto &cuvant : sectiune->Cuvinte)
            if (cuvant->Contine(x, y))
                return cuvant.get();
    }
    return nullptr;
}

std::unique_ptr<TListaSectiuniEcran> AseazaParagrafe(TZubPageListaParagrafe &pagina, int latimeControl,
                                                     const std::array<SpatiereParagraf, 4> &spatiere,
                                                     const MasuraText &masura)
{
    // Each list's previous screen-word pointers are cleared first, because the screen objects they
    // point into are replaced by the new layout.
    for (auto &paragraf : pagina)
        for (auto &lista : paragraf->Liste)
            lista->CuvinteEcran.clear();
    auto ecran = std::make_unique<TListaSectiuniEcran>();
    // The right limit is the control width minus 4. Each paragraph starts at a 4-pixel margin plus
    // 16 pixels per indent level, and its first line is further offset by FirstLineIndent.
    const int W = latimeControl - 4;
    int y = 0;
    int inaltimeUltimaLinie = 0;
    for (auto &paragraf : pagina) {
        // Types above 3 use the h3 spacing.
        const SpatiereParagraf &sp = spatiere[std::min<int>(paragraf->Tip, 3)];
        const int x0 = paragraf->Indentare * 16 + 4;
        y += sp.SpaceBefore;
        int x = x0 + sp.FirstLineIndent;
        bool laInceput = true;
        int inaltimeUltimulCuvant = 0;
        for (auto &lista : paragraf->Liste) {
            TZubSectiuneEcran *sectiune = nullptr;
            // Words are grouped by the pair of paragraph type and format, so each section can be
            // painted with a single font and pen.
            for (auto &s : ecran->Sectiuni)
                if (s->Tip == paragraf->Tip && s->Format == lista->Format)
                    sectiune = s.get();
            if (!sectiune) {
                ecran->Sectiuni.push_back(std::make_unique<TZubSectiuneEcran>());
                sectiune = ecran->Sectiuni.back().get();
                sectiune->Tip = paragraf->Tip;
                sectiune->Format = lista->Format;
            }
            auto emite = [&](const QString &text, int xc, int yc) {
                const QSize m = masura(text, paragraf->Tip, lista->Format);
                auto cuvant = std::make_unique<TZubCuvantEcran>();
                cuvant->Stanga = xc;
                cuvant->Sus = yc;
                cuvant->Dreapta = xc + m.width();
                cuvant->Jos = yc + m.height();
                cuvant->Text = text;
                cuvant->LinkValue = lista->LinkValue;
                lista->CuvinteEcran.push_back(cuvant.get());
                sectiune->Adauga(std::move(cuvant));
                inaltimeUltimaLinie = inaltimeUltimulCuvant = m.height();
                return m;
            };
            QString L;
            for (const QString &w : lista->Cuvinte) {
                // A candidate line C joins the next word to the text already gathered. At the
                // start of a line, the word goes in with no leading space.
                const QString C = !L.isEmpty() ? L + QLatin1Char(' ') + w
                                  : laInceput  ? w
                                               : QLatin1Char(' ') + w;
                // Words are gathered while the candidate still fits before the right limit. For
                // example, with W = 196 and x = 4, a candidate 190 pixels wide ends at 194 and
                // fits, but one 193 pixels wide does not.
                if (masura(C, paragraf->Tip, lista->Format).width() + x < W) {
                    L = C;
                } else if (!L.isEmpty()) {
                    const QSize m = emite(L, x, y);
                    y += m.height();
                    x = x0;
                    L = w;
                    laInceput = true;
                } else {
                    x = x0;
                    y += inaltimeUltimaLinie;
                    qsizetype k = 0;
                    while (k < C.size() && C[k] == QLatin1Char(' '))
                        ++k;
                    x += emite(C.mid(k), x, y).width();
                    laInceput = false;
                }
            }
            if (!L.isEmpty()) {
                // x is left after the text just emitted, so the next list, in a different format,
                // continues on the same line after a space.
                x += emite(L, x, y).width();
                laInceput = false;
            }
        }
        // The paragraph's height includes its last line only if words were placed after the last
        // line break.
        if (!laInceput)
            y += inaltimeUltimulCuvant;
        y += sp.SpaceAfter;
    }
    ecran->Inaltime = y;

    // Chain the screen words of each link.
    TZubCuvantEcran *anterior = nullptr;
    std::int32_t idAnterior = -1;
    for (auto &paragraf : pagina)
        for (auto &lista : paragraf->Liste) {
            // A non-link list breaks the chain. Consecutive lists with the same LinkId are chained
            // together, so a link that spans bold or italic parts lights up as a whole.
            if (!(lista->Format & zfLink)) {
                anterior = nullptr;
                idAnterior = -1;
                continue;
            }
            if (lista->LinkId != idAnterior)
                anterior = nullptr;
            idAnterior = lista->LinkId;
            for (TZubCuvantEcran *c : lista->CuvinteEcran) {
                c->Anterior = anterior;
                if (anterior)
                    anterior->Urmator = c;
                anterior = c;
            }
        }
    return ecran;
}

std::array<TColor, 26> RampaEvidentiere(TColor fundal)
{
    int hr, hg, hb, br, bg, bb;
    ComponenteRgb(clInfoBk, hr, hg, hb);
    // Components of the info background above 100 are lowered by 30, which gives the highlight end
    // of the ramp a darker colour.
    for (int *c : {&hr, &hg, &hb})
        if (*c > 100)
            *c -= 30;
    ComponenteRgb(fundal, br, bg, bb);
    std::array<TColor, 26> rampa{};
    // Step k blends linearly from the background (k = 0) to the highlight colour (k = 25). For
    // example, a component of 255 blended with 225 at k = 5 gives (255*20 + 225*5)/25 = 249.
    for (int k = 0; k <= 25; ++k)
        rampa[size_t(k)] =
            RGB((br * (25 - k) + hr * k) / 25, (bg * (25 - k) + hg * k) / 25, (bb * (25 - k) + hb * k) / 25);
    return rampa;
}

int PasEvidentiere(int nivel, bool hover)
{
    // Each tick moves two steps toward 25 when hovered and toward 0 otherwise, clamped at both
    // ends. From 0, hovering reaches 25 in 13 ticks, about 260 ms at the 20 ms interval.
    return hover ? std::min(nivel + 2, 25) : std::max(nivel - 2, 0);
}

// ---- Styles -----------------------------------------------------------------------------------

TZubParagrafStyle::TZubParagrafStyle()
{
    const auto stil = [](int marime, bool bold, TColor culoare, int spatiu) {
        TZubInfoUnParagraf info;
        info.Font = QFont(QStringLiteral("Arial"));
        info.Font.setPointSize(marime);
        info.Font.setBold(bold);
        info.Culoare = culoare;
        // Each style uses the same spacing before and after the paragraph.
        info.Spatiere.SpaceBefore = info.Spatiere.SpaceAfter = spatiu;
        return info;
    };
    P = stil(10, false, clWindowText, 0);
    H1 = stil(18, true, clNavy, 16);
    H2 = stil(14, false, clNavy, 8);
    H3 = stil(12, false, clNavy, 4);
}

const TZubInfoUnParagraf &TZubParagrafStyle::Stil(std::uint8_t tip) const
{
    // Any type that is not one of the three headings gets the plain paragraph style.
    switch (tip) {
    case zpH1:
        return H1;
    case zpH2:
        return H2;
    case zpH3:
        return H3;
    default:
        return P;
    }
}

// ---- Control --------------------------------------------------------------------------------

TZubParagraf::TZubParagraf(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    // The paint event fills the whole rectangle, so Qt does not need to clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FRampa = RampaEvidentiere(FBkColor);
    // The timer runs only while words are animating (see Anima and Tic).
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, &TZubParagraf::Tic);
    Aseaza();
}

TZubParagraf::~TZubParagraf() = default;

void TZubParagraf::SetText(const QString &markup)
{
    // The markup is parsed before anything is replaced, so a parse error leaves the current text
    // and layout untouched.
    TZubPageListaParagrafe pagina = ParseazaParagrafe(markup);
    FText = markup;
    // The old screen is dropped before its page, because the screen words are referenced from the
    // page's lists.
    FEcran.reset();
    FPagina = std::move(pagina);
    Aseaza();
    update();
}

void TZubParagraf::SetBkColor(TColor culoare)
{
    FBkColor = culoare;
    // The highlight ramp depends on the background, so it is rebuilt with it.
    FRampa = RampaEvidentiere(culoare);
    update();
}

void TZubParagraf::SetAutoHeight(bool valoare)
{
    FAutoHeight = valoare;
    Aseaza();
}

QFont TZubParagraf::FontPentru(std::uint8_t tip, std::uint8_t format) const
{
    QFont font = FStil.Stil(tip).Font;
    // Format flags only add to the paragraph type's font; links are shown underlined.
    if (format & zfBold)
        font.setBold(true);
    if (format & zfItalic)
        font.setItalic(true);
    if (format & zfLink)
        font.setUnderline(true);
    return font;
}

void TZubParagraf::Aseaza()
{
    // The array follows the paragraph type numbers 0 to 3: p, h1, h2, h3.
    const std::array<SpatiereParagraf, 4> spatiere{FStil.P.Spatiere, FStil.H1.Spatiere, FStil.H2.Spatiere,
                                                   FStil.H3.Spatiere};
    FEcran = AseazaParagrafe(FPagina, width(), spatiere,
                             [this](const QString &text, std::uint8_t tip, std::uint8_t format) {
                                 const QFontMetrics fm(FontPentru(tip, format));
                                 return QSize(fm.horizontalAdvance(text), fm.height());
                             });
    // With auto height, the widget takes the height of its laid-out text. FInResize stops the
    // resulting resize event from laying out again, and OnResize then tells listeners about the
    // new height. A height of zero is ignored.
    if (FAutoHeight && FEcran->Inaltime != 0 && FEcran->Inaltime != height()) {
        FInResize = true;
        setFixedHeight(FEcran->Inaltime);
        FInResize = false;
        emit OnResize(this);
    }
    // The new layout holds no hovered link, so the pointing cursor is dropped.
    unsetCursor();
}

void TZubParagraf::paintEvent(QPaintEvent *)
{
    if (FInPaint)
        return;
    FInPaint = true;
    QPainter p(this);
    p.fillRect(rect(), ToQColor(FBkColor));
    if (FEcran)
        for (const auto &sectiune : FEcran->Sectiuni) {
            p.setFont(FontPentru(sectiune->Tip, sectiune->Format));
            p.setPen(ToQColor(sectiune->Format & zfLink ? clNavy : FStil.Stil(sectiune->Tip).Culoare));
            const QFontMetrics fm(p.font());
            for (const auto &c : sectiune->Cuvinte) {
                // Only words with a highlight level above 0 get a background, taken from the ramp
                // at that level.
                if (c->Nivel > 0)
                    p.fillRect(QRect(QPoint(c->Stanga, c->Sus), QPoint(c->Dreapta - 1, c->Jos - 1)),
                               ToQColor(FRampa[size_t(c->Nivel)]));
                p.drawText(c->Stanga, c->Sus + fm.ascent(), c->Text);
            }
        }
    FInPaint = false;
}

void TZubParagraf::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize caused by Aseaza's own setFixedHeight is skipped; any other resize lays the text
    // out again for the new width.
    if (FInResize)
        return;
    FInResize = true;
    Aseaza();
    FInResize = false;
    update();
}

void TZubParagraf::Anima(TZubCuvantEcran *primul, bool hover)
{
    // The walk starts from the given word and follows the Urmator chain, so every word of the link
    // fades together. A word already animating is not added twice.
    for (TZubCuvantEcran *c = primul; c; c = c->Urmator) {
        c->Hover = hover;
        if (std::find(FEcran->Animate.begin(), FEcran->Animate.end(), c) == FEcran->Animate.end())
            FEcran->Animate.push_back(c);
    }
    if (!FTimer.isActive())
        FTimer.start();
}

void TZubParagraf::ElibereazaLink()
{
    if (!FEcran || !FEcran->LinkSubCursor)
        return;
    // The link fades back to the background, and the hand cursor is removed.
    Anima(FEcran->LinkSubCursor, false);
    FEcran->LinkSubCursor = nullptr;
    unsetCursor();
}

void TZubParagraf::ExamineazaCursor(const QPoint &p)
{
    if (!FEcran)
        return;
    if (!rect().contains(p)) {
        ElibereazaLink();
        return;
    }
    TZubCuvantEcran *gasit = FEcran->LinkLa(p.x(), p.y());
    if (!gasit) {
        ElibereazaLink();
        return;
    }
    // Any word of a link maps to the link's first word, so moving between words of the same link
    // does not restart the animation.
    gasit = gasit->PrimulDinLink();
    if (gasit == FEcran->LinkSubCursor)
        return;
    // The previous link starts fading out before the new one starts fading in.
    ElibereazaLink();
    FEcran->LinkSubCursor = gasit;
    Anima(gasit, true);
    setCursor(Qt::PointingHandCursor);
}

void TZubParagraf::mouseMoveEvent(QMouseEvent *event)
{
    ExamineazaCursor(event->position().toPoint());
}

void TZubParagraf::leaveEvent(QEvent *)
{
    ElibereazaLink();
}

void TZubParagraf::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // A right-button release lays out and repaints the text again.
    if (event->button() == Qt::RightButton) {
        Aseaza();
        update();
        return;
    }
    if (event->button() != Qt::LeftButton || !FEcran)
        return;
    if (TZubCuvantEcran *c = FEcran->LinkLa(p.x(), p.y())) {
        // The value comes from the link's first word, and its list's value was set by the numeric
        // tag inside <link>.
        emit OnLink(this, c->PrimulDinLink()->LinkValue);
        // The cursor is examined again at its current position, so the hover state matches the
        // layout as it stands after the OnLink handler has run.
        ExamineazaCursor(mapFromGlobal(QCursor::pos()));
    }
}

void TZubParagraf::Tic()
{
    // The timer stops itself once no word is animating, so an idle control makes no timer calls.
    if (!FEcran || FEcran->Animate.empty()) {
        FTimer.stop();
        return;
    }
    update();
    auto &animate = FEcran->Animate;
    for (auto it = animate.begin(); it != animate.end();) {
        TZubCuvantEcran *c = *it;
        c->Nivel = PasEvidentiere(c->Nivel, c->Hover);
        // A word leaves the animation list once it reaches its end level: 25 when hovered, 0
        // otherwise.
        if (c->Nivel == (c->Hover ? 25 : 0))
            it = animate.erase(it);
        else
            ++it;
    }
}

} // namespace glebar
