/*
 * Implements the step-by-step wizard: pages built on a fixed layout (a header with title and
 * instruction above a work panel), and a host dialog that runs a list of registered sections. The
 * host keeps the current page, a history stack for going back, and a reserve of pages left by
 * going back. ObtinePagina reuses a reserved page only when its class, parameter and the signature
 * of the path leading to it all match; otherwise it builds a new page. Inainte asks the current
 * page for an action. Termina passes a finished section up through the coordinators until one
 * names a next page or the host accepts after its last section. AdaugaSectiune calls must come
 * before StartWizard, which throws when none was made.
 */
#include "administration/wizard/ZubWizard.h"

#include "foundation/controls/CentrareForme.h"
#include "platform/core/Exceptions.h"
#include "register/Intrebari.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {

// Builds the text key of an object: the prefix, then its name and class, plus its position when it
// is a widget. Each writable, designable, stored property of integer, bool, string, char or enum
// type is appended after that, followed by the keys of its children, each preceded by '/'. For
// example, a widget "X" of class QLabel at (10,20) under prefix "P" starts as
// P["X"."QLabel".10.20].
QString Analizeaza(const QObject *obiect, const QString &prefix, QSet<QString> &vizitate)
{
    const QString nume = obiect->objectName();
    const QString clasa = QString::fromLatin1(obiect->metaObject()->className());
    QString cheie;
    if (auto *w = qobject_cast<const QWidget *>(obiect))
        cheie = QStringLiteral("%1[\"%2\".\"%3\".%4.%5]").arg(prefix, nume, clasa).arg(w->x()).arg(w->y());
    else
        cheie = QStringLiteral("%1[\"%2\".\"%3\"]").arg(prefix, nume, clasa);
    // The check uses the key before any properties are added. A second object with the same
    // prefix, name, class and place therefore yields "<analizat>", and its parent drops it from
    // the text.
    if (vizitate.contains(cheie))
        return QStringLiteral("<analizat>");
    vizitate.insert(cheie);

    const QMetaObject *mo = obiect->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        // what the clerk sets and a window keeps; not the momentary state (focus, shown)
        if (!p.isWritable() || !p.isDesignable() || !p.isStored())
            continue;
        const QVariant v = p.read(obiect);
        QString fel;
        QString valoare;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        // Bools share the integer form, written as 0 or 1 through toLongLong.
        case QMetaType::Bool:
            fel = QStringLiteral("int");
            valoare = QString::number(v.toLongLong());
            break;
        case QMetaType::QString:
        case QMetaType::QChar:
            fel = QStringLiteral("str");
            valoare = v.toString();
            break;
        // Properties of any other type are left out of the key, except enums, which are written as
        // their integer value.
        default:
            if (!p.isEnumType())
                continue;
            fel = QStringLiteral("int");
            valoare = QString::number(v.toInt());
        }
        // The key grows with each property and becomes the prefix of every child (see the
        // recursive call below). A change in a parent's property therefore changes the text of all
        // its descendants too.
        cheie = QStringLiteral("%1[%2-%3-%4]").arg(cheie, QString::fromLatin1(p.name()), fel, valoare);
    }
    QString rezultat;
    for (const QObject *copil : obiect->children()) {
        const QString r = Analizeaza(copil, cheie, vizitate);
        if (r != QStringLiteral("<analizat>"))
            rezultat += QLatin1Char('/') + r;
    }
    // The result reads "key::/child1/child2…"; the part after "::" is empty when no child
    // contributes.
    return cheie + QStringLiteral("::") + rezultat;
}

// The tab orders from the outermost parent under the page down to the control.
std::vector<int> CaleTab(QWidget *control, QWidget *pagina)
{
    std::vector<int> cale;
    // The walk stops at the page. A control that is not under the page is walked up to its
    // top-level widget.
    for (QWidget *w = control; w && w != pagina; w = w->parentWidget()) {
        QWidget *parinte = w->parentWidget();
        int pozitie = 0;
        if (parinte) {
            const auto frati = parinte->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            // The position is w's index among its parent's direct widget children as findChildren
            // lists them, not the order set by setTabOrder.
            pozitie = int(frati.indexOf(w));
        }
        // Each step is inserted at the front, so the path reads outermost first. For example, the
        // third child of a panel that is itself the first child of the page gives {0, 2}.
        cale.insert(cale.begin(), pozitie);
    }
    return cale;
}

} // namespace

QString AnalizeazaObiect(const QObject *obiect, const QString &prefix)
{
    // A fresh visited set for each call, so one signature never hides objects seen by another.
    QSet<QString> vizitate;
    return Analizeaza(obiect, prefix, vizitate);
}

TZubWizardPage::TZubWizardPage(QWidget *parent) : QWidget(parent)
{
    // Matches the minimum size the host gives its page area (548 by 380).
    resize(548, 380);
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    TopInfoPanel = new QWidget(this);
    TopInfoPanel->setObjectName(QStringLiteral("TopInfoPanel"));
    TopInfoPanel->setAutoFillBackground(true);
    TopInfoPanel->setBackgroundRole(QPalette::Base);
    // The header has a fixed height; WorkPanel, added with stretch 1, takes the rest of the page.
    TopInfoPanel->setFixedHeight(57);
    auto *sus = new QVBoxLayout(TopInfoPanel);
    sus->setContentsMargins(12, 6, 12, 4);
    LbTitlulPaginii = new QLabel(TopInfoPanel);
    LbTitlulPaginii->setObjectName(QStringLiteral("LbTitlulPaginii"));
    QFont f = LbTitlulPaginii->font();
    f.setBold(true);
    LbTitlulPaginii->setFont(f);
    LbMainInstruction = new QLabel(TopInfoPanel);
    LbMainInstruction->setObjectName(QStringLiteral("LbMainInstruction"));
    LbMainInstruction->setWordWrap(true);
    LbMainInstruction->setContentsMargins(12, 0, 0, 0);
    sus->addWidget(LbTitlulPaginii);
    sus->addWidget(LbMainInstruction, 1);
    asezare->addWidget(TopInfoPanel);
    WorkPanel = new QWidget(this);
    WorkPanel->setObjectName(QStringLiteral("WorkPanel"));
    asezare->addWidget(WorkPanel, 1);
}

void TZubWizardPage::SeteazaTitlul(const QString &titlu, const QString &instructiune)
{
    LbTitlulPaginii->setText(titlu);
    LbMainInstruction->setText(instructiune);
}

void TZubWizardPage::SetCoordonator(QObject *coordonator)
{
    // Only a page, a host or null is accepted; null clears the coordinator. Any other object
    // throws and leaves the old coordinator in place.
    if (coordonator && !qobject_cast<TZubWizardPage *>(coordonator) &&
        !qobject_cast<TZubWizardProcess *>(coordonator))
        throw Exception(
            QStringLiteral("Coordonatorul trebuie sa fie TZubWizardPage sau TZubWizardProcess; ") +
            QString::fromLatin1(coordonator->metaObject()->className()) +
            QStringLiteral(" nu se poate accepta!"));
    coordonator_ = coordonator;
}

void TZubWizardPage::DoPasulUrmator(TActiuneWizardPage &)
{
    // The default leaves actiune.Cod at Nimic, so after this message Inainte throws "did not
    // answer".
    Intrebari().Mesaj(QStringLiteral("Procedura %1.DoPasulUrmator nu a fost implementata!")
                          .arg(QString::fromLatin1(metaObject()->className())));
}

void TZubWizardPage::DoSectiuneaUrmatoare(TActiuneWizardPage &)
{
    // Leaves actiune.Cod at Nimic as well; Termina then throws for a coordinator that did not
    // answer.
    Intrebari().Mesaj(QStringLiteral("Procedura %1.DoSectiuneaUrmatoare nu a fost implementata!")
                          .arg(QString::fromLatin1(metaObject()->className())));
}

QString TZubWizardPage::SemnaturaPaginii() const
{
    const QStringList parti{ClasaPaginii, QString::fromLatin1(metaObject()->className()), Parametru,
                            AnalizeazaObiect(this, QString())};
    QStringList citate;
    // Each part is taken by value so the quote doubling edits a copy. A parameter a"b becomes
    // "a""b", and the four quoted parts are joined with commas.
    for (QString p : parti)
        citate << QLatin1Char('"') + p.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return citate.join(QLatin1Char(','));
}

TZubWizardProcess::TZubWizardProcess(QWidget *parent) : TCadruWizard(parent)
{
    resize(548, 426 + 44);
    SuportPagina->setMinimumSize(548, 380);
    CentreazaForma(this, false);
}

void TZubWizardProcess::AdaugaSectiune(const TClasaPagina &clasa, const QString &parametru)
{
    clase_.push_back(clasa);
    parametri_ << parametru;
}

int TZubWizardProcess::StartWizard()
{
    pornit_ = true;
    if (clase_.empty())
        throw Exception(QStringLiteral("NU au fost inregistrare sectiuni!"));
    // The first page gets the host as its coordinator from ObtinePagina. PaginaSursa == this is
    // what DoSectiuneaUrmatoare later uses to recognise the pages started by the host.
    curenta_ = ObtinePagina(clase_[0], parametri_[0]);
    curenta_->PaginaSursa = this;
    curenta_->show();
    AplicaOptiuni();
    return Intrebari().ArataModal(*this);
}

TZubWizardPage *TZubWizardProcess::ObtinePagina(const TClasaPagina &clasa, const QString &parametru)
{
    QString cale;
    // The path is the concatenated signatures of every page in the history plus the current one.
    // With the length and ">>" in front, it is the key a reserved page must match.
    for (TZubWizardPage *p : istoric_)
        cale += p->SemnaturaPaginii();
    if (curenta_)
        cale += curenta_->SemnaturaPaginii();
    const QString semnatura = QString::number(cale.size()) + QStringLiteral(">>") + cale;

    // A reserved page is reused only if its class, parameter and the path at its creation all
    // match. So going back and then forward with nothing changed shows the same page again, while
    // any change in an earlier page's properties changes the path and a new page is built.
    for (auto it = rezerva_.begin(); it != rezerva_.end(); ++it) {
        TZubWizardPage *p = *it;
        if (p->ClasaPaginii == clasa.Nume && p->Parametru == parametru && p->Semnatura == semnatura) {
            // The iterator is invalidated by erase, but the function returns at once.
            rezerva_.erase(it);
            return p;
        }
    }
    TZubWizardPage *p = clasa.Creeaza();
    // A new page is placed in the host and freed of size limits. It is initialised with its
    // parameter and given the host as coordinator; callers that need another coordinator set it
    // afterwards.
    AsazaPagina(p);
    p->move(0, 0);
    p->setMinimumSize(0, 0);
    p->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    p->Initializeaza(parametru);
    p->SetCoordonator(this);
    p->ClasaPaginii = clasa.Nume;
    p->Parametru = parametru;
    // The stored signature is the path at creation time, not the page's own SemnaturaPaginii.
    p->Semnatura = semnatura;
    return p;
}

void TZubWizardProcess::Inainte()
{
    TActiuneWizardPage actiune(curenta_);
    curenta_->DoPasulUrmator(actiune);
    switch (actiune.Cod) {
    case TActiuneWizardPage::Nimic:
        throw Exception(QStringLiteral("Pagina \"%1\" nu a raspuns la solicitarea \"PasulUrmator\"")
                            .arg(QString::fromLatin1(curenta_->metaObject()->className())));
    case TActiuneWizardPage::CodRamai:
        return;
    case TActiuneWizardPage::CodPaginaUrmatoare:
    case TActiuneWizardPage::CodSubSectiune: {
        // For the next page, the new page shares the current page's coordinator. For a
        // sub-section, the current page coordinates it and will be asked what follows when the
        // sub-section finishes.
        QObject *coordonator =
            actiune.Cod == TActiuneWizardPage::CodSubSectiune ? curenta_ : curenta_->Coordonator();
        TZubWizardPage *noua = ObtinePagina(actiune.Clasa, actiune.Parametru);
        noua->SetCoordonator(coordonator);
        noua->PaginaSursa = curenta_;
        noua->show();
        SchimbaPagina(noua);
        return;
    }
    case TActiuneWizardPage::CodSectiuneTerminata:
        Termina(curenta_);
        return;
    }
}

void TZubWizardProcess::Termina(TZubWizardPage *pagina)
{
    // Climbs the chain of coordinators. For example, take page B coordinated by page A, with A
    // coordinated by the host: B finishes, so A is asked; if A answers finished, terminat becomes
    // A and the host is asked, which opens the next registered section or accepts.
    for (QObject *terminat = pagina;;) {
        auto *pg = qobject_cast<TZubWizardPage *>(terminat);
        QObject *coordonator = pg ? pg->Coordonator() : nullptr;
        // A finished object with no coordinator (or one that is not a page) ends the climb
        // silently.
        if (!coordonator)
            return;
        TActiuneWizardPage actiune(terminat);
        if (auto *cp = qobject_cast<TZubWizardPage *>(coordonator))
            cp->DoSectiuneaUrmatoare(actiune);
        else if (auto *proces = qobject_cast<TZubWizardProcess *>(coordonator))
            proces->DoSectiuneaUrmatoare(actiune);
        else
            throw Exception(QStringLiteral("NU cunosct tipul de obiect controlor, nu pot analiza trecerea la "
                                           "urmatoarea sectiune! (") +
                            QString::fromLatin1(coordonator->metaObject()->className()) + QLatin1Char(')'));
        switch (actiune.Cod) {
        case TActiuneWizardPage::Nimic:
            throw Exception(
                QStringLiteral("Obiectul controlor NU a raspuns in mod corespunzator la solicitarea "
                               "\"SectiuneaUrmatoare\""));
        case TActiuneWizardPage::CodRamai:
            return;
        case TActiuneWizardPage::CodSectiuneTerminata:
            if (coordonator == this) {
                accept();
                return;
            }
            terminat = coordonator; // the completion moves up one level
            break;
        case TActiuneWizardPage::CodPaginaUrmatoare:
        case TActiuneWizardPage::CodSubSectiune: {
            TZubWizardPage *noua = ObtinePagina(actiune.Clasa, actiune.Parametru);
            noua->SetCoordonator(coordonator);
            // The new page's source is the coordinator, so pages the host opens here have
            // PaginaSursa == this.
            noua->PaginaSursa = coordonator;
            noua->show();
            SchimbaPagina(noua);
            return;
        }
        }
    }
}

void TZubWizardProcess::DoSectiuneaUrmatoare(TActiuneWizardPage &actiune)
{
    auto *p = qobject_cast<TZubWizardPage *>(actiune.Pagina);
    TZubWizardPage *primara = nullptr;
    // The primary page is either the finished page, when the host opened it, or the newest page in
    // the history that the host opened.
    if (p && p->PaginaSursa == this)
        primara = p;
    else
        for (auto it = istoric_.rbegin(); it != istoric_.rend() && !primara; ++it)
            if ((*it)->PaginaSursa == this)
                primara = *it;
    if (!primara) {
        Intrebari().Mesaj(QStringLiteral("NU gasesc pagina generata direct din \"process\"!"));
        actiune.RamaiPePagina();
        return;
    }
    // The first registered section with the same class and parameter as the primary page is the
    // one matched. For example, with sections [A, B, C], a primary B leads to C, and a primary C
    // finishes the section, which makes Termina accept.
    for (size_t i = 0; i < clase_.size(); ++i)
        if (clase_[i].Nume == primara->ClasaPaginii && parametri_[int(i)] == primara->Parametru) {
            if (i + 1 == clase_.size())
                actiune.SectiuneTerminata();
            else
                actiune.PaginaUrmatoare(clase_[i + 1], parametri_[int(i + 1)]);
            return;
        }
    Intrebari().Mesaj(QStringLiteral("Nu pot identifica pagina primara (generata din \"process\"). Am gasit "
                                     "pagina insa nu-i pot determina indexul!"));
    actiune.RamaiPePagina();
}

void TZubWizardProcess::SchimbaPagina(TZubWizardPage *noua)
{
    curenta_->hide();
    // The left page is only hidden and kept in the history, so Inapoi can show it again as it was.
    istoric_.push_back(curenta_);
    curenta_ = noua;
    BtnInapoi->show();
    AplicaOptiuni();
}

void TZubWizardProcess::Inapoi()
{
    if (istoric_.empty())
        return;
    TZubWizardPage *anterioara = istoric_.back();
    anterioara->show();
    curenta_->hide();
    // The abandoned page is kept in the reserve rather than destroyed, so ObtinePagina can reuse
    // it when the same path is taken forward again.
    rezerva_.push_back(curenta_);
    curenta_ = anterioara;
    istoric_.pop_back();
    BtnInapoi->setVisible(!istoric_.empty());
    AplicaOptiuni();
}

void TZubWizardProcess::AplicaOptiuni()
{
    int optiuni = curenta_->Optiuni();
    // An automatic page implies no Back. Back is also disabled when the previous page is
    // automatic, so the user cannot return into one. Next and Cancel are disabled on an automatic
    // page.
    if (optiuni & TZubWizardPage::Automata)
        optiuni |= TZubWizardPage::FaraInapoi;
    bool inapoi = !(optiuni & TZubWizardPage::FaraInapoi);
    if (!istoric_.empty() && (istoric_.back()->Optiuni() & TZubWizardPage::Automata))
        inapoi = false;
    BtnInapoi->setEnabled(inapoi);
    BtnInainte->setEnabled(!(optiuni & TZubWizardPage::Automata));
    BtnRenunt->setEnabled(!(optiuni & TZubWizardPage::Automata));
    // Pending events are processed before the focus is chosen.
    QApplication::processEvents();
    FocalizeazaPrimulControl();
}

void TZubWizardProcess::FocalizeazaPrimulControl()
{
    if (!curenta_ || !curenta_->isVisible())
        return;
    QWidget *control = curenta_->PrimulControl();
    if (!control) {
        // Without a page's own choice, the first control is the visible, enabled, tab-focusable
        // descendant with the lexicographically smallest CaleTab path. For example, {0, 2} comes
        // before {1, 0}, and {0} comes before {0, 2}.
        std::vector<int> celMaiMic;
        for (QWidget *w : curenta_->findChildren<QWidget *>()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
                continue;
            const std::vector<int> cale = CaleTab(w, curenta_);
            if (!control ||
                std::lexicographical_compare(cale.begin(), cale.end(), celMaiMic.begin(), celMaiMic.end())) {
                control = w;
                celMaiMic = cale;
            }
        }
    }
    // This is checked again because PrimulControl may return a hidden or disabled control.
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus();
}

void TZubWizardProcess::showEvent(QShowEvent *e)
{
    TCadruWizard::showEvent(e);
    FocalizeazaPrimulControl();
}

void TZubWizardProcess::closeEvent(QCloseEvent *e)
{
    // While Cancel is disabled (an automatic page), closing the window is refused, and so is
    // reject below.
    if (!BtnRenunt->isEnabled()) {
        e->ignore();
        return;
    }
    TCadruWizard::closeEvent(e);
}

void TZubWizardProcess::reject()
{
    if (BtnRenunt->isEnabled())
        TCadruWizard::reject();
}

} // namespace glebar
