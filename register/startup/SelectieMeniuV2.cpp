/*
 * Builds and runs the start-up database choice window, with helpers for network start and server
 * connection strings. AlegeBazaDeDate flattens the categories with Toate and rebuilds one tab per
 * non-empty category. Each button's dialog result is TagPrimaInregistrare plus its position in
 * that flat order, so the result indexes the same vector back. CalculeazaGeometrie sizes buttons
 * and pages from measured text widths. The remembered path picks the initial tab and marks its
 * button, and is replaced by the choice.
 */
#include "register/startup/SelectieMeniuV2.h"

#include "foundation/controls/CentrareForme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {
// Results start far above Rejected (0) and Accepted (1), so cancelling can never be mistaken for a
// button.
constexpr int TagPrimaInregistrare = 10000;
constexpr int LatimeButonImplicita = 201;
} // namespace

bool PornitDinRetea(const QString &caleProgram)
{
    // Either a doubled backslash anywhere in the path or a leading "//" counts.
    return caleProgram.contains(QStringLiteral("\\\\")) || caleProgram.startsWith(QStringLiteral("//"));
}

QString ConexiuneRetea(const QString &numePC, const QString &db)
{
    const bool cuLiteraDeDisc = db.size() >= 2 && db.at(0).isLetter() && db.at(1) == QLatin1Char(':');
    if (!cuLiteraDeDisc)
        return numePC + QLatin1Char(':') + db;
    // "D:\Date\X.FDB" becomes "D/\Date\X.FDB", then "D//Date/X.FDB", then "/D//Date/X.FDB". The
    // loop collapses doubled slashes one per pass to "/D/Date/X.FDB". Dropping two characters
    // leaves "/Date/X.FDB". Every colon is replaced, not only the drive's.
    QString s = db;
    s.replace(QLatin1Char(':'), QLatin1Char('/'));
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    s.prepend(QLatin1Char('/'));
    for (qsizetype p = s.indexOf(QStringLiteral("//")); p >= 0; p = s.indexOf(QStringLiteral("//")))
        s.remove(p, 1);
    s.remove(0, 2);
    return numePC + QLatin1Char(':') + s;
}

GeometrieSelectie CalculeazaGeometrie(int latimeText, int latimeTab, int latimeEticheta,
                                      const std::vector<int> &butoanePeTab, int inaltimeButon)
{
    GeometrieSelectie g;
    // A widest caption of 150 gives 201; one of 250 gives 350.
    g.LatimeButon = latimeText <= 200 ? LatimeButonImplicita : latimeText + 100;
    // With one tab its bar is hidden, so no tab width is added. Buttons 201 wide give pages 231
    // wide. With two tabs and a widest tab caption of 80, they give 345; the label width can raise
    // either.
    if (butoanePeTab.size() == 1)
        g.LatimePagini = g.LatimeButon + 64 - 34;
    else
        g.LatimePagini = g.LatimeButon + latimeTab + 64;
    g.LatimePagini = std::max(g.LatimePagini, latimeEticheta);
    int maxButoane = 0;
    for (int n : butoanePeTab)
        maxButoane = std::max(maxButoane, n);
    // Three buttons 25 high on the fullest tab give 8 + 3·29 + 8 = 103.
    g.InaltimePagini = 8 + maxButoane * (inaltimeButon + 4) + 8;
    return g;
}

TSelectieMeniuV2::TSelectieMeniuV2(QWidget *parent)
    : QDialog(parent), eticheta_(new QLabel(this)), pc_(new QTabWidget(this)),
      renunt_(new QPushButton(QStringLiteral("Renunt"), this))
{
    setWindowTitle(QStringLiteral("Registru agricol"));
    pc_->setTabPosition(QTabWidget::West);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 40);
    layout->setSpacing(8);
    layout->addWidget(eticheta_);
    layout->addWidget(pc_, 1);
    layout->addWidget(renunt_);
    connect(renunt_, &QPushButton::clicked, this, &QDialog::reject);
    resize(800, 600);
}

void TSelectieMeniuV2::SetPrompt(const QString &text)
{
    eticheta_->setText(text);
}

TInregistrareMeniu *TSelectieMeniuV2::AlegeBazaDeDate(TListaCategoriiMeniu &categorii)
{
    const std::vector<TInregistrareMeniu *> toate = categorii.Toate();
    if (toate.empty())
        return nullptr;
    if (toate.size() == 1)
        return toate.front();

    TZubRegistryInstance<TMemorieSelectieV2> memorie;
    // removeTab does not delete the page, so it is deleted here. Its buttons go with it, which is
    // why the button list is emptied. This lets the method run again on the same window.
    while (pc_->count() > 0) {
        QWidget *pagina = pc_->widget(0);
        pc_->removeTab(0);
        delete pagina;
    }
    butoane_.clear();

    const QIcon glifa = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon marcaj = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QFontMetrics fm(font());
    int latimeText = 0;
    int latimeTab = 0;
    int tabInitial = 0;
    std::vector<int> butoanePeTab;
    int index = 0;
    for (int c = 0; c < categorii.Count(); ++c) {
        TCategorieMeniu *categorie = categorii.Categorie(c);
        const int n = categorie->Inregistrari.Count();
        // Empty categories add nothing to index, so button numbers still match the flat list.
        if (n == 0)
            continue;
        auto *pagina = new QWidget;
        const int tab = pc_->addTab(pagina, categorie->Denumire);
        latimeTab = std::max(latimeTab, fm.horizontalAdvance(categorie->Denumire));
        butoanePeTab.push_back(n);
        int top = 8;
        for (int j = 0; j < n; ++j, ++index) {
            TInregistrareMeniu *inreg = categorie->Inregistrari.Inregistrare(j);
            auto *buton = new QPushButton(inreg->Denumire, pagina);
            buton->setIcon(glifa);
            const int tag = TagPrimaInregistrare + index;
            connect(buton, &QPushButton::clicked, this, [this, tag] { done(tag); });
            // When several entries share the remembered path, each is marked and the last one's
            // tab opens.
            if (inreg->Db == memorie.LastDbPath) {
                tabInitial = tab;
                buton->setIcon(marcaj);
            }
            buton->move(16, top);
            top += buton->sizeHint().height() + 4;
            latimeText = std::max(latimeText, fm.horizontalAdvance(inreg->Denumire));
            butoane_.push_back(buton);
        }
    }

    const int inaltimeButon = butoane_.empty() ? 25 : butoane_.front()->sizeHint().height();
    const GeometrieSelectie g = CalculeazaGeometrie(latimeText, latimeTab, eticheta_->sizeHint().width(),
                                                    butoanePeTab, inaltimeButon);
    for (QPushButton *b : butoane_)
        b->resize(g.LatimeButon, inaltimeButon);
    pc_->tabBar()->setVisible(pc_->count() > 1);
    // Tabs on the left stand one under another: the pages are at least as
    // high as all of them, so none hides behind scroll arrows.
    pc_->tabBar()->setUsesScrollButtons(false);
    const int inaltimeTaburi = pc_->tabBar()->isVisible() ? pc_->tabBar()->sizeHint().height() : 0;
    pc_->setMinimumSize(g.LatimePagini, std::max(g.InaltimePagini, inaltimeTaburi));
    pc_->setCurrentIndex(tabInitial);
    adjustSize();
    CentreazaForma(this, false);

    const int rezultat = Executa ? Executa(*this) : exec();
    // Cancel returns Rejected, below the range, giving nullptr. A result of 10003 selects the
    // fourth entry.
    if (rezultat < TagPrimaInregistrare || rezultat - TagPrimaInregistrare >= int(toate.size()))
        return nullptr;
    TInregistrareMeniu *ales = toate[size_t(rezultat - TagPrimaInregistrare)];
    memorie.LastDbPath = ales->Db;
    return ales;
}

} // namespace glebar
